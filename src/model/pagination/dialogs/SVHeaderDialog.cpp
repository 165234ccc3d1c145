/*
 * Lets the user edit copies of the header and footer and hands them to the owner text's header
 * manager on Apply. SetUpTexts must come first: it makes both copies and registers the dialog as
 * their undo manager and listener, and the destructor takes that back. Undo, text access and field
 * insertion go to the copy on the selected tab. The page options travel separately, through
 * ReadOptions and WriteOptions.
 */
#include "model/pagination/dialogs/SVHeaderDialog.h"

#include "core/services/documents/SVDocument.h"
#include "core/services/undo/SVUndoRecordingScope.h"
#include "core/text/colors/SVThemes.h"
#include "core/text/interface/SVTextEvent.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/commands/SVPasteCommand.h"
#include "model/galleytext/embeds/SVEmbeddedHeaderObject.h"
#include "model/galleytext/pages/SVMultiPageText.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/pagination/headers/SVHeaderMgr.h"

#include <charconv>
#include <list>

namespace {

// The rich-text clipboard format, which the editing texts do not take as such.
constexpr char kRichTextFormat[] = "public.rtf";

// The current theme's page colour as background and its text colour.
void ApplyThemeColors(SVGalleyText& text) {
    const SVThemes::Holder& themes = SVThemes::GetInstance();
    if (!themes)
        return;
    text.SetBackgroundColor(themes->GetColor(nullptr, "PageColor"));
    text.SetTextColor(themes->GetColor(nullptr, "TextColor"));
}

} // namespace

SVHeaderDialog::SVHeaderDialog(SVMultiPageText* ownerText, SVDocument* document)
    : mOwnerText(ownerText), mDocument(document) {}

SVHeaderDialog::~SVHeaderDialog() {
    for (const std::shared_ptr<SVGalleyText>& text : {mHeaderText, mFooterText})
        if (text)
            ReleaseText(*text);
}

// The texts are shared and can outlive the dialog, so pointers to it must not stay in them. Each
// is cleared only if it still names this dialog, which leaves a later owner's registration alone.
void SVHeaderDialog::ReleaseText(SVGalleyText& text) {
    if (text.GetUndoMgr() == this)
        text.SetOwnerUndoMgr(nullptr);
    if (text.GetTextListener() == this)
        text.SetTextListener(nullptr);
}

void SVHeaderDialog::SetUpTexts(const SVGenericRect<int>& paperRect) {
    // Without a document or manager both texts stay null; the lookups then answer null and Apply
    // does nothing.
    SVHeaderMgr* headers = GetHeaderMgr();
    if (!mDocument || !headers)
        return;
    mHeaderText = headers->NewHeaderText(paperRect);
    mFooterText = headers->NewFooterText(paperRect);
    // The list is taken from the header text alone and serves both copies.
    std::list<std::string> formats = SVPasteCommand::AcceptedTypes(*mHeaderText);
    formats.remove(kRichTextFormat);
    for (const std::shared_ptr<SVGalleyText>& text : {mHeaderText, mFooterText}) {
        ApplyThemeColors(*text);
        text->SetTypeList(formats);
        text->SetOwnerUndoMgr(this);
        text->SetTextListener(this);
    }
}

// Null for any other tab, so undo and the text interface have no target there and InsertField does
// nothing.
SVGalleyText* SVHeaderDialog::GetSelectedTabText() const {
    const std::string tab = GetSelectedTabIdentifier();
    if (tab == kHeaderTab)
        return mHeaderText.get();
    if (tab == kFooterTab)
        return mFooterText.get();
    return nullptr;
}

SVUndoable* SVHeaderDialog::GetUndoable() const { return GetSelectedTabText(); }

SVHeaderMgr* SVHeaderDialog::GetHeaderMgr() const { return mOwnerText ? &mOwnerText->GetHeaderMgr() : nullptr; }

SVTextInterface* SVHeaderDialog::GetTextInterface() { return GetSelectedTabText(); }

// Same choice as GetSelectedTabText, but the caller shares ownership and can keep the text alive
// after the dialog has gone.
std::shared_ptr<SVTextInterface> SVHeaderDialog::GetSharedTextInterface() {
    const std::string tab = GetSelectedTabIdentifier();
    if (tab == kHeaderTab)
        return mHeaderText;
    if (tab == kFooterTab)
        return mFooterText;
    return nullptr;
}

// The copies' edits change nothing else until OK: the dialog is their listener so that they
// reach no document.
void SVHeaderDialog::TextChanged(const SVTextEvent&) {}

void SVHeaderDialog::InsertField(int kind) {
    SVGalleyText* text = GetSelectedTabText();
    if (!text)
        return;
    {
        // The inner block closes the undo step before LayOutPending runs, so the step spans just
        // the insertion.
        const SVUndoRecordingScope step(text, kInsertFieldAction);
        text->InsertEmbeddedRefAtSelection(SVEmbeddedHeaderObject(SVEmbeddedHeaderObject::GetFieldLabel(kind), kind));
    }
    text->LayOutPending();
}

void SVHeaderDialog::PrepareForApply(SVGalleyText& text) const {
    ApplyThemeColors(text);
    // Has to follow ApplyThemeColors: it replaces the theme's page colour with white, while the
    // theme's text colour stays.
    text.SetBackgroundColor(SVColor::White());
    text.SetAttribute0x80(false);
    text.SetSelection(SVRangeSpec(0), false);
    // An empty copy is given kEmptyText, with the selection already set to the start.
    if (text.GetTextSize() == 0)
        text.InsertText(kEmptyText, SVRangeSpec(0), false, false);
}

// Both copies are prepared before either is handed over. The owner text is laid out again next,
// and pages are counted after that because the count depends on the new layout.
void SVHeaderDialog::Apply() {
    SVHeaderMgr* headers = GetHeaderMgr();
    if (!mHeaderText || !mFooterText || !headers)
        return;
    PrepareForApply(*mHeaderText);
    PrepareForApply(*mFooterText);
    headers->SetHeaderText(*mHeaderText);
    headers->SetFooterText(*mFooterText);
    mOwnerText->Relayout(SVDocumentRangeSpec());
    mOwnerText->CountPages(0);
    // Set on every completed Apply, even if neither copy was edited.
    if (mDocument)
        mDocument->SetModified(true);
}

SVHeaderDialog::Options SVHeaderDialog::ReadOptions() const {
    Options options;
    if (const SVHeaderMgr* headers = GetHeaderMgr()) {
        options.drawHeader = headers->IsHeaderVisible();
        options.headerOnFirstPage = headers->GetHeaderFirstPage();
        // The manager counts pages from 0 and the dialog from 1: starting page 0 is shown as 1,
        // and WriteOptions takes the 1 off again.
        options.firstPage = headers->GetStartingPage() + 1;
        options.drawFooter = headers->IsFooterVisible();
        options.footerOnFirstPage = headers->GetFooterFirstPage();
    }
    return options;
}

void SVHeaderDialog::WriteOptions(const Options& options) {
    // Only stores the options: no relayout and no modified mark happen here, so those are left to
    // Apply or the caller.
    SVHeaderMgr* headers = GetHeaderMgr();
    if (!headers)
        return;
    headers->SetHeaderVisible(options.drawHeader);
    headers->SetHeaderFirstPage(options.headerOnFirstPage);
    headers->SetStartingPage(options.firstPage - 1);
    headers->SetFooterVisible(options.drawFooter);
    headers->SetFooterFirstPage(options.footerOnFirstPage);
}

std::int32_t SVHeaderDialog::FirstPageFromField(const std::string& field, std::int32_t previous) {
    std::int32_t value = 0;
    const char* end = field.data() + field.size();
    const auto [stop, error] = std::from_chars(field.data(), end, value);
    // The whole field must be a number that fits: "12" gives 12, while "12a" stops early, " 5" and
    // "+5" do not parse, and "99999999999" overflows, so these keep the previous value. A minus
    // sign is accepted: "-3" gives -3.
    return error == std::errc() && stop == end && !field.empty() ? value : previous;
}

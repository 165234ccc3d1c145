/*
 * Prepares the script for printing through a stack of scope objects, prints it with SVPrintScript
 * and lets the scopes undo their changes. They unwind in reverse order of declaration, on a return
 * or an exception alike, so the order in DoPrint decides what is still in force when each one is
 * undone.
 */
#include "model/exchange/SVSPToPDFExportObject.h"

#include "core/kernel/SVScopeGuard.h"
#include "core/services/prefs/SVPreferences.h"
#include "core/services/print/SVPrintContext.h"
#include "core/services/print/SVPrintSpec.h"
#include "core/services/print/SVScriptPrintOptions.h"
#include "core/strings/SVMeasurement.h"
#include "core/text/colors/SVThemes.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/documents/SVSPDocument.h"
#include "model/galleytext/pages/SVPageViewSwitcher.h"
#include "model/galleytext/pages/SVRTText.h"
#include "model/notes/StHideScriptNotes.h"
#include "model/pagination/printing/SVPageBackdrop.h"
#include "model/pagination/printing/SVPrintScript.h"
#include "model/scripttext/SVSPText.h"

#include <algorithm>
#include <optional>
#include <string>

namespace {

// Closes the dual dialogue open for editing for its lifetime, inside a text update, and opens it
// again at its start afterwards with the selection there was.
class ClosedDualDialogue {
public:
    explicit ClosedDualDialogue(SVSPText& script) : mScript(script) {
        // Read before anything is closed, since closing may move the selection that the destructor
        // has to restore.
        mSelection = script.GetRange(SVSelectionRangeSpec());
        const SVSPText::DualDialogueInEdit open = script.GetDualDialogueInEdit();
        // A start of 0x7fffffff or an empty range counts as nothing open: mUpdating stays false
        // and the destructor does nothing.
        if (open.range.start == 0x7fffffff || open.range.end <= open.range.start)
            return;
        script.BeginUpdate();
        mUpdating = true;
        const int closed = script.CloseDDsInEdit(true, false);
        // The answer of the close is where to reopen, unless it is negative. With an open range of
        // 120 to 180, an answer of 118 gives 118 and an answer of -1 gives 120.
        mStart = closed >= 0 ? closed : open.range.start;
    }
    ~ClosedDualDialogue() {
        if (!mUpdating)
            return;
        // A destructor is noexcept by default, so an exception leaving it would end the program.
        // Catching it here also lets EndUpdate run and pair the BeginUpdate of the constructor.
        try {
            mScript.BeginEditDualDialogue(SVPositionSpec(mStart), 0, {0x7fffffff, 0, false});
            mScript.SetSelection(SVRangeSpec(mSelection), false);
        } catch (...) {
            // The export's own failure is the one reported; the object stays closed.
        }
        mScript.EndUpdate(1);
    }
    ClosedDualDialogue(const ClosedDualDialogue&) = delete;
    ClosedDualDialogue& operator=(const ClosedDualDialogue&) = delete;

private:
    SVSPText& mScript;
    SVGenericRange<int> mSelection{};
    int mStart = -1;
    bool mUpdating = false;
};

// The title page's title: its first paragraph that holds more than blanks, without them.
std::string TitlePageTitle(SVRTText& titlePage) {
    const std::string text = titlePage.GetText(SVRangeSpec(0, titlePage.GetTextSize()), 0, 0, 0, 0);
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = std::min(text.find_first_of("\r\n", start), text.size());
        // This search may run past the paragraph: in a blank one it stops at the break or later,
        // or finds nothing, and the test against end fails. For "  \r The End \rby" the first pass
        // has first = 2 and end = 2; the second has start = 3, end = 12, first = 4 and last = 10,
        // which gives "The End".
        const std::size_t first = text.find_first_not_of(" \t", start);
        if (first < end) {
            const std::size_t last = text.find_last_not_of(" \t", end - 1);
            return text.substr(first, last - first + 1);
        }
        start = end + 1;
    }
    return {};
}

bool StoredPrintOption(const char* key) {
    // Starts as false, so a key for which GetBool stores nothing counts as off.
    bool value = false;
    SVPreferences().GetBool(key, value);
    return value;
}

} // namespace

bool SVSPToPDFExportObject::DoPrint(SVDocument& document, SVPrintContext& context) const {
    auto* script = dynamic_cast<SVSPDocument*>(&document);
    const std::shared_ptr<SVSPText> text = script ? script->GetScriptText() : nullptr;
    if (!text)
        return false;
    const StHideScriptNotes notes(*text);
    const StHideOmittedScenes omitted(*text);
    const SVPageViewSwitcher pageView(*text);
    context.SetPaperSize({0, 0, SVMeasurement::GetRoundedPoints(text->GetPageWidth()),
                          SVMeasurement::GetRoundedPoints(text->GetPageHeight())});
    const std::string title = TitlePageTitle(script->GetTitlePage());
    // A title page that is empty or holds only blanks gives no title; the document's own title is
    // used then.
    context.SetDocumentTitle(title.empty() ? document.GetTitle() : title);
    SVPrintScript object(context, *text, document.GetName(), &script->GetTitlePage(),
                         SVPrintSpec(document.GetPrintSpec()).GetPageRange(), mIncludeTitlePage);

    const ClosedDualDialogue dualDialogue(*text);
    const SVScopeGuard marks(
        [&] {
            text->SetLaidOutForExport(true);
            text->SetExportOption(mKeepColors);
        },
        [&] {
            text->SetLaidOutForExport(false);
            text->SetExportOption(false);
        });
    const sv::KeepColorsScope keepColors(mKeepColors);
    // Declared before printingTheme and so run after it is undone: the redraw already has the
    // restored theme.
    const SVScopeGuard after([&document] {
        if (const SVScriptPrintOptionsSource::Holder& source = SVScriptPrintOptionsSource::GetInstance())
            source->ReloadCharacterSides();
        document.Redraw();
    });
    // An optional lets the switch be made inside the if and still last until the function returns.
    std::optional<sv::ThemeSwitchScope> printingTheme;
    // Any one choice that asks for colour keeps the current theme. With both members false and
    // only "Print Colored Text" stored as true, no switch is made.
    if (!mKeepColors && !mPreserveColors && !StoredPrintOption("Print Colored Background") &&
        !StoredPrintOption("Print Colored Text Revisions") && !StoredPrintOption("Print Colored Text"))
        printingTheme.emplace(*text, sv::themes::kPrintingMode);
    return object.PrintAll();
}

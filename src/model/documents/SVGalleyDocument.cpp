/*
 * Joins a document to the paged text it shows, reading and writing that text through XML documents
 * chosen by a factory. The document is the text's listener, change tracker and undo manager at
 * once, so edits reach it through TextChanged and are undone from it. SetText must have supplied a
 * text before the members that use it are called, since they do not check for null. Loading
 * suspends the undo recording and the listener while content comes in.
 */
#include "model/documents/SVGalleyDocument.h"

#include "core/files/SVFile.h"
#include "core/files/SVFileSpec.h"
#include "core/kernel/SVException.h"
#include "core/kernel/SVScopeGuard.h"
#include "core/services/dialogs/SVDialogFactory.h"
#include "core/services/documents/SVDocumentBackup.h"
#include "core/services/documents/SVSaveDocumentCommand.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/services/undo/SVUndoMgrDelegate.h"
#include "core/text/colors/SVColor.h"
#include "core/text/interface/SVTextEvent.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/documents/SVDocumentCommandMakers.h"
#include "model/documents/SVXMLDocument.h"
#include "model/documents/SVXMLDocumentFactory.h"
#include "model/documents/SVScrivoraTemplateFormat.h"
#include "model/documents/SVXMLFormat.h"
#include "model/galleytext/pages/SVMultiPageText.h"

#include <utility>

namespace {

// Refuses every recording while a document is read: what the read and the passes after it put
// into the text is the document's content, not an edit the writer could undo.
class NoUndoWhileReading : public SVUndoMgrDelegate {
public:
    bool CanRecord(SVUndoMgr&, SVUndoable*) override { return false; }
};

} // namespace

SVGalleyDocument::SVGalleyDocument(SVPlatformDocument* platformDocument, std::shared_ptr<SVMultiPageText> text)
    : SVDocument(platformDocument) {
    // A document may start without a text; SetText must then follow before the text is used.
    if (text)
        SetText(std::move(text));
}

SVGalleyDocument::~SVGalleyDocument() {
    ReleaseText();
}

// Ends the three roles the document has on its text, so that a text living on elsewhere keeps no
// pointer to a destroyed document. The text is shared, so each role is cleared only if this
// document still holds it; another owner's registration stays. The pointer itself is kept.
void SVGalleyDocument::ReleaseText() {
    if (!mText)
        return;
    if (mText->GetTextListener() == this)
        mText->SetTextListener(nullptr);
    if (mText->GetChangeTracker() == this)
        mText->SetChangeTracker(nullptr);
    if (mText->GetUndoMgr() == this)
        mText->SetOwnerUndoMgr(nullptr);
}

// The text must not be null. The former one is released first, while mText still points to it.
void SVGalleyDocument::SetText(std::shared_ptr<SVMultiPageText> text) {
    ReleaseText();
    mText = std::move(text);
    mText->SetChangeTracker(this);
    mText->SetTextListener(this);
    // The document is the text's undo manager: edits of the text are undone from the document.
    mText->SetOwnerUndoMgr(this);
}

// The pointer is borrowed and keeps nothing alive; GetSharedTextInterface gives a share in the
// ownership.
SVTextInterface* SVGalleyDocument::GetTextInterface() {
    return mText.get();
}

std::shared_ptr<SVTextInterface> SVGalleyDocument::GetSharedTextInterface() {
    return mText;
}

int SVGalleyDocument::GetTopVisiblePage() const {
    return mText->GetTopVisiblePage();
}

int SVGalleyDocument::CountPages() {
    return mText->CountPages(1);
}

void SVGalleyDocument::Redraw() {
    SVDocument::Redraw();
    mText->InvalidateDisplay();
}

// A read-only or locked text cannot make the document modified, but clearing the mark goes through
// in either state.
void SVGalleyDocument::SetModified(bool modified) {
    if (modified && (mText->IsReadOnly() || mText->GetLockFlag()))
        return;
    SVDocument::SetModified(modified);
}

void SVGalleyDocument::SetEngineFlag(bool value) {
    mText->SetPrintingPage(value);
}

// Settles the tracked changes of the whole text: true accepts them, false rejects them.
void SVGalleyDocument::UpdateText(bool value) {
    const SVGenericRange<int> whole(0, mText->GetTextSize());
    if (value)
        mText->AcceptTrackedChanges(whole);
    else
        mText->RejectTrackedChanges(whole);
}

// The ids handled in the switch come first, so a registered maker cannot replace them; then the
// registered makers are asked, and the base class last.
SVCommand SVGalleyDocument::CreateCommand(int commandID) {
    switch (commandID) {
    case kSaveCommand:
        return SVCommand(std::make_shared<SVSaveDocumentCommand>(this));
    case 6:
        return SVCommand(std::make_shared<SVSaveDocumentAsCommand>(this));
    default:
        break;
    }
    if (const SVDocumentCommandMakers::Holder& makers = SVDocumentCommandMakers::GetInstance()) {
        SVCommand command = makers->Make(commandID, *this);
        // An empty command means that no maker served this document, so the base class still gets
        // its turn.
        if (!command.IsEmpty())
            return command;
    }
    return SVDocument::CreateCommand(commandID);
}

SVSaveAsFormatList SVGalleyDocument::GetSaveAsFormats() const {
    return {SVSaveAsFormat(std::make_shared<SVScrivoraTemplateFormat>()), SVSaveAsFormat(std::make_shared<SVXMLFormat>())};
}

SVSaveAsFormatList SVGalleyDocument::GetExportFormats() const {
    return {SVSaveAsFormat(std::make_shared<SVXMLFormat>())};
}

void SVGalleyDocument::TextChanged(const SVTextEvent& event) {
    // The code is tested as a bit mask, so a content change reported together with other changes
    // still counts.
    if ((event.GetCode() & SVTextEvent::kContentChanged) != 0 && !mText->GetLockFlag())
        SetModified(true);
}

void SVGalleyDocument::StartObserving() {
    mText->SetTextListener(this);
}

void SVGalleyDocument::Refresh() {
    Redraw();
    mText->Refresh();
}

// The whole text is laid out again before the scroll extent is updated and the display
// invalidated.
void SVGalleyDocument::RefreshText() {
    mText->Relayout(SVRangeSpec(0, mText->GetTextSize()));
    mText->UpdateScrollExtent();
    SVDocument::Redraw();
    mText->InvalidateDisplay();
}

// Hands the text its current scale, computed page rectangle and pagination again. No new setting
// is chosen here; the calls matter for the work the setters do.
void SVGalleyDocument::RefreshTextLayout() {
    mText->SetScale(mText->GetScale());
    mText->ApplyPageSize(mText->ComputePageRect());
    mText->SetPaginated(mText->IsPaginated());
    mText->UpdateScrollExtent();
    Redraw();
}

// Reads an XML document into this one, between a notification that the opening begins and one that
// it has finished. The undo refusal covers the whole call, including both notifications, while the
// listener is away only for the read itself. An exception from the read passes to the caller, and
// the finishing notification is then not sent.
void SVGalleyDocument::LoadXMLDocument(SVXMLDocument& document, const std::string& name) {
    SVNotificationCenter& centre = SVNotificationCenter::GetInstance();
    // Declared before the guard, so it is destroyed after the guard has taken it off the document
    // again.
    NoUndoWhileReading noUndo;
    SVScopeGuard recordingNothing([this, &noUndo] { PushDelegate(&noUndo); }, [this, &noUndo] { RemoveDelegate(&noUndo); });
    // From the document's text: the script and the panes observe the opening of their own text.
    centre.PostNotification(kDocumentIsBeingOpened, mText.get());
    const int version = document.GetVersion();
    const bool older = version < SVXMLDocument::GetCurrentVersion();
    // A newer version brings only the alert; the read goes on afterwards.
    if (version > SVXMLDocument::GetCurrentVersion())
        ShowAlert(kNewerVersionAlert, std::string(), 0);
    {
        // The read does not mark the document modified; the listener returns after it, also when
        // the read throws.
        SVScopeGuard listening([this] { mText->SetTextListener(nullptr); }, [this] { StartObserving(); });
        // Colours of older files pass through the legacy mapping for this read only.
        SVScopeGuard legacyColours([older] { SVColor::ConvertingLegacyDocument = older; },
                                   [] { SVColor::ConvertingLegacyDocument = false; });
        document.Load(*this, name);
    }
    centre.PostNotification(kDocumentHasFinishedOpening, mText.get());
    // This comes after the read because the mark is meant to remain: a document read from an older
    // version counts as modified, unless its text is read-only or locked.
    if (older)
        SetModified(true);
}

void SVGalleyDocument::SaveXMLDocument(const SVFile& file) {
    // The factory picks the XML form that suits the document; having none is an error here,
    // whereas LoadTemplateFile answers false when the file gives none.
    std::unique_ptr<SVXMLDocument> document = SVXMLDocumentFactory::GetInstance()->CreateForDocument(*this);
    if (!document)
        throw SVFileException("The document has no XML form.");
    document->SaveToFile(file);
}

void SVGalleyDocument::WriteXMLToFile(const SVFileSpec& spec) {
    SaveXMLDocument(SVFile(spec));
}

// False means only that no XML document could be made from the file; an error during the read
// itself arrives as an exception.
bool SVGalleyDocument::LoadTemplateFile(const SVFile& file) {
    std::unique_ptr<SVXMLDocument> document = SVXMLDocumentFactory::GetInstance()->CreateFromFile(file);
    if (!document)
        return false;
    LoadXMLDocument(*document, file.GetName());
    return true;
}

void SVGalleyDocument::WriteBackupCopy() {
    // The document's name is preferred, then that of its file; the fixed name makes sure the
    // backup never gets an empty one.
    std::string name = GetName(0);
    if (name.empty())
        name = GetFileSpec().GetName();
    if (name.empty())
        name = "Untitled";
    sv::backup::BackupDocument(*this, name);
}

void SVGalleyDocument::WriteXMLCopyToFile(const SVFileSpec& spec) {
    std::unique_ptr<SVXMLDocument> document = SVXMLDocumentFactory::GetInstance()->CreateForDocument(*this);
    if (!document)
        throw SVFileException("The document has no XML form.");
    document->WriteCopyToFile(SVFile(spec).GetPath());
}

int SVGalleyDocument::ClampPageIndex(int pageIndex) {
    if (pageIndex < 0)
        return 0;
    const int count = GetPageCount();
    return pageIndex < count ? pageIndex : count;
}

int SVGalleyDocument::GetPageIndexOfLabel(const std::string& label) {
    // An index outside 0 to the page count less one becomes -1, so callers have one value to test:
    // with 5 pages, 4 is kept and 5 gives -1.
    const int index = mText->PageLabelToIndex(label);
    return index >= 0 && index < GetPageCount() ? index : -1;
}

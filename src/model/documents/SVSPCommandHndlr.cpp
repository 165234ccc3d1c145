/*
 * Decides which script commands are enabled, ticked and titled, and carries many of them out on
 * the current document. UpdateCommand picks out the ids handled here and UpdateTableCommand
 * applies their rules. The Process methods do not rely on that: they start with EditableDocument
 * and do nothing when it returns null. Most then work through the text's managers for notes,
 * paragraph runs, locked pages and revisions, and afterwards mark the document modified or redraw
 * it where the change calls for it. The helpers at the top answer questions about the selection
 * and the collaboration session.
 */
#include "model/documents/SVSPCommandHndlr.h"

#include "core/graphics/SVDrawPrepMgr.h"
#include "core/services/app/SVCollabControllerBase.h"
#include "core/services/app/SVCollabFactory.h"
#include "core/services/app/SVUsageEvents.h"
#include "core/services/commands/SVCommand.h"
#include "core/services/dialogs/Filter.h"
#include "core/services/dialogs/SVDialogFactory.h"
#include "core/services/dialogs/SVWaitCursor.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/services/undo/SVUndoRecordingScope.h"
#include "core/strings/SVStringID.h"
#include "core/strings/SVStringLookup.h"
#include "core/text/ranges/SVParagraphRangeSpec.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/alternates/SVSPParagraphRunAlts.h"
#include "model/documents/SVSPCommandHndlrTexts.h"
#include "model/documents/SVSPDocument.h"
#include "model/elements/SVElement.h"
#include "model/galleytext/embeds/SVEmbeddedRef.h"
#include "model/notes/SVScriptNoteMgr.h"
#include "model/pagination/locks/SVLockedPageMgr.h"
#include "model/revisions/SVRevisionMgr.h"
#include "model/runs/SVParDataInfo.h"
#include "model/runs/SVSPParagraphDataMgr.h"
#include "model/runs/SVSPParagraphRun.h"
#include "model/script/scenes/SVScene.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"
#include "model/speech/SVTextToSpeechEngine.h"
#include "model/tags/SVTagMode.h"
#include "model/tags/commands/SVTagAllCharactersCommand.h"

#include <algorithm>

namespace {

// The ids that only need the availability rule, by rule.
constexpr int kEditableSharedOff[] = {1201, 1203, 1204, 1206, 1301, 1308, 1412, 1414, 2203, 2204, 2510,
                                      SVSPCommandHndlr::kInsertNonSpeakingCharacter, SVSPCommandHndlr::kMarkRevised,
                                      SVSPCommandHndlr::kClearRevision};
// These stay enabled in a read-only document and are disabled just for a session document.
constexpr int kSharedOff[] = {1302, 2403, 2450, 2451};
// These are enabled in a read-only document, in a session document and even with no document at
// all.
constexpr int kAlways[] = {2400, 2405};
constexpr int kNonEmptyScript = 1101;
// "Core" strings: the titles of Undo and Redo with nothing to take back or do again.
constexpr int kCantUndoTitle = 13;
constexpr int kCantRedoTitle = 14;

// Taking the array by reference keeps its length N, so a list can grow without a count to update.
template <std::size_t N>
bool Holds(const int (&ids)[N], int id)
{
    return std::find(std::begin(ids), std::end(ids), id) != std::end(ids);
}

// Without a collaboration factory no document is a session document, so the session rules drop
// out.
bool IsSessionDocument(const SVDocument& document)
{
    const SVCollabFactory::Holder& factory = SVCollabFactory::GetInstance();
    return factory && factory->IsSessionDocument(&document);
}

bool IsSessionRunning()
{
    const SVCollabFactory::Holder& factory = SVCollabFactory::GetInstance();
    return factory && factory->IsInSession();
}

// Needs both a factory and a controller; if either is absent, the control counts as not locked and
// undo stays available.
bool IsControlLockedByOther()
{
    const SVCollabFactory::Holder& factory = SVCollabFactory::GetInstance();
    const SVCollabControllerBase* controller = factory ? factory->GetController() : nullptr;
    return controller && controller->IsControlLockedByOther();
}

// For a caret the range is empty and this is the caret's position; for a selection it is the first
// selected position.
int SelectionStart(const SVSPText& text) { return text.GetRange(SVSelectionRangeSpec()).start; }

// The run of the paragraph at the selection start, or null.
SVSPParagraphRun* RunAtSelection(SVSPText& text)
{
    SVSPParagraphDataMgr* runs = text.GetScriptParagraphDataMgr();
    return runs ? runs->FindRun(SVPositionSpec(SelectionStart(text))) : nullptr;
}

// A caret in a Dialogue paragraph. Its run is made when alternates first need it, so a paragraph
// without one can take an alternate but holds none.
bool IsCaretInDialogue(SVSPText& text)
{
    const SVGenericRange<int> selection = text.GetRange(SVSelectionRangeSpec());
    return selection.start == selection.end &&
           text.GetElementTypeAt(SVRangeSpec(selection.start)) == SVElement::kDialogue;
}

// Add Alt (Remove Alt with the flag: the line must hold alternates).
bool CanEditAlternates(SVSPText& text, bool needAlternates)
{
    // An existing run settles the answer by itself. Without a run, Remove Alt is refused, and Add
    // Alt is allowed for a caret in dialogue, where ProcessAddAlt makes the run.
    if (const SVSPParagraphRun* run = RunAtSelection(text))
        return needAlternates ? SVSPParagraphRunAlts::HasAlts(text, *run) : SVSPParagraphRunAlts::IsCaretInDialogue(text, *run);
    return !needAlternates && IsCaretInDialogue(text);
}

// One page run with a level above 0 is enough; pages at level 0 do not count.
bool HoldsInsertedPage(const SVLockedPageMgr& pages)
{
    const std::vector<SVPageRun>& runs = pages.GetRuns();
    return std::any_of(runs.begin(), runs.end(), [](const SVPageRun& run) { return run.GetLevel() > 0; });
}

// The one-line input dialog with "OK" and no filter; false when cancelled.
bool AskForText(const std::string& title, const std::string& prompt, std::string& text)
{
    // The caller's text goes in as the dialog's starting value and is overwritten just when the
    // dialog is confirmed, so a cancel leaves it as it was.
    const InputDialogResult answer = ShowInputDialog(prompt, title, text, "OK", Filter());
    if (answer.IsCancelled())
        return false;
    text = answer.GetText();
    return true;
}

// Asks for the paragraph data text of one kind at the selection, prefilled with its current value,
// and stores the answer there; false when the writer cancels.
bool EditSelectionParagraphData(SVSPText& text, SVSPParagraphDataMgr& runs, int kind, int titleId, int promptId)
{
    // The position is taken once, before the dialog opens, and used for both reading and storing,
    // so the answer goes back to where the old value came from.
    const int start = SelectionStart(text);
    std::string value = SVParDataInfo::GetParagraphDataString(runs, kind, start);
    if (!AskForText(sv::commandtexts::Text(titleId), sv::commandtexts::Text(promptId), value))
        return false;
    SVParDataInfo::SetParagraphData(runs, kind, value, start);
    return true;
}

} // namespace

SVSPCommandHndlr::~SVSPCommandHndlr() = default;

// The shared entry check of the Process methods: a non-null result has a script and a text and is
// not read-only, so callers dereference GetScript() and GetScriptText() without testing them
// again.
SVSPDocument* SVSPCommandHndlr::EditableDocument()
{
    SVSPDocument* document = GetSPDocument();
    if (!document || document->IsReadOnly() || !document->GetScript() || !document->GetScriptText())
        return nullptr;
    return document;
}

// ---- validation ----

bool SVSPCommandHndlr::UpdateCommand(SVCommandUIObject& uiObject)
{
    const int id = uiObject.GetCommandID();
    // The ids listed here have a case of their own in UpdateTableCommand; the others must stand in
    // one of the three id lists. Returning false leaves the UI object untouched for an id that
    // belongs to neither, so a new command has to be added in both places.
    switch (id) {
    case kUndo:
    case kRedo:
    case kNonEmptyScript:
    case kSpeechControl:
    case kAssignVoices:
    case kRevisionMode:
    case kTagMode:
    case kTagAllCharacters:
    case kToggleScriptNotes:
    case kLockPages:
    case kUnlockAPages:
    case kUnlockAllPages:
    case kRelockPages:
    case kAdjustCurrentLockedPage:
    case kUnlockPage:
    case kAddAlt:
    case kRemoveAlt:
    case kCollaborationSession:
        break;
    default:
        if (!Holds(kEditableSharedOff, id) && !Holds(kSharedOff, id) && !Holds(kAlways, id))
            return false;
    }
    SVSPDocument* document = GetSPDocument();
    // The command still counts as handled here, so it is disabled rather than passed on; just the
    // ids in kAlways stay enabled.
    if (!document) {
        uiObject.SetEnabled(Holds(kAlways, id));
        return true;
    }
    UpdateTableCommand(uiObject, id, *document);
    return true;
}

void SVSPCommandHndlr::UpdateTableCommand(SVCommandUIObject& uiObject, int id, SVSPDocument& document)
{
    const bool shared = IsSessionDocument(document);
    const bool editable = !document.IsReadOnly() && !shared;
    const std::shared_ptr<SVSPText> text = document.GetScriptText();
    // The default for each case below. Cases that set just a title or a state, such as revision
    // mode, script notes and page locking, keep this value, and so do the ids in
    // kEditableSharedOff.
    bool enabled = editable;
    switch (id) {
    case kUndo:
    case kRedo: {
        const bool undo = id == kUndo;
        // Undo and redo replace the default rule: neither read-only nor session state is asked,
        // just the control lock and the document's own undo state.
        enabled = !IsControlLockedByOther() && (undo ? document.CanUndo() : document.CanRedo());
        // With nothing to take back the item reads "Can’t Undo" ("Can’t Redo"), never empty.
        std::string title = undo ? document.GetUndoTitle() : document.GetRedoTitle();
        if (title.empty())
            title = sv::GetString(sv::strings::kCore[undo ? kCantUndoTitle : kCantRedoTitle]);
        uiObject.SetTitle(title);
        break;
    }
    case kNonEmptyScript:
        enabled = editable && text && text->GetTextSize() > 0;
        break;
    case kSpeechControl:
    case kAssignVoices:
        // The title is set even when no speech engine exists, so the disabled item still carries
        // its name.
        enabled = editable && SVTextToSpeechEngine::FindInstance() != nullptr;
        uiObject.SetTitle(id == kSpeechControl ? kSpeechControlTitle : kAssignVoicesTitle);
        break;
    case kRevisionMode:
        uiObject.SetState(text && text->GetRevisionMgr().GetRevisionMode() ? 1 : 0);
        break;
    case kTagMode:
        // A session document does not disable tag mode, unlike the default rule; a read-only one
        // does.
        enabled = !document.IsReadOnly() && IsTaggingEnabled();
        uiObject.SetState(IsTagModeOn() ? 1 : 0);
        break;
    case kTagAllCharacters:
        // The tag-all-characters command is enabled exactly while tag mode is on.
        enabled = IsTagModeOn();
        break;
    case kToggleScriptNotes: {
        const std::shared_ptr<SVScriptNoteMgr> notes = text ? text->GetScriptNoteMgr() : nullptr;
        // The title names what the command will do next: hidden notes give the Show title, visible
        // notes or a missing note manager give the Hide title.
        uiObject.SetTitle(notes && notes->AreNotesHidden() ? kShowScriptNotesTitle : kHideScriptNotesTitle);
        break;
    }
    case kLockPages:
        // With pages already locked, the command is offered for the new pages, so the title
        // changes while the enabling rule stays the default.
        uiObject.SetTitle(sv::commandtexts::Text(text && text->HasLockedPages() ? sv::commandtexts::kLockNewPagesTitle
                                                                                  : sv::commandtexts::kLockPagesTitle));
        break;
    case kUnlockAPages:
        // Locked pages alone are not enough: at least one of them must be an inserted page with a
        // level above 0.
        enabled = editable && text && text->HasLockedPages() && HoldsInsertedPage(text->GetLockedPageMgr());
        break;
    case kUnlockAllPages:
    case kRelockPages:
    case kAdjustCurrentLockedPage:
        enabled = editable && text && text->HasLockedPages();
        break;
    case kUnlockPage:
        // The page at the selection start must itself have a locked label. HasLockedPages is
        // tested first, so the label is looked up just in a text with locked pages.
        enabled = editable && text && text->HasLockedPages() &&
                  text->GetLockedPageMgr().HasLabel(text->GetLockedPageMgr().GetPageLabelAt(SelectionStart(*text), 0));
        break;
    case kAddAlt:
    case kRemoveAlt:
        enabled = editable && text && CanEditAlternates(*text, id == kRemoveAlt);
        break;
    case kCollaborationSession:
        // Enabling and ticking answer different questions: a running session disables the item,
        // whichever document it belongs to, while the tick shows whether this document is the
        // session's.
        enabled = !IsSessionRunning();
        uiObject.SetState(shared ? 1 : 0);
        break;
    default:
        if (Holds(kSharedOff, id))
            enabled = !shared;
        else if (Holds(kAlways, id))
            enabled = true;
        break;
    }
    uiObject.SetEnabled(enabled);
}

bool SVSPCommandHndlr::CanEditLockedPageNumber()
{
    // Asks just for locked pages; read-only and session state play no part in this answer.
    SVSPDocument* document = GetSPDocument();
    const std::shared_ptr<SVSPText> text = document ? document->GetScriptText() : nullptr;
    return text && text->HasLockedPages();
}

bool SVSPCommandHndlr::CanAddLockedPage() { return CanEditLockedPageNumber(); }

// ---- view options, notes, omitted scenes, tag mode, alternates ----

void SVSPCommandHndlr::SetViewOption(bool value, int kind)
{
    // Uses GetSPDocument rather than EditableDocument, so a view option can also change in a
    // read-only document. It does not mark the document modified; callers that want the mark set
    // it themselves.
    SVSPDocument* document = GetSPDocument();
    const std::shared_ptr<SVSPText> text = document ? document->GetScriptText() : nullptr;
    const std::shared_ptr<SVScriptNoteMgr> notes = text ? text->GetScriptNoteMgr() : nullptr;
    if (!notes)
        return;
    if (kind == kHideScriptNotesOption) {
        // An unchanged value returns here, which spares the layout of the whole text.
        // ProcessNewScriptNote can therefore ask for visible notes each time at little cost.
        if (notes->AreNotesHidden() == value)
            return;
        notes->SetNotesHidden(value);
    } else if (kind == kHideOmittedScenesOption) {
        if (notes->GetHideOmittedScenes() == value)
            return;
        notes->SetHideOmittedScenes(value);
    } else {
        return;
    }
    // Hiding or showing changes what takes up room in the text, so the whole text is laid out
    // before the document is redrawn.
    text->Relayout(SVDocumentRangeSpec());
    document->Redraw();
}

void SVSPCommandHndlr::ProcessToggleScriptNotes()
{
    SVSPDocument* document = EditableDocument();
    if (!document)
        return;
    const std::shared_ptr<SVScriptNoteMgr> notes = document->GetScriptText()->GetScriptNoteMgr();
    if (!notes)
        return;
    // The event is chosen before the switch, while AreNotesHidden still gives the old state:
    // hidden notes record "ShowScriptNotes".
    TrackUsageEvent(notes->AreNotesHidden() ? "ShowScriptNotes" : "HideScriptNotes");
    SetViewOption(!notes->AreNotesHidden(), kHideScriptNotesOption);
    document->SetModified(true);
}

void SVSPCommandHndlr::ProcessToggleOmittedScenes()
{
    SVSPDocument* document = EditableDocument();
    if (!document)
        return;
    const std::shared_ptr<SVScriptNoteMgr> notes = document->GetScriptText()->GetScriptNoteMgr();
    if (!notes)
        return;
    // Passes the opposite of the current value, so the early return in SetViewOption for an equal
    // value is not taken.
    SetViewOption(!notes->GetHideOmittedScenes(), kHideOmittedScenesOption);
    document->SetModified(true);
}

void SVSPCommandHndlr::ProcessNewScriptNote(bool anchored)
{
    SVSPDocument* document = EditableDocument();
    if (!document)
        return;
    const std::shared_ptr<SVSPText> text = document->GetScriptText();
    const std::shared_ptr<SVScriptNoteMgr> notes = text->GetScriptNoteMgr();
    if (!notes)
        return;
    text->ScrollToSelection();
    // Hidden notes are shown first, so that the new note does not vanish on insertion.
    SetViewOption(false, kHideScriptNotesOption);
    // An id of -1 means no note was made; the command then ends without marking the document
    // modified.
    const int id = notes->InsertScriptNote(anchored, -1);
    if (id == -1)
        return;
    document->SetModified(true);
    // Just an anchored note is opened at once, after a check that the manager really holds it. The
    // guard lasts to the end of this block and so covers the opening.
    if (anchored && notes->GetScriptNote(id)) {
        const SVDrawPrepGuard drawing(text->GetDrawPrepMgr(), true);
        notes->OpenNote(id, true);
    }
}

void SVSPCommandHndlr::ProcessOmitScene()
{
    SVSPDocument* document = EditableDocument();
    if (!document)
        return;
    SVScript& script = *document->GetScript();
    const std::shared_ptr<SVSPText> text = document->GetScriptText();
    // The current scene and its range are read from the scene list, so the list is brought up to
    // date first.
    script.ForceBuildSceneList();
    const SVGenericRange<int> range = script.GetScene(script.GetCurrentSceneIndex()).GetRange();
    // An empty range, or one that starts at 0x7fffffff, ends the command with nothing changed.
    if (range.start == 0x7fffffff || range.start >= range.end)
        return;

    int at = range.start;
    // The search may run on past this scene, so a find counts just when it lies before the scene's
    // end. In a scene from 100 to 250, a mark at 120 leads to the prompt to bring the scene back,
    // while one at 300 belongs further on and this scene is omitted.
    const SVEmbeddedRef omitted = text->FindNextEmbeddedRef(at, kEmbeddedOmittedScene);
    if (omitted.GetKind() == kEmbeddedOmittedScene && at < range.end) {
        text->PromptUnomitScene(at);
        return;
    }

    // Omitted scenes are shown before the omission, so that the writer sees the result instead of
    // losing the scene from view.
    SetViewOption(false, kHideOmittedScenesOption);
    if (text->HasDDInEdit()) {
        const SVGenericRange<int> inEdit = text->GetDDInEdit().range;
        // Closed just when the edit lies wholly inside the scene: with a scene from 100 to 250, an
        // edit from 120 to 140 is closed and one from 240 to 260 is left open.
        if (inEdit.start >= range.start && inEdit.end <= range.end)
            text->CloseDDsInEdit(true, false);
    }
    {
        // The braces end the recording before the scene list is rebuilt, so the undo step holds
        // the omission and not the work after it.
        const SVUndoRecordingScope step(text.get(), kOmitSceneAction);
        // The index is looked up again from the scene's start, since closing an edit may have come
        // in between. The undo delegate is told before Omit, while the scene is still whole.
        const int index = script.GetSceneIndexAt(range.start);
        text->NotifyUndoDelegate(kOmitSceneAction, index);
        script.GetScene(index).Omit();
    }
    // The omission changes the text the list was built from, so it is built again.
    script.ForceBuildSceneList();
    document->SetModified(true);
}

void SVSPCommandHndlr::ProcessToggleTagMode()
{
    SVSPDocument* document = EditableDocument();
    if (!document)
        return;
    // Switching tag mode announces "Tag Mode Changed".
    ToggleTagMode();
    document->Redraw();
}

void SVSPCommandHndlr::ProcessTagAllCharacters()
{
    SVSPDocument* document = EditableDocument();
    // Repeats the enabling rule of the menu item, so a call that did not come through the menu
    // does nothing while tag mode is off.
    if (!document || !IsTagModeOn())
        return;
    SVTagAllCharactersCommand(document->GetScript()).Execute();
}

void SVSPCommandHndlr::ProcessAddAlt()
{
    SVSPDocument* document = EditableDocument();
    if (!document)
        return;
    SVSPText& text = *document->GetScriptText();
    SVSPParagraphRun* run = RunAtSelection(text);
    SVSPParagraphDataMgr* runs = text.GetScriptParagraphDataMgr();
    if (!run && runs && IsCaretInDialogue(text)) {
        // The new run is placed at the start of the paragraph, not at the caret: with a paragraph
        // from 40 to 75 and the caret at 52, it goes to 40.
        const int start = text.GetRange(SVParagraphRangeSpec(SVRangeSpec(SelectionStart(text)))).start;
        run = &runs->SetRunData(SVSPParagraphRun(), start);
    }
    // Still null when the caret is not in dialogue or the text has no run manager; nothing is
    // added then.
    if (run)
        SVSPParagraphRunAlts::AddAlt(text, *run, 1);
}

void SVSPCommandHndlr::ProcessRemoveAlt()
{
    SVSPDocument* document = EditableDocument();
    if (!document)
        return;
    SVSPText& text = *document->GetScriptText();
    // No run is made here: a paragraph without one has no alternate to delete.
    if (SVSPParagraphRun* run = RunAtSelection(text))
        SVSPParagraphRunAlts::DeleteCurrentAlt(text, *run, 1);
}

// ---- paragraph numbers ----

void SVSPCommandHndlr::ProcessEditSceneNumber()
{
    SVSPDocument* document = EditableDocument();
    if (!document)
        return;
    const std::shared_ptr<SVSPText> text = document->GetScriptText();
    SVSPParagraphDataMgr* runs = text->GetScriptParagraphDataMgr();
    if (!runs)
        return;
    // A cancelled dialog leaves before the revision mark, the redraw, the modified mark and the
    // notification.
    if (!EditSelectionParagraphData(*text, *runs, SVParDataInfo::kNumber, sv::commandtexts::kSceneNumberTitle,
                                    sv::commandtexts::kSceneNumberPrompt))
        return;
    SVRevisionMgr& revisions = text->GetRevisionMgr();
    if (revisions.GetRevisionMode()) {
        const SVGenericRange<int> selection = text->GetRange(SVSelectionRangeSpec());
        const int first = text->GetRange(SVParagraphRangeSpec(SVRangeSpec(selection.start))).start;
        // Revision marks cover whole paragraphs. Taking 1 from the end keeps out a paragraph the
        // selection merely touches: with paragraphs 0–20 and 20–45, a selection 5–20 looks at
        // position 19 and ends at 20. For a caret at 5, std::max gives 5 instead of 4, so the
        // lookup never falls before the selection.
        const int last = text->GetRange(SVParagraphRangeSpec(SVRangeSpec(std::max(selection.end - 1, selection.start)))).end;
        text->SetRevision(revisions.GetActiveRevision().GetID(), SVRangeSpec(first, last));
    }
    document->Redraw();
    document->SetModified(true);
    // Posted last, so that listeners find the number stored and the document marked.
    SVNotificationCenter::GetInstance().PostNotification(SVParDataInfo::kSceneNumbersChanged, text.get());
}

void SVSPCommandHndlr::ProcessLabel()
{
    SVSPDocument* document = EditableDocument();
    if (!document)
        return;
    const std::shared_ptr<SVSPText> text = document->GetScriptText();
    SVSPParagraphDataMgr* runs = text->GetScriptParagraphDataMgr();
    if (!runs)
        return;
    // Recorded before the dialog opens, so a cancelled label counts as a use too.
    TrackUsageEvent("Label");
    if (!EditSelectionParagraphData(*text, *runs, SVParDataInfo::kLabel, sv::commandtexts::kLabelTitle,
                                    sv::commandtexts::kLabelPrompt))
        return;
    // Labels are drawn with the page decorations.
    text->InvalidateDisplay();
    document->SetModified(true);
}

void SVSPCommandHndlr::ProcessDeleteSceneNumbers(const SVElement& element)
{
    SVSPDocument* document = EditableDocument();
    if (!document)
        return;
    SVSPParagraphDataMgr* runs = document->GetScriptText()->GetScriptParagraphDataMgr();
    if (!runs)
        return;
    const std::string question = sv::commandtexts::Text(sv::commandtexts::kDeleteNumbersBefore) + " " +
                                 element.GetDisplayName() + " " +
                                 sv::commandtexts::Text(sv::commandtexts::kDeleteNumbersAfter);
    // Any answer other than kConfirm keeps the numbers.
    if (ShowAlert(question, std::string(), kAlertYesNo) != kConfirm)
        return;
    SVParDataInfo::RemoveParagraphNumbers(*runs, element);
    document->SetModified(true);
    document->Redraw();
}

void SVSPCommandHndlr::ProcessRenumberScenes(const SVElement& element, bool keepExisting, const std::string& start,
                                             bool fromSelection, int restartOptions, const SVElement* restartElement)
{
    SVSPDocument* document = EditableDocument();
    if (!document)
        return;
    const std::shared_ptr<SVSPText> text = document->GetScriptText();
    SVSPParagraphDataMgr* runs = text->GetScriptParagraphDataMgr();
    if (!runs)
        return;
    // The question appears just when existing numbers would be replaced: keeping them, or having
    // none, goes straight to numbering without an alert.
    if (!keepExisting && SVParDataInfo::HasAnyParagraphData(*runs, SVParDataInfo::kNumber) &&
        ShowAlert(sv::commandtexts::Text(sv::commandtexts::kRenumberMessage),
                  sv::commandtexts::Text(sv::commandtexts::kRenumberInformative), kAlertYesNo) != kConfirm)
        return;
    {
        // The inner block limits the wait cursor to the numbering itself; it ends before the
        // redraw.
        const SVWaitCursor wait;
        // Position 0 numbers from the beginning of the text; otherwise numbering starts from the
        // selection start, read after the alert has closed.
        SVParDataInfo::NumberParagraphs(*runs, element, keepExisting, start, fromSelection ? SelectionStart(*text) : 0,
                                        restartOptions, restartElement);
    }
    document->SetModified(true);
    document->Redraw();
}

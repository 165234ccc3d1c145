/*
 * Keeps one current note dialog for a note manager and decides when it opens, closes and holds the
 * note's lock. Direct showing, navigation and undo all end in ShowDialog, which closes another
 * note's dialog, asks for the lock, activates a pane and then creates and shows the new dialog.
 * The platform side answers a close with DialogClosed, which forgets the dialog and gives the lock
 * back. Close therefore re-enters this class, and the closing paths first take the dialog into a
 * local reference.
 */
#include "model/notes/dialogs/SVScriptNoteDialogsMgr.h"

#include "core/services/app/SVCollabFactory.h"
#include "core/services/display/SVDisplayMgr.h"
#include "core/services/documents/SVDocument.h"
#include "core/services/documents/SVWriter.h"
#include "core/services/notify/SVNotification.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/services/notify/messages/SVScriptNoteMessages.h"
#include "model/notes/SVScriptNote.h"
#include "model/notes/SVScriptNoteMgr.h"
#include "model/notes/dialogs/SVScriptNoteDialogController.h"
#include "model/notes/dialogs/SVScriptNoteDialogFactory.h"
#include "model/scripttext/SVSPText.h"
#include "model/scripttext/tokens/SVSPTextCommandDelegate.h"

namespace {

SVDisplayPane* DisplayActivePane()
{
    const SVDisplayMgr::Holder& display = SVDisplayMgr::GetInstance();
    return display ? display->GetActivePane() : nullptr;
}

// The active pane, or the given pane (else a script view of the front window) activated.
SVDisplayPane* ActivatePane(SVDisplayPane* pane)
{
    // An active pane wins over the given one, which matters only when none is active.
    if (SVDisplayPane* active = DisplayActivePane())
        return active;
    const SVScriptNoteDialogFactory::Holder& factory = SVScriptNoteDialogFactory::GetInstance();
    return factory ? factory->ActivateScriptPane(pane) : nullptr;
}

} // namespace

SVScriptNoteDialogsMgr::SVScriptNoteDialogsMgr(const std::shared_ptr<SVScriptNoteMgr>& noteMgr) : mNoteMgr(noteMgr), mOmittedScenes(noteMgr) {}

SVScriptNoteDialogsMgr::~SVScriptNoteDialogsMgr() = default;

std::shared_ptr<SVScriptNoteDialogsMgr> SVScriptNoteDialogsMgr::Shared(SVScriptNoteMgr& noteMgr)
{
    // Hooks of another type fail the cast and are replaced by new dialogs, just as missing hooks
    // are. The note manager must be owned by a shared_ptr, since shared_from_this throws
    // otherwise.
    if (auto existing = std::dynamic_pointer_cast<SVScriptNoteDialogsMgr>(noteMgr.GetDialogsHooks()))
        return existing;
    auto made = std::make_shared<SVScriptNoteDialogsMgr>(noteMgr.shared_from_this());
    noteMgr.SetDialogsHooks(made);
    return made;
}

void SVScriptNoteDialogsMgr::ShowDialog(const NotePtr& note, bool animate, bool isNew)
{
    if (!note)
        return;
    if (mCurrentDialog && mCurrentDialog->GetNote() != note) {
        // DialogClosed resets mCurrentDialog during the call; this copy keeps the controller alive
        // until Close has returned.
        const DialogPtr closing = mCurrentDialog;
        closing->Close(true, animate);
    }
    // A new note opens editable without asking for a lock. For another note CanEditNote itself
    // takes the lock in a session, so the question has an effect.
    const bool editable = isNew || CanEditNote(note->GetID());
    // A dialog that already shows this note is kept as it is, and one that is still on screen
    // after the close above blocks the new one.
    if (mCurrentDialog && (mCurrentDialog->GetNote() == note || mCurrentDialog->IsShowing()))
        return;
    // A pane is activated before Init, which stores the active pane in the dialog.
    GetActivePane();
    const std::shared_ptr<SVScriptNoteMgr> noteMgr = mNoteMgr.lock();
    SVSPText* text = noteMgr ? noteMgr->GetScriptText() : nullptr;
    if (!text)
        return;
    SVNotificationCenter& centre = SVNotificationCenter::GetInstance();
    // ID -1 matches whatever note a dialog shows, so dialogs still observing this text close. It
    // must go out before the new dialog starts to observe, or that dialog would close itself.
    const SVCloseScriptNotePopoverMessage closeAll(-1);
    centre.Dispatch(SVNotification(&closeAll, text));
    const SVScriptNoteDialogFactory::Holder& factory = SVScriptNoteDialogFactory::GetInstance();
    DialogPtr dialog = factory ? factory->CreateController() : nullptr;
    if (!dialog)
        return;
    dialog->Init(note, noteMgr, this);
    // The dialog becomes current before it is shown, so that a DialogClosed arriving during
    // ShowPopover finds it and resets the member; the local reference keeps it alive for the calls
    // below.
    mCurrentDialog = dialog;
    dialog->ShowPopover(animate, isNew, editable);
    dialog->StartObserving();
    const SVDidShowScriptNoteDialogMessage shown(note->GetID());
    centre.Dispatch(SVNotification(&shown, text));
}

int SVScriptNoteDialogsMgr::GetShownNoteID() const
{
    const NotePtr note = mCurrentDialog ? mCurrentDialog->GetNote() : nullptr;
    // With no dialog, or a dialog whose note has gone, -1 stands for no note.
    return note ? note->GetID() : -1;
}

void SVScriptNoteDialogsMgr::DeleteNote(const NotePtr& note)
{
    const std::shared_ptr<SVScriptNoteMgr> noteMgr = mNoteMgr.lock();
    SVSPText* text = noteMgr ? noteMgr->GetScriptText() : nullptr;
    // The note itself refuses a writer who does not hold its lock; the dialog then stays.
    if (!note || (text && SVScriptNote::IsLockedByOther(*text, note->GetID(), SVWriter::GetCurrentWriter().GetID())))
        return;
    if (const SVDisplayMgr::Holder& display = SVDisplayMgr::GetInstance())
        display->SyncSelection();
    // The member is emptied first, and the dialog closes while the note still exists. DialogClosed
    // then finds no current dialog to reset but still gives the lock back.
    if (const DialogPtr closing = std::move(mCurrentDialog))
        closing->Close(false, false);
    if (noteMgr)
        noteMgr->DeleteScriptNote(note->GetID());
}

void SVScriptNoteDialogsMgr::ShowAdjacentNote(const NotePtr& note, bool previous, SVDisplayPane* pane)
{
    const std::shared_ptr<SVScriptNoteMgr> noteMgr = mNoteMgr.lock();
    if (!noteMgr || !note)
        return;
    const int id = previous ? noteMgr->GetPreviousNoteID(*note) : noteMgr->GetNextNoteID(*note);
    const NotePtr adjacent = noteMgr->GetScriptNote(id);
    // A search that finds nothing or comes back to the same note leaves the open dialog alone.
    if (!adjacent || adjacent == note)
        return;
    const int from = noteMgr->SelectNoteAnchor(*note);
    const int to = noteMgr->SelectNoteAnchor(*adjacent);
    // If both notes answer 120, the dialogs change places without animation or scrolling; with 120
    // and 340 the old dialog closes, the pane scrolls and the new one opens animated.
    ShowNoteFromNavigation(id, from != to, pane);
}

void SVScriptNoteDialogsMgr::ShowNoteFromNavigation(int noteID, bool anchorsDiffer, SVDisplayPane* pane)
{
    const std::shared_ptr<SVScriptNoteMgr> noteMgr = mNoteMgr.lock();
    const NotePtr note = noteMgr ? noteMgr->GetScriptNote(noteID) : nullptr;
    if (!note)
        return;
    SVDisplayPane* active = ActivatePane(pane);
    if (anchorsDiffer) {
        // The old dialog closes before the scroll, because a showing dialog repositions itself on
        // a scroll notification. The scroll in turn precedes ShowDialog, so that the new dialog
        // opens with its anchor in view.
        if (const DialogPtr closing = mCurrentDialog)
            closing->Close(true, false);
        if (const SVScriptNoteDialogFactory::Holder& factory = SVScriptNoteDialogFactory::GetInstance(); factory && active)
            factory->ScrollToNote(active, noteID);
    }
    ShowDialog(note, anchorsDiffer, false);
}

void SVScriptNoteDialogsMgr::PrepareForUndo(int noteID)
{
    const std::shared_ptr<SVScriptNoteMgr> noteMgr = mNoteMgr.lock();
    const NotePtr note = noteMgr ? noteMgr->GetScriptNote(noteID) : nullptr;
    if (!note)
        return;
    if (!DisplayActivePane()) {
        // The pane of the open dialog is preferred here. ShowDialog would also activate a pane,
        // but without that preference.
        if (!mCurrentDialog || !ActivatePane(mCurrentDialog->GetPane()))
            GetActivePane();
    }
    // If the note's dialog is already current, ShowDialog keeps it, and FinishUndo then refreshes
    // it.
    ShowDialog(note, true, false);
}

void SVScriptNoteDialogsMgr::FinishUndo(int noteID, int undoKind)
{
    // Only the restored note's dialog takes the focus: another note's dialog (open while no
    // script pane was active to reopen the restored one) is left as it is.
    if (const DialogPtr dialog = mCurrentDialog; dialog && GetShownNoteID() == noteID)
        dialog->UndoApplied(undoKind);
}

void SVScriptNoteDialogsMgr::DialogClosed(const SVScriptNoteDialogController& dialog)
{
    // The note is fetched before the reset below, which may drop the last reference to the dialog.
    const SVScriptNoteDialogController::NotePtr note = dialog.GetNote();
    // A late close from an earlier dialog must not forget the newer one that has taken its place.
    if (mCurrentDialog.get() == &dialog)
        mCurrentDialog.reset();
    const std::shared_ptr<SVScriptNoteMgr> noteMgr = mNoteMgr.lock();
    SVSPText* text = noteMgr ? noteMgr->GetScriptText() : nullptr;
    SVSPTextCommandDelegate* delegate = text ? text->GetCommandDelegate() : nullptr;
    // The lock is given back for the note of the dialog that closed, current or not, under the
    // current writer's ID.
    if (note && delegate)
        delegate->UnlockScriptNote(text, note->GetID(), SVWriter::GetCurrentWriter().GetID());
}

void SVScriptNoteDialogsMgr::RefreshDialogForNote(int noteID)
{
    // A dialog that is current but not on screen, or that shows another note, has no controls to
    // update here.
    if (const DialogPtr dialog = mCurrentDialog; dialog && dialog->IsShowing() && GetShownNoteID() == noteID)
        dialog->EnableControls();
}

bool SVScriptNoteDialogsMgr::CanEditNote(int noteID) const
{
    const SVCollabFactory::Holder& factory = SVCollabFactory::GetInstance();
    const std::shared_ptr<SVScriptNoteMgr> noteMgr = mNoteMgr.lock();
    SVSPText* text = noteMgr ? noteMgr->GetScriptText() : nullptr;
    // Outside a collaboration session nobody competes for the note, so it is editable and no lock
    // is taken.
    if (!factory || !text || !factory->IsSessionDocument(dynamic_cast<SVDocument*>(text->GetUndoMgr())))
        return true;
    SVSPTextCommandDelegate* delegate = text->GetCommandDelegate();
    // In a session a text without a command delegate cannot take a lock, so its note opens
    // read-only.
    return delegate && delegate->LockScriptNote(text, noteID, SVWriter::GetCurrentWriter().GetID());
}

SVDisplayPane* SVScriptNoteDialogsMgr::GetActivePane() const
{
    return ActivatePane(nullptr);
}

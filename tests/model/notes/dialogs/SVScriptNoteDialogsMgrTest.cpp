/*
 * Exercises the manager that keeps one note dialog per script, using dialogs that only log what
 * they are asked to do. Tests show, step, lock, edit, undo and close through the manager, the note
 * manager or posted notifications, then compare the log with the exact calls expected and check
 * the notes themselves. A log line ends in the ID of the dialog's note, or -1 once that note can't
 * be found. Most tests clear the log after their setup so that only the step under test is
 * compared.
 */
#include "model/notes/NotesTestSupport.h"
#include "model/notes/dialogs/NoteDialogFakes.h"

#include "core/services/notify/SVNotification.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/services/notify/messages/SVScriptNoteMessages.h"
#include "core/text/colors/SVColorMenuMgr.h"
#include "core/text/ranges/SVRangeConstants.h"
#include "model/notes/SVScriptNote.h"
#include "support/recording/SVRecordingObserver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::string NoteBodyText(const SVScriptNote& note)
{
    return note.GetBody()->GetText(sv::textinterface::range::DOCUMENT, 0, 0, 0, 0);
}

// A script with two notes on the scene heading's first word and one on the action line, the
// recording dialog factory and the script's dialogs manager.
class NoteDialogs : public NotesFixture {
protected:
    NoteDialogs()
        : first(Register(-1, {0, 3, false}, "First")), second(Register(-1, {0, 3, false}, "Second")),
          action(Register(-1, {20, 23, false}, "Action")), factory(log), dialogs(SVScriptNoteDialogsMgr::For(Notes()))
    {
    }

    SVScriptNoteMgr::NotePtr Note(int id) const { return Notes().GetScriptNote(id); }
    std::shared_ptr<RecordingNoteDialog> Current() const
    {
        // Null when no dialog is shown, so a test shows a note before it dereferences the result.
        return std::dynamic_pointer_cast<RecordingNoteDialog>(dialogs.GetCurrentDialog());
    }
    std::string Line(const std::string& what, int id) const { return what + " " + std::to_string(id); }
    // The message lives on the caller's stack and is passed by pointer; the tests rely on its
    // effect being complete when Dispatch returns.
    void Post(const SVMessage& message) { SVNotificationCenter::GetInstance().Dispatch(SVNotification(&message, &Text())); }

    int first;
    int second;
    int action;
    DialogLog log;
    ScopedDialogFactory factory;
    // Refers to the manager held for the script's notes, so it is not to be used after
    // SetDialogsHooks(nullptr) has dropped that manager.
    SVScriptNoteDialogsMgr& dialogs;
};

TEST_F(NoteDialogs, AScriptShowsOneDialogAndShowingAnotherNoteClosesTheFirst)
{
    EXPECT_EQ(dialogs.GetShownNoteID(), -1);
    EXPECT_EQ(&SVScriptNoteDialogsMgr::For(Notes()), &dialogs);
    // A click on a flag goes through the note manager.
    Notes().OpenNote(first);
    dialogs.ShowNote(Note(action));
    dialogs.ShowNote(Note(action));
    // The second ShowNote for the same note adds no line: the dialog already on screen is kept.
    EXPECT_EQ(log, (DialogLog{Line("show animated editable", first), Line("close animated", first),
                              Line("show animated editable", action)}));
    EXPECT_EQ(dialogs.GetShownNoteID(), action);
    EXPECT_FALSE(factory.Get().dialogs[0].lock()) << "the closed dialog is released";

    // A new note's dialog; deleting the shown note forgets its dialog.
    log.clear();
    dialogs.ShowDialog(Note(second), false, true);
    dialogs.DeleteNote(Note(second));
    // The last close still carries the ID of the second note, which shows that the dialog closes
    // before its note is removed.
    EXPECT_EQ(log, (DialogLog{Line("close still", action), Line("show still new editable", second),
                              Line("close still", second)}));
    EXPECT_FALSE(Note(second));
    EXPECT_EQ(dialogs.GetShownNoteID(), -1);
}

TEST_F(NoteDialogs, PreviousAndNextWrapAndStepThroughNotesOfOneAnchorWithoutScrolling)
{
    const ScopedScriptPaneDisplay display;
    // Both heading notes cover the range 0 to 3, so the test asks the text which comes first
    // instead of assuming the order of registration.
    const int lead = Notes().GetFirstNoteInText()->GetID();
    const int partner = lead == first ? second : first;
    struct Step {
        int from;
        bool previous;
        DialogLog expected;
    };
    // The order is lead, partner, action, and it wraps at both ends. A step between lead and
    // partner keeps the anchor, so there is no scroll and the new dialog appears still; a step to
    // another anchor scrolls between the close and an animated show.
    const std::vector<Step> steps = {
        {lead, false, {Line("close still", lead), Line("show still editable", partner)}},
        {partner, false, {Line("close still", partner), Line("scroll", action), Line("show animated editable", action)}},
        {action, false, {Line("close still", action), Line("scroll", lead), Line("show animated editable", lead)}},
        {lead, true, {Line("close still", lead), Line("scroll", action), Line("show animated editable", action)}},
        {partner, true, {Line("close still", partner), Line("show still editable", lead)}},
    };
    for (const Step& step : steps) {
        dialogs.ShowNote(Note(step.from));
        log.clear();
        // Stepping closes the dialog whose method is running; the temporary pointer from Current()
        // keeps it alive until the call returns.
        if (step.previous)
            Current()->ShowPrevious();
        else
            Current()->ShowNext();
        EXPECT_EQ(log, step.expected) << "from " << step.from << (step.previous ? " previous" : " next");
    }

    // With a single note, previous and next change nothing.
    dialogs.DeleteNote(Note(lead));
    dialogs.DeleteNote(Note(partner));
    dialogs.ShowNote(Note(action));
    log.clear();
    Current()->ShowNext();
    Current()->ShowPrevious();
    EXPECT_TRUE(log.empty());
}

TEST_F(NoteDialogs, ANoteLockedByAnotherWriterIsReadOnlyAndRefusesEditsAndDeletion)
{
    auto owned = std::make_unique<NoteLockSession>();
    // The reference is taken before ownership moves to the factory and is valid until the Reset at
    // the end.
    NoteLockSession& session = *owned;
    SVCollabFactory::GetInstance(std::move(owned));
    NoteLockDelegate locks(Text());
    const std::string me = SVWriter::GetCurrentWriter().GetID();
    // Written straight into the map, so the lock counts as held by another writer without a logged
    // request.
    locks.holders[first] = "ann-id";

    dialogs.ShowNote(Note(first));
    const std::shared_ptr<RecordingNoteDialog> dialog = Current();
    EXPECT_EQ(log.back(), Line("show animated read-only", first));
    EXPECT_FALSE(dialog->IsEditable());
    // The session doesn't know this writer ID yet and returns an empty name, so the line leaves
    // the name out.
    EXPECT_EQ(dialog->GetEditingLine(), "Being edited");
    session.controller.users["ann-id"] = "Ann";
    EXPECT_EQ(dialog->GetEditingLine(), "Being edited by Ann");

    dialog->SaveTitle("Mine now");
    // Typing changes the dialog's own copy even here; it is SaveBody that must refuse to store it.
    dialog->TypeIntoBody("Changed ");
    dialog->SaveBody(*dialog->editedBody);
    dialog->ChangeColor(SVColor(0, 65535, 0));
    dialog->HandleDelete(false);
    // Deleting through the note manager has to be refused as well, not just deleting from the
    // dialog.
    Notes().DeleteScriptNote(first);
    ASSERT_TRUE(Note(first));
    SVNotificationCenter::GetInstance().PostNotification("Appearance Changed");
    EXPECT_EQ(log.back(), Line("position", first)) << "the refused delete leaves the dialog observing";
    EXPECT_EQ(Note(first)->GetName(), "First");
    EXPECT_EQ(NoteBodyText(*Note(first)), "");
    EXPECT_NE(Note(first)->GetColor(), SVColor(0, 65535, 0));

    // Outside the session nobody is said to edit it.
    session.running = false;
    EXPECT_EQ(dialog->GetEditingLine(), "");
    session.running = true;

    // The lock comes free and is granted to this writer: the controls are enabled.
    locks.holders[first] = me;
    EXPECT_EQ(dialog->GetEditingLine(), "") << "the current writer's own lock";
    // The shown note is the first one, so a refresh for another ID must leave its controls off.
    dialogs.RefreshDialogForNote(second);
    EXPECT_FALSE(dialog->editable);
    dialogs.RefreshDialogForNote(first);
    EXPECT_TRUE(dialog->editable);

    // A free note is locked for this writer on show, and only its lock is released on close.
    locks.holders[second] = "ann-id";
    locks.holders.erase(first);
    locks.log.clear();
    dialogs.ShowNote(Note(action));
    dialogs.ShowDialog(Note(second), true, true);
    EXPECT_EQ(log.back(), Line("show animated new editable", second)) << "a new note is always editable";
    // There is no lock request for the second note: a new note is editable without one, and the
    // other writer's entry stays in place.
    EXPECT_EQ(locks.log, (std::vector<std::string>{"unlock " + std::to_string(first) + " " + me,
                                                   "lock " + std::to_string(action) + " " + me,
                                                   "unlock " + std::to_string(action) + " " + me}));
    EXPECT_EQ(locks.holders.at(second), "ann-id");
    SVCollabFactory::Reset();
}

TEST_F(NoteDialogs, TheBodyIsEditedAsACopyAndSavedByTheCurrentWriterWhenItDiffers)
{
    SVRecordingObserver::Log updates;
    SVRecordingObserver observer("o", &updates);
    SVNotificationCenter::GetInstance().AddObserver(&observer, "Script Note Data Updated", &Text());
    dialogs.ShowNote(Note(first));
    const std::shared_ptr<RecordingNoteDialog> dialog = Current();

    // An unchanged copy saves nothing.
    std::unique_ptr<SVGalleyText> same = dialog->MakeBodyCopy();
    dialog->SaveBody(*same);
    EXPECT_TRUE(updates.empty());
    // Saving an identical body must not claim the note for the current writer either.
    EXPECT_EQ(Note(first)->GetWriter().GetID(), "");

    const SVScriptNote::Time before = Note(first)->GetModified();
    dialog->TypeIntoBody("Check the date.");
    EXPECT_EQ(NoteBodyText(*Note(first)), "") << "the editor works on a copy";
    dialog->SaveBody(*dialog->editedBody);
    EXPECT_EQ(NoteBodyText(*Note(first)), "Check the date.");
    EXPECT_EQ(Note(first)->GetWriter().GetID(), SVWriter::GetCurrentWriter().GetID());
    // Both times may fall on the same clock tick, so equality is accepted.
    EXPECT_GE(Note(first)->GetModified(), before);
    ASSERT_EQ(updates.size(), 1u);
    EXPECT_EQ(updates[0].info, std::to_string(first));
    // The observer is a local object and has to be unregistered before it goes out of scope.
    SVNotificationCenter::GetInstance().RemoveObserver(&observer, "");
}

TEST_F(NoteDialogs, TitleAndBodyAreSavedIntoTheNotesScriptHoweverTheDialogCloses)
{
    // No display manager: no document window is in front.
    dialogs.ShowNote(Note(first));
    Current()->typedTitle = "  Typed title\t";
    Current()->TypeIntoBody("Typed body");
    // Showing another note closes this dialog, and that close stores both edits; the title loses
    // its leading spaces and trailing tab.
    dialogs.ShowNote(Note(action));
    EXPECT_EQ(Note(first)->GetName(), "Typed title");
    EXPECT_EQ(NoteBodyText(*Note(first)), "Typed body");

    Current()->typedTitle = "Closed at session end";
    SVNotificationCenter::GetInstance().PostNotification("App Session Will End");
    EXPECT_EQ(Note(action)->GetName(), "Closed at session end");
    EXPECT_EQ(dialogs.GetShownNoteID(), -1);
}

TEST_F(NoteDialogs, CloseRequestsCloseOnlyTheirNoteAndADialogWhoseNoteHasGone)
{
    dialogs.ShowNote(Note(first));
    const std::shared_ptr<RecordingNoteDialog> dialog = Current();
    Post(SVCloseScriptNotePopoverMessage(action));
    EXPECT_TRUE(dialog->showing);
    // An ID of -1 closes the dialog whatever note it shows.
    Post(SVCloseScriptNotePopoverMessage(-1));
    EXPECT_FALSE(dialog->showing);

    // A note taken away without a close request: its dialog closes at the next one, saving nothing.
    dialogs.ShowNote(Note(first));
    Current()->typedTitle = "Lost with its note";
    log.clear();
    Notes().ForgetNote(first);
    EXPECT_TRUE(log.empty());
    // The request names the action note, yet the dialog closes because its own note no longer
    // exists.
    Post(SVCloseScriptNotePopoverMessage(action));
    EXPECT_EQ(log, DialogLog{"close animated -1"});
}

TEST_F(NoteDialogs, UndoOfANotesChangeReopensItsDialogAndFocusesTheRestoredField)
{
    dialogs.PrepareForUndo(action);
    // The dialog is already open from PrepareForUndo, so each FinishUndo refreshes it; body and
    // title then take the focus, while a colour has no field to focus.
    dialogs.FinishUndo(action, SVScriptNote::kUndoBody);
    dialogs.FinishUndo(action, SVScriptNote::kUndoTitle);
    dialogs.FinishUndo(action, SVScriptNote::kUndoColor);
    // Each restore shows the note as the step left it, then focuses the field it restored.
    EXPECT_EQ(log, (DialogLog{Line("show animated editable", action), Line("refresh", action), Line("focus body", action),
                              Line("refresh", action), Line("focus title", action), Line("refresh", action)}));
    // An ID without a note leaves the current dialog as it is.
    dialogs.PrepareForUndo(12345);
    EXPECT_EQ(dialogs.GetShownNoteID(), action);

    // Another note's step restored while this dialog stays: it keeps its focus.
    log.clear();
    dialogs.FinishUndo(first, SVScriptNote::kUndoBody);
    EXPECT_TRUE(log.empty());
}

TEST_F(NoteDialogs, ADialogThatOutlivesItsManagerNoLongerReachesIt)
{
    dialogs.ShowNote(Note(first));
    // The popover keeps its controller while the script's dialogs go.
    const std::shared_ptr<RecordingNoteDialog> kept = Current();
    Notes().SetDialogsHooks(nullptr);
    EXPECT_EQ(kept->GetDialogsMgr(), nullptr);
    log.clear();
    kept->ShowNext();
    kept->HandleDelete(false);
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(Note(first)) << "without its manager the dialog deletes nothing";
    // Close returns at once on a hidden dialog, so the logged line also proves that losing the
    // manager had left this one showing.
    kept->Close(true, false);
    EXPECT_EQ(log, DialogLog{Line("close still", first)});
}

TEST_F(NoteDialogs, TypeAndColourMenusShowTheNotesActualValues)
{
    dialogs.ShowNote(Note(first));
    const std::shared_ptr<RecordingNoteDialog> dialog = Current();
    NoteRefusingDelegate refusing(Text());
    refusing.refused = {"ChangeScriptNoteType"};
    Text().SetCommandDelegate(&refusing);
    log.clear();
    dialog->ChangeType("Props");
    // The refused change must bring the menu back to the type the note still has.
    EXPECT_EQ(log, DialogLog{Line("refresh type", first)});
    // The refusing delegate is local to this test, so the text gets its own delegate back before
    // that one is destroyed.
    Text().SetCommandDelegate(&Text().GetLocalCommandDelegate());

    dialog->SelectColor(SVColorMenuMgr::GetPaletteColor(2));
    EXPECT_EQ(dialog->colorIndex, 2);
    dialog->SelectColor(SVColor(1, 2, 3));
    // Palette entries run from 0 to count - 1; a colour outside the palette selects the index just
    // after them.
    EXPECT_EQ(dialog->colorIndex, SVColorMenuMgr::GetPaletteCount());
    Note(first)->SetColorValue(SVColor::NoColor());
    // A note without a colour is drawn in the contrast colour of NoColor, while a real colour is
    // shown unchanged.
    EXPECT_EQ(dialog->GetDisplayColor(), SVColor::NoColor().GetContrastColor());
    Note(first)->SetColorValue(SVColor(1, 2, 3));
    EXPECT_EQ(dialog->GetDisplayColor(), SVColor(1, 2, 3));
}

} // namespace

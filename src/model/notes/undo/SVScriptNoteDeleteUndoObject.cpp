/*
 * Puts a deleted note back and deletes it again, through two steps that create each other when
 * performed. Capture takes two calls, first the note ID and then the deletion kind, and must
 * happen while the note is still in the manager. Putting back compares the dual dialogue recorded
 * at capture with the one open now, because an anchor's position depends on which one is open.
 */
#include "model/notes/undo/SVScriptNoteDeleteUndoObject.h"

#include "core/services/notify/SVNotificationCenter.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/notes/SVScriptNoteMgr.h"
#include "model/notes/ScriptNoteNames.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"

#include <algorithm>
#include <string>

namespace {

// An unresolved range runs from 0x7fffffff to 0, so it counts as not open, as an empty range does.
bool IsOpen(const SVGenericRange<int>& range)
{
    return range.start < range.end;
}


} // namespace

std::string SVScriptNoteDeleteUndoObject::GetName() const
{
    return "Delete Note";
}

void SVScriptNoteDeleteUndoObject::SetUndoData(int kind, std::int64_t value)
{
    if (kind == SVScriptNoteMgr::kDataDeletedNote) {
        SetNoteID(static_cast<int>(value));
        return;
    }
    // The ID must have been set first: while it is still -1 this call captures nothing. The value
    // passed with the deletion kind is ignored.
    if (kind != SVScriptNoteMgr::kUndoDelete || GetNoteID() == -1)
        return;
    const std::shared_ptr<SVScriptNote> note = FindNote(GetNoteID());
    if (!note)
        return;
    // The copy freezes the note's values and its ID, which Perform checks before putting anything
    // back.
    mNote = *note;
    mObject = note;
    mAnchor = GetAnchor(GetNoteID());
    SVSPText* text = GetText();
    mDualDialogue = text ? text->GetDualDialogueInEdit().range : kUnresolved;
}

std::unique_ptr<SVUndoObject> SVScriptNoteDeleteUndoObject::Perform()
{
    auto redo = std::make_unique<SVScriptNoteDeleteRedoObject>(GetActionID(), GetScript(), GetDialogs());
    redo->SetUndoData(SVScriptNoteMgr::kDataDeletedNote, mNote.GetID());
    redo->SetUndoData(SVScriptNoteMgr::kUndoDelete, 0);
    SVSPText* text = GetText();
    SVScriptNoteMgr* manager = GetNoteMgr();
    // A note never captured (no ID) is not put back.
    const bool adds = text && manager && mNote.GetID() > 0;
    if (adds) {
        const Range current = text->GetDualDialogueInEdit().range;
        const bool recordedOpen = IsOpen(mDualDialogue);
        const bool currentOpen = IsOpen(current);
        const bool anchored = mAnchor.start != kUnresolved.start;
        // No run was found for the note at capture, so there is no position to adjust and it goes
        // back unanchored.
        if (!anchored) {
            PutBackNote(*manager, mNote, mObject, SVScriptNoteMgr::kUnanchored);
        } else if (!recordedOpen && currentOpen && current.start < mAnchor.start) {
            // The open dual dialogue takes its full length where the closed one counts two.
            const int shift = current.end - current.start - 2;
            // Example: with 100 to 140 open now and an anchor of 200 to 210 recorded while none
            // was open, the shift is 140 - 100 - 2 = 38 and the note goes to 238 to 248.
            PutBackNote(*manager, mNote, mObject, Range(mAnchor.start + shift, mAnchor.end + shift, mAnchor.flag));
        } else if (recordedOpen && mDualDialogue.start != current.start) {
            // Only the starts are compared, so the recorded dual dialogue still counts as the same
            // one after its length has changed.
            AddInRecordedDualDialogue(*text, *manager, current);
        } else {
            // Nothing open then and now, the same one open, or none recorded and the one open now
            // at or after the anchor: the anchor stands as it was.
            PutBackNote(*manager, mNote, mObject, mAnchor);
        }
    }
    // The selection sync and the two change notifications happen even if nothing was put back. The
    // request to select the note comes last, once listeners have been told that the notes changed.
    SyncSelection();
    SVNotificationCenter& centre = SVNotificationCenter::GetInstance();
    centre.PostNotification(sv::notes::kScriptChanged, &GetScript());
    centre.PostNotification(sv::notes::kAllScriptNoteDataUpdated, &GetScript());
    if (adds)
        PostSelectNote(mNote.GetID());
    return redo;
}

void SVScriptNoteDeleteUndoObject::AddInRecordedDualDialogue(SVSPText& text, SVScriptNoteMgr& manager,
                                                             const Range& current)
{
    // Taken before any dual dialogue is closed or opened, because it is put back at the end, when
    // the present editing state is back in place.
    const SVGenericRange<int> selection = text.GetSelectionRange();
    const bool currentOpen = IsOpen(current);
    text.BeginUpdate();
    if (currentOpen)
        text.CloseDDsInEdit(true, false);
    // A negative result means it did not open. The note is then still put back at the recorded
    // anchor, and the closing step is skipped.
    const bool opened = text.BeginEditDualDialogue(SVPositionSpec(mDualDialogue.start), 0, kUnresolved) >= 0;
    PutBackNote(manager, mNote, mObject, mAnchor);
    if (opened)
        text.CloseDDsInEdit(true, false);
    if (currentOpen)
        text.BeginEditDualDialogue(SVPositionSpec(current.start), 0, kUnresolved);
    // The saved ends are limited to the text size: with a size of 500, a selection of 490 to 520
    // becomes 490 to 500.
    const int size = text.GetTextSize();
    text.SetSelection(SVRangeSpec(std::min(selection.start, size), std::min(selection.end, size)), false);
    text.EndUpdate(0);
}

// When the undo makes this step the note is not back in the manager yet, so only the ID is taken
// and the base class's capture is left out.
void SVScriptNoteDeleteRedoObject::SetUndoData(int kind, std::int64_t value)
{
    if (kind == SVScriptNoteMgr::kDataDeletedNote)
        SetNoteID(static_cast<int>(value));
}

std::unique_ptr<SVUndoObject> SVScriptNoteDeleteRedoObject::Perform()
{
    // The new deletion step looks the note up by ID, so it has to capture the note and its anchor
    // before RemoveScriptNote below.
    auto deletion = std::make_unique<SVScriptNoteDeleteUndoObject>(GetActionID(), GetScript(), GetDialogs());
    deletion->SetUndoData(SVScriptNoteMgr::kDataDeletedNote, GetNoteID());
    deletion->SetUndoData(SVScriptNoteMgr::kUndoDelete, 0);
    SVSPText* text = GetText();
    SVScriptNoteMgr* manager = GetNoteMgr();
    // Without a text or manager nothing is removed and no step back is handed out.
    if (!text || !manager)
        return nullptr;
    manager->RemoveScriptNote(GetNoteID());
    if (IsScriptPaneActive() && manager->GetNoteCount() > 0) {
        const std::shared_ptr<SVScriptNote> first = manager->GetScriptNoteAt(0);
        const int firstID = first ? first->GetID() : -1;
        SVNotificationCenter& centre = SVNotificationCenter::GetInstance();
        centre.PostNotificationWithInfo(sv::notes::kScriptNoteDataUpdated, std::to_string(firstID), text);
        centre.PostNotification(sv::notes::kScriptChanged, &GetScript());
        PostSelectNote(firstID);
    }
    return deletion;
}

/*
 * Undoes and redoes the insertion of a note with a single class whose direction flag flips at each
 * perform. The inverse is first filled from the performed step; when that step removes the note,
 * the inverse is then updated with the note and anchor found in the manager. Both directions end
 * with the script-changed notification and the selection sync.
 */
#include "model/notes/undo/SVScriptNoteInsertUndoObject.h"

#include "core/services/notify/SVNotificationCenter.h"
#include "model/notes/SVScriptNoteMgr.h"
#include "model/notes/ScriptNoteNames.h"
#include "model/script/SVScript.h"

std::string SVScriptNoteInsertUndoObject::GetName() const
{
    return "Insert Note";
}

void SVScriptNoteInsertUndoObject::SetUndoData(int kind, std::int64_t value)
{
    switch (kind) {
    case SVScriptNoteMgr::kDataInsertedNote:
        SetNoteID(static_cast<int>(value));
        break;
    case kDataSelectNote:
        mSelectNote = static_cast<std::int32_t>(value);
        break;
    case SVScriptNoteMgr::kUndoInsert:
        mRemoves = true;
        break;
    default:
        break;
    }
}

void SVScriptNoteInsertUndoObject::CopyFrom(const SVScriptNoteInsertUndoObject& other)
{
    SetNoteID(other.GetNoteID());
    SetSecondNumber(other.GetSecondNumber());
    mSelectNote = other.mSelectNote;
    mAnchor = other.mAnchor;
    mNote = other.mNote;
    mObject = other.mObject;
    mRemoves = !other.mRemoves;
}

std::unique_ptr<SVUndoObject> SVScriptNoteInsertUndoObject::Perform()
{
    auto inverse = std::make_unique<SVScriptNoteInsertUndoObject>(GetActionID(), GetScript(), GetDialogs());
    // Copied before the manager is checked, so even without one the caller gets a step with the
    // same data and the opposite direction.
    inverse->CopyFrom(*this);
    SVScriptNoteMgr* manager = GetNoteMgr();
    if (!manager)
        return inverse;
    SVNotificationCenter& centre = SVNotificationCenter::GetInstance();
    if (mRemoves) {
        // The inverse takes the note as it is now, including edits made since the insertion. The
        // anchor is read from the note's run, so this must come before the removal. If the note is
        // gone, the inverse keeps the copied fields.
        if (const std::shared_ptr<SVScriptNote> note = manager->GetScriptNote(GetNoteID())) {
            inverse->mNote = *note;
            inverse->mObject = note;
            inverse->mAnchor = GetAnchor(GetNoteID());
            manager->RemoveScriptNote(GetNoteID());
        }
        PostSelectNote(mSelectNote);
    } else {
        // The ID comes from the stored copy, so the next removal looks for the very note put back
        // here.
        inverse->SetNoteID(mNote.GetID());
        // A note never captured (no ID) is not put back.
        if (mNote.GetID() > 0) {
            PutBackNote(*manager, mNote, mObject,
                        mAnchor.start == kUnresolved.start ? SVScriptNoteMgr::kUnanchored : mAnchor);
            centre.PostNotification(sv::notes::kAllScriptNoteDataUpdated, &GetScript());
            PostSelectNote(mNote.GetID());
        }
    }
    centre.PostNotification(sv::notes::kScriptChanged, &GetScript());
    SyncSelection();
    return inverse;
}

/*
 * Provides the lookups and notifications that the note steps share, and the undo algorithm of the
 * property steps. Lookups go from script to text to note manager and give null or an unresolved
 * range where a link is missing. Performing a property step captures the present state into its
 * inverse, then restores its own captured state, calling the dialogs hook around the change.
 * Subclasses supply the value through CaptureValue and ApplyValue.
 */
#include "model/notes/undo/SVScriptNotePropertiesUndoObject.h"

#include "core/services/display/SVDisplayMgr.h"
#include "core/services/notify/SVNotification.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/services/notify/messages/SVScriptNoteMessages.h"
#include "model/notes/SVScriptNoteMgr.h"
#include "model/notes/SVScriptNoteRun.h"
#include "model/notes/SVScriptNoteRunsMgr.h"
#include "model/notes/ScriptNoteNames.h"
#include "model/notes/SVScriptNoteUndoDialogs.h"
#include "model/notes/undo/ScriptNoteUndoNames.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"

#include <string>
#include <utility>

SVScriptNotePropertiesUndoObject::SVScriptNotePropertiesUndoObject(int kind, SVScript& script, Dialogs dialogs)
    : SVScriptUndo(kind, script), mDialogs(std::move(dialogs))
{
}

SVScriptNotePropertiesUndoObject::~SVScriptNotePropertiesUndoObject() = default;

SVSPText* SVScriptNotePropertiesUndoObject::GetText() const
{
    return GetScript().GetText();
}

// The raw pointer does not keep the manager alive, so the steps fetch it anew when they need it
// and do not store it.
SVScriptNoteMgr* SVScriptNotePropertiesUndoObject::GetNoteMgr() const
{
    SVSPText* text = GetText();
    return text ? text->GetScriptNoteMgr().get() : nullptr;
}

std::shared_ptr<SVScriptNote> SVScriptNotePropertiesUndoObject::FindNote(int id) const
{
    SVScriptNoteMgr* manager = GetNoteMgr();
    return manager ? manager->GetScriptNote(id) : nullptr;
}

SVScriptNotePropertiesUndoObject::Range SVScriptNotePropertiesUndoObject::GetAnchor(int id) const
{
    SVScriptNoteMgr* manager = GetNoteMgr();
    SVScriptNoteRunsMgr* runs = manager ? manager->GetRunsMgr() : nullptr;
    if (!runs)
        return kUnresolved;
    const SVScriptNoteRunsMgr::RunPtr run = runs->GetRun(id);
    return run ? run->GetRange() : kUnresolved;
}

// If the note is not found, nothing is changed, so a new step keeps the ID -1.
void SVScriptNotePropertiesUndoObject::CaptureNote(int id)
{
    const std::shared_ptr<SVScriptNote> note = FindNote(id);
    if (!note)
        return;
    CaptureValue(*note);
    mNoteID = id;
    mWriter = note->GetWriter();
    mModified = note->GetModified();
}

std::unique_ptr<SVScriptNotePropertiesUndoObject> SVScriptNotePropertiesUndoObject::MakeStep() const
{
    return std::make_unique<SVScriptNotePropertiesUndoObject>(GetActionID(), GetScript(), mDialogs);
}

std::unique_ptr<SVUndoObject> SVScriptNotePropertiesUndoObject::Perform()
{
    // The inverse holds the note as it is now: what a later redo puts back.
    std::unique_ptr<SVScriptNotePropertiesUndoObject> inverse = MakeStep();
    // For a property step the action ID is also the data kind that triggers its capture. This must
    // run before Restore, which overwrites the value, writer and time being captured.
    inverse->SetUndoData(GetActionID(), mNoteID);
    Restore();
    if (GetActionID() == SVScriptNote::kUndoBody)
        SVNotificationCenter::GetInstance().PostNotification(sv::notes::kScriptNotePerformedUndoOrRedo);
    return inverse;
}

void SVScriptNotePropertiesUndoObject::Restore()
{
    SVSPText* text = GetText();
    SVScriptNoteMgr* manager = GetNoteMgr();
    if (!text || !manager)
        return;
    // Locked once for the whole method, so the hook that prepares is the one told of the finish
    // and cannot be destroyed in between. Only the preparation depends on an active script pane.
    const std::shared_ptr<SVScriptNoteUndoDialogs> dialogs = mDialogs.lock();
    if (dialogs && IsScriptPaneActive())
        dialogs->PrepareForUndo(mNoteID);
    if (const std::shared_ptr<SVScriptNote> note = manager->GetScriptNote(mNoteID)) {
        ApplyValue(*note);
        // Time and writer are set after the value, so the note ends up with the captured ones
        // whatever writing the value does to them.
        note->SetModified(mModified);
        note->SetWriter(mWriter);
    }
    // Posted after the note is written, so listeners that read it find the restored value. They
    // are posted even if the note no longer exists.
    SVNotificationCenter& centre = SVNotificationCenter::GetInstance();
    centre.PostNotification(sv::notes::kDocModified, &GetScript());
    centre.PostNotification(sv::notes::kGeneralRefreshNavigator, &GetScript());
    centre.PostNotificationWithInfo(sv::notes::kScriptNoteDataUpdated, std::to_string(mNoteID), text);
    if (dialogs)
        dialogs->FinishUndo(mNoteID, GetActionID());
}

bool SVScriptNotePropertiesUndoObject::IsScriptPaneActive()
{
    // Without a display manager the answer is false, so Restore skips the preparation and the
    // repeated deletion selects no other note.
    SVDisplayMgr* display = SVDisplayMgr::GetInstance().get();
    return display && display->IsScriptPaneActive();
}

void SVScriptNotePropertiesUndoObject::SyncSelection()
{
    if (SVDisplayMgr* display = SVDisplayMgr::GetInstance().get())
        display->SyncSelection();
}

void SVScriptNotePropertiesUndoObject::PostSelectNote(int id)
{
    // The message is a local passed by address and is gone once this method returns.
    const SVSelectScriptNoteMessage select(id);
    SVNotificationCenter::GetInstance().Dispatch(SVNotification(&select, nullptr));
}

void SVScriptNotePropertiesUndoObject::PutBackNote(SVScriptNoteMgr& manager, const SVScriptNote& note,
                                                   const std::shared_ptr<SVScriptNote>& object, const Range& anchor)
{
    // The object must still carry the stored ID. When it is placed, its own present values return
    // with it, and only the ID is read from the copy.
    if (object && object->GetID() == note.GetID())
        manager.PlaceScriptNote(note.GetID(), object, anchor);
    else
        manager.AddScriptNote(note, anchor);
}

/*
 * Performs the step of an anchor change by renumbering the script's notes and announcing the note,
 * then hands back a step of the same kind with the same two numbers.
 */
#include "model/notes/undo/SVScriptNoteAnchorUndoObject.h"

#include "core/services/notify/SVNotificationCenter.h"
#include "model/notes/SVScriptNoteMgr.h"
#include "model/notes/ScriptNoteNames.h"
#include "model/notes/undo/ScriptNoteUndoNames.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"

#include <string>

std::string SVScriptNoteAnchorUndoObject::GetName() const
{
    return "Move Note";
}

void SVScriptNoteAnchorUndoObject::SetUndoData(int kind, std::int64_t value)
{
    if (kind == kDataNote)
        SetNoteID(static_cast<int>(value));
    else if (kind == kDataSecondNumber)
        SetSecondNumber(static_cast<int>(value));
}

std::unique_ptr<SVUndoObject> SVScriptNoteAnchorUndoObject::Perform()
{
    auto inverse = std::make_unique<SVScriptNoteAnchorUndoObject>(GetActionID(), GetScript(), GetDialogs());
    inverse->SetNoteID(GetNoteID());
    inverse->SetSecondNumber(GetSecondNumber());
    // Renumbering is asked for only while the note still exists. The notifications below go out
    // either way, and the text passed along is null when the script has none.
    if (SVScriptNoteMgr* manager = GetNoteMgr(); manager && manager->GetScriptNote(GetNoteID()))
        manager->RenumberNotes();
    SVNotificationCenter& centre = SVNotificationCenter::GetInstance();
    centre.PostNotification(sv::notes::kDocModified, &GetScript());
    centre.PostNotificationWithInfo(sv::notes::kScriptNoteDataUpdated, std::to_string(GetNoteID()), GetText());
    centre.PostNotification(sv::notes::kGeneralRefreshNavigator, &GetScript());
    return inverse;
}

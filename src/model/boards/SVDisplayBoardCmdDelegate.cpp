/*
 * Supplies the plain behaviour of a board's command delegate, for use when no other delegate
 * stands in. It never reports a board as locked, takes the undo owner from the board's script, and
 * does nothing on detaching, resizing or focus. The set of command names is shared by all
 * instances and does not depend on any board.
 */
#include "model/boards/SVDisplayBoardCmdDelegate.h"

#include "model/boards/SVBoardScript.h"
#include "model/boards/SVDisplayBoard.h"

SVDisplayBoardCmdDelegate::SVDisplayBoardCmdDelegate() = default;

SVDisplayBoardCmdDelegate::~SVDisplayBoardCmdDelegate() = default;

const std::unordered_set<std::string>& SVDisplayBoardCmdDelegate::GetBoardCommandNames()
{
    // Built on the first call and kept for the rest of the run, so the returned reference stays
    // valid. Names match exactly, including case.
    static const std::unordered_set<std::string> names = [] {
        std::unordered_set<std::string> set;
        set.max_load_factor(1.0f);
        for (const char* name :
             {"UpdateDisplayBoardSelections", "SelectItem", "UnSelectItem", "AddItem", "AddItems", "RemoveItem",
              "PasteItems", "PasteItem", "SetItemRect", "MoveItemRect", "ToggleSnapToGrid", "DisplayBoardRedo",
              "DisplayBoardUndo", "DisplayBoardStartUndoRecording", "DisplayBoardStopUndoRecording", "AddListItem",
              "RemoveListItem", "SetListItemColor", "SetListItemString", "SetListItemScrap", "SetListItemPageGoal",
              "SetListItemDisplay", "ShowHideArcway", "SetTargetScriptLength", "ArcwayHandleCommand",
              "OutlineEditorPanelCommand", "OutlineEditorUpdateLane", "OutlineEditorUpdateLanes",
              "DisplayBoardAddImage"})
            set.insert(name);
        return set;
    }();
    return names;
}

bool SVDisplayBoardCmdDelegate::IsBoardLocked(SVDisplayBoard&)
{
    return false;
}

SVUndoable* SVDisplayBoardCmdDelegate::GetUndoOwner(SVDisplayBoard& board)
{
    SVBoardScript* script = board.GetScript();
    // Callers must expect null here, as a board can be without a script.
    return script ? &script->GetBoardUndoOwner() : nullptr;
}

void SVDisplayBoardCmdDelegate::DetachBoard(SVDisplayBoard&) {}

void SVDisplayBoardCmdDelegate::DidEndItemResize() {}

void SVDisplayBoardCmdDelegate::DidFocusBoard(SVDisplayBoard&) {}

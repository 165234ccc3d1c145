/*
 * Lists the command names by position and cuts two disjoint sets out of that list, one for the
 * script text and one for the boards. Both sets are built from the list on first use by number
 * alone, so the order of the array entries decides which delegate a name belongs to. Each result
 * is a function-local static: it is made once, even with several threads calling, and callers get
 * a reference that stays valid until the program ends.
 */
#include "model/collab/scripttext/SVRemoteCommandNames.h"

namespace sv::collab {

// Holds addresses of the header's constants, not copies. Entry i is command number i + 1, so entry
// 0 is ChangePanelType and entry 84 is DisplayBoardAddImage.
const std::array<const std::string*, kRemoteCommandCount>& GetRemoteCommandNames()
{
    // Inserting, removing or reordering an entry moves every later name to another number and can
    // silently change the sets below. An entry too many does not compile, but one too few leaves a
    // null pointer at the end, which the board set would then dereference.
    static const std::array<const std::string*, kRemoteCommandCount> names = {
        &kRemoteCommandChangePanelType,
        &kRemoteCommandRedo,
        &kRemoteCommandUndo,
        &kRemoteCommandStartUndoRecording,
        &kRemoteCommandStopUndoRecording,
        &kRemoteCommandCharTyped,
        &kRemoteCommandTypeText,
        &kRemoteCommandParagraphDesc,
        &kRemoteCommandBackgroundColor,
        &kRemoteCommandTheFontDesc,
        &kRemoteCommandFontDesc,
        &kRemoteCommandForegroundColor,
        &kRemoteCommandInvisiblesColor,
        &kRemoteCommandSmartQuotes,
        &kRemoteCommandShowInvisibles,
        &kRemoteCommandScrapMemoryPaste,
        &kRemoteCommandScrapPaste,
        &kRemoteCommandListItemScrapPaste,
        &kRemoteCommandSetText,
        &kRemoteCommandScrollTo,
        &kRemoteCommandPasteText,
        &kRemoteCommandSetStyleSheetID,
        &kRemoteCommandApplyElement,
        &kRemoteCommandCuewiseEnabled,
        &kRemoteCommandDeleteText,
        &kRemoteCommandInsertDualDialogue,
        &kRemoteCommandExpandDualDialogue,
        &kRemoteCommandBeginEditDualDialogue,
        &kRemoteCommandEndEditDualDialogue,
        &kRemoteCommandSelectionChanged,
        &kRemoteCommandDirectSelectionChanged,
        &kRemoteCommandHideOutlineInScript,
        &kRemoteCommandTrackChangesStateChanged,
        &kRemoteCommandAcceptTrackedChanges,
        &kRemoteCommandAcceptTrackedChange,
        &kRemoteCommandRejectTrackedChanges,
        &kRemoteCommandRejectTrackedChange,
        &kRemoteCommandChooseAlt,
        &kRemoteCommandAddAlt,
        &kRemoteCommandRemoveAlt,
        &kRemoteCommandNextAlt,
        &kRemoteCommandPrevAlt,
        &kRemoteCommandInsertScriptNote,
        &kRemoteCommandChangeScriptNoteTitle,
        &kRemoteCommandChangeScriptNoteBody,
        &kRemoteCommandChangeScriptNoteColor,
        &kRemoteCommandChangeScriptNoteType,
        &kRemoteCommandDeleteScriptNote,
        &kRemoteCommandLockScriptNote,
        &kRemoteCommandUnlockScriptNote,
        &kRemoteCommandInsertImage,
        &kRemoteCommandResizeImage,
        &kRemoteCommandCuewisePreCharTyped,
        &kRemoteCommandCuewisePostCharTyped,
        &kRemoteCommandAddListItem,
        &kRemoteCommandUpdateListItem,
        &kRemoteCommandRemoveListItem,
        &kRemoteCommandSetListItemColor,
        &kRemoteCommandSetListItemString,
        &kRemoteCommandSetListItemScrap,
        &kRemoteCommandSetListItemPageGoal,
        &kRemoteCommandSetListItemDisplay,
        &kRemoteCommandUpdateDisplayBoardSelections,
        &kRemoteCommandDisplayBoardRedo,
        &kRemoteCommandDisplayBoardUndo,
        &kRemoteCommandDisplayBoardStartUndoRecording,
        &kRemoteCommandDisplayBoardStopUndoRecording,
        &kRemoteCommandSelectItem,
        &kRemoteCommandUnSelectItem,
        &kRemoteCommandAddItem,
        &kRemoteCommandAddItems,
        &kRemoteCommandRemoveItem,
        &kRemoteCommandPasteItems,
        &kRemoteCommandPasteItem,
        &kRemoteCommandSetItemRect,
        &kRemoteCommandMoveItemRect,
        &kRemoteCommandToggleSnapToGrid,
        &kRemoteCommandShowHideArcway,
        &kRemoteCommandSetTargetScriptLength,
        &kRemoteCommandSetZoomLevel,
        &kRemoteCommandArcwayHandleCommand,
        &kRemoteCommandOutlineEditorPanelCommand,
        &kRemoteCommandOutlineEditorUpdateLane,
        &kRemoteCommandOutlineEditorUpdateLanes,
        &kRemoteCommandDisplayBoardAddImage,
    };
    return names;
}

// Holds 52 names, copied as strings so that a name read from a packet can be looked up by value.
const std::unordered_set<std::string>& GetTextCommandNameSet()
{
    static const std::unordered_set<std::string> names = [] {
        std::unordered_set<std::string> made;
        // The index counts from 0, so the last one taken is 51, ResizeImage. Index 52,
        // CuewisePreCharTyped, stays out.
        for (std::size_t at = 0; at < 52; ++at)
            made.insert(*GetRemoteCommandNames()[at]);
        return made;
    }();
    return names;
}

// Walks 31 numbers and skips two, which leaves 29 names. Number 55 reads index 54, AddListItem; 56
// would be UpdateListItem and 80 SetZoomLevel, and neither is inserted.
const std::unordered_set<std::string>& GetBoardCommandNameSet()
{
    static const std::unordered_set<std::string> names = [] {
        std::unordered_set<std::string> made;
        // Positions in the list, counted from 1.
        for (std::size_t number = 55; number <= 85; ++number)
            if (number != 56 && number != 80)
                made.insert(*GetRemoteCommandNames()[number - 1]);
        return made;
    }();
    return names;
}

} // namespace sv::collab

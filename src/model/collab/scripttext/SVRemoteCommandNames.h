/*
 * Fixes the spelling and the order of the names by which edits are recognised. A token is made
 * with one of these names, the name travels in the packet's frame, comes out again as the name in
 * SVRemoteCommandState, and is then the key into the text delegate's handler map, so sender and
 * receiver must hold the same bytes. The order matters separately, because the two name sets are
 * picked by position.
 */
#pragma once

#include <array>
#include <string>
#include <unordered_set>

// The names of every edit that can travel between the writers of a collaboration session, one
// constant each, in their fixed order: 1 to 52 are the script text's commands, 55, 57 to 79 and 81
// to 85 the boards', and 53, 54, 56 and 80 belong to neither set. A command is known by its name
// alone, compared byte for byte.

inline const std::string kRemoteCommandChangePanelType = "ChangePanelType";
inline const std::string kRemoteCommandRedo = "Redo";
inline const std::string kRemoteCommandUndo = "Undo";
// Carries an action number and an optional merge flag, false when absent. KeepsSelection names it,
// so its replay leaves the local selection where it is.
inline const std::string kRemoteCommandStartUndoRecording = "StartUndoRecording";
inline const std::string kRemoteCommandStopUndoRecording = "StopUndoRecording";
// Travels even when its token is not marked for publishing. On the sequencer such a token is
// remembered until it is released, and the edits the key causes meanwhile pass locally without
// being sent, so one key gives one packet.
inline const std::string kRemoteCommandCharTyped = "CharTyped";
inline const std::string kRemoteCommandTypeText = "TypeText";
inline const std::string kRemoteCommandParagraphDesc = "ParagraphDesc";
inline const std::string kRemoteCommandBackgroundColor = "BackgroundColor";
inline const std::string kRemoteCommandTheFontDesc = "TheFontDesc";
inline const std::string kRemoteCommandFontDesc = "FontDesc";
inline const std::string kRemoteCommandForegroundColor = "ForegroundColor";
inline const std::string kRemoteCommandInvisiblesColor = "InvisiblesColor";
inline const std::string kRemoteCommandSmartQuotes = "SmartQuotes";
inline const std::string kRemoteCommandShowInvisibles = "ShowInvisibles";
inline const std::string kRemoteCommandScrapMemoryPaste = "ScrapMemoryPaste";
inline const std::string kRemoteCommandScrapPaste = "ScrapPaste";
inline const std::string kRemoteCommandListItemScrapPaste = "ListItemScrapPaste";
inline const std::string kRemoteCommandSetText = "SetText";
inline const std::string kRemoteCommandScrollTo = "ScrollTo";
inline const std::string kRemoteCommandPasteText = "PasteText";
inline const std::string kRemoteCommandSetStyleSheetID = "SetStyleSheetID";
inline const std::string kRemoteCommandApplyElement = "ApplyElement";
// Counted among the text's commands, yet AllowTokenRequest answers for it before reaching any
// send, and refuses it during a replay.
inline const std::string kRemoteCommandCuewiseEnabled = "CuewiseEnabled";
inline const std::string kRemoteCommandDeleteText = "DeleteText";
inline const std::string kRemoteCommandInsertDualDialogue = "InsertDualDialogue";
inline const std::string kRemoteCommandExpandDualDialogue = "ExpandDualDialogue";
// While this is replayed, TextChanged leaves the originator's recorded selection unshifted; those
// of the other remote writers still move with the text.
inline const std::string kRemoteCommandBeginEditDualDialogue = "BeginEditDualDialogue";
inline const std::string kRemoteCommandEndEditDualDialogue = "EndEditDualDialogue";
// A local selection with the same start and end as the last one sent is refused: after 12 to 12
// has gone out, a second 12 to 12 makes no packet.
inline const std::string kRemoteCommandSelectionChanged = "SelectionChanged";
// Takes its range from the stored direct selection, not from the text's current one. A guest does
// not count it among its unanswered requests.
inline const std::string kRemoteCommandDirectSelectionChanged = "DirectSelectionChanged";
// The only name with spaces in it. They are part of the key, so a spelling without them would find
// no handler.
inline const std::string kRemoteCommandHideOutlineInScript = "Hide Outline in Script";
inline const std::string kRemoteCommandTrackChangesStateChanged = "TrackChangesStateChanged";
// The range is optional: when absent, the replay covers the text from 0 to its full size. The
// singular form below must have a range and may add a second one for a column.
inline const std::string kRemoteCommandAcceptTrackedChanges = "AcceptTrackedChanges";
inline const std::string kRemoteCommandAcceptTrackedChange = "AcceptTrackedChange";
inline const std::string kRemoteCommandRejectTrackedChanges = "RejectTrackedChanges";
inline const std::string kRemoteCommandRejectTrackedChange = "RejectTrackedChange";
inline const std::string kRemoteCommandChooseAlt = "ChooseAlt";
// Can create the paragraph's run first, but only for a Dialogue paragraph and an empty selection.
inline const std::string kRemoteCommandAddAlt = "AddAlt";
inline const std::string kRemoteCommandRemoveAlt = "RemoveAlt";
inline const std::string kRemoteCommandNextAlt = "NextAlt";
inline const std::string kRemoteCommandPrevAlt = "PrevAlt";
// When the sequencer sends its own, Send reads the arguments back as a bool and then the note's
// id, so that order must hold for the note to be locked to its writer.
inline const std::string kRemoteCommandInsertScriptNote = "InsertScriptNote";
inline const std::string kRemoteCommandChangeScriptNoteTitle = "ChangeScriptNoteTitle";
inline const std::string kRemoteCommandChangeScriptNoteBody = "ChangeScriptNoteBody";
inline const std::string kRemoteCommandChangeScriptNoteColor = "ChangeScriptNoteColor";
inline const std::string kRemoteCommandChangeScriptNoteType = "ChangeScriptNoteType";
inline const std::string kRemoteCommandDeleteScriptNote = "DeleteScriptNote";
// Taking a lock first drops the locks that writer already has. A writer holding note 3 who asks
// for note 7 loses note 3 even if note 7 turns out to be held by somebody else.
inline const std::string kRemoteCommandLockScriptNote = "LockScriptNote";
inline const std::string kRemoteCommandUnlockScriptNote = "UnlockScriptNote";
inline const std::string kRemoteCommandInsertImage = "InsertImage";
// Number 52, the last one the text set takes.
inline const std::string kRemoteCommandResizeImage = "ResizeImage";
// This name and the next are stopped before sending in the same way as CuewiseEnabled.
inline const std::string kRemoteCommandCuewisePreCharTyped = "CuewisePreCharTyped";
inline const std::string kRemoteCommandCuewisePostCharTyped = "CuewisePostCharTyped";
inline const std::string kRemoteCommandAddListItem = "AddListItem";
inline const std::string kRemoteCommandUpdateListItem = "UpdateListItem";
inline const std::string kRemoteCommandRemoveListItem = "RemoveListItem";
inline const std::string kRemoteCommandSetListItemColor = "SetListItemColor";
inline const std::string kRemoteCommandSetListItemString = "SetListItemString";
inline const std::string kRemoteCommandSetListItemScrap = "SetListItemScrap";
inline const std::string kRemoteCommandSetListItemPageGoal = "SetListItemPageGoal";
inline const std::string kRemoteCommandSetListItemDisplay = "SetListItemDisplay";
inline const std::string kRemoteCommandUpdateDisplayBoardSelections = "UpdateDisplayBoardSelections";
// The boards have undo names of their own, so a lookup by name cannot mistake them for the
// script's.
inline const std::string kRemoteCommandDisplayBoardRedo = "DisplayBoardRedo";
inline const std::string kRemoteCommandDisplayBoardUndo = "DisplayBoardUndo";
inline const std::string kRemoteCommandDisplayBoardStartUndoRecording = "DisplayBoardStartUndoRecording";
inline const std::string kRemoteCommandDisplayBoardStopUndoRecording = "DisplayBoardStopUndoRecording";
inline const std::string kRemoteCommandSelectItem = "SelectItem";
inline const std::string kRemoteCommandUnSelectItem = "UnSelectItem";
inline const std::string kRemoteCommandAddItem = "AddItem";
inline const std::string kRemoteCommandAddItems = "AddItems";
inline const std::string kRemoteCommandRemoveItem = "RemoveItem";
inline const std::string kRemoteCommandPasteItems = "PasteItems";
inline const std::string kRemoteCommandPasteItem = "PasteItem";
inline const std::string kRemoteCommandSetItemRect = "SetItemRect";
inline const std::string kRemoteCommandMoveItemRect = "MoveItemRect";
inline const std::string kRemoteCommandToggleSnapToGrid = "ToggleSnapToGrid";
inline const std::string kRemoteCommandShowHideArcway = "ShowHideArcway";
inline const std::string kRemoteCommandSetTargetScriptLength = "SetTargetScriptLength";
// Number 80, which the board set skips by its number.
inline const std::string kRemoteCommandSetZoomLevel = "SetZoomLevel";
inline const std::string kRemoteCommandArcwayHandleCommand = "ArcwayHandleCommand";
inline const std::string kRemoteCommandOutlineEditorPanelCommand = "OutlineEditorPanelCommand";
inline const std::string kRemoteCommandOutlineEditorUpdateLane = "OutlineEditorUpdateLane";
inline const std::string kRemoteCommandOutlineEditorUpdateLanes = "OutlineEditorUpdateLanes";
inline const std::string kRemoteCommandDisplayBoardAddImage = "DisplayBoardAddImage";

namespace sv::collab {

// Sizes the array of names, so it must grow together with the constants and the array's entries.
// The ranges that build the sets are written as separate numbers and do not follow it.
inline constexpr std::size_t kRemoteCommandCount = 85;
// The 85 names in their order.
const std::array<const std::string*, kRemoteCommandCount>& GetRemoteCommandNames();
// Names 1 to 52: what the script text's collaboration delegate takes.
const std::unordered_set<std::string>& GetTextCommandNameSet();
// Names 55, 57 to 79 and 81 to 85: what the board collaboration delegate takes.
const std::unordered_set<std::string>& GetBoardCommandNameSet();

} // namespace sv::collab

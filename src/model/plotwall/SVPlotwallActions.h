#pragma once

// The undo actions of the Plotwall's edits and the notices its steps give the undo delegate.
namespace sv::plotwall {

inline constexpr int kUndoAddBeat = 1051;
inline constexpr int kUndoRemoveBeats = 1052;
inline constexpr int kUndoAddPeerLink = 1054;
inline constexpr int kUndoRemovePeerLinks = 1055;
inline constexpr int kUndoPeerLinkColor = 1056;
inline constexpr int kUndoMoveBeats = 1059;
inline constexpr int kUndoBeatColor = 1063;
inline constexpr int kUndoBoardOfStep = 1067;
inline constexpr int kUndoPeerLinksOfStep = 1068;
inline constexpr int kUndoResizeBeat = 1071;
inline constexpr int kUndoItemOfStep = 1072;

} // namespace sv::plotwall

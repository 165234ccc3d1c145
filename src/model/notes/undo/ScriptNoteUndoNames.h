#pragma once

// The notifications the note undo steps post besides those of the notes model.
namespace sv::notes {

// The script is the sender.
inline constexpr char kGeneralRefreshNavigator[] = "General Refresh Navigator";
// No sender: after a body step was undone or redone.
inline constexpr char kScriptNotePerformedUndoOrRedo[] = "Script Note Performed Undo or Redo";

} // namespace sv::notes

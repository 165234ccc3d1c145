#pragma once

// What a note undo step asks of the note dialogs of its script: the script's note dialogs
// manager fills it (none installed: the steps change the notes and open nothing).
class SVScriptNoteUndoDialogs {
public:
    SVScriptNoteUndoDialogs() = default;
    SVScriptNoteUndoDialogs(const SVScriptNoteUndoDialogs&) = delete;
    SVScriptNoteUndoDialogs& operator=(const SVScriptNoteUndoDialogs&) = delete;
    virtual ~SVScriptNoteUndoDialogs() = default;

    // Before a step puts back a property of the note, while a script pane is active: show the
    // note's popover (animated, not as a new note).
    virtual void PrepareForUndo(int noteID) = 0;
    // After the step of the undo kind was applied to the note: the popover, if one is shown,
    // takes the focus where that kind's field is.
    virtual void FinishUndo(int noteID, int undoKind) = 0;
};

#pragma once

#include <memory>

class SVScriptNote;

// What the notes model asks of the note dialogs of one script: showing a note, reopening a
// note's dialog around an undo or redo of one of its changes, which note is shown, and closing
// the omitted-scene window it hosts for the script. The dialogs manager implements it; the note manager keeps it once it is made, so that code below
// the dialogs (the flag of a note, the note undo steps) reaches it.
class SVScriptNoteDialogsHooks {
public:
    SVScriptNoteDialogsHooks() = default;
    SVScriptNoteDialogsHooks(const SVScriptNoteDialogsHooks&) = delete;
    SVScriptNoteDialogsHooks& operator=(const SVScriptNoteDialogsHooks&) = delete;
    virtual ~SVScriptNoteDialogsHooks() = default;

    // Shows the note's dialog, animated, not as a new note.
    virtual void ShowNote(const std::shared_ptr<SVScriptNote>& note) = 0;
    // Before an undo step restores a property of the note: opens its dialog.
    virtual void PrepareForUndo(int noteID) = 0;
    // After the step: tells the shown dialog which kind was restored.
    virtual void FinishUndo(int noteID, int undoKind) = 0;
    // The ID of the shown dialog's note; -1 without one or when its note has gone.
    virtual int GetShownNoteID() const = 0;
    // Has the open omitted-scene window write its scene back and close (the text is going).
    virtual void CloseOmittedSceneWindow() = 0;
};

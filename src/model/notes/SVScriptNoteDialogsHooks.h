#pragma once

#include "model/notes/SVScriptNoteUndoDialogs.h"

#include <memory>

class SVScriptNote;

// What the notes model asks of the note dialogs of one script: showing a note, reopening a
// note's dialog around an undo or redo of one of its changes (the undo hook), which note is
// shown, and closing the omitted-scene window it hosts for the script. The dialogs manager
// implements it; the note manager keeps it once it is made, so that code below the dialogs (the
// flag of a note, the note commands) reaches it, and the note undo steps hold it weakly.
class SVScriptNoteDialogsHooks : public SVScriptNoteUndoDialogs {
public:
    // Shows the note's dialog; a note just inserted is shown as new (always editable, no lock
    // asked).
    virtual void ShowDialog(const std::shared_ptr<SVScriptNote>& note, bool animate, bool isNew) = 0;
    // The ID of the shown dialog's note; -1 without one or when its note has gone.
    virtual int GetShownNoteID() const = 0;
    // Has the open omitted-scene window write its scene back and close (the text is going).
    virtual void CloseOmittedSceneWindow() = 0;
};

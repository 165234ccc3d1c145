#pragma once

#include "model/notes/SVScriptNoteDialogsHooks.h"
#include "model/notes/dialogs/SVOmittedSceneHost.h"

#include <memory>

class SVDisplayPane;
class SVScriptNote;
class SVScriptNoteDialogController;
class SVScriptNoteMgr;

// The note dialogs of one script: at most one dialog is shown at a time, the current dialog, and
// opening another note's dialog closes it. Dialogs come from the dialog factory. Before an
// existing note is shown editable its collaboration lock is asked for the current writer (always
// granted outside a session), and the lock is released when the dialog closes. The manager moves
// between notes in anchor order (wrapping at both ends), deletes the shown note, and reopens a
// note's dialog around an undo of one of its changes. It also hosts the script's omitted-scene
// window.
//
// Made on first use by For and kept by the note manager, which it holds only weakly; the note
// undo steps of the script and its dialogs hold it weakly. Nothing is reported: every operation
// does nothing once the note manager, its text or the note has gone. Main thread only.
class SVScriptNoteDialogsMgr : public SVScriptNoteDialogsHooks,
                               public std::enable_shared_from_this<SVScriptNoteDialogsMgr> {
public:
    using DialogPtr = std::shared_ptr<SVScriptNoteDialogController>;
    using NotePtr = std::shared_ptr<SVScriptNote>;

    explicit SVScriptNoteDialogsMgr(const std::shared_ptr<SVScriptNoteMgr>& noteMgr);
    ~SVScriptNoteDialogsMgr() override;

    // The note manager's dialogs manager, made and handed to it on first use.
    static SVScriptNoteDialogsMgr& For(SVScriptNoteMgr& noteMgr) { return *Shared(noteMgr); }
    static std::shared_ptr<SVScriptNoteDialogsMgr> Shared(SVScriptNoteMgr& noteMgr);

    void ShowDialog(const NotePtr& note, bool animate, bool isNew) override;
    void ShowNote(const NotePtr& note) { ShowDialog(note, true, false); }
    int GetShownNoteID() const override;
    const DialogPtr& GetCurrentDialog() const { return mCurrentDialog; }
    // Closes the current dialog without animation, forgets it and deletes the note.
    void DeleteNote(const NotePtr& note);
    // Previous or next in anchor order, wrapping around; notes at the same anchor are stepped
    // through without scrolling and without animation.
    void ShowAdjacentNote(const NotePtr& note, bool previous, SVDisplayPane* pane);
    void PrepareForUndo(int noteID) override;
    void FinishUndo(int noteID, int undoKind) override;
    // The platform dialog has closed: it is forgotten when current, and the current writer's
    // lock on its note is released.
    void DialogClosed(const SVScriptNoteDialogController& dialog);
    // The lock asked for was granted to the current writer: the shown dialog of the note enables
    // its controls.
    void RefreshDialogForNote(int noteID);
    // Outside a collaboration session always true; in one, whether the note's lock is granted to
    // the current writer.
    bool CanEditNote(int noteID) const;
    // The display manager's active pane; without one, a script view of the front window
    // activated for the purpose (null: none).
    SVDisplayPane* GetActivePane() const;
    // The script's omitted-scene window.
    SVOmittedSceneHost& GetOmittedScenes() { return mOmittedScenes; }
    void CloseOmittedSceneWindow() override { mOmittedScenes.CloseOmittedSceneWindow(); }

private:
    void ShowNoteFromNavigation(int noteID, bool anchorsDiffer, SVDisplayPane* pane);

    std::weak_ptr<SVScriptNoteMgr> mNoteMgr;
    DialogPtr mCurrentDialog;
    SVOmittedSceneHost mOmittedScenes;
};

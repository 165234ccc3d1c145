#pragma once

#include "core/services/documents/SVWriter.h"
#include "core/services/notify/SVObserver.h"
#include "core/text/colors/SVColor.h"
#include "model/notes/SVScriptNoteMgr.h"

#include <cstdint>
#include <memory>
#include <string>

class SVDisplayPane;
class SVGalleyText;
class SVScriptNote;
class SVScriptNoteDialogsMgr;
class SVSPText;

// The platform-neutral side of the dialog that shows one script note: it tells the platform side
// what to show, turns the writer's edits into the note's own edits by the current writer, hands
// delete and previous/next to the dialogs manager, and follows the notifications that move,
// refresh or close the dialog. It never keeps the note or its manager alive; once either has
// gone every operation does nothing or answers a neutral value.
//
// The body editor of the platform side works on a copy of the body (MakeBodyCopy), so that
// SaveBody can tell an edit from the note's own body and the edit passes the body token. The
// platform side saves the title and the body (SaveEdits) whenever the dialog closes, however it
// closes, so that nothing typed is lost. A note whose lock another writer holds is shown
// read-only: IsEditable is false and every control, the action menu included, is disabled; the
// note itself refuses that writer's edits and deletion in any case. Main thread only.
class SVScriptNoteDialogController : public SVObserver {
public:
    using NoteMgrPtr = std::shared_ptr<SVScriptNoteMgr>;
    using NotePtr = std::shared_ptr<SVScriptNote>;

    SVScriptNoteDialogController() = default;
    SVScriptNoteDialogController(const SVScriptNoteDialogController&) = delete;
    SVScriptNoteDialogController& operator=(const SVScriptNoteDialogController&) = delete;
    // Removes every registration of the dialog.
    ~SVScriptNoteDialogController() override;

    void Notify(const SVNotification& notification) override;
    // Keeps weak references to the note and its manager, the dialogs manager and the display
    // manager's active pane.
    virtual void Init(const NotePtr& note, const NoteMgrPtr& noteMgr, SVScriptNoteDialogsMgr* dialogsMgr);
    // "Scroll Position Changed", "Appearance Changed" and "App Session Will End" from anyone;
    // "Close Script Note Popover" and "Script Note Data Updated" from the note's script text.
    virtual void StartObserving();
    void StopObserving();

    // ---- the platform side ----
    virtual void ShowPopover(bool animate, bool isNew, bool isEditable) = 0;
    virtual bool IsShowing() const = 0;
    virtual void UpdatePosition() = 0;
    virtual void EnableControls() = 0;
    // The first flag is true while the note still exists. The platform side saves the edits
    // (SaveEdits) and tells the dialogs manager (DialogClosed) before it returns.
    virtual void Close(bool noteExists, bool animate) = 0;
    virtual void Refresh() = 0;
    virtual void RefreshType() = 0;
    // True focuses the body, false the title.
    virtual void FocusEditor(bool body) = 0;
    virtual void SelectTypeName(const std::string& name) = 0;
    virtual std::string GetSelectedTypeName() const = 0;
    virtual void SelectColorIndex(std::int32_t index) = 0;
    virtual std::int32_t GetSelectedColorIndex() const = 0;

    // ---- reading the note ----
    NotePtr GetNote() const { return mNote.lock(); }
    NoteMgrPtr GetNoteMgr() const { return mNoteMgr.lock(); }
    SVSPText* GetScriptText() const;
    // Tab, carriage return and blank trimmed from both ends.
    std::string GetTitle() const;
    SVWriter GetWriter() const;
    // The no-colour value shows as its contrast colour.
    SVColor GetDisplayColor() const;
    SVScriptNoteMgr::TypeNameSet GetTypeNames() const;
    // "Being edited" (and " by " with the user's name when the session knows it) while another
    // writer holds the note's lock in a collaboration session; empty otherwise.
    std::string GetEditingLine() const;
    // False while another writer holds the note's lock.
    bool IsEditable() const;
    // A copy of the note's body for the body editor; null when the note has gone.
    std::unique_ptr<SVGalleyText> MakeBodyCopy() const;
    // The manager that made the dialog; null once it has gone (the dialog may outlive it).
    std::shared_ptr<SVScriptNoteDialogsMgr> GetDialogsMgr() const { return mDialogsMgr.lock(); }
    SVDisplayPane* GetPane() const { return mPane; }

    // ---- edits by the current writer, into the note's own script text ----
    // None while the script's undo manager undoes or redoes: what the fields show then is the
    // note before the step, never a new edit.
    void SaveTitle(std::string title);
    // Only an edited copy whose text or formats differ from the body changes the note.
    void SaveBody(SVGalleyText& editedBody);
    // What the platform side calls as the dialog closes: the title, then the body (when given).
    void SaveEdits(const std::string& title, SVGalleyText* editedBody);
    // A refused change puts the type menu back on the note's type.
    void ChangeType(std::string typeName);
    void ChangeColor(const SVColor& color);
    // Selects the colour's palette entry, or the entry after the palette for another colour.
    void SelectColor(const SVColor& color);
    // False asks the dialogs manager to delete the note (unless another writer holds its lock);
    // true does nothing.
    void HandleDelete(bool flag);
    void ShowNext();
    void ShowPrevious();
    // After an undo or redo of the note: the dialog shows the note again; the body kind focuses
    // the body, the title kind the title.
    void UndoApplied(std::int32_t undoKind);

private:
    static bool IsUndoing(const SVSPText& text);

    std::weak_ptr<SVScriptNote> mNote;
    std::weak_ptr<SVScriptNoteMgr> mNoteMgr;
    std::weak_ptr<SVScriptNoteDialogsMgr> mDialogsMgr;
    SVDisplayPane* mPane = nullptr;
};

#pragma once

#include "core/text/colors/SVColor.h"
#include "model/navigator/SVNavBottomPaneController.h"
#include "model/navigator/SVNavBottomPaneObserver.h"

#include <atomic>
#include <memory>
#include <string>

class SVGalleyText;
class SVScript;
class SVScriptNote;
class SVScriptNoteMgr;
class SVSPText;

// The navigator's script-notes pane without its controls: it shows one note of the active script
// (name, colour, type, rich-text body) and writes every edit back through the note's and the note
// manager's own edit operations, which pass the delegate tokens, record undo and announce the
// change. The shown note is shared with the active script pane (the pane's note state: the note
// and its manager), so each pane remembers its own note; the pane and the script pane are kept in
// step whenever the shown note changes, and a note that is shown anew saves the pending edits of
// the one shown before. Delete takes the note that is shown.
//
// Edits are refused in a read-only script and while a collaboration session blocks the
// navigator's edits. Every visible effect goes through the platform operations (SetName to
// EnableType), which the platform pane implements. Main thread only.
class SVNavScriptNoteController : public SVNavBottomPaneController, public SVNavBottomPaneObserver {
public:
    using NotePtr = std::shared_ptr<SVScriptNote>;
    using ManagerPtr = std::shared_ptr<SVScriptNoteMgr>;

    static constexpr char kSelectScriptNote[] = "Select ScriptNote";
    static constexpr char kNavigateScriptNote[] = "Navigate ScriptNote";
    static constexpr char kNavigateScriptNoteNoScroll[] = "Navigate ScriptNote, no scroll";
    static constexpr char kDidShowScriptNoteDialog[] = "Did Show ScriptNote Dialog";
    static constexpr char kEditSaveDisabled[] = "Edit Save Disabled";
    static constexpr char kEditSaveEnabled[] = "Edit Save Enabled";
    static constexpr char kGeneralRefreshNavigator[] = "General Refresh Navigator";
    static constexpr char kDocModified[] = "Doc Modified";
    static constexpr char kScriptNotesTab[] = "ScriptNotes";
    static constexpr char kNoType[] = "None";
    static constexpr char kNewType[] = "New Type...";

    // Attaches to the active script pane.
    SVNavScriptNoteController();
    ~SVNavScriptNoteController() override;

    // ---- the bottom pane ----
    // Loads the current note into the controls (the script's first note when none is current).
    void RefreshData() override;
    // Writes the pending name, type, colour and body edits while the navigator saves edits; once
    // at a time.
    void SaveEverything() override;
    // The body alone.
    void SavePending() override;
    void SaveForPane(SVScriptPaneInterface* /*pane*/) override { SaveEverything(); }
    void StartObserving() override;
    void StopObserving() override;
    // The shown note's ID (after taking the note of the front note dialog); -1 without one.
    int GetSelectedItemID(SVScriptPaneInterface* pane) override;
    // Takes the pane's note and manager (null: the active script pane); nothing saves here.
    void AttachToPane(SVScriptPaneInterface* pane) override;
    // Deletes the shown note, unless the navigator's edits are blocked.
    void DeleteSelection(int flag) override;
    void Notify(const SVNotification& notification) override;

    // ---- the platform's controls ----
    virtual void SetName(const std::string& name) = 0;
    virtual std::string GetName() const = 0;
    virtual void SetColorIndex(int index) = 0;
    virtual int GetColorIndex() const = 0;
    // Null shows no body.
    virtual void SetBody(const SVGalleyText* body) = 0;
    // Selects the type's entry.
    virtual void SetType(const std::string& type) = 0;
    virtual std::string GetType() const = 0;
    // The text the body editor holds; null without one.
    virtual std::shared_ptr<SVGalleyText> GetBody() const = 0;
    virtual void EnableName(bool enabled) = 0;
    virtual void EnableColor(bool enabled) = 0;
    virtual void EnableBody(bool enabled) = 0;
    virtual void EnableType(bool enabled) = 0;
    virtual void EnableInsert(bool /*enabled*/) {}
    virtual void EnableGeneral(bool /*enabled*/) {}
    virtual void EnableDelete(bool /*enabled*/) {}
    virtual void FocusBody() {}
    // Refills the type entries from the note manager's type names.
    virtual void ReloadTypes() {}

    // The colour's palette entry, or the custom entry (the palette's count) for another colour,
    // which is then what the custom entry stands for.
    void SetColor(const SVColor& color);
    // The colour of the selected entry: the custom colour for the custom entry, the invalid
    // colour outside the palette.
    SVColor GetColor() const;
    void RefreshBody();
    // Inserts a note at the script selection (in the script) or a general note, one step, and
    // shows it.
    void InsertNote(bool inScript);
    // Deletes the shown note.
    void DeleteNote(int flag);
    void UpdateButtons();

    // ---- the writer's edits, each saved at once ----
    void SaveName();
    // "None" clears the type, "New Type..." asks for a name; a type that did not change puts the
    // entry back. Edit saving is switched back on whatever happens.
    void SaveType();
    void SaveColor();
    void SaveBody();

    const NotePtr& GetCurrentNote() const { return mCurrentNote; }
    const ManagerPtr& GetNoteMgr() const { return mNoteMgr; }
    bool IsSaving() const { return mSaving.load(); }

    // Moves the front text display to the note (scrolling it into view when asked).
    static void NavigateToNote(int noteID, bool scroll);

protected:
    // Whether the navigator saves edits now (false without a navigator window).
    virtual bool IsEditSaveEnabled() const;
    // The active script: not read-only, and the navigator's edits not blocked.
    bool CanEdit();

private:
    // Saves the shown note's pending edits, then shows the note and keeps the active script
    // pane's note state in step.
    void SetCurrentNote(const NotePtr& note, const ManagerPtr& manager);
    // Shows the note of the front note dialog, if any.
    void TakeDialogNote();
    void SelectNote(int noteID);

    static SVScript* ActiveScript();
    static SVScriptPaneInterface* ActiveScriptPane();

    ManagerPtr mNoteMgr;
    NotePtr mCurrentNote;
    SVColor mCustomColor = SVColor::NoColor();
    std::atomic<bool> mSaving{false};
};

#pragma once

#include "model/navigator/SVNavBottomPaneController.h"
#include "model/navigator/SVNavBottomPaneObserver.h"
#include "model/script/castlist/SVCastListRenamer.h"

#include <cstdint>
#include <string>

class SVAttributedString;
class SVCastList;
class SVCastListUtils;
class SVScene;
class SVScript;
class SVScriptScenePane;

// The navigator's cast-list pane without its controls: for the scene current in the active script
// pane it shows the heading, the scene's cast list (speaking and non-speaking characters) and the
// selected character's arc beat. The writer adds, renames and removes non-speaking characters and
// edits the arc beat, each as one undo step; a read-only script takes none of these. Every
// visible effect goes through the platform operations (EnableCastList to SetHeadingText), which
// the platform pane implements. Main thread only.
class SVNavCastListController : public SVNavBottomPaneController,
                                public SVNavBottomPaneObserver,
                                public SVCastListRenamer {
public:
    // The undo action of an arc-beat edit, and the heading text shown for several scenes.
    static constexpr int kArcBeatActionID = 1034;
    static constexpr int kSeveralScenesString = 42839;
    static constexpr char kArcBeatEdited[] = "Arc Beat Edited";
    static constexpr char kAddNonSpeaking[] = "AddNSChar";
    static constexpr char kRemoveNonSpeaking[] = "RemoveNSChar";

    // Takes the scene of an active script pane with exactly one selected scene, then observes.
    SVNavCastListController();
    ~SVNavCastListController() override;

    // ---- the bottom pane ----
    void RefreshData() override;
    // Commits the arc beat for the active script pane while the navigator's edits are saved.
    void SaveEverything() override;
    void SavePending() override { SaveEverything(); }
    void SaveForPane(SVScriptPaneInterface* pane) override;
    void UpdateFromActivePane() override;
    void RegisterMessageHandler(SVMessageHandler* handler) override;
    void StartObserving() override;
    void StopObserving() override;
    int GetSelectedItemID(SVScriptPaneInterface* pane) override;
    void AttachToPane(SVScriptPaneInterface* pane) override;
    SVGalleyTextEdit* GetMessageEditor(SVMessageHandler* handler) override;
    void DeleteSelection(int flag) override;

    void Notify(const SVNotification& notification) override;

    // ---- the platform's controls ----
    virtual void EnableCastList() {}
    virtual void DisableCastList() {}
    // Puts the row of the name into editing.
    virtual void EditCharacter(const std::string& /*name*/) {}
    // The selected row of the non-speaking table; -1 none.
    virtual int GetSelectedRow() const = 0;
    virtual std::string GetStringAtRow(int row) const = 0;
    virtual void SelectRow(int row) = 0;
    virtual void SetCastListEnabled(bool enabled) = 0;
    virtual void SetAddEnabled(bool enabled) = 0;
    virtual void SetRemoveEnabled(bool enabled) = 0;
    virtual void EnableArcBeat() {}
    virtual void DisableArcBeat() {}
    virtual void DeselectAll() {}
    // Tells the script text which character is selected.
    virtual void AnnounceSelectedCharacter();
    virtual void SetArcText(const SVAttributedString& text);
    virtual SVGalleyTextEdit* GetArcEditor() = 0;
    virtual void FocusArcEditor() = 0;
    virtual void SetHeadingEnabled(bool enabled) = 0;
    virtual std::string GetHeadingText() const = 0;
    virtual void SetHeadingText(const std::string& text) = 0;
    // The front script, or null.
    virtual SVScript* GetScriptHandle() const;
    // Shows the scene and selects the character (empty: none), remembered in the script pane.
    virtual void SelectSceneAndCharacter(int sceneIndex, const std::string& name);

    // ---- the writer's actions ----
    // A new non-speaking character ("NEW CHARACTER", numbered when taken) put into editing; a
    // rename that ends its edit joins the add's undo step.
    void AddCharacter();
    // The end of a row's edit: the character gets the new name (refused names ask again).
    void RenameCharacter(const std::string& oldName, const std::string& newName) override;
    // The row's edit ended without a rename (cancelled, or the row went away).
    void EndRowEdit() { mRecordRenameUndo = true; }
    void RemoveSelectedCharacter();
    void RemoveCharacter(const std::string& name);
    // Stores the arc-beat editor's text as the selected character's arc beat in the pane's
    // script, as one undo step, when it changed.
    void CommitArcBeat(SVScriptPaneInterface* pane);

    // ---- state ----
    SVScene GetCurrentScene() const;
    // A copy of the current scene's cast list; sets the enabling of the controls.
    SVCastList GetSceneCastList();
    std::string GetSelectedName() const;
    // The scene has the name and it does not speak there: it can be removed and renamed.
    bool CanRemoveCharacter(const std::string& name) const;
    void UpdateRemoveButton();
    void SelectCharacter(const std::string& name);
    void ShowArcBeat(const std::string& name);
    void DisableAll();
    // The active pane's selection holds an outline, Act, New Act or End of Act paragraph.
    bool IsSelectionInOutlineElement() const;

    const std::string& GetCurrentCharacter() const { return mCurrentCharacter; }
    int GetSceneIndex() const { return mSceneIndex; }
    bool RecordsRenameUndo() const { return mRecordRenameUndo; }

    // The cast-list pane the navigator window shows: its bottom pane, or the one such a pane
    // embeds; null when none is shown.
    static SVNavCastListController* GetShown();

private:
    void ReplaceCharacterInScene(const std::string& oldName, const std::string& newName,
                                 const SVCastListUtils& utilities, const SVScene& scene);
    // The script of the active pane when it is a script pane with a script; null otherwise.
    SVScript* ActivePaneScript() const;
    bool IsReadOnly() const;

    std::string mCurrentCharacter;
    std::int32_t mSceneIndex = -1;
    bool mRecordRenameUndo = true;
    bool mArcCommitted = false;
};

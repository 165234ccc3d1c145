#pragma once

#include "core/kernel/SVUUID.h"
#include "core/services/display/SVScriptPaneInterface.h"
#include "model/navigator/SVNavBottomPaneController.h"
#include "model/navigator/SVNavBottomPaneObserver.h"
#include "model/tags/display/SVTagsPaneInterface.h"

#include <memory>
#include <set>
#include <string>

class SVFileSpec;
class SVFontDesc;
class SVScene;
class SVScript;
class SVTagCategory;
class SVTagDefinition;
class SVTagDisplayMgr;
class SVTagManager;

// The navigator's tags pane without its controls: the categories, the tags of the current scene
// and a second tag list of the writer's choosing, for the script in front. It keeps nothing of
// its own between calls: the lists live in the front window's tag display manager, the rows the
// writer chose in the active script pane, the second list's mode in the preferences. It turns the
// writer's requests into tag-manager changes, each one named undo step, asks before destructive
// ones and posts the notifications that make the rest of the program refresh.
//
// No edit runs in a read-only script or while a collaboration session blocks the navigator's
// edits. Names are checked before a step opens, so a refused one leaves no step behind.
// Main thread only; the platform pane supplies the controls.
class SVNavTagsController : public SVNavBottomPaneController,
                            public SVNavBottomPaneObserver,
                            public SVTagsPaneInterface {
public:
    static constexpr char kNavigatorSelectedScene[] = "Navigator Selected Scene";
    static constexpr char kBufferedSelectionChange[] = "Buffered Selection Change Message";
    static constexpr char kTagItemWasEdited[] = "Tag Item Was Edited";
    static constexpr char kTagItemWasDeleted[] = "Tag Item Was Deleted";
    static constexpr char kEditedInfoUpdate[] = "Update";
    static constexpr char kTagManagerDataChanged[] = "Tag Manager Data Changed";
    static constexpr int kSeveralScenesString = 42839;

    static constexpr char kDuplicateCategory[] = "Duplicate category";
    static constexpr char kDuplicateCategoryInfo[] =
        "A category with that name already exists.\nCreate a unique category name.";
    static constexpr char kImportQuestion[] = "Import Categories from another file?";
    static constexpr char kImportQuestionInfo[] = "Importing will overwrite existing categories and delete all tags.";
    static constexpr char kImportCannotOpen[] = "Could not open the file";
    static constexpr char kImportNoCategories[] = "File does not contain any tag categories.";
    static constexpr char kDeleteTagQuestion[] = "Delete Tag in the entire script or only in selected scene?";

    // Undo actions of the pane's steps.
    static constexpr int kAddCategoryAction = 1077;
    static constexpr int kEditCategoryAction = 1078;
    static constexpr int kReorderCategoryAction = 1079;
    static constexpr int kDeleteCategoryAction = 1080;
    static constexpr int kImportCategoriesAction = 1081;
    static constexpr int kEditTagAction = 1082;
    static constexpr int kDeleteTagAction = 1083;
    static constexpr int kMergeTagsAction = 1084;

    // The tag-list menu's commands.
    static constexpr int kAllTagsCommand = 1;
    static constexpr int kTagsInSceneCommand = 2;
    static constexpr int kTagsWithCategoryCommand = 3;

    // The front window's tag display manager takes its current scene from the active pane.
    SVNavTagsController();
    ~SVNavTagsController() override;

    // ---- the bottom pane ----
    // The display manager rebuilds its lists; then the heading.
    void RefreshData() override { Refresh(); }
    virtual void Refresh();
    // The pane keeps nothing to save.
    void SaveEverything() override {}
    void SavePending() override {}
    void SaveForPane(SVScriptPaneInterface* /*pane*/) override {}
    // Follows the active pane's selection, then refreshes.
    void UpdateFromActivePane() override;
    // The display manager takes its current scene from the pane.
    void AttachToPane(SVScriptPaneInterface* pane) override;
    void StartObserving() override;
    void StopObserving() override;
    void Notify(const SVNotification& notification) override;

    // The pane's current scene: the index the pane keeps, else the one its selection lies in;
    // -1 without a pane or a scene.
    int GetPaneSceneIndex(SVScriptPaneInterface* pane) const;
    // The scene of the active pane's selection when it lies in exactly one, else none.
    void SyncToSelection();
    // Whether the pane's edits are blocked now (a collaboration session).
    bool IsEditingLocked() { return IsCommandBlocked(); }
    // The navigator's auxiliary button: tag mode the other way.
    void ToggleTagMode();

    // ---- the platform's controls ----
    virtual void SetHeadingEnabled(bool enabled) = 0;
    virtual void SetHeadingText(const std::string& text) = 0;
    // The rows the three tables show selected.
    virtual SVNavTagCtlrSettings GetSettings() const = 0;
    // Reloads the category table; nothing here.
    virtual void ReloadCategories() {}
    // The file the writer chose for an import; an empty spec when cancelled.
    virtual SVFileSpec ChooseImportFile() = 0;

    // ---- state ----
    void SelectScene(int sceneIndex);
    void UpdateHeading();
    // The active pane's settings when they are valid; else {0, -1, -1}.
    SVNavTagCtlrSettings GetCurrentSettings() const;
    void StorePaneSettings(const SVNavTagCtlrSettings& settings);
    // The display manager's current scene; the empty scene without one.
    SVScene GetCurrentScene() const;
    int GetCategoryCount() const;
    const SVTagCategory* GetCategoryAt(int index) const;
    SVUUID GetCategoryIdAt(int index) const;
    int GetSceneTagCount() const;
    const SVTagDefinition* GetSceneTagAt(int row) const;
    int GetScriptTagCount() const;
    const SVTagDefinition* GetScriptTagAt(int row) const;
    const SVTagCategory* GetTagCategory(const SVTagDefinition* definition) const;
    SVUUID GetSelectedCategoryId() const;
    SVUUID GetSelectedSceneTagId() const;
    SVUUID GetSelectedScriptTagId() const;
    // Whether an edit may run now: a front script that is not read-only, no collaboration block.
    bool CanEdit();

    // ---- the writer's edits ----
    // Whether the name is free for the category (nil: a new one). A refused name gives the error
    // text "Duplicate category" when asked for one, else the alert of that name.
    bool CheckCategoryName(const std::string& name, const SVUUID& category, std::string* error);
    // A new category last in the order, one step; false for a refused name (no step).
    bool AddCategory(const std::string& name, const SVFontDesc& style, std::string* error);
    // The name and the style (only the fields the style defines count) of the category at the
    // index, one step; the category may keep its own name.
    bool EditCategory(int index, const std::string& name, const SVFontDesc& style);
    // Swaps the selected category with its neighbour; the selection follows it.
    void MoveCategory(bool up);
    // Asks, then deletes the selected category with its tags.
    void DeleteCategory();
    // The definition's text, category and links; a text another tag of the category has offers
    // the merge. True when the tag changed or was merged.
    bool EditTag(const SVUUID& definition, const std::string& text, const SVUUID& category,
                 const std::set<SVUUID>& links);
    // Asks for the scope, then removes the selected tag of the scene list (or of the second list)
    // from the current scene or from the whole script.
    void DeleteTag(bool fromSceneList);
    // Asks (without blocking), lets the writer choose a script file and replaces the script's
    // tags by that file's categories, one step. The question belongs to the script it was asked
    // about: when that script has gone or is no longer in front by the time of the answer,
    // nothing happens. A file without categories changes nothing.
    void ImportCategoriesFromFile();
    // The menu of the second list's modes at the position.
    void ShowTagListMenu(int x, int y);

    // The front script and its tag display manager and tag manager; null without them.
    static SVScript* GetFrontScript();
    static SVTagDisplayMgr* GetDisplayMgr();
    static SVTagManager* GetFrontTagManager();

private:
    // Reads the categories of the file into the script; false with the error text set.
    bool ImportFrom(SVScript& script, const SVFileSpec& file, std::string& error);
    static SVScriptPaneInterface* ActiveScriptPane();
    // How many scenes the active pane's selection lies in (0 without a script pane).
    static int CountSelectedScenes();

    // Lets an answer that comes later find out whether the pane is still there.
    std::shared_ptr<SVNavTagsController*> mLifetime = std::make_shared<SVNavTagsController*>(this);
};

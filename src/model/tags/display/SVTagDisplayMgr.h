#pragma once

#include "core/kernel/SVUUID.h"
#include "core/services/display/SVScriptPaneInterface.h"
#include "core/services/notify/SVObserver.h"
#include "model/tags/display/SVTagListEntry.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class SCScriptDisplay;
class SVFontDesc;
class SVTagsPaneInterface;
class SVScript;
class SVSPWindow;
class SVTagCategory;
class SVTagDefinition;
class SVTagEditController;
class SVTagManager;

// The view-side state of tagging of one script window: its script's categories in display
// order, the tags of the current scene, and four tag lists (modes below) that the tags pane,
// the tag-edit popover, the tagging view and the pickers show. It owns the window's tag-edit
// controller and opens and closes the popover from the selection, scroll and tag-mode
// notifications. It draws nothing.
//
// The lists are snapshots of the tag model: each row holds a definition's identifier and looks
// it up on every read, so a row whose definition went answers null; whoever changes the tags
// rebuilds them (Rebuild, RebuildAll, RebuildTagLists, RefreshTagDisplay).
//
// Tag list modes (bit 0: the selected category only; bit 1: the current scene only):
//   0 "All Tags", 1 "Tags with Category", 2 "Tags in Scene", 3 "Tags in Scene with Category".
// Main thread only.
class SVTagDisplayMgr : public SVObserver {
public:
    static constexpr int kCollaborationLockedCommand = 1440;
    static constexpr int kAllTags = 0;
    static constexpr int kTagsWithCategory = 1;
    static constexpr int kTagsInScene = 2;
    static constexpr int kTagsInSceneWithCategory = 3;
    static constexpr int kDefaultScriptTagsMode = 2;

    // Tag number to the offset of the first run that carries it in the current scene.
    using SceneTags = std::map<std::uint16_t, int>;
    using TagList = std::vector<SVTagListEntry>;

    // Observes from now on; the lists are empty until the first rebuild.
    explicit SVTagDisplayMgr(SVSPWindow& window);
    SVTagDisplayMgr(const SVTagDisplayMgr&) = delete;
    SVTagDisplayMgr& operator=(const SVTagDisplayMgr&) = delete;
    ~SVTagDisplayMgr() override;

    // "User Changed Selection", "Scroll Position Changed" and "Tag Mode Changed".
    void Notify(const SVNotification& notification) override;
    // Whether a running collaboration blocks tagging (the application's veto over 1440).
    virtual bool IsTaggingLocked() const;
    // The category list, the scene tags, then the four lists.
    virtual void Rebuild();
    // Through the navigator's hook; false without one.
    virtual bool IsTagsNavigatorShown() const;
    SVTagEditController* GetTagEditController() const { return mTagEditController.get(); }
    // The navigator's tags pane when it is shown; null without one.
    virtual SVTagsPaneInterface* GetNavTagsController() const;
    // The rows kept by the window's script display ({0, -1, -1} without one).
    virtual int GetScriptTagRow() const;
    virtual int GetSceneTagRow() const;
    virtual int GetCategoryRow() const;
    virtual SVNavTagCtlrSettings GetPaneSettings() const;
    // Kept by the window's script display when it has one showing a script.
    virtual void SetPaneSettings(const SVNavTagCtlrSettings& settings);
    virtual void StopObserving();
    virtual void StartObserving();

    // The scene tags, the category list, the four lists, then the popover's refresh.
    void RebuildAll();
    // The script's categories ascending by sort number (equal ones by identifier), sorted by the
    // window's own tag manager; then the active pane's settings go to the tags pane.
    void RebuildCategoryList();
    void CollectSceneTags();
    void RebuildTagLists();
    // A mode outside 0 to 3 does nothing; without a tag manager the list stays.
    void BuildTagList(int mode);
    // Stores the mode of the script tags list and, when it was valid and asked, rebuilds.
    void SetTagListMode(int mode, bool rebuild);
    // The current scene from the pane (the active pane without one): the index the pane keeps,
    // else the one scene its selection lies in, else -1. Answers it; rebuilds nothing.
    int SetCurrentSceneFromPane(SVScriptPaneInterface* pane);
    int GetCurrentSceneIndex() const { return mCurrentSceneIndex; }

    SVSPWindow& GetWindow() const { return mWindow; }
    SVScript* GetScript() const;
    SVTagManager* GetTagManager() const;
    // The window's active pane when it is a script display; else null.
    SCScriptDisplay* GetScriptDisplay() const;
    const SceneTags& GetSceneTags() const { return mSceneTags; }

    int GetCategoryCount() const { return static_cast<int>(mCategoryIds.size()); }
    // Null for an index outside the list or a category that went.
    const SVTagCategory* GetCategoryAt(int index) const;
    SVUUID GetCategoryIdAt(int index) const;
    // The category at the category row less one; null for "All".
    const SVTagCategory* GetSelectedCategory() const;
    SVUUID GetSelectedCategoryId() const;

    // An empty list for an invalid mode.
    const TagList& GetTagList(int mode) const;
    int GetTagCount(int mode) const { return static_cast<int>(GetTagList(mode).size()); }
    // Null for a row outside the list, an invalid mode, or a definition that went.
    const SVTagDefinition* GetTagAt(int row, int mode) const;
    int GetAllTagCount() const { return GetTagCount(kAllTags); }
    const SVTagDefinition* GetAllTagAt(int row) const { return GetTagAt(row, kAllTags); }
    int GetSceneTagCount() const { return GetTagCount(kTagsInSceneWithCategory); }
    const SVTagDefinition* GetSceneTagAt(int row) const { return GetTagAt(row, kTagsInSceneWithCategory); }
    // The list of the stored mode (default 2).
    int GetScriptTagCount() const;
    const SVTagDefinition* GetScriptTagAt(int row) const;
    const SVTagDefinition* GetSelectedSceneTag() const;
    const SVTagDefinition* GetSelectedScriptTag() const;
    const SVTagCategory* GetTagCategory(const SVTagDefinition* definition) const;
    const SVFontDesc* GetTagCategoryStyle(const SVTagDefinition* definition) const;
    // "\n\n", then each mode-1 definition's text followed by "," (but the last) and "\r\n".
    std::string GetCategoryTagsText() const;

    // Every manager alive, in the order they were made.
    static const std::vector<SVTagDisplayMgr*>& GetManagers();

protected:
    // Takes the controller over; the one held before is deleted.
    void SetTagEditController(std::unique_ptr<SVTagEditController> controller);

private:
    SceneTags mSceneTags;
    std::vector<SVUUID> mCategoryIds;
    std::array<TagList, 4> mTagLists;
    SVSPWindow& mWindow;
    std::unique_ptr<SVTagEditController> mTagEditController;
    int mCurrentSceneIndex = 0;
};

// The manager of the front window when that window is a script window; else null.
SVTagDisplayMgr* GetCurrentTagDisplayMgr();
// The current manager rebuilds everything and the tags pane reloads; nothing without one.
void RefreshTagDisplay();
// The settings the front text display keeps when it is a script pane and they are valid; else
// {0, -1, -1}.
SVNavTagCtlrSettings GetActivePaneSettings();
// Makes the tag model's refreshes (tags undo, Tag All Characters) reach RefreshTagDisplay.
void InstallTagDisplayRefresher();

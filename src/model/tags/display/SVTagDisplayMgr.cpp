/*
 * Turns a script window's tag model into sorted rows and answers lookups on them. Notifications
 * drive the popover, while the lists change mostly through explicit rebuilds. The tag lists depend
 * on two earlier results, the category order that gives the selected row its meaning and the tags
 * of the current scene, so both must be fresh before the lists are built. Selected rows are not
 * stored here but read from the script display's pane settings each time. The free functions at
 * the end find the front window's manager among the live ones and let the tag model trigger its
 * refresh.
 */
#include "model/tags/display/SVTagDisplayMgr.h"

#include "core/services/app/SVApp.h"
#include "core/services/display/SVDisplayMgr.h"
#include "core/services/notify/SVNotification.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/galleytext/text/SVGalleyTextNotifications.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"
#include "model/tags/SVTagDisplayRefresher.h"
#include "model/tags/SVTagManager.h"
#include "model/tags/SVTagMode.h"
#include "model/tags/SVTagNotifications.h"
#include "model/tags/display/SVTagsPaneInterface.h"
#include "model/tags/display/SVTagEditController.h"
#include "model/tags/display/SVTagListMode.h"
#include "model/textpanes/SCScriptDisplay.h"
#include "model/textpanes/SVTextDisplay.h"
#include "model/textpanes/SVView.h"
#include "model/windows/SVSPWindow.h"
#include "model/windows/SVSplitView.h"

#include <algorithm>
#include <set>
#include <tuple>

namespace {

// The managers alive (main thread only): the tag model's refresh finds the front window's here.
std::vector<SVTagDisplayMgr*>& LiveManagers()
{
    // A function-local static is built on first use, so the list exists by the time the first
    // manager registers itself.
    static std::vector<SVTagDisplayMgr*> managers;
    return managers;
}

// GetTagList returns a reference, so an invalid mode needs an empty list that outlives the call.
const SVTagDisplayMgr::TagList kNoList;

class TagDisplayRefresher : public SVTagDisplayRefresher {
public:
    // The leading :: selects the free function; without it the call would find this method and
    // recurse without end.
    void RefreshTagDisplay() override { ::RefreshTagDisplay(); }
};

} // namespace

SVTagDisplayMgr::SVTagDisplayMgr(SVSPWindow& window) : mWindow(window)
{
    LiveManagers().push_back(this);
    // During construction a virtual call runs this class's version, so a derived class's override
    // of StartObserving is not reached from here.
    StartObserving();
}

SVTagDisplayMgr::~SVTagDisplayMgr()
{
    // Notifications stop and the pointer leaves the live list before the controller is destroyed,
    // so neither Notify nor GetCurrentTagDisplayMgr can reach a manager that is being taken apart.
    StopObserving();
    std::erase(LiveManagers(), this);
    mTagEditController.reset();
}

const std::vector<SVTagDisplayMgr*>& SVTagDisplayMgr::GetManagers() { return LiveManagers(); }

void SVTagDisplayMgr::SetTagEditController(std::unique_ptr<SVTagEditController> controller)
{
    mTagEditController = std::move(controller);
}

void SVTagDisplayMgr::StartObserving()
{
    SVNotificationCenter& center = SVNotificationCenter::GetInstance();
    center.AddObserver(this, SVGalleyTextNotifications::kScrollPositionChanged);
    center.AddObserver(this, sv::tags::kTagModeChanged);
    center.AddObserver(this, SVTextDisplay::kUserChangedSelection);
}

void SVTagDisplayMgr::StopObserving() { SVNotificationCenter::GetInstance().RemoveObserver(this, std::string()); }

void SVTagDisplayMgr::Notify(const SVNotification& notification)
{
    const std::string name = notification.GetName();
    SVScript* script = GetScript();
    SVSPText* text = script ? script->GetText() : nullptr;
    if (name == SVTextDisplay::kUserChangedSelection) {
        if (!IsTagModeOn() || IsTaggingLocked() || !text || !mTagEditController)
            return;
        const SVGenericRange<int> selection = text->ResolveRange(SVSelectionRangeSpec());
        if (selection.start != kUnresolvedRangeStart && selection.start < selection.end) {
            // An empty category list is taken to mean that nothing has been built yet, so the
            // first selection fills the lists before the popover opens. A script without
            // categories goes through this rebuild on each selection.
            if (mCategoryIds.empty())
                Rebuild();
            mTagEditController->ShowForSelection(selection);
        } else {
            // A bare caret or an unresolved selection offers nothing to tag, so the popover
            // closes.
            mTagEditController->ClosePopover();
        }
    } else if (name == SVGalleyTextNotifications::kScrollPositionChanged) {
        if (!IsTagModeOn() || !text || !mTagEditController)
            return;
        const SVGenericPoint<int> position = text->GetScrollPosition();
        mTagEditController->ScrollPositionChanged(position.x, position.y);
    } else if (name == sv::tags::kTagModeChanged) {
        // Only leaving tag mode acts here. Turning it on opens nothing until the next selection
        // notification arrives.
        if (!IsTagModeOn() && mTagEditController && mTagEditController->IsPopoverShown())
            mTagEditController->ClosePopover();
    }
}

bool SVTagDisplayMgr::IsTaggingLocked() const
{
    SVApp* app = SVApp::GetInstance();
    // Without an application object tagging counts as unlocked.
    return app && app->IsCommandBlocked(kCollaborationLockedCommand);
}

void SVTagDisplayMgr::Rebuild()
{
    // The category list has to precede the tag lists: their filter finds the selected category by
    // its row in mCategoryIds, and an old order would pick another category.
    RebuildCategoryList();
    CollectSceneTags();
    RebuildTagLists();
}

void SVTagDisplayMgr::RebuildAll()
{
    // The scene tags and the category list do not read each other, so their order is free, but
    // both must come before the tag lists. The popover is refreshed last, once all of them are
    // new.
    CollectSceneTags();
    RebuildCategoryList();
    RebuildTagLists();
    if (mTagEditController)
        mTagEditController->RefreshPopover();
}

bool SVTagDisplayMgr::IsTagsNavigatorShown() const
{
    const SVTagsPaneHook* hook = SVTagsPaneHook::GetExisting();
    return hook && hook->IsTagsNavigatorShown();
}

SVTagsPaneInterface* SVTagDisplayMgr::GetNavTagsController() const
{
    const SVTagsPaneHook* hook = SVTagsPaneHook::GetExisting();
    return hook ? hook->GetNavTagsController() : nullptr;
}

SVScript* SVTagDisplayMgr::GetScript() const { return mWindow.GetScript(); }

SVTagManager* SVTagDisplayMgr::GetTagManager() const
{
    SVScript* script = GetScript();
    return script ? script->GetTagManager() : nullptr;
}

SCScriptDisplay* SVTagDisplayMgr::GetScriptDisplay() const
{
    SVSplitView* split = mWindow.GetSplitView();
    SVView* panel = split ? split->GetActivePanel() : nullptr;
    // The cast gives null for a missing pane as well as for one of another kind, so callers need a
    // single null check.
    return panel ? dynamic_cast<SCScriptDisplay*>(panel->GetPane()) : nullptr;
}

SVNavTagCtlrSettings SVTagDisplayMgr::GetPaneSettings() const
{
    const SCScriptDisplay* pane = GetScriptDisplay();
    return pane ? pane->GetTagsPaneSettings() : SVNavTagCtlrSettings{};
}

int SVTagDisplayMgr::GetScriptTagRow() const { return GetPaneSettings().scriptTagRow; }
int SVTagDisplayMgr::GetSceneTagRow() const { return GetPaneSettings().sceneTagRow; }
int SVTagDisplayMgr::GetCategoryRow() const { return GetPaneSettings().categoryRow; }

void SVTagDisplayMgr::SetPaneSettings(const SVNavTagCtlrSettings& settings)
{
    SCScriptDisplay* pane = GetScriptDisplay();
    if (pane && pane->GetScript())
        pane->SetTagsPaneSettings(settings);
}

void SVTagDisplayMgr::RebuildCategoryList()
{
    mCategoryIds.clear();
    const SVTagManager* manager = GetTagManager();
    if (!manager)
        return;
    for (const auto& [id, category] : manager->GetTagCategories())
        mCategoryIds.push_back(id);
    // Sorted by this window's own categories, whichever window is in front: a category not
    // found goes last, and equal sort numbers keep the identifier order.
    auto key = [manager](const SVUUID& id) {
        // False sorts before true, so found categories come first. Sort numbers 20 and 10 with one
        // missing category give the keys (false, 20), (false, 10) and (true, 0), and the order 10,
        // 20, missing.
        const SVTagCategory* category = manager->FindTagCategory(id);
        return std::make_tuple(category == nullptr, category ? category->GetSortNumber() : 0);
    };
    std::stable_sort(mCategoryIds.begin(), mCategoryIds.end(),
                     [&key](const SVUUID& a, const SVUUID& b) { return key(a) < key(b); });
    if (SVTagsPaneInterface* pane = GetNavTagsController())
        pane->ApplySettings(GetActivePaneSettings());
}

void SVTagDisplayMgr::CollectSceneTags()
{
    // Cleared before the checks, so that without a script or a current scene the scene lists come
    // out empty at the next build instead of keeping the tags of the scene before.
    mSceneTags.clear();
    SVScript* script = GetScript();
    if (!script || mCurrentSceneIndex < 0)
        return;
    const SVGenericRange<int> scene = script->GetSceneRange(mCurrentSceneIndex);
    if (scene.start == kUnresolvedRangeStart || scene.start >= scene.end)
        return;
    mSceneTags = script->LocateTagsInRange(SVRangeSpec(scene));
}

void SVTagDisplayMgr::RebuildTagLists()
{
    for (int mode = 0; mode < sv::tags::kTagListModeCount; ++mode)
        BuildTagList(mode);
}

void SVTagDisplayMgr::BuildTagList(int mode)
{
    const SVTagManager* manager = GetTagManager();
    if (!sv::tags::IsValidTagListMode(mode) || !manager)
        return;
    // Mode 3 has both bits set and so filters by category and by scene. A nil filter accepts
    // everything: with the "All" row selected, mode 1 gives the same rows as mode 0, and mode 3
    // the same as mode 2.
    const SVUUID filter = (mode & 1) != 0 ? GetSelectedCategoryId() : SVUUID::Nil();
    auto accepts = [&](const SVUUID& definition) {
        if (filter.is_nil())
            return true;
        const SVTagDefinition* found = manager->FindTagDefinition(definition);
        return found && found->GetCategory() == filter;
    };
    // The set sorts the rows and merges equal ones, so a definition carried by several tag numbers
    // in the scene is listed once.
    std::set<SVTagListEntry> entries;
    if ((mode & 2) != 0) {
        for (const auto& [number, offset] : mSceneTags) {
            // The text holds tag numbers, and the manager maps each number to its definitions,
            // possibly more than one. A number the manager does not know adds no row.
            const auto instance = manager->GetTagInstances().find(number);
            if (instance == manager->GetTagInstances().end())
                continue;
            for (const SVUUID& definition : instance->second)
                if (accepts(definition))
                    entries.emplace(*manager, definition);
        }
    } else {
        for (const auto& [id, definition] : manager->GetTagDefinitions())
            if (accepts(id))
                entries.emplace(*manager, id);
    }
    mTagLists[static_cast<std::size_t>(mode)].assign(entries.begin(), entries.end());
}

void SVTagDisplayMgr::SetTagListMode(int mode, bool rebuild)
{
    // StoreTagListMode stands first in the condition, so a valid mode is stored even when no
    // rebuild is asked for.
    if (sv::tags::StoreTagListMode(mode) && rebuild)
        RebuildTagLists();
}

int SVTagDisplayMgr::SetCurrentSceneFromPane(SVScriptPaneInterface* pane)
{
    if (!pane) {
        SVDisplayMgr* display = SVDisplayMgr::GetInstance().get();
        pane = display ? dynamic_cast<SVScriptPaneInterface*>(display->GetActivePane()) : nullptr;
    }
    // Reset first, so that each early return below answers "no scene" and not the previous one.
    mCurrentSceneIndex = -1;
    if (!pane || !pane->GetScript())
        return mCurrentSceneIndex;
    mCurrentSceneIndex = pane->GetTagsSceneIndex();
    if (mCurrentSceneIndex != -1)
        return mCurrentSceneIndex;
    auto* script = dynamic_cast<SVScript*>(pane->GetScript());
    SVSPText* text = script ? script->GetText() : nullptr;
    if (!text)
        return mCurrentSceneIndex;
    const SVGenericRange<int> selection = text->ResolveRange(SVSelectionRangeSpec());
    if (selection.start == kUnresolvedRangeStart)
        return mCurrentSceneIndex;
    const int first = script->GetSceneIndexAt(selection.start);
    // The end is exclusive, so the last selected unit is at end - 1. A selection {40, 60} with the
    // next scene starting at 60 tests 40 and 59 and stays in one scene. For a caret {40, 40} the
    // max raises 39 back to 40.
    const int last = script->GetSceneIndexAt(std::max(selection.start, selection.end - 1));
    // A selection across two scenes has no single current scene and leaves -1.
    if (first == last && first < script->GetSceneCount())
        mCurrentSceneIndex = first;
    return mCurrentSceneIndex;
}

const SVTagCategory* SVTagDisplayMgr::GetCategoryAt(int index) const
{
    const SVTagManager* manager = GetTagManager();
    if (!manager || index < 0 || index >= GetCategoryCount())
        return nullptr;
    return manager->FindTagCategory(mCategoryIds[static_cast<std::size_t>(index)]);
}

SVUUID SVTagDisplayMgr::GetCategoryIdAt(int index) const
{
    const SVTagCategory* category = GetCategoryAt(index);
    return category ? category->GetIdentifier() : SVUUID::Nil();
}

const SVTagCategory* SVTagDisplayMgr::GetSelectedCategory() const
{
    const int row = GetCategoryRow();
    // Row 0 is "All", so row 3 means index 2 in the category list. A negative row gives a negative
    // index, which GetCategoryAt answers with null.
    return row != 0 ? GetCategoryAt(row - 1) : nullptr;
}

SVUUID SVTagDisplayMgr::GetSelectedCategoryId() const
{
    const SVTagCategory* category = GetSelectedCategory();
    return category ? category->GetIdentifier() : SVUUID::Nil();
}

const SVTagDisplayMgr::TagList& SVTagDisplayMgr::GetTagList(int mode) const
{
    return sv::tags::IsValidTagListMode(mode) ? mTagLists[static_cast<std::size_t>(mode)] : kNoList;
}

const SVTagDefinition* SVTagDisplayMgr::GetTagAt(int row, int mode) const
{
    const TagList& list = GetTagList(mode);
    if (row < 0 || row >= static_cast<int>(list.size()))
        return nullptr;
    return list[static_cast<std::size_t>(row)].GetDefinition();
}

int SVTagDisplayMgr::GetScriptTagCount() const
{
    return GetTagCount(sv::tags::GetTagListMode(kDefaultScriptTagsMode));
}

const SVTagDefinition* SVTagDisplayMgr::GetScriptTagAt(int row) const
{
    return GetTagAt(row, sv::tags::GetTagListMode(kDefaultScriptTagsMode));
}

const SVTagDefinition* SVTagDisplayMgr::GetSelectedSceneTag() const
{
    const int row = GetSceneTagRow();
    return row < 0 ? nullptr : GetSceneTagAt(row);
}

// The row counts in whichever list the stored mode names, so after a change of mode the same row
// can mean another tag.
const SVTagDefinition* SVTagDisplayMgr::GetSelectedScriptTag() const
{
    const int row = GetScriptTagRow();
    return row < 0 ? nullptr : GetScriptTagAt(row);
}

const SVTagCategory* SVTagDisplayMgr::GetTagCategory(const SVTagDefinition* definition) const
{
    const SVTagManager* manager = GetTagManager();
    return manager && definition ? manager->FindTagCategory(definition->GetCategory()) : nullptr;
}

const SVFontDesc* SVTagDisplayMgr::GetTagCategoryStyle(const SVTagDefinition* definition) const
{
    const SVTagCategory* category = GetTagCategory(definition);
    return category ? category->GetDisplayStyle() : nullptr;
}

std::string SVTagDisplayMgr::GetCategoryTagsText() const
{
    std::string text = "\n\n";
    const TagList& list = GetTagList(kTagsWithCategory);
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (const SVTagDefinition* definition = list[i].GetDefinition())
            text += definition->GetText();
        // The comma depends on the row's position, not on its definition, so a row whose
        // definition went still leaves its separator and line end. "Car" and "Gun" give
        // "\n\nCar,\r\nGun\r\n".
        if (i + 1 < list.size())
            text += ",";
        text += "\r\n";
    }
    return text;
}

SVTagDisplayMgr* GetCurrentTagDisplayMgr()
{
    SVDisplayMgr* display = SVDisplayMgr::GetInstance().get();
    SVScript* front = display ? display->GetFrontScript() : nullptr;
    if (!front)
        return nullptr;
    // The match is by script, not by window: when two managers serve the same script, the one made
    // first is answered.
    for (SVTagDisplayMgr* manager : LiveManagers())
        if (manager->GetScript() == front)
            return manager;
    return nullptr;
}

void RefreshTagDisplay()
{
    SVTagDisplayMgr* manager = GetCurrentTagDisplayMgr();
    if (!manager)
        return;
    // The lists are rebuilt before the tags pane is told, so that a pane reading them on
    // TagDataChanged gets the new rows.
    manager->RebuildAll();
    if (SVTagsPaneInterface* pane = manager->GetNavTagsController())
        pane->TagDataChanged();
}

SVNavTagCtlrSettings GetActivePaneSettings()
{
    SVDisplayMgr* display = SVDisplayMgr::GetInstance().get();
    auto* pane = display ? dynamic_cast<SVScriptPaneInterface*>(display->GetFrontTextDisplay()) : nullptr;
    if (!pane || !pane->GetScript())
        return {};
    const SVNavTagCtlrSettings settings = pane->GetTagsPaneSettings();
    return settings.IsValid() ? settings : SVNavTagCtlrSettings{};
}

// The tag model reaches the display only through the SVTagDisplayRefresher base, so commands such
// as Tag All Characters need not know this class. Ownership of the forwarder passes on with the
// unique_ptr.
void InstallTagDisplayRefresher() { SVTagDisplayRefresher::GetInstance(std::make_unique<TagDisplayRefresher>()); }

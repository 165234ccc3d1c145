#include "model/tags/display/TagDisplayTestSupport.h"

#include "core/services/notify/SVNotificationCenter.h"
#include "core/services/prefs/SVPreferences.h"
#include "core/services/undo/SVUndoMgr.h"
#include "core/services/undo/SVUndoRecordingScope.h"
#include "core/strings/SVEncodings.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"
#include "model/tags/SVTagDisplayRefresher.h"
#include "model/tags/SVTagManager.h"
#include "model/tags/SVTagNotifications.h"
#include "model/tags/commands/SVTagAllCharactersCommand.h"
#include "model/tags/display/SVTagsPaneInterface.h"
#include "model/tags/display/SVTagListMode.h"
#include "model/textpanes/SVTextDisplay.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

using tagtest::Line;

const std::vector<Line> kDisplayScript{
    {"Scene Heading", "INT. HOUSE - DAY"},
    {"Character", "ANNA"},
    {"Dialogue", "Look."},
    {"Action", "A gun and a knife lie on the table."},
    {"Scene Heading", "EXT. GARDEN - NIGHT"},
    {"Action", "Rain. A Gun in the rain."},
};

class SVTagDisplayMgrTest : public ::testing::Test {
protected:
    SVTagDisplayMgrTest() : window(tagtest::ScriptContent(kDisplayScript)) { front.display->front = &window; }

    SVTagManager& Tags() const { return window.document.Tags(); }
    int Find(const std::string& what, std::size_t from = 0) const
    {
        const SVSPText& text = window.document.Text();
        const std::string all = text.GetText(SVRangeSpec(0, text.GetTextSize()), 0, 0, 0, 0);
        const std::size_t at = all.find(what, from);
        EXPECT_NE(at, std::string::npos) << what;
        return static_cast<int>(sv::ToUTF16(all.substr(0, at)).size());
    }
    // The texts of a list, each with its category's name.
    static std::vector<std::string> Rows(const SVTagDisplayMgr& manager, int mode)
    {
        std::vector<std::string> rows;
        for (int row = 0; row < manager.GetTagCount(mode); ++row) {
            const SVTagDefinition* definition = manager.GetTagAt(row, mode);
            const SVTagCategory* category = manager.GetTagCategory(definition);
            rows.push_back(definition->GetText() + "/" + (category ? category->GetName() : std::string("-")));
        }
        return rows;
    }
    static std::vector<std::string> Categories(const SVTagDisplayMgr& manager)
    {
        std::vector<std::string> names;
        for (int i = 0; i < manager.GetCategoryCount(); ++i)
            names.push_back(manager.GetCategoryAt(i)->GetName());
        return names;
    }
    // Categories of their own only: the built-in ones go.
    void OwnCategoriesOnly() const
    {
        std::vector<SVUUID> ids;
        for (const auto& [id, category] : Tags().GetTagCategories())
            ids.push_back(id);
        for (const SVUUID& id : ids)
            Tags().RemoveTagCategory(id);
    }

    SVScopedPreferences preferences;
    tagtest::ScopedFrontWindow front;
    tagtest::TagDisplayWindow window;
};

} // namespace

// The four lists over two categories and two scenes: by text, then by category name, ignoring
// case; a (text, category name) pair once; the category row narrows modes 1 and 3; the scene
// index picks the tags of modes 2 and 3.
TEST_F(SVTagDisplayMgrTest, TheFourListsFollowTheCategoryRowAndTheScene)
{
    OwnCategoriesOnly();
    SVTagManager& tags = Tags();
    const SVUUID props = tags.CreateTagCategory("Props", SVFontDesc());
    const SVUUID weapons = tags.CreateTagCategory("weapons", SVFontDesc());
    const SVUUID gun = tags.CreateTagDefinition("GUN", props);
    const SVUUID gun2 = tags.CreateTagDefinition("gun", weapons);
    const SVUUID knife = tags.CreateTagDefinition("Knife", weapons);
    tags.CreateTagDefinition("apple", props);
    const SVUUID rain = tags.CreateTagDefinition("RAIN", props);
    ASSERT_NE(tags.AddTag(gun, {Find("gun"), Find("gun") + 3}, false), 0);
    ASSERT_NE(tags.AddTag(knife, {Find("knife"), Find("knife") + 5}, false), 0);
    ASSERT_NE(tags.AddTag(rain, {Find("Rain."), Find("Rain.") + 4}, false), 0);
    ASSERT_NE(tags.AddTag(gun2, {Find("Gun in"), Find("Gun in") + 3}, false), 0);
    window.document.Script().BuildSceneList();

    struct Case {
        SVNavTagCtlrSettings settings;
        int scene;
        std::vector<std::vector<std::string>> lists; // modes 0 to 3
    };
    const std::vector<std::string> all{"apple/Props", "GUN/Props", "gun/weapons", "Knife/weapons", "RAIN/Props"};
    const std::vector<Case> cases{
        {{0, -1, -1}, 0, {all, all, {"GUN/Props", "Knife/weapons"}, {"GUN/Props", "Knife/weapons"}}},
        {{1, -1, -1}, 1, {all, {"apple/Props", "GUN/Props", "RAIN/Props"}, {"gun/weapons", "RAIN/Props"}, {"RAIN/Props"}}},
        {{2, -1, -1}, 0, {all, {"gun/weapons", "Knife/weapons"}, {"GUN/Props", "Knife/weapons"}, {"Knife/weapons"}}},
        {{0, -1, -1}, -1, {all, all, {}, {}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "row " << c.settings.categoryRow << " scene " << c.scene);
        window.pane->SetTagsPaneSettings(c.settings);
        window.pane->SetTagsSceneIndex(c.scene);
        // A selection over both scenes names no scene of its own.
        window.document.Text().SetSelection(SVRangeSpec(0, window.document.Text().GetTextSize()), false);
        tagtest::RecordingTagDisplayMgr manager(window);
        ASSERT_EQ(manager.SetCurrentSceneFromPane(window.pane.get()), c.scene);
        manager.Rebuild();
        EXPECT_EQ(Categories(manager), (std::vector<std::string>{"Props", "weapons"}));
        for (int mode = 0; mode < 4; ++mode)
            EXPECT_EQ(Rows(manager, mode), c.lists[static_cast<std::size_t>(mode)]) << "mode " << mode;
    }
}

// Categories go by their sort numbers in the window's own script, also when another script is
// in front whose categories of the same identifiers are ordered otherwise; equal sort numbers
// keep the identifier order.
TEST_F(SVTagDisplayMgrTest, CategoriesSortByTheWindowsOwnScriptWhenAnotherIsInFront)
{
    tagtest::TagDisplayWindow other(tagtest::ScriptContent(kDisplayScript));
    OwnCategoriesOnly();
    std::vector<SVUUID> ids;
    for (const char* name : {"Three", "One", "Two"})
        ids.push_back(Tags().CreateTagCategory(name, SVFontDesc()));
    // The same identifiers in the other script, in the reverse order.
    SVTagManager& otherTags = other.document.Tags();
    std::vector<SVUUID> otherIds;
    for (const auto& [id, category] : otherTags.GetTagCategories())
        otherIds.push_back(id);
    for (const SVUUID& id : otherIds)
        otherTags.RemoveTagCategory(id);
    for (std::size_t i = 0; i < ids.size(); ++i)
        ASSERT_TRUE(otherTags.AddTagCategory("Other " + std::to_string(i), ids[i], SVFontDesc(),
                                            static_cast<std::int32_t>(10 - i)));
    // Sort numbers 3, 1, 2 here.
    for (const auto& [index, sort] : std::vector<std::pair<int, int>>{{0, 3}, {1, 1}, {2, 2}})
        ASSERT_TRUE(Tags().UpdateTagCategory(ids[static_cast<std::size_t>(index)], Tags().FindTagCategory(ids[static_cast<std::size_t>(index)])->GetName(), SVFontDesc(), sort));
    front.display->front = &other;

    tagtest::RecordingTagDisplayMgr behind(window);
    EXPECT_EQ(Categories(behind), (std::vector<std::string>{"One", "Two", "Three"}));
    EXPECT_EQ(GetCurrentTagDisplayMgr(), nullptr);
    tagtest::RecordingTagDisplayMgr inFront(other);
    EXPECT_EQ(GetCurrentTagDisplayMgr(), &inFront);

    // Equal sort numbers: identifier order.
    for (const SVUUID& id : ids)
        ASSERT_TRUE(Tags().UpdateTagCategory(id, Tags().FindTagCategory(id)->GetName(), SVFontDesc(), 5));
    behind.RebuildCategoryList();
    std::vector<SVUUID> sorted = ids;
    std::sort(sorted.begin(), sorted.end());
    for (int i = 0; i < behind.GetCategoryCount(); ++i)
        EXPECT_EQ(behind.GetCategoryIdAt(i), sorted[static_cast<std::size_t>(i)]);
}

// A row whose definition or category went before the next rebuild answers null, not a stale
// object.
TEST_F(SVTagDisplayMgrTest, RowsOfDeletedDefinitionsAnswerNullUntilTheRebuild)
{
    OwnCategoriesOnly();
    const SVUUID props = Tags().CreateTagCategory("Props", SVFontDesc());
    const SVUUID gun = Tags().CreateTagDefinition("GUN", props);
    Tags().CreateTagDefinition("KNIFE", props);
    tagtest::RecordingTagDisplayMgr manager(window);
    ASSERT_EQ(manager.GetAllTagCount(), 2);
    ASSERT_TRUE(Tags().DeleteTagDefinition(gun));
    ASSERT_TRUE(Tags().RemoveTagCategory(props));
    EXPECT_EQ(manager.GetAllTagAt(0), nullptr);
    EXPECT_EQ(manager.GetCategoryAt(0), nullptr);
    EXPECT_TRUE(manager.GetCategoryIdAt(0).is_nil());
    ASSERT_NE(manager.GetAllTagAt(1), nullptr);
    EXPECT_EQ(manager.GetTagCategory(manager.GetAllTagAt(1)), nullptr);
    manager.Rebuild();
    EXPECT_EQ(manager.GetAllTagCount(), 1);
    EXPECT_EQ(manager.GetCategoryCount(), 0);
    EXPECT_EQ(manager.GetAllTagAt(-1), nullptr);
    EXPECT_EQ(manager.GetTagAt(0, 4), nullptr);
}

// The stored mode of the script tags list: 4 bytes of data; a missing or invalid value reads as
// the default, an invalid mode is refused and leaves what is stored.
TEST_F(SVTagDisplayMgrTest, TheStoredListModeFallsBackToTheDefault)
{
    using namespace sv::tags;
    EXPECT_EQ(GetTagListMode(2), 2);
    struct Case {
        int store;
        bool stored;
        int reads;
    };
    for (const Case& c : std::vector<Case>{{1, true, 1}, {4, false, 1}, {-1, false, 1}, {3, true, 3}, {0, true, 0}}) {
        SCOPED_TRACE(c.store);
        EXPECT_EQ(StoreTagListMode(c.store), c.stored);
        EXPECT_EQ(GetTagListMode(2), c.reads);
    }
    SVPreferences().SetIntAsData(kTagListModeKey, 7);
    EXPECT_EQ(GetTagListMode(2), 2);
    SVPreferences().SetLongAsData(kTagListModeKey, 1);
    EXPECT_EQ(GetTagListMode(2), 2);
    SVPreferences().SetString(kTagListModeKey, "1");
    EXPECT_EQ(GetTagListMode(2), 2);
    ASSERT_TRUE(StoreTagListMode(1));
    ClearTagListMode();
    EXPECT_FALSE(SVPreferences().HasKey(kTagListModeKey));
    EXPECT_EQ(GetTagListMode(2), 2);

    // The script tags list is the stored mode's.
    OwnCategoriesOnly();
    const SVUUID props = Tags().CreateTagCategory("Props", SVFontDesc());
    Tags().CreateTagDefinition("GUN", props);
    tagtest::RecordingTagDisplayMgr manager(window);
    EXPECT_EQ(manager.GetScriptTagCount(), 0); // mode 2: the scene has no tags
    manager.SetTagListMode(0, true);
    EXPECT_EQ(manager.GetScriptTagCount(), 1);
    manager.SetTagListMode(9, true);
    EXPECT_EQ(GetTagListMode(2), 0);
}

// The pane settings live in the script display; the front display's are the active ones while
// valid.
TEST_F(SVTagDisplayMgrTest, PaneSettingsLiveInTheScriptDisplay)
{
    tagtest::RecordingTagDisplayMgr manager(window);
    EXPECT_EQ(manager.GetPaneSettings(), (SVNavTagCtlrSettings{0, -1, -1}));
    manager.SetPaneSettings({2, 1, 3});
    EXPECT_EQ(window.pane->GetTagsPaneSettings(), (SVNavTagCtlrSettings{2, 1, 3}));
    EXPECT_EQ(manager.GetCategoryRow(), 2);
    EXPECT_EQ(manager.GetSceneTagRow(), 1);
    EXPECT_EQ(manager.GetScriptTagRow(), 3);
    EXPECT_EQ(GetActivePaneSettings(), (SVNavTagCtlrSettings{2, 1, 3}));
    manager.SetPaneSettings({-1, -1, -1});
    EXPECT_EQ(GetActivePaneSettings(), (SVNavTagCtlrSettings{0, -1, -1}));
    front.display->front = nullptr;
    manager.SetPaneSettings({1, 0, 0});
    EXPECT_EQ(GetActivePaneSettings(), (SVNavTagCtlrSettings{0, -1, -1}));
}

TEST_F(SVTagDisplayMgrTest, TheCategoryTagsTextListsTheCategorysDefinitions)
{
    OwnCategoriesOnly();
    const SVUUID props = Tags().CreateTagCategory("Props", SVFontDesc());
    tagtest::RecordingTagDisplayMgr manager(window);
    window.pane->SetTagsPaneSettings({1, -1, -1});
    manager.RebuildTagLists();
    EXPECT_EQ(manager.GetCategoryTagsText(), "\n\n");
    Tags().CreateTagDefinition("B", props);
    Tags().CreateTagDefinition("A", props);
    manager.RebuildTagLists();
    EXPECT_EQ(manager.GetCategoryTagsText(), "\n\nA,\r\nB\r\n");
}

// The popover follows the notifications: a selection opens it only in tag mode, an empty one
// closes it, a scroll is passed on, and tag mode going off closes a shown popover.
TEST_F(SVTagDisplayMgrTest, NotificationsOpenAndCloseThePopover)
{
    tagtest::RecordingTagDisplayMgr manager(window);
    SVNotificationCenter& center = SVNotificationCenter::GetInstance();
    SVSPText& text = window.document.Text();
    text.SetSelection(SVRangeSpec(2, 6), false);
    SetTagMode(false);
    center.PostNotification(SVTextDisplay::kUserChangedSelection);
    EXPECT_TRUE(manager.controller->calls.empty());

    tagtest::ScopedTagMode on;
    manager.controller->calls.clear();
    center.PostNotification(SVTextDisplay::kUserChangedSelection);
    text.SetSelection(SVRangeSpec(4, 4), false);
    center.PostNotification(SVTextDisplay::kUserChangedSelection);
    center.PostNotification("Scroll Position Changed");
    text.SetSelection(SVRangeSpec(2, 6), false);
    center.PostNotification(SVTextDisplay::kUserChangedSelection);
    SetTagMode(false);
    EXPECT_EQ(manager.controller->calls,
              (std::vector<std::string>{"show 2-6", "close", "scroll 0,0", "show 2-6", "close"}));
}

// The undo of a tags step and Tag All Characters refresh the front window's tag display: its
// lists are rebuilt and its popover refreshed.
TEST_F(SVTagDisplayMgrTest, TagsUndoAndTagAllCharactersRefreshTheFrontWindow)
{
    InstallTagDisplayRefresher();
    tagtest::ScopedTagMode on;
    OwnCategoriesOnly();
    const SVUUID props = Tags().CreateTagCategory("Props", SVFontDesc());
    tagtest::RecordingTagDisplayMgr manager(window);
    {
        SVUndoRecordingScope step(&window.document.Script(), 1085);
        Tags().AddTag(Tags().CreateTagDefinition("GUN", props), {Find("gun"), Find("gun") + 3}, false);
    }
    ASSERT_EQ(manager.GetAllTagCount(), 0);
    window.document.Undo().Undo();
    window.document.Undo().Redo();
    EXPECT_EQ(manager.GetAllTagCount(), 1);
    EXPECT_EQ(manager.controller->calls, (std::vector<std::string>{"refresh", "refresh"}));
    window.document.Undo().Undo();
    EXPECT_EQ(manager.GetAllTagCount(), 0);

    window.document.Script().BuildSceneList();
    SVTagAllCharactersCommand(&window.document.Script()).Execute();
    EXPECT_EQ(manager.GetCategoryCount(), 2); // the cast members joined
    SVTagDisplayRefresher::Reset();
}

namespace {

// The navigator's tags pane as the navigator would install it: it records what it was told.
class RecordingTagsPane : public SVTagsPaneHook, public SVTagsPaneInterface {
public:
    bool IsTagsNavigatorShown() const override { return true; }
    SVTagsPaneInterface* GetNavTagsController() const override { return const_cast<RecordingTagsPane*>(this); }
    void ApplySettings(const SVNavTagCtlrSettings& settings) override
    {
        calls.push_back("apply " + std::to_string(settings.categoryRow));
    }
    void TagDataChanged() override { calls.push_back("reload"); }
    std::vector<std::string> calls;
};

} // namespace

// With the navigator's hook installed the tags pane is shown: a category rebuild hands it the
// active pane's settings, and a refresh of the front window reloads it. Without one it is not
// shown.
TEST_F(SVTagDisplayMgrTest, TheTagsPaneIsReachedThroughTheNavigatorsHook)
{
    tagtest::RecordingTagDisplayMgr manager(window);
    EXPECT_FALSE(manager.IsTagsNavigatorShown());
    EXPECT_EQ(manager.GetNavTagsController(), nullptr);
    auto made = std::make_unique<RecordingTagsPane>();
    RecordingTagsPane& pane = *made;
    SVTagsPaneHook::GetInstance(std::move(made));
    EXPECT_TRUE(manager.IsTagsNavigatorShown());
    window.pane->SetTagsPaneSettings({3, -1, -1});
    manager.RebuildCategoryList();
    RefreshTagDisplay();
    EXPECT_EQ(pane.calls, (std::vector<std::string>{"apply 3", "apply 3", "reload"}));
    SVTagsPaneHook::Reset();
}

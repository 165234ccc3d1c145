// The navigator palette's commands over the live window with a recording platform window.
#include "model/navigator/NavigatorTestSupport.h"

#include "core/services/commands/SVCommand.h"
#include "core/services/prefs/SVPreferences.h"
#include "model/navigator/commands/SVHideShowPaletteCommand.h"
#include "model/navigator/commands/SVShowCustomNavPaletteCommand.h"
#include "model/navigator/commands/SVShowTabPaletteCommand.h"
#include "model/tags/SVCustomNavWindowInterface.h"
#include "support/recording/SVRecordingCommandUIObject.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace navigatortest;

// Each test starts with a three-scene script in front, since the constructor fronts the window. No
// navigator window exists at that point, so a test that needs a live one installs it itself.
class SVNavigatorCommandsTest : public NavigatorFixture {
protected:
    SVNavigatorCommandsTest() : window(ThreeScenes()) { Front(&window); }
    static bool Stored()
    {
        // False is the answer if GetBool leaves the variable untouched, so a preference that was
        // not stored reads as hidden.
        bool visible = false;
        SVPreferences().GetBool("Navigator Visible", visible);
        return visible;
    }
    ScriptWindow window;
};

// Both commands act on the same live window and the same preference. The second pass of the loop
// expects "Show Navigator" at its start, which holds only because the first pass ended with the
// navigator hidden.
TEST_F(SVNavigatorCommandsTest, ShowHideTwiceReturnsTheNavigatorToItsFirstStateAndTheTitleFollows)
{
    FakeNavWindow& live = InstallWindow();
    for (SVCommandImp* command : std::initializer_list<SVCommandImp*>{new SVShowHideNavigatorCommand(),
                                                                       new SVShowCustomNavigatorCommand()}) {
        const SVCommand held(command);
        std::shared_ptr<SVRecordingCommandUIObject> ui;
        SVCommandUIObject object = SVRecordingCommandUIObject::Make(1439, ui);
        held.Update(object);
        EXPECT_EQ(object.GetTitle(), "Show Navigator");
        EXPECT_TRUE(held.Execute());
        EXPECT_TRUE(live.IsVisible());
        EXPECT_TRUE(Stored());
        // The title belongs to the UI object and is compared after another Update, which takes it
        // from the window's new state.
        held.Update(object);
        EXPECT_EQ(object.GetTitle(), "Hide Navigator");
        EXPECT_TRUE(held.Execute());
        EXPECT_FALSE(live.IsVisible());
        EXPECT_FALSE(Stored());
    }
}

// The navigator window stays installed throughout, so the script in front is the one thing that
// differs between the two updates.
TEST_F(SVNavigatorCommandsTest, TheCustomNavigatorToggleNeedsAScriptInFront)
{
    InstallWindow();
    SVShowCustomNavigatorCommand command;
    std::shared_ptr<SVRecordingCommandUIObject> ui;
    SVCommandUIObject object = SVRecordingCommandUIObject::Make(1443, ui);
    command.Update(object);
    EXPECT_EQ(ui->enabled, true);
    Front(nullptr);
    command.Update(object);
    EXPECT_EQ(ui->enabled, false);
}

TEST_F(SVNavigatorCommandsTest, AShowTabCommandShowsAHiddenNavigatorOnTheTab)
{
    FakeNavWindow& live = InstallWindow();
    // The script has no stored tabs, so this sync leaves one Script tab. Tab index 2 then adds
    // Characters, and the scenes command reuses the Script tab, which is why the panel count ends
    // at 2 and not 3.
    navigator.SyncPanelsToActiveScript(false);
    EXPECT_TRUE(SVShowTabPaletteCommand::RunForTabIndex(2));
    EXPECT_TRUE(live.IsVisible());
    EXPECT_EQ(live.GetOpenTab(), "Characters");
    ASSERT_NE(navigator.GetSelectedPanel(), nullptr);
    EXPECT_EQ(navigator.GetSelectedPanel()->type, "NavDynCharacters");
    EXPECT_EQ(live.log.back(), "OrderFront");

    // Visible: the tab is only selected, the first of its type.
    const int shows = static_cast<int>(std::count(live.log.begin(), live.log.end(), "DidShow"));
    SVShowSceneNavigatorCommand scenes;
    EXPECT_TRUE(scenes.Execute());
    // The count is compared with the one taken before the command, because the log already holds
    // entries from the first show.
    EXPECT_EQ(std::count(live.log.begin(), live.log.end(), "DidShow"), shows + 1) << "the tab's panel is shown";
    EXPECT_EQ(navigator.GetSelectedPanel()->type, "NavDynScenes");
    EXPECT_EQ(navigator.GetPanels().size(), 2u);
    EXPECT_EQ(delegate->calls.back(), "ChangePanel Script");

    // With the palette gone there is no window to show a tab in, so the command reports false
    // instead of making one.
    SVNavigatorPalette::Reset();
    EXPECT_FALSE(SVShowTagsNavigatorCommand().Execute()) << "no palette";
}

// The tag model reaches the live window through its own interface.
TEST_F(SVNavigatorCommandsTest, TheTagModelShowsTheScenesTabOfTheLiveWindow)
{
    // The palette's window and the maker's product have the same type, so the checks look at the
    // palette's existing window to prove that the call through the interface reached that one.
    SVCustomNavWindow::InstallMaker([this] { return std::make_unique<FakeNavWindow>(navigator); });
    SVNavigatorPalette::GetInstance(std::make_unique<FakeNavWindow>(navigator));
    ASSERT_NE(GetNavigatorWindowInterface(), nullptr);
    GetNavigatorWindowInterface()->ShowNavigatorTab("NavDynScenes", true, true);
    auto* live = dynamic_cast<FakeNavWindow*>(SVNavigatorPalette::GetExisting());
    // The maker captures this fixture and must not outlive it. Once it is removed, the interface
    // getter answers null, as the last check shows.
    SVCustomNavWindow::InstallMaker(nullptr);
    ASSERT_NE(live, nullptr);
    EXPECT_TRUE(live->IsVisible());
    EXPECT_EQ(live->log.back(), "OrderFront");
    EXPECT_EQ(navigator.GetSelectedPanel()->type, "NavDynScenes");
    EXPECT_EQ(GetNavigatorWindowInterface(), nullptr);
}

} // namespace

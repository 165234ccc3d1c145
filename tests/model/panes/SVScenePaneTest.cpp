#include "model/panes/TestScenePanes.h"

#include "support/fakes/SVFakeClipboard.h"
#include "support/recording/SVRecordingObserver.h"

#include "core/services/notify/SVNotificationCenter.h"
#include "core/text/colors/SVColor.h"
#include "model/panes/navigators/SVScenePaneNavigator.h"
#include "model/panes/SVScenePanesInstall.h"
#include "model/scrap/SVSceneCopyScrap.h"
#include "model/script/scenes/SVScene.h"
#include "model/scripttext/SVSPText.h"
#include "model/textpanes/SVPaneNavigator.h"

#include <gtest/gtest.h>

namespace {

class ScenePaneTest : public ScenePaneFixture {
protected:
    ScriptPtr built = MakeScript(Scenes(5));
    SVScript& script = built->Script();
    TestCardPane pane{&script};
};

} // namespace

// A new scene goes after the first selected one, or at the end when nothing, the last scene or
// no scene is there; it is selected and one undo step takes it back.
TEST_F(ScenePaneTest, InsertNewSceneGoesAfterTheFirstSelectedOrAtTheEnd)
{
    struct Case {
        int scenes;
        std::list<int> selected;
        int inserted;
    };
    for (const Case& c : {Case{5, {}, 5}, Case{5, {4}, 5}, Case{0, {}, 0}, Case{5, {2, 0}, 3}}) {
        std::vector<ScriptRow> rows = Scenes(c.scenes);
        if (rows.empty())
            rows.push_back({"A", "Fade in."});
        built->SetRows(rows);
        script.ForceBuildSceneList();
        owner.manager.ClearUndoStacks();
        const std::vector<std::string> before = Headings(script);
        pane.selection = c.selected;
        pane.InsertNewScene();
        ASSERT_EQ(script.GetSceneCount(), c.scenes + 1) << c.scenes;
        EXPECT_EQ(script.GetScene(c.inserted).GetHeadingText(), "") << c.inserted;
        EXPECT_EQ(pane.selection, std::list<int>{c.inserted});
        owner.manager.Undo();
        EXPECT_EQ(Headings(script), before);
    }
}

// A move inside the script deletes the dragged scenes and pastes them before the drop index,
// shifted by the scenes deleted above it; a drop onto or right after a dragged scene is refused.
TEST_F(ScenePaneTest, DroppingScenesOfTheOwnScriptMovesThem)
{
    const SVSceneCopyScrap scrap(script, {1, 3});
    for (int refused : {1, 2, 3, 4}) {
        pane.dropIndex = refused;
        pane.DropScenes(scrap);
        EXPECT_EQ(Headings(script).size(), 5u);
        EXPECT_FALSE(owner.manager.CanUndo()) << refused;
    }
    pane.dropIndex = 5;
    pane.DropScenes(scrap);
    EXPECT_EQ(Headings(script), (std::vector<std::string>{"INT. ROOM 0", "INT. ROOM 2", "INT. ROOM 4", "INT. ROOM 1",
                                                          "INT. ROOM 3"}));
    EXPECT_EQ(pane.selection, (std::list<int>{3, 4}));
    owner.manager.Undo();
    EXPECT_EQ(Headings(script), (std::vector<std::string>{"INT. ROOM 0", "INT. ROOM 1", "INT. ROOM 2", "INT. ROOM 3",
                                                          "INT. ROOM 4"}));
}

// When the script changed while the scenes were dragged (a scene came in above them), the held
// indexes no longer name the dragged scenes: the drop pastes a copy and deletes nothing.
TEST_F(ScenePaneTest, AMoveWhoseScenesChangedMeanwhileDropsACopy)
{
    const SVSceneCopyScrap scrap(script, {1, 3});
    script.InsertScene(0);
    script.ForceBuildSceneList();
    ASSERT_EQ(script.GetSceneCount(), 6);
    pane.dropIndex = 6;
    pane.DropScenes(scrap);
    const std::vector<std::string> headings = Headings(script);
    EXPECT_EQ(headings, (std::vector<std::string>{"", "INT. ROOM 0", "INT. ROOM 1", "INT. ROOM 2", "INT. ROOM 3",
                                                  "INT. ROOM 4", "INT. ROOM 1", "INT. ROOM 3"}));
    EXPECT_EQ(pane.selection, (std::list<int>{6, 7}));
}

// Scenes from another script are copied in anywhere up to the scene count, never past it.
TEST_F(ScenePaneTest, ScenesFromAnotherScriptAreCopiedUpToTheSceneCount)
{
    ScriptPtr other = MakeScript({{"SH", "EXT. FIELD"}, {"A", "Wind."}});
    const SVSceneCopyScrap scrap(other->Script(), {0});
    pane.dropIndex = 6;
    pane.DropScenes(scrap);
    EXPECT_EQ(script.GetSceneCount(), 5);
    pane.dropIndex = 2;
    pane.DropScenes(scrap);
    EXPECT_EQ(Headings(script)[2], "EXT. FIELD");
    EXPECT_EQ(Headings(other->Script()), std::vector<std::string>{"EXT. FIELD"});
}

// After "Script Changed" the selection keeps its indexes, clamped to the last scene.
TEST_F(ScenePaneTest, AScriptChangeReselectsTheIndexesClampedToTheLastScene)
{
    built->SetRows(Scenes(10));
    script.ForceBuildSceneList();
    pane.selection = {7, 9};
    built->SetRows(Scenes(8));
    script.ForceBuildSceneList();
    const int reloads = pane.reloads;
    SVNotificationCenter::GetInstance().PostNotification("Script Changed", &script);
    EXPECT_EQ(pane.reloads, reloads + 1);
    EXPECT_EQ(pane.selection, std::list<int>{7});
}

// A double click in one pane moves the other panes of the same script to the scene; a pane of
// another script, the sender itself and an index outside the scene list are left alone.
TEST_F(ScenePaneTest, ASceneDoubleClickMovesOnlyThePanesOfTheSameScript)
{
    sv::InstallScenePanes();
    ScriptPtr otherBuilt = MakeScript(Scenes(5));
    TestCardPane sibling(&script);
    TestCardPane stranger(&otherBuilt->Script());
    sibling.cell = {200, 100};
    sibling.selection = {0};
    stranger.selection = {0};

    pane.selection = {3};
    pane.OnSceneDoubleClick();
    EXPECT_EQ(sibling.selection, std::list<int>{3});
    EXPECT_EQ(sibling.scrollTop, 300);
    EXPECT_EQ(stranger.selection, std::list<int>{0});
    EXPECT_EQ(pane.selection, std::list<int>{3});

    for (const char* info : {"5", "-1", "x"}) {
        pane.PostSceneDoubleClick(info);
        EXPECT_EQ(sibling.selection, std::list<int>{3}) << info;
    }
    // Nothing selected: nothing is posted.
    pane.selection.clear();
    sibling.selection = {1};
    pane.OnSceneDoubleClick();
    EXPECT_EQ(sibling.selection, std::list<int>{1});
}

// A colour from the colour panel changes the scenes that differ, as one undo step, and tells the
// panes (from the script) and the boards' cards; with nothing selected nothing is posted.
TEST_F(ScenePaneTest, AColourFromThePanelIsOneStepAndTellsThePanesAndCards)
{
    SVRecordingObserver::Log log;
    SVRecordingObserver watcher("w", &log);
    SVNotificationCenter& centre = SVNotificationCenter::GetInstance();
    centre.AddObserver(&watcher, SVScenePane::kScenePropertiesChanged, &script);
    centre.AddObserver(&watcher, SVScenePane::kSceneColorChanged, &script);

    pane.SetColorOfSelectedScenes(SVColor(65535, 0, 0));
    EXPECT_TRUE(log.empty());

    const SVColor red(65535, 0, 0);
    pane.selection = {3, 1};
    pane.SetColorOfSelectedScenes(red);
    EXPECT_EQ(script.GetScene(1).GetColor().GetColor(), red);
    EXPECT_EQ(script.GetScene(3).GetColor().GetColor(), red);
    EXPECT_EQ(Describe(log), (std::vector<std::string>{"w:scene properties changed", "w:Scene Color Changed",
                                                       "w:Scene Color Changed"}));
    EXPECT_EQ(owner.manager.GetUndoCount(), 1u);
    // The same colour again: no step, still the notice.
    log.clear();
    pane.SetColorOfSelectedScenes(red);
    EXPECT_EQ(owner.manager.GetUndoCount(), 1u);
    EXPECT_FALSE(log.empty());

    owner.manager.Undo();
    EXPECT_EQ(script.GetScene(1).GetColor().GetColor(), SVColor::NoColor());
    EXPECT_EQ(script.GetScene(3).GetColor().GetColor(), SVColor::NoColor());
    owner.manager.Redo();
    EXPECT_EQ(script.GetScene(1).GetColor().GetColor(), red);
    EXPECT_EQ(script.GetScene(3).GetColor().GetColor(), red);
    centre.RemoveObserver(&watcher, "");
}

// The ranges of the selection are carets at the starts of the selected scenes; selecting ranges
// selects every scene they overlap.
TEST_F(ScenePaneTest, SelectionRangesAreCaretsAtTheSceneStarts)
{
    pane.selection = {3, 1};
    const SVDisplayPane::RangeList ranges = pane.GetSelectedRanges();
    ASSERT_EQ(ranges.size(), 2u);
    EXPECT_EQ(ranges.front().start, script.GetScene(3).GetRange().start);
    EXPECT_EQ(ranges.front().end, ranges.front().start);

    const SVGenericRange<int> two = script.GetScene(2).GetRange();
    pane.SelectRanges({{two.start, two.end + 2, false}});
    EXPECT_EQ(pane.selection, (std::list<int>{2, 3}));
    pane.SelectAllScenes();
    EXPECT_EQ(pane.selection, (std::list<int>{0, 1, 2, 3, 4}));
}

// A scene pane's navigator selects the scene alone and scrolls it to the top; paragraphs and
// ranges change nothing.
TEST_F(ScenePaneTest, TheScenePaneNavigatorSelectsAndScrollsToTheTop)
{
    sv::InstallScenePanes();
    pane.selection = {1};
    std::unique_ptr<SVPaneNavigator> navigator = SVPaneNavigator::Create(&pane);
    ASSERT_NE(dynamic_cast<SVScenePaneNavigator*>(navigator.get()), nullptr);
    navigator->NavigateToParagraph(3);
    navigator->NavigateToRange({0, 10, false});
    EXPECT_EQ(pane.selection, std::list<int>{1});
    navigator->NavigateToScene(4);
    EXPECT_EQ(pane.selection, std::list<int>{4});
    EXPECT_EQ(pane.scrollTop, 480);
    EXPECT_EQ(SVPaneNavigator::Create(&script), nullptr);
}

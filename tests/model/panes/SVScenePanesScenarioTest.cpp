#include "model/panes/TestScenePanes.h"

#include "model/scrap/SVSceneCopyScrap.h"
#include "model/script/scenes/SVScene.h"

#include <gtest/gtest.h>

namespace {

class ScenePanesScenarioTest : public ScenePaneFixture {
protected:
    // Everything the panes can change of the scenes: the text and each scene's properties.
    std::string State()
    {
        script.ForceBuildSceneList();
        std::string state = built->Dump();
        for (int index = 0; index < script.GetSceneCount(); ++index) {
            const SVScene scene = script.GetScene(index);
            state += " #" + scene.GetTitle() + "|" + scene.GetSummaryText() + "|" +
                     std::to_string(scene.GetColor().GetColor().GetGreen());
        }
        return state;
    }

    ScriptPtr built = MakeScript(Scenes(12));
    SVScript& script = built->Script();
    TestCardPane cards{&script};
    TestOutlinePane outline{&script};
};

} // namespace

// Over twelve scenes: a heading, a title and a summary edited in place, two scenes dropped
// elsewhere, coloured, a summary sent to the script; undoing every step gives back the start,
// redoing them all the end.
TEST_F(ScenePanesScenarioTest, EditsDropsColoursAndSendsUndoToTheStart)
{
    const std::string start = State();
    std::vector<std::string> states{start};
    const auto stepDone = [&] { states.push_back(State()); };

    cards.selection = {4};
    cards.EditSceneHeading(4, {0, 0});
    cards.editor.SetText("ext. harbour - night");
    cards.EndEditing();
    stepDone();
    outline.selection = {4};
    outline.EditSceneTitle(4, {0, 0});
    outline.editor.SetText("Arrival");
    outline.EndEditing();
    stepDone();
    cards.EditSummary(4, {0, 0});
    cards.editor.SetText("The boat docks.\nNobody waits.");
    cards.EndEditing();
    stepDone();

    cards.dropIndex = 10;
    cards.DropScenes(SVSceneCopyScrap(script, {2, 4}));
    stepDone();
    ASSERT_EQ(cards.selection, (std::list<int>{8, 9}));
    EXPECT_EQ(script.GetScene(9).GetHeadingText(), "EXT. HARBOUR - NIGHT");
    cards.SetColorOfSelectedScenes(SVColor(0, 50000, 0));
    stepDone();
    cards.selection = {9};
    EXPECT_TRUE(cards.ExecuteCommand(1702));
    stepDone();
    EXPECT_NE(built->Dump().find("A|The boat docks. / A|Nobody waits. / SH|INT. ROOM 10"), std::string::npos);

    std::vector<std::string> undone;
    while (owner.manager.CanUndo()) {
        owner.manager.Undo();
        undone.push_back(State());
    }
    EXPECT_EQ(undone.back(), start);
    EXPECT_EQ(undone[0], states[5]);
    EXPECT_EQ(undone[1], states[4]);
    while (owner.manager.CanRedo())
        owner.manager.Redo();
    EXPECT_EQ(State(), states.back());
}

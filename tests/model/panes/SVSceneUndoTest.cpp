/*
 * Checks that undoing a step for a scene's title, colour or cast list brings back the earlier
 * values, and redoing it the edited ones. A recorded edit opens a recording scope, names the
 * scenes it concerns and only then changes them. The first test compares readings of the whole
 * script around each step, while the second changes the script between recording and undoing.
 */
#include "model/panes/TestScenePanes.h"

#include "core/services/undo/SVUndoRecordingScope.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/script/castlist/SVCastListUtils.h"
#include "model/script/scenes/SVScene.h"
#include "model/scriptundo/SVScenePropertyUndoObjects.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

class SceneUndoTest : public ScenePaneFixture {
protected:
    // What a scene's properties read as: title, colour, cast list.
    std::vector<std::string> Properties()
    {
        script.ForceBuildSceneList();
        std::vector<std::string> rows;
        for (int index = 0; index < script.GetSceneCount(); ++index) {
            const SVScene scene = script.GetScene(index);
            // Red stands for the whole colour here, so a colour case has to change red to be
            // noticed, as 100 and 200 do below.
            std::string row = scene.GetTitle() + "|" + std::to_string(scene.GetColor().GetColor().GetRed()) + "|";
            for (const SVCastMember& member : scene.GetCastList())
                row += member.GetName() + ",";
            rows.push_back(row);
        }
        return rows;
    }

    ScriptPtr built = MakeScript(Scenes(4));
    SVScript& script = built->Script();
};

} // namespace

// Every scene-property step undoes to the scenes as they were and redoes to the scenes as edited.
TEST_F(SceneUndoTest, EveryScenePropertyStepUndoesAndRedoesToEqualScenes)
{
    struct Case {
        const char* name;
        std::function<void()> edit;
        // Runs before the first reading, so what it adds counts as the starting state.
        std::function<void()> setUp = [] {};
    };
    // The lambdas below hold this by reference, so it has to outlive the case list.
    const SVCastListUtils cast(&script);
    const std::vector<Case> cases{
        {"title", [this] {
             const SVUndoRecordingScope step(&script, SVSceneTitleUndoObject::kActionID);
             std::vector<SVScene> scenes{script.GetScene(2), script.GetScene(0)};
             // The notice goes out while the old title is still there to be recorded. Scene 0 is
             // named too but never changed, so undo must leave it as it was.
             script.NotifyUndoStep(SVSceneTitleUndoObject::kActionID, &scenes);
             script.GetScene(2).SetTitle("The Chase");
         }},
        {"colour", [this] {
             const SVUndoRecordingScope step(&script, SVSceneColorUndoObject::kActionID);
             std::vector<SVScene> scenes{script.GetScene(1), script.GetScene(3)};
             script.NotifyUndoStep(SVSceneColorUndoObject::kActionID, &scenes);
             script.GetScene(1).SetColor(SVNamedColor(SVColor(100, 0, 0), ""));
             script.GetScene(3).SetColor(SVNamedColor(SVColor(200, 0, 0), ""));
         }},
        {"non-speaking character", [&cast, this] { cast.AddNonSpeakingCharacter("WAITER", script.GetScene(1)); }},
        {"remove from every scene", [&cast] { cast.RemoveNonSpeakingCharacterFromScript("GUARD"); },
         [&cast, this] {
             cast.AddNonSpeakingCharacter("GUARD", script.GetScene(0));
             cast.AddNonSpeakingCharacter("GUARD", script.GetScene(2));
             // Without this the steps of the set-up would satisfy the CanUndo check even if the
             // removal recorded nothing.
             owner.manager.ClearUndoStacks();
         }},
    };
    for (const Case& c : cases) {
        c.setUp();
        // Read anew for each case, because the redo at the end leaves the earlier cases' edits in
        // the script.
        const std::vector<std::string> before = Properties();
        c.edit();
        const std::vector<std::string> after = Properties();
        // An edit without effect would let the undo comparison pass for nothing.
        ASSERT_NE(after, before) << c.name;
        ASSERT_TRUE(owner.manager.CanUndo()) << c.name;
        // A single undo has to restore everything, even where the edit touched two scenes.
        owner.manager.Undo();
        EXPECT_EQ(Properties(), before) << c.name;
        owner.manager.Redo();
        EXPECT_EQ(Properties(), after) << c.name;
        owner.manager.ClearUndoStacks();
    }
}

// Scenes are kept by index: text typed above the scene does not lose it; a step that recorded no
// scene is empty and leaves no step; a recorded index that names no scene any more is passed over.
TEST_F(SceneUndoTest, StepsKeepScenesByIndexAndSkipVanishedOnes)
{
    {
        const SVUndoRecordingScope step(&script, SVSceneTitleUndoObject::kActionID);
        std::vector<SVScene> scenes{script.GetScene(3)};
        script.NotifyUndoStep(SVSceneTitleUndoObject::kActionID, &scenes);
        script.GetScene(3).SetTitle("Roof");
    }
    // Six characters go in above scene 3, so its text moves while its index stays 3.
    built->Text().InsertText("More. ", SVRangeSpec(built->ParagraphStart(1)), false, false);
    script.ForceBuildSceneList();
    ASSERT_GE(owner.manager.GetUndoCount(), 1u);
    // Typing may have added steps of its own, so the loop undoes until the title gives way instead
    // of counting on a fixed number.
    while (owner.manager.CanUndo() && script.GetScene(3).GetTitle() == "Roof")
        owner.manager.Undo();
    EXPECT_EQ(script.GetScene(3).GetTitle(), "");
    owner.manager.ClearUndoStacks();

    {
        const SVUndoRecordingScope step(&script, SVSceneColorUndoObject::kActionID);
        std::vector<SVScene> none;
        script.NotifyUndoStep(SVSceneColorUndoObject::kActionID, &none);
    }
    EXPECT_FALSE(owner.manager.CanUndo());

    SVSceneColorUndoObject colours(script);
    std::vector<SVScene> scenes{script.GetScene(1), script.GetScene(3)};
    colours.Notify(SVSceneColorUndoObject::kActionID, &scenes);
    // Two of the four scenes go, leaving indexes 0 and 1, so the recorded 3 names nothing.
    script.DeleteScene(3);
    script.DeleteScene(2);
    script.ForceBuildSceneList();
    script.GetScene(1).SetColor(SVNamedColor(SVColor(5, 5, 5), ""));
    std::unique_ptr<SVUndoObject> inverse;
    EXPECT_NO_THROW(inverse = colours.Perform());
    EXPECT_EQ(script.GetScene(1).GetColor().GetColor(), SVColor::NoColor());
    // The inverse lists just the scene that was really restored.
    EXPECT_EQ(static_cast<SVScenePropertyUndoObject&>(*inverse).GetSceneIndexes(), std::vector<int>{1});
}

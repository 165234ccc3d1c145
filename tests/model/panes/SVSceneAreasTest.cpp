#include "model/panes/TestScenePanes.h"

#include "support/recording/SVRecordingObserver.h"
#include "support/runtime/ManualPeriodicActionFactory.h"
#include "support/scoped/SVScopedTypingState.h"

#include "core/services/notify/SVMessage.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/services/notify/messages/SVTextMessages.h"
#include "model/panes/SVSceneFieldKind.h"
#include "model/panes/areas/SVSceneHeadingEditableArea.h"
#include "model/panes/areas/SVScenePaneArea.h"
#include "model/script/scenes/SVScene.h"

#include <gtest/gtest.h>

namespace {

namespace field = sv::scenefield;

class SceneAreasTest : public ScenePaneFixture {
protected:
    // The writer replaces the field's text in the open editor and leaves it.
    template <class Pane>
    static void TypeAndLeave(Pane& pane, const std::string& text)
    {
        ASSERT_TRUE(pane.editor.IsEditing());
        pane.editor.SetText(text);
        pane.EndEditing();
    }
    static void Tab(SVScenePane& pane, bool backward)
    {
        pane.GetEditorHandler().HandleMessage(SVTabKeyMessage(backward));
    }

    ScopedManualPeriodicActionFactory timers;
    SVScopedTypingState typing; // a timer never waits for another test's typing
    ScriptPtr built = MakeScript(Scenes(5));
    SVScript& script = built->Script();
    TestCardPane cards{&script};
    TestOutlinePane outline{&script};
};

} // namespace

// A heading is stored in capitals on one line, as one undo step; leaving a heading whose only
// difference is the letter case, or the text unchanged, writes nothing.
TEST_F(SceneAreasTest, AHeadingIsStoredInCapitalsOnOneLine)
{
    cards.selection = {1};
    cards.EditSceneHeading(1, {0, 0});
    EXPECT_EQ(cards.GetEditingField(), field::kHeading);
    TypeAndLeave(cards, "ext. street\ncorner\xE2\x80\xA8now");
    EXPECT_EQ(script.GetScene(1).GetHeadingText(), "EXT. STREET CORNER NOW");
    EXPECT_EQ(cards.GetEditingField(), field::kNone);
    EXPECT_EQ(owner.manager.GetUndoCount(), 1u);

    built->SetRows({{"SH", "int. lower"}, {"A", "a"}});
    script.ForceBuildSceneList();
    owner.manager.ClearUndoStacks();
    for (const char* typed : {"int. lower", "INT. LOWER"}) {
        cards.EditSceneHeading(0, {0, 0});
        TypeAndLeave(cards, typed);
        EXPECT_EQ(script.GetScene(0).GetHeadingText(), "int. lower") << typed;
    }
    EXPECT_FALSE(owner.manager.CanUndo());
}

// An edit whose scene moved away (a scene deleted above it) closes without writing into the
// scene that now has its index; a read-only script opens no editor at all.
TEST_F(SceneAreasTest, AnEditWhoseSceneChangedOrAReadOnlyScriptWritesNothing)
{
    cards.selection = {3};
    cards.EditSceneHeading(3, {0, 0});
    cards.editor.SetText("EXT. ELSEWHERE");
    script.DeleteScene(1);
    script.ForceBuildSceneList();
    cards.EndEditing();
    EXPECT_EQ(Headings(script), (std::vector<std::string>{"INT. ROOM 0", "INT. ROOM 2", "INT. ROOM 3", "INT. ROOM 4"}));

    built->Text().SetReadOnly(true);
    outline.selection = {0};
    outline.EditSceneTitle(0, {0, 0});
    cards.EditSummary(0, {0, 0});
    EXPECT_FALSE(cards.editor.IsEditing());
    EXPECT_EQ(cards.GetEditingField(), field::kNone);
    built->Text().SetReadOnly(false);
}

// The title step records the edited scene first, then the other selected ones: undoing puts back
// the edited scene's title, redoing the new one.
TEST_F(SceneAreasTest, ATitleEditUndoesOnTheEditedScene)
{
    script.GetScene(2).SetTitle("Old");
    outline.selection = {0, 2, 4};
    outline.EditSceneTitle(2, {0, 0});
    EXPECT_EQ(outline.GetEditingField(), field::kTitle);
    TypeAndLeave(outline, "New\rline");
    EXPECT_EQ(script.GetScene(2).GetTitle(), "New line");
    owner.manager.Undo();
    EXPECT_EQ(script.GetScene(2).GetTitle(), "Old");
    EXPECT_EQ(script.GetScene(0).GetTitle(), "");
    owner.manager.Redo();
    EXPECT_EQ(script.GetScene(2).GetTitle(), "New line");
}

// A summary edit posts the editing notices around the scene's notice, in order, and opens no
// undo step of its own.
TEST_F(SceneAreasTest, ASummaryEditPostsTheSceneNoticesInOrder)
{
    SVRecordingObserver::Log log;
    SVRecordingObserver watcher("w", &log);
    SVNotificationCenter& centre = SVNotificationCenter::GetInstance();
    for (const char* name : {"Text finished editing", "scene properties changed", "Text begin editing"})
        centre.AddObserver(&watcher, name);
    cards.selection = {1};
    cards.EditSummary(1, {0, 0});
    TypeAndLeave(cards, "She waits.");
    centre.RemoveObserver(&watcher, "");
    EXPECT_EQ(script.GetScene(1).GetSummaryText(), "She waits.");
    ASSERT_GE(log.size(), 3u);
    EXPECT_EQ(Describe(log), (std::vector<std::string>{"w:Text finished editing", "w:scene properties changed",
                                                       "w:Text begin editing"}));
    EXPECT_EQ(log[1].info, std::to_string(script.GetScene(1).GetOffset()));
    EXPECT_FALSE(owner.manager.CanUndo());
}

// A click starts editing after the double-click interval, and only while the pane has the focus.
TEST_F(SceneAreasTest, AClickStartsEditingAfterTheDoubleClickInterval)
{
    cards.selection = {0};
    for (const bool focused : {false, true}) {
        cards.focused = focused;
        std::shared_ptr<SVScenePaneArea> area = cards.CreateAreaAt(0, {cards.GetHeadingRect(0).x + 1, cards.GetHeadingRect(0).y + 1});
        ASSERT_NE(dynamic_cast<SVSceneHeadingEditableArea*>(area.get()), nullptr);
        cards.SetCurrentArea(area);
        area->StartDelayedEditing();
        ManualPeriodicActionInvoker* timer = timers->FindInvoker(dynamic_cast<SVPeriodicAction*>(area.get()));
        ASSERT_NE(timer, nullptr);
        EXPECT_EQ(timer->GetInterval(), 500);
        EXPECT_TRUE(timer->IsOneShot());
        EXPECT_FALSE(cards.editor.IsEditing());
        timers->FireInvoker(*timer);
        EXPECT_EQ(cards.editor.IsEditing(), focused);
        cards.EndEditing();
    }
    // Outside every field, and on an omitted scene's heading, no field is hit.
    EXPECT_EQ(cards.CreateAreaAt(0, {1000, 1000})->GetKind(), field::kNone);
    EXPECT_EQ(cards.CreateAreaAt(9, {20, 20})->GetSceneIndex(), -1);
}

// Tab walks the fields: cards heading, summary (mode 0), next heading; outline rows heading,
// title (while shown), next heading; the first field and the last stay.
TEST_F(SceneAreasTest, TabWalksTheFieldsInTheirOrder)
{
    struct Step {
        bool backward;
        int scene;
        int kind;
    };
    struct Case {
        const char* name;
        SVScenePane* pane;
        int mode;
        bool titles;
        int startScene;
        int startKind;
        std::vector<Step> steps;
    };
    const std::vector<Case> cases{
        {"cards, summaries", &cards, 0, false, 3, field::kHeading,
         {{false, 3, field::kSummary}, {false, 4, field::kHeading}, {false, 4, field::kSummary},
          {false, 4, field::kSummary}, {true, 4, field::kHeading}, {true, 3, field::kSummary}}},
        {"cards, script text", &cards, 1, false, 3, field::kHeading,
         {{false, 4, field::kHeading}, {false, 4, field::kHeading}, {true, 3, field::kHeading}}},
        {"rows with titles", &outline, 0, true, 0, field::kHeading,
         {{true, 0, field::kHeading}, {false, 0, field::kTitle}, {false, 1, field::kHeading},
          {true, 0, field::kTitle}}},
        {"rows without titles", &outline, 0, false, 3, field::kHeading,
         {{false, 4, field::kHeading}, {false, 4, field::kHeading}, {true, 3, field::kHeading}}},
    };
    for (const Case& c : cases) {
        c.pane->SetDisplayMode(c.mode);
        outline.SetTitleShown(c.titles);
        c.pane->SelectScene(c.startScene);
        if (c.startKind == field::kHeading)
            c.pane->EditSceneHeading(c.startScene, {0, 0});
        int at = 0;
        for (const Step& step : c.steps) {
            Tab(*c.pane, step.backward);
            EXPECT_EQ(c.pane->GetFirstSelectedIndex(), step.scene) << c.name << " step " << at;
            EXPECT_EQ(c.pane->GetEditingField(), step.kind) << c.name << " step " << at;
            ++at;
        }
        c.pane->EndEditing();
    }
}

// Tab passes over the heading of an omitted scene.
TEST_F(SceneAreasTest, TabSkipsTheHeadingOfAnOmittedScene)
{
    script.GetScene(2).Omit();
    script.ForceBuildSceneList();
    ASSERT_TRUE(script.GetScene(2).IsOmitted());
    EXPECT_FALSE(cards.CanEditHeading(2));
    cards.SetDisplayMode(1);
    cards.SelectScene(1);
    cards.EditSceneHeading(1, {0, 0});
    Tab(cards, false);
    EXPECT_EQ(cards.GetFirstSelectedIndex(), 3);
    EXPECT_EQ(cards.GetEditingField(), field::kHeading);
    Tab(cards, true);
    EXPECT_EQ(cards.GetFirstSelectedIndex(), 1);
    cards.EndEditing();
}

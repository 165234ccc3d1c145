#include "model/panes/TestScenePanes.h"

#include "support/recording/SVRecordingCommandUIObject.h"
#include "support/recording/SVRecordingObserver.h"

#include "core/services/notify/SVNotificationCenter.h"
#include "core/resources/SVStringResource.h"
#include "model/script/scenes/SVScene.h"
#include "model/scripttext/SVSPText.h"

#include <gtest/gtest.h>

namespace {

class SceneFieldsTest : public ScenePaneFixture {
protected:
    ScriptPtr built = MakeScript(Scenes(5));
    SVScript& script = built->Script();
    TestOutlinePane outline{&script};
    TestCardPane cards{&script};
};

} // namespace

// Hiding a line of the rows makes every row shorter by it, keeps the first visible scene in view,
// stores the switch with the document and marks it modified; the menu title turns to the show
// wording.
TEST_F(SceneFieldsTest, HidingAnOutlineLineShortensEveryRowAndIsStored)
{
    SVRecordingObserver::Log log;
    SVRecordingObserver watcher("w", &log);
    SVNotificationCenter::GetInstance().AddObserver(&watcher, "Doc Modified");
    const int full = outline.GetRowHeight();
    EXPECT_EQ(outline.GetCellRect(3).y, 3 * full);
    auto title = [this](int id) {
        std::shared_ptr<SVRecordingCommandUIObject> recorder;
        SVCommandUIObject ui = SVRecordingCommandUIObject::Make(id, recorder);
        outline.UpdateCommand(ui);
        return recorder->title.value_or("");
    };
    EXPECT_EQ(title(1707), GetStringResourceText(42843));

    EXPECT_TRUE(outline.ExecuteCommand(1707));
    EXPECT_FALSE(outline.IsSummaryShown());
    EXPECT_FALSE(built->Text().GetCardSettings().showSummary);
    EXPECT_EQ(outline.GetRowHeight(), full - 14);
    EXPECT_EQ(outline.GetCellRect(3).y, 3 * (full - 14));
    EXPECT_EQ(outline.rowHeights.back(), full - 14);
    EXPECT_EQ(title(1707), GetStringResourceText(42842));
    EXPECT_FALSE(log.empty());
    SVNotificationCenter::GetInstance().RemoveObserver(&watcher, "");

    // The title and the action switch likewise.
    outline.ExecuteCommand(1709);
    outline.ExecuteCommand(1708);
    EXPECT_FALSE(built->Text().GetCardSettings().showSceneTitle);
    EXPECT_FALSE(built->Text().GetCardSettings().showAction);
    EXPECT_EQ(outline.GetRowHeight(), full - 3 * 14);
    // A new pane starts from the stored switches.
    TestOutlinePane reopened(&script);
    EXPECT_FALSE(reopened.IsTitleShown() || reopened.IsSummaryShown() || reopened.IsActionShown());
}

// Send to Script turns the summary's lines into Action paragraphs at the end of each selected
// scene, the later scenes first, as one undo step.
TEST_F(SceneFieldsTest, SendToScriptAppendsTheSummaryLinesAsActions)
{
    built->SetRows({{"SH", "INT. A"}, {"A", "a"}, {"SH", "INT. B"}, {"A", "b"}, {"SH", "INT. C"}, {"A", "c"}});
    script.ForceBuildSceneList();
    const std::string start = built->Dump();
    script.GetScene(1).SetSummary(std::string("one\ntwo\r\rthree"));
    script.GetScene(2).SetSummary(std::string("last"));
    owner.manager.ClearUndoStacks();
    cards.selection = {2, 1};
    std::shared_ptr<SVRecordingCommandUIObject> recorder;
    SVCommandUIObject ui = SVRecordingCommandUIObject::Make(1702, recorder);
    cards.UpdateCommand(ui);
    EXPECT_TRUE(recorder->enabled.value_or(false));
    EXPECT_TRUE(cards.ExecuteCommand(1702));
    EXPECT_EQ(built->Dump(), "SH|INT. A / A|a / SH|INT. B / A|b / A|one / A|two / A|three / SH|INT. C / A|c / A|last");
    EXPECT_EQ(owner.manager.GetUndoCount(), 1u);
    owner.manager.Undo();
    EXPECT_EQ(built->Dump(), start);

    // Without a summary among the selected scenes, or in script-text mode, it is disabled.
    cards.selection = {0};
    cards.UpdateCommand(ui);
    EXPECT_FALSE(recorder->enabled.value_or(true));
    cards.selection = {1};
    cards.SetDisplayMode(1);
    cards.UpdateCommand(ui);
    EXPECT_FALSE(recorder->enabled.value_or(true));
}

// The card pane's menu: the two display modes, a new scene, the non-speaking character, Send to
// Script and the colours, which are disabled with nothing selected.
TEST_F(SceneFieldsTest, TheCardMenuDisablesSceneEntriesWithoutASelection)
{
    const SVContextMenuItem::List items = cards.BuildContextMenu();
    ASSERT_GT(items.size(), 9u);
    EXPECT_EQ(items[0]->GetCommandID(), 7103);
    EXPECT_TRUE(items[0]->IsChecked());
    EXPECT_EQ(items[1]->GetCommandID(), 1703);
    EXPECT_EQ(items[3]->GetTitle().GetText(), GetStringResourceText(548));
    EXPECT_EQ(items[6]->GetTitle().GetText(), "Send to Script  ");
    EXPECT_FALSE(items[6]->IsEnabled());
    for (std::size_t i = 8; i < items.size(); ++i)
        EXPECT_FALSE(items[i]->IsEnabled()) << i;
    cards.selection = {1};
    EXPECT_TRUE(cards.BuildContextMenu()[6]->IsEnabled());
}

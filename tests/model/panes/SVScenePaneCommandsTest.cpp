#include "model/panes/TestScenePanes.h"

#include "support/fakes/SVFakeClipboard.h"
#include "support/recording/SVRecordingCommandUIObject.h"

#include "core/services/display/SVColorPicker.h"
#include "core/services/display/SVColorPickerFactory.h"
#include "core/text/colors/SVColorMenuMgr.h"
#include "model/panes/SVScenePaneCommandFactory.h"
#include "model/script/scenes/SVScene.h"

#include <gtest/gtest.h>

namespace {

// Every picker answers `answer` (the invalid colour: the writer cancelled).
class ScenePanePickers {
public:
    ScenePanePickers() { SVColorPickerFactory::GetInstance(std::make_unique<Factory>(*this)); }
    ~ScenePanePickers() { SVColorPickerFactory::Reset(); }
    ScenePanePickers(const ScenePanePickers&) = delete;
    ScenePanePickers& operator=(const ScenePanePickers&) = delete;

    SVColor answer = SVColor::InvalidColor();
    int shown = 0;

private:
    class Picker : public SVColorPicker {
    public:
        explicit Picker(ScenePanePickers& owner) : mOwner(owner) {}
        SVColor PickColor(const SVColor*) override
        {
            ++mOwner.shown;
            return mOwner.answer;
        }

    private:
        ScenePanePickers& mOwner;
    };
    class Factory : public SVColorPickerFactory {
    public:
        explicit Factory(ScenePanePickers& owner) : mOwner(owner) {}
        std::unique_ptr<SVColorPicker> NewColorPicker() override { return std::make_unique<Picker>(mOwner); }

    private:
        ScenePanePickers& mOwner;
    };
};

class ScenePaneCommandsTest : public ScenePaneFixture {
protected:
    bool Enabled(int id)
    {
        return SVRecordingCommandUIObject::Validated(pane.MakeCommandFor(id), id)->enabled.value_or(false);
    }

    class CommandPane : public TestCardPane {
    public:
        using TestCardPane::TestCardPane;
        SVCommand MakeCommandFor(int id) { return MakeCommand(id); }
    };

    SVScopedFakeClipboard clipboard;
    ScriptPtr built = MakeScript(Scenes(5));
    SVScript& script = built->Script();
    CommandPane pane{&script};
};

} // namespace

// Ids of other subsystems' commands give a disabled command, as every id does in a read-only
// script; an unknown id gives none.
TEST_F(ScenePaneCommandsTest, RefusedIdsAndReadOnlyScriptsGiveDisabledCommands)
{
    EXPECT_TRUE(SVScenePaneCommandFactory::IsRefusedID(-10682369));
    EXPECT_TRUE(SVScenePaneCommandFactory::IsRefusedID(13125));
    EXPECT_FALSE(SVScenePaneCommandFactory::IsRefusedID(1424));
    pane.selection = {1};
    for (int id : {402, 2618, 32931}) {
        EXPECT_NE(dynamic_cast<SVDisabledCommand*>(pane.MakeCommandFor(id).GetImp().get()), nullptr) << id;
        EXPECT_FALSE(Enabled(id)) << id;
    }
    EXPECT_TRUE(pane.MakeCommandFor(9999).IsEmpty());
    EXPECT_FALSE(pane.ExecuteCommand(9999));
    EXPECT_TRUE(Enabled(13));
    built->Text().SetReadOnly(true);
    for (int id : {12, 13, 14, 15, 16, 1701, 1424, 1442, 1211, 1702})
        EXPECT_FALSE(Enabled(id)) << id;
    built->Text().SetReadOnly(false);
}

// Cut selects the scene now where the last one in the selection list was, or the last one.
TEST_F(ScenePaneCommandsTest, CutSelectsTheSceneWhereTheLastSelectedOneWas)
{
    struct Case {
        std::list<int> selected;
        int scenes;
        std::list<int> after;
    };
    for (const Case& c : {Case{{3, 4}, 3, {2}}, Case{{1, 2}, 3, {2}}, Case{{2, 1}, 3, {1}},
                          Case{{0, 1, 2, 3, 4}, 0, {}}}) {
        built->SetRows(Scenes(5));
        script.ForceBuildSceneList();
        pane.selection = c.selected;
        EXPECT_TRUE(pane.ExecuteCommand(12));
        EXPECT_EQ(script.GetSceneCount(), c.scenes);
        EXPECT_EQ(pane.selection, c.after);
    }
    // Nothing selected: cut, copy and clear are disabled.
    pane.selection.clear();
    for (int id : {12, 13, 15})
        EXPECT_FALSE(Enabled(id)) << id;
}

// Pasted scenes go after the last selected one and become the selection; in a script without
// scenes paste is enabled with nothing selected and pastes at the start.
TEST_F(ScenePaneCommandsTest, PastedScenesFollowTheLastSelectedAndAreSelected)
{
    pane.selection = {1, 2, 3};
    EXPECT_FALSE(Enabled(14));
    pane.ExecuteCommand(13);
    pane.selection = {4};
    EXPECT_TRUE(Enabled(14));
    pane.ExecuteCommand(14);
    EXPECT_EQ(Headings(script), (std::vector<std::string>{"INT. ROOM 0", "INT. ROOM 1", "INT. ROOM 2", "INT. ROOM 3",
                                                          "INT. ROOM 4", "INT. ROOM 1", "INT. ROOM 2", "INT. ROOM 3"}));
    EXPECT_EQ(pane.selection, (std::list<int>{5, 6, 7}));

    built->SetRows({{"A", "Fade in."}});
    script.ForceBuildSceneList();
    pane.selection.clear();
    EXPECT_TRUE(Enabled(14));
    pane.ExecuteCommand(14);
    EXPECT_EQ(Headings(script), (std::vector<std::string>{"INT. ROOM 1", "INT. ROOM 2", "INT. ROOM 3"}));
    EXPECT_EQ(pane.selection, (std::list<int>{0, 1, 2}));
}

// "None" colours without a picker; the ids without a palette colour, "Custom..." among them, show
// the picker, whose cancel changes nothing; every change of several scenes is one step.
TEST_F(ScenePaneCommandsTest, ColourIdsWithoutAPaletteColourAskThePicker)
{
    ScenePanePickers pickers;
    pane.selection = {0, 2};
    struct Case {
        int id;
        SVColor answer;
        int shown;
        SVColor expected;
    };
    const SVColor green(0, 40000, 0);
    for (const Case& c : {Case{SVColorMenuMgr::kNoneID, SVColor::InvalidColor(), 0,
                               SVColorMenuMgr::GetColorForID(SVColorMenuMgr::kNoneID)},
                          Case{1426, SVColor::InvalidColor(), 0, SVColorMenuMgr::GetColorForID(1426)},
                          Case{1442, green, 1, green}, Case{1438, SVColor(1, 2, 3), 1, SVColor(1, 2, 3)}}) {
        pickers.shown = 0;
        pickers.answer = c.answer;
        const std::size_t steps = owner.manager.GetUndoCount();
        EXPECT_TRUE(pane.ExecuteCommand(c.id));
        EXPECT_EQ(pickers.shown, c.shown) << c.id;
        EXPECT_EQ(script.GetScene(0).GetColor().GetColor(), c.expected) << c.id;
        EXPECT_EQ(script.GetScene(2).GetColor().GetColor(), c.expected) << c.id;
        EXPECT_EQ(owner.manager.GetUndoCount(), steps + 1) << c.id;
    }
    // A cancelled picker: no change, no step.
    pickers.answer = SVColor::InvalidColor();
    const std::size_t steps = owner.manager.GetUndoCount();
    pane.ExecuteCommand(1442);
    EXPECT_EQ(script.GetScene(0).GetColor().GetColor(), SVColor(1, 2, 3));
    EXPECT_EQ(owner.manager.GetUndoCount(), steps);
    owner.manager.Undo();
    EXPECT_EQ(script.GetScene(2).GetColor().GetColor(), green);
}

// The non-speaking character command serves exactly one selected scene.
TEST_F(ScenePaneCommandsTest, TheNonSpeakingCharacterCommandNeedsExactlyOneScene)
{
    for (const auto& [selected, enabled] : std::vector<std::pair<std::list<int>, bool>>{
             {{}, false}, {{2}, true}, {{1, 2}, false}}) {
        pane.selection = selected;
        EXPECT_EQ(Enabled(1211), enabled) << selected.size();
        EXPECT_EQ(pane.MakeCommandFor(1211).IsAvailable(), enabled);
    }
    pane.selection.clear();
    EXPECT_FALSE(pane.ExecuteCommand(1211));
}

#include "model/panes/TestScenePanes.h"
#include "model/textpanes/TestTextPane.h"

#include "model/panes/SVScenePanesInstall.h"
#include "model/panes/navigators/SVScriptTextPaneNavigator.h"
#include "model/script/scenes/SVScene.h"
#include "model/textpanes/SVPaneNavigator.h"

#include <gtest/gtest.h>

namespace {

class PaneNavigatorsTest : public ScenePaneFixture {
protected:
    PaneNavigatorsTest() { sv::InstallScenePanes(); }

    ScriptPtr built = MakeScript({{"A", "Fade in."}, {"SH", "INT. A"}, {"A", "a"}, {"SH", "INT. B"}, {"A", "b"}});
    SVScript& script = built->Script();
    TestTextPane pane{built->Text()};
};

} // namespace

// The text pane goes to the start of a scene (the start of the text past the last one) and to a
// paragraph (a caret at 0 for -1, the unresolved range past the last one).
TEST_F(PaneNavigatorsTest, TheTextPaneGoesToScenesAndParagraphs)
{
    std::unique_ptr<SVPaneNavigator> navigator = SVPaneNavigator::Create(&pane);
    ASSERT_NE(dynamic_cast<SVScriptTextPaneNavigator*>(navigator.get()), nullptr);
    struct Case {
        const char* name;
        std::function<void()> go;
        SVGenericRange<int> selected;
    };
    const int b = built->ParagraphStart(3);
    const std::vector<Case> cases{
        {"scene 1", [&] { navigator->NavigateToScene(1); }, {b, b, false}},
        {"scene past the last", [&] { navigator->NavigateToScene(7); }, {0, 0, false}},
        {"paragraph 0", [&] { navigator->NavigateToParagraph(0); }, {0, built->ParagraphStart(1), false}},
        {"paragraph -1", [&] { navigator->NavigateToParagraph(-1); }, {0, 0, false}},
        {"paragraph 3", [&] { navigator->NavigateToParagraph(3); }, {b, built->ParagraphStart(4), false}},
    };
    for (const Case& c : cases) {
        navigator->NavigateToRange({2, 3, false});
        c.go();
        const SVGenericRange<int> selection = SelectionOf(built->Text());
        EXPECT_EQ(selection.start, c.selected.start) << c.name;
        EXPECT_EQ(selection.end, c.selected.end) << c.name;
    }
}

// A double click in a scene pane moves the text pane of the same script to the scene's start; one
// in a pane of another script leaves it where it is.
TEST_F(PaneNavigatorsTest, ADoubleClickMovesTheTextPaneOfTheSameScriptOnly)
{
    pane.StartObserving();
    ScriptPtr otherBuilt = MakeScript(Scenes(3));
    TestCardPane stranger(&otherBuilt->Script());
    TestCardPane sibling(&script);
    stranger.selection = {1};
    stranger.OnSceneDoubleClick();
    EXPECT_EQ(SelectionOf(built->Text()).start, 0);
    sibling.selection = {1};
    sibling.OnSceneDoubleClick();
    EXPECT_EQ(SelectionOf(built->Text()).start, built->ParagraphStart(3));
}

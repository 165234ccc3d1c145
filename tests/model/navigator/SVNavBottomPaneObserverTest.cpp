// The bottom panes' navigation: the active pane moved to a scene or paragraph, and a scene
// double-clicked in a scene pane shown in the other panel of the same document's split window.
#include "model/navigator/NavigatorTestSupport.h"
#include "model/panes/TestScenePanes.h"
#include "support/fakes/SVTestSplitView.h"

#include "core/services/notify/SVNotification.h"
#include "core/services/notify/messages/SVNavigationMessages.h"
#include "model/navigator/SVNavBottomPaneObserver.h"
#include "model/textpanes/SVPaneNavigator.h"

#include <gtest/gtest.h>

#include <deque>

namespace {

using namespace navigatortest;

// Moves nothing: records what it was asked, for which pane.
class RecordingPaneNavigator : public SVPaneNavigator {
public:
    // Both pointers are borrowed: the pane serves only as a key to its name, and the log belongs
    // to the fixture.
    RecordingPaneNavigator(SVSubject* pane, std::vector<std::string>* log) : mPane(pane), mLog(log) {}
    void NavigateToScene(int scene) override { mLog->push_back(Name() + " scene " + std::to_string(scene)); }
    void NavigateToParagraph(int paragraph) override { mLog->push_back(Name() + " paragraph " + std::to_string(paragraph)); }
    void NavigateToScriptNote(int, bool) override {}
    void NavigateToRange(const SVGenericRange<int>& range) override
    {
        mLog->push_back(Name() + " range " + std::to_string(range.start) + " " + std::to_string(range.end));
    }
    // The names are shared by every navigator the maker creates, so a test can name a pane before
    // any navigator for it exists. The fixture empties the map when it ends, because its keys are
    // addresses of panes that go away.
    static std::map<SVSubject*, std::string>& Names()
    {
        static std::map<SVSubject*, std::string> names;
        return names;
    }

private:
    std::string Name() const { return Names()[mPane]; }
    SVSubject* mPane;
    std::vector<std::string>* mLog;
};

// Logs the hook that follows a navigation into the same list as the moves, so the tests can check
// the order of the two.
class TestObserver : public SVNavBottomPaneObserver {
public:
    std::vector<std::string>* log = nullptr;

protected:
    void DidNavigate(SVDisplayPane&) override { log->push_back("follow-up"); }
};

class SVNavBottomPaneObserverTest : public NavigatorFixture {
protected:
    SVNavBottomPaneObserverTest() : window(ThreeScenes()), other(ThreeScenes())
    {
        // SetMaker() hands back the maker it replaces, which is kept for the destructor.
        previous = SVPaneNavigator::SetMaker([this](SVSubject* pane) -> std::unique_ptr<SVPaneNavigator> {
            return std::make_unique<RecordingPaneNavigator>(pane, &log);
        });
        observer.log = &log;
        observer.StartObservingNavigation();
        Front(&window);
        RecordingPaneNavigator::Names()[window.pane.get()] = "text";
    }
    // The notification centre and the maker outlive the fixture. The observer and the lambda that
    // captured `this` must therefore be taken out before the members they use are destroyed.
    ~SVNavBottomPaneObserverTest() override
    {
        SVNotificationCenter::GetInstance().RemoveObserver(&observer, std::string());
        SVPaneNavigator::SetMaker(previous);
        RecordingPaneNavigator::Names().clear();
    }
    void Dispatch(const SVMessage& message)
    {
        SVNotificationCenter::GetInstance().Dispatch(SVNotification(&message, nullptr));
    }

    ScriptWindow window;
    ScriptWindow other;
    std::vector<std::string> log;
    TestObserver observer;
    SVPaneNavigator::Maker previous;
};

TEST_F(SVNavBottomPaneObserverTest, AParagraphAddressMovesTheActivePaneByItsKind)
{
    struct Case {
        std::uint8_t kind;
        std::vector<std::string> log;
    };
    // Kind 0 carries a scene index, so 2 gives "scene 2". Kind 3 carries a position, so 40 gives
    // the empty range from 40 to 40. Kind 7 moves nothing, yet the follow-up still runs.
    for (const Case& c : {Case{0, {"text scene 2", "follow-up"}}, Case{3, {"text range 40 40", "follow-up"}},
                          Case{7, {"follow-up"}}}) {
        log.clear();
        Dispatch(SVNavigateParagraphMessage({c.kind, c.kind == 0 ? 2 : 40, 0}, "text"));
        EXPECT_EQ(log, c.log) << int(c.kind);
    }
    log.clear();
    Dispatch(SVSelectParagraphMessage({0, 1, 0}, "text"));
    Dispatch(SVNavigateSceneMessage(1));
    EXPECT_EQ(log, (std::vector<std::string>{"text scene 1", "follow-up"})) << "select paragraph is the panes' own";
}

TEST_F(SVNavBottomPaneObserverTest, ADoubleClickedSceneShowsInTheOtherPanelOfTheSameDocument)
{
    TestCardPane cards(&window.Script());
    cards.AddSceneToSelection(1);
    RecordingPaneNavigator::Names()[&cards] = "cards";
    // The split view asks for its panes through the lambda, which hands them out in this order:
    // the cards to the first panel, the text pane to the second. There are just two to give.
    std::deque<SVDisplayPane*> panes = {&cards, window.pane.get()};
    SVTestSplitView split([&](short type, int) {
        SVDisplayPane* pane = panes.front();
        panes.pop_front();
        return std::make_unique<SVTestPanelView>(type, pane);
    });
    display->splitView = &split;

    Dispatch(SVGenericMessage("scene double click"));
    EXPECT_TRUE(log.empty()) << "not split";

    split.SetSplitMode(SVSplitView::kSideBySide);
    Dispatch(SVGenericMessage("scene double click"));
    // This path logs no "follow-up": the other panel's pane is moved and its panel made active,
    // without DidNavigate().
    EXPECT_EQ(log, (std::vector<std::string>{"text scene 1"}));
    EXPECT_EQ(split.GetActivePanel(), split.GetSecondPanel());

    // The other panel shows another document's script: nothing moves.
    log.clear();
    // The previous double click left the second panel active, so the first one, with the cards, is
    // made active again.
    split.SetActivePanel(split.GetFirstPanel());
    window.pane->script = &other.Script();
    Dispatch(SVGenericMessage("scene double click"));
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(split.GetActivePanel(), split.GetFirstPanel());
    window.pane->script = &window.Script();
}

} // namespace

/*
 * Drives a split view that holds one or two panels in a real, active Qt window, and checks its
 * panels, divider, commands and notifications. The fixture builds a small script, a splitter
 * widget and the split view over it, with one script panel in first place, and the tests then send
 * numeric commands or call the split view directly. Panels come from a shared registry of makers,
 * which the fixture replaces at both ends of a test so that no maker leaks between tests. Layout
 * work may be queued, so the event loop is turned before geometry is read.
 */
#include "ui/windows/split/SCSplitView.h"

#include "core/services/notify/SVNotificationCenter.h"
#include "model/ScriptBuilder.h"
#include "model/galleytext/GalleyEngineTestStartUp.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"
#include "model/windows/SVSplitViewState.h"
#include "platform/graphics/SCGraphicsFactory.h"
#include "support/fakes/SVTestDisplayMgr.h"
#include "support/fakes/SVTestSplitView.h"
#include "support/recording/SVRecordingCommandUIObject.h"
#include "support/recording/SVRecordingFeatureUses.h"
#include "support/recording/SVRecordingObserver.h"
#include "support/recording/SVRecordingUserLiason.h"
#include "support/runtime/ManualPeriodicActionFactory.h"
#include "support/scoped/SVScopedPreferences.h"
#include "support/scoped/SVTempHome.h"
#include "ui/textview/SCView.h"
#include "ui/windows/split/SCPanelViews.h"
#include "ui/windows/split/SCSPSplitView.h"

#include <QApplication>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// A card panel as the scene panes will make one: a focusable widget over a pane that keeps its
// mode.
class TestCardsView : public SCView {
public:
    // MakeWidget is static because it runs while the base is being built, before mPane exists.
    explicit TestCardsView(int mode) : SCView(MakeWidget()), mPane(mode) {}
    int GetPanelType() const override { return kCardsPanel; }
    SVDisplayPane* GetPane() const override { return &mPane; }

private:
    static QWidget* MakeWidget()
    {
        auto* widget = new QWidget;
        widget->setFocusPolicy(Qt::StrongFocus);
        return widget;
    }
    // Mutable because the const GetPane hands out a pointer through which the pane can be changed.
    mutable SVTestDisplayPane mPane;
};

// A script window's split view in an active window, with one script panel in page view (the
// default layout), its script in front.
class SplitViewTest : public GalleyEngineFixture {
protected:
    // The order matters: the registry must be in place before SetPanelType asks for a script
    // panel, and the script before the split view that takes its shared text. The front script and
    // split view are handed over as raw pointers, so the fixture keeps ownership of both.
    SplitViewTest()
    {
        sv::platform::InstallGraphics();
        // Only the script panel has a maker: a window another test opened installed the others.
        SCPanelViews::GetInstance(std::make_unique<SCPanelViews>());
        script = std::make_unique<ScriptBuilder>(std::vector<ScriptRow>{
            {"SH", "INT. KITCHEN - NIGHT"}, {"A", "The kettle starts to sing."}, {"C", "MARA"}, {"D", "Leave it."}});
        script->Script().SetScriptLoaded();
        script->Script().GetSharedText()->SetPageView();
        window = std::make_unique<QWidget>();
        window->resize(1000, 700);
        auto* layout = new QVBoxLayout(window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        // The window owns the splitter as its Qt parent; the fixture's pointer only borrows it and
        // is dead once the window is reset.
        splitter = new SCSPSplitView(window.get());
        layout->addWidget(splitter);
        split = std::make_unique<SCSplitView>(*splitter, SCPanelContext{nullptr, script->Script().GetSharedText()});
        // Places are counted from 1: 1 is the first panel and 2 the second.
        split->SetPanelType(1, SVView::kScriptPanel, 0);
        displays->frontScript = &script->Script();
        displays->frontSplitView = split.get();
        window->show();
        window->activateWindow();
        (void)QTest::qWaitForWindowActive(window.get());
        QApplication::processEvents();
        split->SetActivePanel(split->GetFirstPanel());
        // The observer joins last, so whatever the set-up above posts is not in the log and a test
        // starts with an empty one.
        SVNotificationCenter::GetInstance().AddObserver(&observer, SCSplitView::kSwitchPanelType);
    }
    ~SplitViewTest() override
    {
        SVNotificationCenter::GetInstance().RemoveObserver(&observer, std::string());
        SCPanelViews::GetInstance(std::make_unique<SCPanelViews>()); // no makers of other tests' types
        // The split view refers to the splitter, which the window owns, so it goes before the
        // window. The script goes last because the panels were made over its text.
        split.reset();
        window.reset();
        QApplication::processEvents(); // the panels' widgets go
        script.reset();
    }

    // Puts in a new registry and adds a cards maker to it, so script and cards panels can be made
    // while other types still cannot. The maker ignores the context and passes the mode on to the
    // panel.
    static void InstallCardsMaker()
    {
        SCPanelViews::GetInstance(std::make_unique<SCPanelViews>())->SetMaker(SVView::kCardsPanel, [](const SCPanelContext&, int mode) {
            return std::make_unique<TestCardsView>(mode);
        });
    }
    // Validates one command through the splitter and returns what was set on the item. An empty
    // result equals neither true nor false, so an expectation of false also fails for an item that
    // got no answer. Make has to fill the pointer, as it is used without a null check.
    std::optional<bool> Enabled(int id) const
    {
        std::shared_ptr<SVRecordingCommandUIObject> item;
        SVCommandUIObject holder = SVRecordingCommandUIObject::Make(id, item);
        splitter->UpdateCommand(holder);
        return item->enabled;
    }
    // Handling one event can queue another, so a single turn may not be enough.
    void Settle() const
    {
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
    }

    SVTempHome home;
    SVScopedPreferences preferences;
    ScopedManualPeriodicActionFactory timers;
    SVScopedRecordingUserLiason liaison;
    SVScopedTestDisplayMgr displays;
    std::unique_ptr<ScriptBuilder> script;
    std::unique_ptr<QWidget> window;
    SCSPSplitView* splitter = nullptr;
    std::unique_ptr<SCSplitView> split;
    // Declared before the observer that keeps its address, so it is destroyed after it.
    SVRecordingObserver::Log log;
    SVRecordingObserver observer{"window", &log};
};

TEST_F(SplitViewTest, SplittingMakesASecondPanelLikeTheFirstWithTheDividerHalfway)
{
    struct Case {
        int command;
        short mode;
        Qt::Orientation orientation;
    };
    for (const Case c : {Case{50305, SVSplitView::kSideBySide, Qt::Horizontal},
                         Case{50304, SVSplitView::kStacked, Qt::Vertical}}) {
        SCOPED_TRACE(c.command);
        // Goes back to one panel, so the second case splits afresh instead of turning the first
        // case's split.
        split->PerformCommand(50306);
        // Mode 2 differs from the 0 of the set-up, so a second panel in mode 2 must have taken it
        // from the first.
        split->SetPanelType(1, SVView::kScriptPanel, 2);
        SVView* first = split->GetFirstPanel();
        split->PerformCommand(c.command);
        Settle();
        ASSERT_EQ(split->GetSplitMode(), c.mode);
        EXPECT_EQ(splitter->orientation(), c.orientation);
        EXPECT_EQ(splitter->count(), 2);
        EXPECT_EQ(split->GetFirstPanel(), first);
        ASSERT_NE(split->GetSecondPanel(), nullptr);
        EXPECT_EQ(split->GetSecondPanel()->GetPanelType(), SVView::kScriptPanel);
        EXPECT_EQ(split->GetSecondPanel()->GetPaneViewMode(), 2);
        EXPECT_EQ(split->GetActivePanel(), first);
        // The handle takes room and the halving drops a remainder, hence the tolerance: with an
        // extent of 994 and a handle of 6, half is 497 and lengths from 490 to 504 pass.
        const int half = splitter->GetExtent() / 2;
        EXPECT_NEAR(splitter->GetFirstLength(), half, splitter->handleWidth() + 1);
    }
}

TEST_F(SplitViewTest, UnsplittingRemovesTheInactivePanel)
{
    // The second round starts from the panel that survived the first. With 2 active, the second
    // panel has to move up into first place, not be made anew.
    for (const int activeIndex : {1, 2}) {
        SCOPED_TRACE(activeIndex);
        split->PerformCommand(50305);
        Settle();
        SVView* first = split->GetFirstPanel();
        SVView* second = split->GetSecondPanel();
        SVView* active = activeIndex == 1 ? first : second;
        split->SetActivePanel(active);
        Settle();
        ASSERT_EQ(split->GetActivePanel(), active);
        split->PerformCommand(50306);
        Settle();
        EXPECT_EQ(split->GetSplitMode(), SVSplitView::kNotSplit);
        EXPECT_EQ(split->GetFirstPanel(), active);
        EXPECT_EQ(split->GetSecondPanel(), nullptr);
        EXPECT_EQ(splitter->count(), 1);
        EXPECT_EQ(split->GetDividerPosition(), 0);
    }
}

TEST_F(SplitViewTest, ChoosingTheShownTypeOnlyChangesItsModeAndPostsNothing)
{
    SVView* panel = split->GetFirstPanel();
    split->PerformCommand(50308); // speed view
    // The same object stays in place and only its mode goes from 0 to 1, which is why nothing is
    // posted.
    EXPECT_EQ(split->GetFirstPanel(), panel);
    EXPECT_EQ(panel->GetPaneViewMode(), 1);
    EXPECT_TRUE(log.empty());

    InstallCardsMaker();
    split->PerformCommand(1703); // cards with script text
    ASSERT_EQ(split->GetFirstPanel()->GetPanelType(), SVView::kCardsPanel);
    EXPECT_EQ(split->GetFirstPanel()->GetPaneViewMode(), 1);
    // The prefix is the name the fixture gave its observer. One entry means the change of type was
    // posted once.
    EXPECT_EQ(Describe(log), (std::vector<std::string>{"window:switch panel type"}));
    EXPECT_EQ(splitter->count(), 1);
}

TEST_F(SplitViewTest, PanelTypesWithoutAMakerValidateDisabledAndChangeNothing)
{
    SVView* panel = split->GetFirstPanel();
    for (const int id : {1705, 7103, 1703, 7101}) {
        EXPECT_EQ(Enabled(id), false) << id;
        // The command is sent although it validates as disabled: performing it must refuse by
        // itself, without relying on a greyed item.
        split->PerformCommand(id);
        EXPECT_EQ(split->GetFirstPanel(), panel) << id;
    }
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(Enabled(50309), true);
    EXPECT_EQ(Enabled(4242), false);

    // The split view stays the same while the registry changes, so validation has to look up the
    // makers at the time it is asked.
    InstallCardsMaker();
    EXPECT_EQ(Enabled(7103), true);
    EXPECT_EQ(Enabled(1705), false);
}

TEST_F(SplitViewTest, AskingForThePlotwallCountsItsUseWithWhereItWasAskedFrom)
{
    const SVScopedRecordingFeatureUses uses;
    splitter->ProcessViewCommand(50309);
    splitter->ProcessViewCommand(SCSPSplitView::kPlotwallCommand);
    splitter->ProcessSplitViewCommand(SCSPSplitView::kPlotwallCommand);
    splitter->ProcessSplitViewCommand(SCSPSplitView::kSwapPanelsCommand);
    const SVScopedRecordingFeatureUses::Uses expected{
        {"PlotwallView", {{"category", "Plotwall"}, {"trigger.source", "Toolbar"}}},
        {"PlotwallView", {{"category", "Plotwall"}, {"trigger.source", "Menu"}}},
    };
    // Four commands give two uses, and the whole lists are compared, so an extra use or another
    // order fails.
    EXPECT_EQ(uses.GetUses(), expected);
}

TEST_F(SplitViewTest, TheSwapAndTheSettingsItemFollowTheSplit)
{
    EXPECT_EQ(Enabled(SCSPSplitView::kSplitSettingsCommand), true);
    EXPECT_EQ(Enabled(SCSPSplitView::kSwapPanelsCommand), false);
    splitter->ProcessSegmentedControl(2); // stacked
    Settle();
    EXPECT_EQ(split->GetSplitMode(), SVSplitView::kStacked);
    EXPECT_EQ(Enabled(SCSPSplitView::kSwapPanelsCommand), true);

    SVView* first = split->GetFirstPanel();
    SVView* second = split->GetSecondPanel();
    splitter->ProcessSplitViewCommand(SCSPSplitView::kSwapPanelsCommand);
    Settle();
    // The panels trade places as objects and are not rebuilt. The splitter's widgets follow, and
    // the active panel stays the same object, now in second place.
    EXPECT_EQ(split->GetFirstPanel(), second);
    EXPECT_EQ(split->GetSecondPanel(), first);
    EXPECT_EQ(splitter->widget(0), split->GetFirstView()->GetWidget());
    EXPECT_EQ(split->GetActivePanel(), first);
}

// A layout recorded from one split view and applied to a fresh one records the same again.
TEST_F(SplitViewTest, AnAppliedStateRecordsBackTheSame)
{
    InstallCardsMaker();
    split->PerformCommand(50305);
    Settle();
    // The next command acts on the active panel, so this makes the second one turn into cards
    // while the first stays a script panel.
    split->SetActivePanel(split->GetSecondPanel());
    split->PerformCommand(7103);
    // Well off the middle of a window 1000 wide, so a divider merely left at its halfway default
    // would not pass at the end.
    split->SetDividerPosition(380);
    Settle();
    const SVSplitViewState recorded(*split);
    ASSERT_TRUE(recorded.IsValid());
    EXPECT_EQ(recorded.GetSecondType(), SVView::kCardsPanel);
    EXPECT_EQ(recorded.GetActivePanel(), 2);

    auto* other = new SCSPSplitView(window.get());
    // This splitter is a child of the window but not in its layout, so it gets its size by hand;
    // with equal extents the position 380 can come back unchanged.
    other->resize(splitter->size());
    // A local, so it is gone before the fixture deletes the window and with it the splitter it
    // refers to.
    SCSplitView applied(*other, SCPanelContext{nullptr, script->Script().GetSharedText()});
    applied.SetPanelType(1, SVView::kScriptPanel, 0);
    other->show();
    Settle();
    applied.ApplyState(recorded);
    Settle();
    const SVSplitViewState again(applied);
    EXPECT_EQ(again.GetSplitMode(), recorded.GetSplitMode());
    EXPECT_EQ(again.GetFirstType(), recorded.GetFirstType());
    EXPECT_EQ(again.GetFirstMode(), recorded.GetFirstMode());
    EXPECT_EQ(again.GetSecondType(), recorded.GetSecondType());
    EXPECT_EQ(again.GetSecondMode(), recorded.GetSecondMode());
    EXPECT_EQ(again.GetDividerPosition(), 380);
}

} // namespace

namespace {

// The listener hears of each panel once it is in place and once before it goes, whichever road
// makes or drops it: a split, a panel of another type, a pair given whole, an unsplit.
TEST_F(SplitViewTest, TheListenerHearsOfEveryPanelMadeAndOfEachBeforeItGoes)
{
    InstallCardsMaker();
    std::vector<std::string> heard;
    // Starts with the panel already in place, since the listener is set after that one was made
    // and never hears of its arrival.
    std::vector<const SCView*> alive{split->GetFirstView()};
    split->SetPanelListener([&](SCView& panel, bool added) {
        heard.push_back(std::string(added ? "+" : "-") + std::to_string(panel.GetPanelType()));
        if (added)
            alive.push_back(&panel);
        else
            std::erase(alive, &panel);
    });
    split->SetSplitMode(SVSplitView::kStacked);
    // Turning an existing split keeps both panels, so nothing is heard. The same holds for the
    // change of mode alone two lines further on.
    split->SetSplitMode(SVSplitView::kSideBySide);
    split->SetPanelType(2, SVView::kCardsPanel, 0);
    split->SetPanelType(2, SVView::kCardsPanel, 1);
    // Both panels are handed over and replace the pair in place: the old script and cards panels
    // are heard going before the new two arrive.
    split->SplitStacked(SCPanelViews::Create(SVView::kScriptPanel, SCPanelContext{nullptr, script->Script().GetSharedText()}, 0),
                        std::make_unique<TestCardsView>(0), 0, 0);
    // Unsplitting keeps the active panel, so this decides that the cards panel is the one dropped,
    // the last entry heard.
    split->SetActivePanel(split->GetFirstPanel());
    split->SetSplitMode(SVSplitView::kNotSplit);
    Settle();
    // From here on this string hides the fixture's script of the same name.
    const std::string script = std::to_string(SVView::kScriptPanel);
    const std::string cards = std::to_string(SVView::kCardsPanel);
    EXPECT_EQ(heard, (std::vector<std::string>{"+" + script, "-" + script, "+" + cards, "-" + script, "-" + cards,
                                               "+" + script, "+" + cards, "-" + cards}));
    // What the listener holds as placed is the one panel in place.
    ASSERT_EQ(alive.size(), 1u);
    EXPECT_EQ(alive.front(), split->GetFirstView());
    EXPECT_EQ(split->GetSecondView(), nullptr);
}

} // namespace

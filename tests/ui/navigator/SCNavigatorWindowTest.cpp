#include "ui/navigator/NavigatorWindowFixture.h"

#include "core/services/commands/SVCommand.h"
#include "core/services/display/SVDisplayModeMgr.h"
#include "core/text/colors/SVThemes.h"
#include "model/navigator/SVFloatingPalette.h"
#include "model/navigator/commands/SVHideShowPaletteCommand.h"
#include "ui/navigator/SCCollapsibleSearchField.h"
#include "ui/navigator/SCCollapsibleSplitView.h"
#include "ui/navigator/SCNavigatorPlacement.h"
#include "ui/tables/SCCellTextEditor.h"
#include "ui/windows/SCScriptWindowController.h"

#include <QLabel>
#include <QMainWindow>
#include <QSplitterHandle>
#include <QToolButton>
#include <QWindow>

#include <gtest/gtest.h>

#include <memory>

namespace {

using Scenes = SVSceneDynamicTableDelegate;

bool RunShowHideNavigator()
{
    return SVCommand(std::make_shared<SVShowHideNavigatorCommand>()).Execute();
}

// A script window on the screen, active.
struct ScriptWindowOnScreen {
    ScriptWindowOnScreen()
    {
        controller = std::make_unique<SCScriptWindowController>();
        controller->SetDisplayModeOwner(&key);
        QMainWindow* window = controller->GetMainWindow();
        window->resize(500, 400);
        window->show();
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window));
    }
    int key = 0;
    std::unique_ptr<SCScriptWindowController> controller;
};

class SCNavigatorWindowTest : public NavigatorWindowFixture {};

TEST_F(SCNavigatorWindowTest, ViewNavigatorShowsThePaletteOverTheScriptWindowAndHidesItAgain)
{
    ScriptWindowOnScreen script;
    ASSERT_TRUE(RunShowHideNavigator());
    SCNavigatorWindowController* palette = Controller();
    ASSERT_NE(palette, nullptr);
    EXPECT_TRUE(palette->isVisible());
    EXPECT_TRUE(palette->windowFlags().testFlag(Qt::Tool));
    EXPECT_EQ(palette->parentWidget(), nullptr);
    QTRY_VERIFY(Window()->IsVisibleAndUnoccluded());
    EXPECT_TRUE(Window()->IsVisible());
    EXPECT_TRUE(StoredVisibility());
    // The front document stays the script's: the palette is no document window.
    EXPECT_EQ(sv::navigator::v2::SVNavigator::GetActiveScript(), &Script());
    EXPECT_FALSE(palette->windowFlags().testFlag(Qt::WindowStaysOnTopHint)) << "not on top by default";

    // Going back to the script window takes the focus off the palette's fields.
    QTRY_VERIFY(palette->isActiveWindow());
    SCCollapsibleSearchField& search = *palette->GetOutlets().searchField;
    search.setFocus();
    QTRY_VERIFY(search.hasFocus());
    EXPECT_FALSE(search.IsCollapsed()) << "a focused search field opens";
    script.controller->GetMainWindow()->activateWindow();
    QTRY_VERIFY(!palette->isActiveWindow());
    QTRY_VERIFY(palette->focusWidget() == nullptr || !palette->focusWidget()->hasFocus());

    ASSERT_TRUE(RunShowHideNavigator());
    EXPECT_FALSE(palette->isVisible());
    EXPECT_FALSE(Window()->IsVisibleAndUnoccluded());
    EXPECT_FALSE(StoredVisibility());
}

TEST_F(SCNavigatorWindowTest, WithoutAScriptPaneInFrontThePaletteStaysHidden)
{
    display->activePane = nullptr;
    ASSERT_TRUE(RunShowHideNavigator());
    EXPECT_FALSE(Window()->IsVisible());
}

TEST_F(SCNavigatorWindowTest, TheAuxiliaryPaneKeepsOneHundredThirtyPixelsAndFoldsAway)
{
    SCNavigatorWindowController& palette = ShowNavigator();
    palette.resize(420, 600);
    SCCollapsibleSplitView& split = *palette.GetOutlets().contentSplitView;
    EXPECT_TRUE(split.IsCollapsed());
    EXPECT_FALSE(palette.HasAuxPane());
    auto pane = std::make_unique<QLabel>(QStringLiteral("cast list"));
    palette.ShowAuxPane(pane.get());
    EXPECT_TRUE(palette.HasAuxPane());
    EXPECT_FALSE(split.IsCollapsed());
    QTRY_VERIFY(pane->isVisible() && pane->height() > 0);

    // The divider dragged almost to the bottom stops 130 pixels above it.
    QSplitterHandle* handle = split.handle(1);
    QTRY_VERIFY(handle->isVisible());
    const QPoint grip = handle->rect().center();
    QTest::mousePress(handle, Qt::LeftButton, Qt::NoModifier, grip);
    QTest::mouseMove(handle, grip + QPoint(0, split.height()));
    QTest::mouseRelease(handle, Qt::LeftButton, Qt::NoModifier, grip + QPoint(0, split.height()));
    QTRY_VERIFY(split.widget(1)->height() >= SCNavigatorWindowController::kBottomPaneMinimum);
    EXPECT_LE(split.widget(1)->height(), SCNavigatorWindowController::kBottomPaneMinimum + split.handleWidth());
    EXPECT_EQ(split.GetSplitPosition(), split.widget(0)->height() + split.handleWidth());
    // Set through the core's splitter position, the divider keeps the pane's minimum too.
    Window()->SetSplitterPosition(split.height());
    EXPECT_GE(split.widget(1)->height(), SCNavigatorWindowController::kBottomPaneMinimum);

    EXPECT_TRUE(palette.ClearAuxPane());
    EXPECT_EQ(pane->parentWidget(), nullptr) << "the pane's owner keeps it";
    EXPECT_TRUE(split.IsCollapsed());
    EXPECT_FALSE(split.widget(1)->isVisible());
    EXPECT_EQ(split.DividerThickness(), 0);
    EXPECT_FALSE(palette.ClearAuxPane()) << "nothing was shown";
}

TEST_F(SCNavigatorWindowTest, AlwaysOnTopFollowsItsButtonAndSurvivesARestart)
{
    SCNavigatorWindowController* palette = &ShowNavigator();
    EXPECT_FALSE(SCNavigatorWindowController::ReadTopmost());
    QToolButton* button = palette->GetOutlets().alwaysOnTopButton;
    for (const bool on : {true, false, true}) {
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_EQ(palette->IsAlwaysOnTop(), on);
        EXPECT_EQ(palette->windowFlags().testFlag(Qt::WindowStaysOnTopHint), on);
        EXPECT_TRUE(palette->isVisible()) << "the window is shown again at its new level";
        EXPECT_EQ(SCNavigatorWindowController::ReadTopmost(), on);
    }

    SCCustomNavWindow::Uninstall();
    SCCustomNavWindow::Install();
    palette = &ShowNavigator();
    EXPECT_TRUE(palette->IsAlwaysOnTop());
    EXPECT_TRUE(palette->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(palette->GetOutlets().alwaysOnTopButton->isChecked());
}

TEST_F(SCNavigatorWindowTest, FrameAndOpenTabComeBackAfterARestart)
{
    SCNavigatorWindowController* palette = &ShowNavigator();
    const QRect frame(60, 40, 380, 480);
    palette->setGeometry(frame);
    Window()->SelectTab("Characters");
    EXPECT_EQ(Window()->GetShownPanelName(), "Characters");
    ASSERT_TRUE(RunShowHideNavigator());

    // A new window object over the same preferences.
    SCCustomNavWindow::Uninstall();
    SCCustomNavWindow::Install();
    EXPECT_EQ(Window()->GetOpenTab(), "Characters");
    ASSERT_TRUE(RunShowHideNavigator());
    palette = Controller();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(palette));
    EXPECT_EQ(palette->geometry(), frame);
    EXPECT_EQ(Window()->GetShownPanelName(), "Characters") << "the script keeps its selected tab";

    // The other script brings its own tabs; coming back shows the first script's again.
    Front(other);
    sv::navigator::v2::GetSharedNavigator().SyncPanelsToActiveScript(false);
    EXPECT_EQ(Window()->GetShownPanelName(), "Scenes");
    Front(first);
    sv::navigator::v2::GetSharedNavigator().SyncPanelsToActiveScript(false);
    EXPECT_EQ(Window()->GetShownPanelName(), "Characters");
}

TEST_F(SCNavigatorWindowTest, ACloseWhileACellIsEditedEndsTheEditAndTheNextOneHidesTheNavigator)
{
    SCDynamicTable& shown = MakeViewTable();
    SCNavigatorWindowController& palette = ShowNavigator();
    palette.SetTablePane(view.get());
    EXPECT_EQ(palette.GetTablePane(), view.get());
    palette.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&palette));
    const int kitchen = RowWith(Scenes::kScript, "INT. KITCHEN - DAY");
    shown.StartEditingCell(kitchen, Column(Scenes::kTitle));
    auto* editor = qobject_cast<SCCellTextEditor*>(view->GetEditor());
    ASSERT_NE(editor, nullptr);
    editor->setFocus();
    QTRY_VERIFY(editor->hasFocus());
    QTest::keyClicks(editor, "Unsaved");

    EXPECT_FALSE(palette.close());
    QTRY_VERIFY(view->GetEditor() == nullptr);
    EXPECT_TRUE(palette.isVisible());
    EXPECT_TRUE(view->hasFocus());
    EXPECT_EQ(Text(kitchen, Scenes::kTitle), "") << "the edit is dropped";
    EXPECT_TRUE(StoredVisibility());

    EXPECT_TRUE(palette.close());
    EXPECT_FALSE(palette.isVisible());
    EXPECT_FALSE(Window()->IsVisible());
    EXPECT_FALSE(StoredVisibility());
}

TEST_F(SCNavigatorWindowTest, FocusModeHidesTheNavigatorAndLeavingBringsItBack)
{
    SVThemes::GetInstance(std::make_unique<SVThemes>());
    SVDisplayModeMgr::GetInstance(std::make_unique<SVDisplayModeMgr>());
    ScriptWindowOnScreen script;
    ShowNavigator();
    script.controller->ToggleDistractionFreeMode();
    EXPECT_FALSE(Window()->IsVisible());
    script.controller->ToggleDistractionFreeMode();
    EXPECT_TRUE(Window()->IsVisible());

    // A navigator the writer closed stays closed.
    ASSERT_TRUE(RunShowHideNavigator());
    script.controller->ToggleDistractionFreeMode();
    script.controller->ToggleDistractionFreeMode();
    EXPECT_FALSE(Window()->IsVisible());

    // Opened by hand while focused, it is the writer's: leaving leaves it open.
    script.controller->ToggleDistractionFreeMode();
    ASSERT_TRUE(RunShowHideNavigator());
    script.controller->ToggleDistractionFreeMode();
    EXPECT_TRUE(Window()->IsVisible());
    SVDisplayModeMgr::GetInstance(std::make_unique<SVDisplayModeMgr>());
}

// The first placement stands at the right edge of the visible area beside the front document,
// never off it.
TEST(SCNavigatorPlacementTest, TheFirstPlacementStaysOnTheVisibleArea)
{
    struct Case {
        const char* what;
        SVGenericRect<int> frame;
        SVGenericRect<int> visible;
        int documentWidth;
        SVGenericRect<int> placed;
    };
    const Case cases[] = {
        {"a 1200-point document on a 1440-point screen", {5, 5, 300, 200}, {0, 0, 1440, 875}, 1200, {1140, 0, 300, 875}},
        {"a document wider than the screen", {5, 5, 300, 200}, {0, 0, 1440, 875}, 1600, {1140, 0, 300, 875}},
        {"a narrow document: the navigator grows, on screen", {5, 5, 300, 200}, {0, 0, 1440, 875}, 200,
         {200, 0, 1240, 875}},
        {"a second screen right of the first, under a menu bar", {0, 0, 300, 200}, {1440, 25, 1280, 775}, 1000,
         {2420, 25, 300, 775}},
        {"a navigator wider than the screen", {0, 0, 1600, 200}, {0, 0, 1440, 875}, 1200, {0, 0, 1440, 875}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(sv::navigator::FirstPlacement(c.frame, c.visible, c.documentWidth), c.placed) << c.what;
}

} // namespace

/*
 * Takes the palette window through its life with real Qt events: opened and hidden by command or
 * menu item, activated, split, closed during an edit, hidden by focus mode and brought back after
 * a restart. A restart is played by uninstalling the palette, reading the preferences anew from
 * the settings file and installing again, so only what was written to the file can return.
 * Activation, focus and exposure arrive later through the event loop and are waited for, while the
 * palette's own state is checked at once. The last tests cover the older window object and the
 * placement arithmetic, which need no palette on the screen.
 */
#include "ui/navigator/NavigatorWindowFixture.h"
#include "ui/navigator/NavigatorScriptWindow.h"

#include "core/services/commands/SVCommand.h"
#include "core/services/display/SVDisplayModeMgr.h"
#include "core/text/colors/SVThemes.h"
#include "model/navigator/SVFloatingPalette.h"
#include "model/navigator/SVFloatingPaletteImp.h"
#include "model/navigator/SVNavigator.h"
#include "model/navigator/commands/SVHideShowPaletteCommand.h"
#include "ui/navigator/SCCollapsibleSearchField.h"
#include "ui/navigator/SCCollapsibleSplitView.h"
#include "ui/navigator/SCNavigatorPlacement.h"
#include "ui/navigator/SCNavigatorWindow.h"
#include "ui/tables/SCCellTextEditor.h"
#include "support/SVQtTry.h"

#include <QAction>
#include <QLabel>
#include <QMainWindow>
#include <QSettings>
#include <QSplitterHandle>
#include <QToolButton>
#include <QWindow>

#include <gtest/gtest.h>

#include <memory>

namespace {

using Scenes = SVSceneDynamicTableDelegate;

// Runs the toggle directly, without a menu or responder chain. The result says that the command
// ran, not that the palette is now visible: with no script pane in front it succeeds and shows
// nothing.
bool RunShowHideNavigator()
{
    return SVCommand(std::make_shared<SVShowHideNavigatorCommand>()).Execute();
}

// The base fixture installs the palette without a content factory, so tests that need a table or
// lower pane put in their own.
class SCNavigatorWindowTest : public NavigatorWindowFixture {};

TEST_F(SCNavigatorWindowTest, ViewNavigatorShowsThePaletteOverTheScriptWindowAndHidesItAgain)
{
    NavigatorScriptWindow script;
    QAction* showNavigator = script.ShowNavigatorItem();
    ASSERT_NE(showNavigator, nullptr);
    EXPECT_TRUE(script.road.ValidateAction(showNavigator));
    EXPECT_EQ(showNavigator->text().remove(QLatin1Char('&')), QStringLiteral("Show Navigator"));
    EXPECT_EQ(showNavigator->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+M")));
    EXPECT_TRUE(script.Choose(showNavigator));
    // Validated again before the title is read, since the title follows the palette's state and
    // must now offer the opposite action.
    EXPECT_TRUE(script.road.ValidateAction(showNavigator));
    EXPECT_EQ(showNavigator->text().remove(QLatin1Char('&')), QStringLiteral("Hide Navigator"));
    SCNavigatorWindowController* palette = Controller();
    ASSERT_NE(palette, nullptr);
    EXPECT_TRUE(palette->isVisible());
    EXPECT_TRUE(palette->windowFlags().testFlag(Qt::Tool));
    // A tool window without a Qt parent: no script window owns it, so closing one does not destroy
    // it.
    EXPECT_EQ(palette->parentWidget(), nullptr);
    // Being unoccluded depends on the window system having exposed the window, hence the wait;
    // plain visibility holds as soon as it is shown.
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
    // focusWidget() can still name the last focused child of an inactive window, so either no such
    // child or one without real focus is accepted.
    QTRY_VERIFY(palette->focusWidget() == nullptr || !palette->focusWidget()->hasFocus());

    EXPECT_TRUE(script.Choose(showNavigator));
    EXPECT_FALSE(palette->isVisible());
    EXPECT_FALSE(Window()->IsVisibleAndUnoccluded());
    EXPECT_FALSE(StoredVisibility());
}

// Shown, the palette comes forward as the active window and reads its preferences again (here
// always on top, changed while it was hidden); made key again after a script window took over.
TEST_F(SCNavigatorWindowTest, ShowingThePaletteActivatesItAndReadsItsPreferencesAgain)
{
    // Made before the palette is shown, so that there is another window to take the activation
    // away from it.
    NavigatorScriptWindow script;
    SCNavigatorWindowController* palette = &ShowNavigator();
    SVFloatingPaletteImp& imp = *Window()->GetImp();
    Window()->Hide();
    EXPECT_FALSE(imp.IsVisible());
    SVPreferences().SetBool(SCNavigatorWindowController::kTopmostKey, true);
    // Writing the preference leaves the hidden window as it was; the next Show is what applies it.
    // Without this check the later ones could pass for the wrong reason.
    ASSERT_FALSE(palette->IsAlwaysOnTop());
    // The writer works in the script window meanwhile.
    QMainWindow& scriptWindow = *script.controller->GetMainWindow();
    scriptWindow.activateWindow();
    QTRY_VERIFY(scriptWindow.isActiveWindow());

    Window()->Show();
    QTRY_VERIFY(imp.IsKey());
    EXPECT_TRUE(palette->isActiveWindow());
    EXPECT_TRUE(palette->IsAlwaysOnTop());
    EXPECT_TRUE(palette->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(palette->GetOutlets().alwaysOnTopButton->isChecked());

    scriptWindow.activateWindow();
    QTRY_VERIFY(!imp.IsKey());
    // Here the palette is visible but inactive, so MakeKey is tested on its own, apart from the
    // activation that Show brings.
    imp.MakeKey();
    QTRY_VERIFY(imp.IsKey());
    EXPECT_TRUE(imp.IsVisible());
}

TEST_F(SCNavigatorWindowTest, WithoutAScriptPaneInFrontThePaletteStaysHidden)
{
    // The palette is installed and the front script is still set; the missing active pane alone
    // keeps it hidden.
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
    // Owned by the test throughout: the palette borrows the pointer and must give the widget back.
    auto pane = std::make_unique<QLabel>(QStringLiteral("cast list"));
    palette.ShowAuxPane(pane.get());
    EXPECT_TRUE(palette.HasAuxPane());
    EXPECT_FALSE(split.IsCollapsed());
    // The lower pane gets its height only when the splitter has laid itself out after unfolding.
    QTRY_VERIFY(pane->isVisible() && pane->height() > 0);

    // The divider dragged almost to the bottom stops 130 pixels above it.
    QSplitterHandle* handle = split.handle(1);
    // QSplitter's handle 0 is always hidden; handle 1 is the divider between the upper and the
    // lower widget.
    QTRY_VERIFY(handle->isVisible());
    const QPoint grip = handle->rect().center();
    QTest::mousePress(handle, Qt::LeftButton, Qt::NoModifier, grip);
    // Moving by the splitter's whole height aims past its bottom edge, so only the pane's minimum
    // can stop the divider.
    QTest::mouseMove(handle, grip + QPoint(0, split.height()));
    QTest::mouseRelease(handle, Qt::LeftButton, Qt::NoModifier, grip + QPoint(0, split.height()));
    QTRY_VERIFY(split.widget(1)->height() >= SCNavigatorWindowController::kBottomPaneMinimum);
    // Together with the wait above this brackets the height: at least the minimum, and at most one
    // handle's width more.
    EXPECT_LE(split.widget(1)->height(), SCNavigatorWindowController::kBottomPaneMinimum + split.handleWidth());
    // The position is measured to the lower edge of the divider: an upper pane of 460 with a
    // handle of 5 gives 465.
    EXPECT_EQ(split.GetSplitPosition(), split.widget(0)->height() + split.handleWidth());
    // Set through the core's splitter position, the divider keeps the pane's minimum too.
    Window()->SetSplitterPosition(split.height());
    EXPECT_GE(split.widget(1)->height(), SCNavigatorWindowController::kBottomPaneMinimum);

    EXPECT_TRUE(palette.ClearAuxPane());
    // With no parent left, the pane cannot be deleted along with the palette's widgets.
    EXPECT_EQ(pane->parentWidget(), nullptr) << "the pane's owner keeps it";
    EXPECT_TRUE(split.IsCollapsed());
    EXPECT_FALSE(split.widget(1)->isVisible());
    // A folded splitter gives the divider no room either, so the upper pane gets the full height.
    EXPECT_EQ(split.DividerThickness(), 0);
    EXPECT_FALSE(palette.ClearAuxPane()) << "nothing was shown";
}

TEST_F(SCNavigatorWindowTest, AlwaysOnTopFollowsItsButtonAndSurvivesARestart)
{
    SCNavigatorWindowController* palette = &ShowNavigator();
    EXPECT_FALSE(SCNavigatorWindowController::ReadTopmost());
    QToolButton* button = palette->GetOutlets().alwaysOnTopButton;
    // Three clicks end on true, which differs from the default, so the restart below proves that
    // the value was stored and not merely defaulted.
    for (const bool on : {true, false, true}) {
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_EQ(palette->IsAlwaysOnTop(), on);
        EXPECT_EQ(palette->windowFlags().testFlag(Qt::WindowStaysOnTopHint), on);
        // Qt hides a window when its flags change, so the palette has to be shown again after each
        // switch.
        EXPECT_TRUE(palette->isVisible()) << "the window is shown again at its new level";
        EXPECT_EQ(SCNavigatorWindowController::ReadTopmost(), on);
    }

    SCCustomNavWindow::Uninstall();
    ReadPreferencesFromFile();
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
    // The palette is visible here, so this run hides it; the matching run after the restart shows
    // it again.
    ASSERT_TRUE(RunShowHideNavigator());

    // The program quits: the settings file holds the frame for any reader.
    SCCustomNavWindow::Uninstall();
    {
        // Read through a separate QSettings and not the program's own preferences, which proves
        // that the values reached the disk.
        const QSettings file(QString::fromStdString(SettingsPath()), QSettings::IniFormat);
        EXPECT_TRUE(file.contains(QString::fromLatin1(SCNavigatorWindowController::kFrameKey)));
        EXPECT_EQ(file.value(QStringLiteral("Navigator Open Tab")).toString(), QStringLiteral("Characters"));
    }
    // It starts again: new preferences read from the file, a new window.
    ReadPreferencesFromFile();
    SCCustomNavWindow::Install();
    // The open tab is known from the preferences before the palette has been shown.
    EXPECT_EQ(Window()->GetOpenTab(), "Characters");
    ASSERT_TRUE(RunShowHideNavigator());
    palette = Controller();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(palette));
    EXPECT_EQ(palette->geometry(), frame);
    EXPECT_EQ(Window()->GetShownPanelName(), "Characters") << "the script keeps its selected tab";

    // The other script brings its own tabs; coming back shows the first script's again.
    Front(other);
    // Front only changes what the display answers; the navigator exchanges its tabs when it is
    // told to sync with the active script.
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
    // The table view belongs to the fixture, whose destructor takes it out of the window again
    // before the window goes.
    palette.SetTablePane(view.get());
    EXPECT_EQ(palette.GetTablePane(), view.get());
    palette.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&palette));
    const int kitchen = RowWith(Scenes::kScript, "INT. KITCHEN - DAY");
    shown.StartEditingCell(kitchen, Column(Scenes::kTitle));
    auto* editor = qobject_cast<SCCellTextEditor*>(view->GetEditor());
    ASSERT_NE(editor, nullptr);
    // The edit must really hold the focus, or the typed keys would go elsewhere and the dropped
    // text below would prove nothing.
    editor->setFocus();
    QTRY_VERIFY(editor->hasFocus());
    QTest::keyClicks(editor, "Unsaved");

    // The first close is refused: it ends the edit, discards the typed text and returns the focus
    // to the table, while the window and its stored visibility stay as they were.
    EXPECT_FALSE(palette.close());
    QTRY_VERIFY(view->GetEditor() == nullptr);
    EXPECT_TRUE(palette.isVisible());
    EXPECT_TRUE(view->hasFocus());
    EXPECT_EQ(Text(kitchen, Scenes::kTitle), "") << "the edit is dropped";
    EXPECT_TRUE(StoredVisibility());

    // With no edit open the close goes through, and it stores the palette as hidden just as the
    // menu command does.
    EXPECT_TRUE(palette.close());
    EXPECT_FALSE(palette.isVisible());
    EXPECT_FALSE(Window()->IsVisible());
    EXPECT_FALSE(StoredVisibility());
}

TEST_F(SCNavigatorWindowTest, FocusModeHidesTheNavigatorAndLeavingBringsItBack)
{
    // Puts in new theme and display mode objects before the script window is made, so the toggles
    // start from a mode no earlier test has touched.
    SVThemes::GetInstance(std::make_unique<SVThemes>());
    SVDisplayModeMgr::GetInstance(std::make_unique<SVDisplayModeMgr>());
    NavigatorScriptWindow script;
    ShowNavigator();
    // Each pair of toggles is one trip into focus mode and back. Entering hides a visible
    // navigator, and leaving shows it only if entering was what hid it.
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
    // The navigator was closed before focus mode began, so this run opens it, and the toggle that
    // follows must not close it.
    ASSERT_TRUE(RunShowHideNavigator());
    script.controller->ToggleDistractionFreeMode();
    EXPECT_TRUE(Window()->IsVisible());
    // Leaves a new display mode manager behind, so that no mode state carries over to later tests.
    SVDisplayModeMgr::GetInstance(std::make_unique<SVDisplayModeMgr>());
}

// The older navigator object reaches the palette the writer sees: its bottom pane and its shown
// state are the live window's.
TEST_F(SCNavigatorWindowTest, TheOlderNavigatorsWindowIsTheLivePalette)
{
    SVNavigator& older = *SVNavigator::GetInstance();
    EXPECT_EQ(older.GetWindow(), Window());
    // Asked before the first showing: having a window is not the same as being shown.
    EXPECT_FALSE(older.IsShown());
    ShowNavigator();
    EXPECT_TRUE(older.IsShown());
    Window()->SelectTab("Tags");
    EXPECT_EQ(older.GetOpenTab(), "Tags");
}

// The older panel window answers the core as inactive: asked for a panel it switches nothing,
// shows nothing and keeps its open tab; a name with no panel gets place-holders.
TEST_F(SCNavigatorWindowTest, TheOlderPanelWindowStaysInactive)
{
    SCNavigatorWindow older;
    EXPECT_FALSE(older.HasNavigator());
    older.SelectTab("Characters");
    older.Show();
    // Still the tab it started with, although Characters was asked for above.
    EXPECT_EQ(older.GetOpenTab(), "Scenes");
    EXPECT_FALSE(older.IsVisible());
    EXPECT_TRUE(older.GetObservedNames().empty());
    // Here -1 means that there is no splitter position to report.
    EXPECT_EQ(older.GetSplitterPosition(), -1);
    EXPECT_EQ(older.GetNavigator(), SVNavigator::GetInstance());

    struct Case {
        const char* name;
        SCNavigatorWindow::Panels panels;
    };
    const std::string placeholder = SCNavigatorWindow::kPlaceholder;
    // Notes lacks only the upper panel and keeps its segment; Outline is no known name, so both
    // panels are place-holders and the segment is 0.
    const Case cases[] = {
        {"Notes", {placeholder, "SCNavScriptNoteController", 1}},
        {"Tags", {"SCNavTagsDynamicController", "SCNavTagsController", 3}},
        {"Outline", {placeholder, placeholder, 0}},
    };
    for (const Case& c : cases) {
        const SCNavigatorWindow::Panels panels = SCNavigatorWindow::PanelsFor(c.name);
        EXPECT_EQ(panels.top, c.panels.top) << c.name;
        EXPECT_EQ(panels.bottom, c.panels.bottom) << c.name;
        EXPECT_EQ(panels.tabSegment, c.panels.tabSegment) << c.name;
    }
}

// The first placement stands at the right edge of the visible area beside the front document,
// never off it.
TEST(SCNavigatorPlacementTest, TheFirstPlacementStaysOnTheVisibleArea)
{
    // Rectangles are x, y, width, height; the frame gives the palette's own width, while its
    // position and height do not affect the result.
    struct Case {
        const char* what;
        SVGenericRect<int> frame;
        SVGenericRect<int> visible;
        int documentWidth;
        SVGenericRect<int> placed;
    };
    // The width is the larger of the palette's own and the room beside the document, but no more
    // than the area's. A 1200 document on 1440 leaves 240, so the palette keeps 300 and starts at
    // 1440 - 300 = 1140. A 200 document leaves 1240, which it fills from x 200. On the second
    // screen 280 is too little, so 300 wins and x is 1440 + 1280 - 300 = 2420. A width of 1600 is
    // cut to 1440 at x 0.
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

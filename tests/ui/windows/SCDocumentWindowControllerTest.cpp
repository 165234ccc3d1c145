/*
 * Exercises a document window controller on a real window: its status bar items, its appearance
 * menu and palette, and its answers to activation, full screen and closing. The fixture hangs a
 * recording observer on the notification centre, and the tests count the logged notices by name.
 * Most tests change a preference, a theme or the window's state, then read the result off the
 * widgets. Themes and the notification centre are process-wide, so the fixture replaces the first
 * and leaves the second around each test.
 */
#include "core/services/notify/SVNotificationCenter.h"
#include "core/services/prefs/SVPreferenceKeys.h"
#include "core/services/prefs/SVPreferences.h"
#include "core/text/colors/SVThemes.h"
#include "platform/views/SCThemeObserver.h"
#include "support/recording/SVRecordingObserver.h"
#include "support/scoped/SVScopedPreferences.h"
#include "support/scoped/SVTempHome.h"
#include "ui/textview/SCGalleyTextViewController.h"
#include "ui/windows/SCDocumentWindow.h"
#include "ui/windows/SCDocumentWindowController.h"
#include "ui/windows/SCFocusModeButton.h"
#include "ui/windows/SCGalleyWindowController.h"
#include "ui/windows/SCTextDocumentWindow.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QSlider>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// A document window controller over a text document window, under a private home with its own
// preferences and the built-in themes.
class DocumentWindowControllerTest : public ::testing::Test {
protected:
    DocumentWindowControllerTest() {
        SVThemes::GetInstance(std::make_unique<SVThemes>());
        // Both observers are added before the controller gets its window, so no notice that the
        // window causes is missed.
        SVNotificationCenter::GetInstance().AddObserver(&observer, SCThemeObserver::kThemeChanged);
        SVNotificationCenter::GetInstance().AddObserver(&observer, SCDocumentWindow::kDocumentWindowActivated);
        controller.SetWindow(new SCTextDocumentWindow());
    }
    // The observer leaves the centre before it and its log are destroyed; a later notice would
    // otherwise reach a dead object. The controller is destroyed after this body, so what it posts
    // on its way out is not recorded.
    ~DocumentWindowControllerTest() override {
        SVNotificationCenter::GetInstance().RemoveObserver(&observer, std::string());
        SVThemes::GetInstance(std::make_unique<SVThemes>());
    }

    // The log is not cleared during a test, so the result is the total since the fixture was
    // built. Compare it with an earlier count where other steps may have posted.
    int Count(const std::string& name) const {
        int count = 0;
        for (const SVDelivery& delivery : log)
            count += delivery.name == name ? 1 : 0;
        return count;
    }
    static void SetBool(const char* key, bool value) { SVPreferences().SetBool(key, value); }
    // A null item counts as not shown. isHidden() concerns the item itself, so it also answers for
    // a window that has not been shown yet, where isVisible() would be false for each item.
    static bool Shown(const QWidget* item) { return item && !item->isHidden(); }
    QWidget* Window() const { return controller.GetMainWindow(); }

    SVTempHome home;
    SVScopedPreferences preferences;
    // Declared before the observer, which keeps writing to it, and so destroyed after it.
    SVRecordingObserver::Log log;
    SVRecordingObserver observer{"window", &log};
    SCGalleyWindowController controller;
};

} // namespace

TEST_F(DocumentWindowControllerTest, EachStatusItemShowsUnlessItsKeyIsOff) {
    // Only this key is set. The other items have no value of their own yet and must show, so a
    // missing key counts as on.
    SetBool(sv::prefs::kStatusZoomSlider, false);
    controller.UpdateVisibilityOfStatusBarItems();
    EXPECT_TRUE(Shown(controller.GetPageButton()));
    EXPECT_TRUE(Shown(controller.GetZoomPopup()));
    EXPECT_TRUE(Shown(controller.GetNightModeButton()));
    EXPECT_TRUE(Shown(controller.GetDistractionFreeButton()));
    EXPECT_FALSE(Shown(controller.GetZoomSlider()));

    SetBool(sv::prefs::kStatusPageNumber, false);
    // Switched back on, so that the update is seen to show an item again and not just to hide it.
    SetBool(sv::prefs::kStatusZoomSlider, true);
    controller.UpdateVisibilityOfStatusBarItems();
    EXPECT_FALSE(Shown(controller.GetPageButton()));
    EXPECT_TRUE(Shown(controller.GetZoomSlider()));
    // The items are the window's status bar's, in the placard font.
    EXPECT_EQ(controller.GetPageButton()->parentWidget(), controller.GetStatusBar());
    EXPECT_EQ(controller.GetPageButton()->font().pointSize(), SCDocumentWindowController::kPlacardFontSize);
}

TEST_F(DocumentWindowControllerTest, WithoutAViewControllerThePlacardsAreHiddenDisabledAndReleased) {
    SCGalleyTextViewController view;
    controller.UpdatePlacards(view);
    // These two checks establish that the placards were set up and enabled, so that the disabled
    // state further down is a real change.
    ASSERT_EQ(controller.GetZoomPopup()->count(), 9);
    ASSERT_TRUE(controller.GetZoomPopup()->isEnabled());

    // A null view controller is a valid argument and stands for no view at all.
    controller.UpdatePlacardsFrom(nullptr);
    for (QWidget* placard : std::vector<QWidget*>{controller.GetPageButton(), controller.GetZoomPopup(),
                                                  controller.GetZoomSlider(), controller.GetNightModeButton()})
        EXPECT_FALSE(Shown(placard)) << placard->objectName().toStdString();
    EXPECT_FALSE(controller.GetPageButton()->isEnabled());
    EXPECT_FALSE(controller.GetZoomSlider()->isEnabled());
    // The focus button is no placard of a view: the preference alone decides.
    EXPECT_TRUE(Shown(controller.GetDistractionFreeButton()));

    // Released, the placards are set up again by the next view controller, even the same one:
    // its zoom slider steers its zoom once more.
    controller.UpdatePlacards(view);
    // The same view is handed in twice on purpose: if the release did not forget it, the second
    // call could take it for the current one and skip the setup.
    EXPECT_TRUE(Shown(controller.GetZoomPopup()));
    EXPECT_TRUE(controller.GetZoomSlider()->isEnabled());
    // The popup has 9 entries, with indices 0 to 8, and the slider ends at the last index.
    EXPECT_EQ(controller.GetZoomSlider()->maximum(), 8);
}

TEST_F(DocumentWindowControllerTest, TheAppearanceMenuListsSystemThenTheOfferedThemesWithOneCheck) {
    struct Case {
        bool systemMode;
        std::string current;
        std::string checked;
    };
    // In the first row system mode wins over the current theme, so "System" has the check although
    // the night theme is current. In the second the current theme has it. In the third, with the
    // printing theme current and system mode off, nothing is checked.
    const std::vector<Case> cases{{true, sv::themes::kNightMode, "System"},
                                  {false, sv::themes::kNightMode, sv::themes::kNightMode},
                                  {false, sv::themes::kPrintingMode, ""}};
    // The day theme again afterwards: the theme is the process's, and later tests start from it.
    struct DayThemeAfterwards {
        // A destructor rather than a last statement, because a failing ASSERT returns from the
        // test early.
        ~DayThemeAfterwards() { SVThemes::GetInstance()->SetCurrentTheme(sv::themes::kDayMode); }
    } dayThemeAfterwards;
    const std::vector<std::string> themes = SVThemes::GetInstance()->GetThemeNames();
    for (const Case& c : cases) {
        SetBool(sv::prefs::kUseSystemMode, c.systemMode);
        SVThemes::GetInstance()->SetCurrentTheme(c.current);
        const SVContextMenuItem::List items = SCDocumentWindowController::GetAppearanceContextMenuItems();
        // Has to stop the test on failure: the loop reads themes[i - 1], which stays in range only
        // if there is exactly one item more than there are themes.
        ASSERT_EQ(items.size(), themes.size() + 1);
        std::string checked;
        for (std::size_t i = 0; i < items.size(); ++i) {
            const std::string title = items[i]->GetTitle().GetText();
            EXPECT_EQ(title, i == 0 ? std::string("System") : themes[i - 1]);
            // Command IDs start at 1, one above the index: "System" at index 0 has 1, the item at
            // index 3 has 4.
            EXPECT_EQ(items[i]->GetCommandID(), static_cast<int>(i) + 1);
            EXPECT_TRUE(items[i]->IsEnabled());
            if (items[i]->IsChecked()) {
                EXPECT_TRUE(checked.empty()) << "two checks";
                checked = title;
            }
        }
        EXPECT_EQ(checked, c.checked) << c.current;
    }
}

TEST_F(DocumentWindowControllerTest, ChoosingAThemeEndsSystemModeAndPostsOnceSystemStartsIt) {
    SetBool(sv::prefs::kUseSystemMode, true);
    SCDocumentWindowController::ChooseAppearanceItem(
        SVContextMenuItem(std::string(sv::themes::kMidnightMode), 4, true, false, {}, {}));
    // Exactly one notice, though the choice changes both the preference and the theme.
    EXPECT_EQ(Count(SCThemeObserver::kThemeChanged), 1);
    EXPECT_EQ(SVThemes::GetInstance()->GetCurrentThemeName(), sv::themes::kMidnightMode);
    // Starts as true, the opposite of what is expected, so the false below must have been read
    // from the preferences.
    bool systemMode = true;
    ASSERT_TRUE(SVPreferences().GetBool(sv::prefs::kUseSystemMode, systemMode));
    EXPECT_FALSE(systemMode);

    // A dismissed menu changes nothing.
    SCDocumentWindowController::ChooseAppearanceItem(SVContextMenuItem());
    EXPECT_EQ(Count(SCThemeObserver::kThemeChanged), 1);

    SCDocumentWindowController::ChooseAppearanceItem(SVContextMenuItem(std::string("System"), 1, true, false, {}, {}));
    ASSERT_TRUE(SVPreferences().GetBool(sv::prefs::kUseSystemMode, systemMode));
    EXPECT_TRUE(systemMode);

    // Applying "System" by name makes the first theme current as well.
    SCDocumentWindowController::ApplyAppearance(sv::themes::kNightMode);
    EXPECT_EQ(SVThemes::GetInstance()->GetCurrentThemeName(), sv::themes::kNightMode);
    // "System" is no theme's name here but switches the preference on, just as choosing the menu
    // item does.
    SCDocumentWindowController::ApplyAppearance("System");
    ASSERT_TRUE(SVPreferences().GetBool(sv::prefs::kUseSystemMode, systemMode));
    EXPECT_TRUE(systemMode);
}

TEST_F(DocumentWindowControllerTest, TheWindowTakesTheDarkPaletteExceptInDayMode) {
    SCDocumentWindowController::ApplyAppearance(sv::themes::kNightMode);
    // Lightness runs from 0 to 255, so 128 parts dark from light. The window was made before
    // either theme was applied and has to follow each change.
    EXPECT_LT(Window()->palette().color(QPalette::Window).lightness(), 128);
    SCDocumentWindowController::ApplyAppearance(sv::themes::kDayMode);
    EXPECT_GE(Window()->palette().color(QPalette::Window).lightness(), 128);
}

TEST_F(DocumentWindowControllerTest, EveryActivationPostsDocumentWindowActivated) {
    Window()->show();
    // Activation comes from the window system in its own time; without the wait the count could be
    // read too early.
    ASSERT_TRUE(QTest::qWaitForWindowActive(Window()));
    const int shown = Count(SCDocumentWindow::kDocumentWindowActivated);
    EXPECT_EQ(shown, 1);
    for (int i = 1; i <= 2; ++i) {
        // Another window takes the activation, so that the document window can gain it anew. It is
        // destroyed at the end of the round, when it is no longer active. The total goes from 1 to
        // 2 and then 3.
        QWidget other;
        other.show();
        other.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
        Window()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Window()));
        EXPECT_EQ(Count(SCDocumentWindow::kDocumentWindowActivated), shown + i);
    }
}

TEST_F(DocumentWindowControllerTest, TheDefaultFrameStandsOnTheWindowsScreensAvailableArea) {
    const QRect area = Window()->screen()->availableGeometry();
    controller.SetToDefaultFrame();
    const QRect frame = Window()->geometry();
    EXPECT_EQ(frame.left(), area.left() + 2);
    // On an area 1920 wide the frame is 800 wide; on one 800 wide it is 798, which with the 2 on
    // the left reaches the right edge exactly. Equal height and the containment below also fix the
    // top to the area's top.
    EXPECT_EQ(frame.width(), std::min(800, area.width() - 2));
    EXPECT_EQ(frame.height(), area.height());
    EXPECT_TRUE(area.contains(frame));
}

TEST_F(DocumentWindowControllerTest, FullScreenHidesTheToolbarUntilItEnds) {
    // The cast is unchecked and holds only while the fixture's window derives from this class.
    auto* window = static_cast<SCScrivoraDocumentWindow*>(Window());
    QToolBar* toolbar = window->addToolBar(QStringLiteral("Tools"));
    window->show();
    // The state is set on the window, not through the controller, which therefore has to learn of
    // it from the window. The toolbar was added after the controller took the window and must be
    // hidden all the same.
    window->setWindowState(Qt::WindowFullScreen);
    QApplication::processEvents();
    EXPECT_TRUE(controller.IsFullScreen());
    EXPECT_TRUE(toolbar->isHidden());
    window->setWindowState(Qt::WindowNoState);
    QApplication::processEvents();
    EXPECT_FALSE(controller.IsFullScreen());
    EXPECT_FALSE(toolbar->isHidden());
}

TEST_F(DocumentWindowControllerTest, ClosingTheWindowMakesTheControllerClosingForGood) {
    Window()->show();
    EXPECT_FALSE(controller.IsClosing());
    controller.Close();
    EXPECT_TRUE(controller.IsClosing());
    // Showing the window again does not take the closing back, so a caller may rely on a true
    // answer staying true.
    Window()->show();
    EXPECT_TRUE(controller.IsClosing());
}

TEST_F(DocumentWindowControllerTest, TheFocusButtonFollowsTheSharedFocusModeAction) {
    QAction focusMode;
    focusMode.setCheckable(true);
    // Counts triggered(), which Qt emits when an action is run but not when its check is merely
    // set by code.
    int runs = 0;
    QObject::connect(&focusMode, &QAction::triggered, [&runs] { ++runs; });
    SCFocusModeButton* button = controller.GetDistractionFreeButton();
    // Without an action there is nothing to run, so the button starts out disabled.
    EXPECT_FALSE(button->isEnabled());
    controller.SetFocusModeAction(&focusMode);
    EXPECT_TRUE(button->isEnabled());
    button->click();
    EXPECT_EQ(runs, 1);
    focusMode.setEnabled(false);
    EXPECT_FALSE(button->isEnabled());
    // Update() sets the check mark only. Whether the button can be pressed still follows the
    // action, which is disabled at this point.
    button->Update(true);
    EXPECT_TRUE(button->isChecked());
    EXPECT_FALSE(button->isEnabled());
}

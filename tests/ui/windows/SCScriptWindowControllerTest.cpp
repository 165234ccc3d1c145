/*
 * Drives a script window through Qt's event loop to check how the Arcway strip shares a vertical
 * splitter with the panels, when the status line is written and how the window validates its own
 * commands. The fixture replaces process-wide state (preference, strip maker, display mode
 * manager) before a test body builds its controller. Sizes are read after events have been
 * processed, since a new layout may wait for posted events.
 */
#include "core/services/app/SVAppPrefs.h"
#include "core/services/commands/SVCommand.h"
#include "core/services/display/SVDisplayMode.h"
#include "core/services/display/SVDisplayModeMgr.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/text/colors/SVThemes.h"
#include "model/windows/SVShowHideArcwayCommand.h"
#include "support/recording/SVRecordingCommandUIObject.h"
#include "support/scoped/SVScopedPreferences.h"
#include "support/scoped/SVTempHome.h"
#include "ui/windows/SCDistractionFreeMode.h"
#include "ui/windows/SCScriptWindowController.h"

#include <QApplication>
#include <QLabel>
#include <QSplitter>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

namespace {

// A plain widget standing in for the Arcway board's view.
class StripContent : public QWidget {
public:
    // The hint's 160 differs from the 230 and 200 the tests set, so a strip that fell back to its
    // preferred height would fail them.
    QSize sizeHint() const override { return {400, 160}; }
};

// Script window controllers under a private home, with the Arcway preference and the strip maker
// put back afterwards.
class ScriptWindowControllerTest : public ::testing::Test {
protected:
    ScriptWindowControllerTest() : mWasShown(SVAppPrefs::GetInstance()->GetShowArcway()) {
        SVThemes::GetInstance(std::make_unique<SVThemes>());
        SVDisplayModeMgr::GetInstance(std::make_unique<SVDisplayModeMgr>());
        SCScriptWindowController::SetArcwayStripMaker([](SCScriptWindowController&) { return new StripContent(); });
        SVAppPrefs::GetInstance()->SetShowArcway(true);
    }
    // The controller is a local of the test body, so it is already destroyed here. A fresh display
    // mode manager keeps a mode entered by one test from reaching the next.
    ~ScriptWindowControllerTest() override {
        SCScriptWindowController::SetArcwayStripMaker(nullptr);
        SVAppPrefs::GetInstance()->SetShowArcway(mWasShown);
        SVDisplayModeMgr::GetInstance(std::make_unique<SVDisplayModeMgr>());
    }

    static void Show(SCScriptWindowController& controller) {
        QWidget* window = controller.GetMainWindow();
        window->resize(800, 900);
        window->show();
        (void)QTest::qWaitForWindowExposed(window);
        QApplication::processEvents();
    }
    // isHidden() looks at the strip's own state, so an unshown window does not count as a hidden
    // strip. Index 0 is the strip, the splitter's first widget.
    static int StripHeight(const SCScriptWindowController& controller) {
        return controller.GetArcwayStrip()->isHidden() ? 0 : controller.GetArcwaySplitView()->sizes().value(0);
    }
    // The preference is written before the notification, because an observer that reads it on
    // being notified would otherwise find the old value.
    static void SetArcwayShown(bool shown) {
        SVAppPrefs::GetInstance()->SetShowArcway(shown);
        SVNotificationCenter::GetInstance().PostNotification(SVShowHideArcwayCommand::kHidingOrShowingOutlineView);
        QApplication::processEvents();
    }

    // Declaration order matters: mWasShown is read once the private home and scoped preferences
    // exist, and the destructor body writes it back while they are still alive.
    SVTempHome home;
    SVScopedPreferences preferences;
    bool mWasShown;
};

} // namespace

TEST_F(ScriptWindowControllerTest, TheArcwayStripComesBackAtTheHeightItHadWhenHidden) {
    SCScriptWindowController controller;
    Show(controller);
    QSplitter* stack = controller.GetArcwaySplitView();
    ASSERT_EQ(stack->orientation(), Qt::Vertical);
    ASSERT_EQ(stack->widget(0), controller.GetArcwayStrip());
    ASSERT_EQ(stack->widget(1), controller.GetPanelArea());
    // The two sizes and the handle add up to the stack's height, so the splitter has nothing to
    // rescale and the strip gets exactly 230.
    stack->setSizes({230, stack->height() - 230 - stack->handleWidth()});
    QApplication::processEvents();
    ASSERT_EQ(StripHeight(controller), 230);
    QWidget* content = controller.GetArcwayStrip()->findChild<StripContent*>();
    ASSERT_NE(content, nullptr);

    SetArcwayShown(false);
    EXPECT_EQ(StripHeight(controller), 0);
    EXPECT_EQ(controller.GetParkedArcwayContent(), content);
    EXPECT_EQ(controller.GetShownArcwayHeight(), 230);
    // The window changes size while the strip is away: the panels take all of it.
    controller.GetMainWindow()->resize(800, 700);
    QApplication::processEvents();

    SetArcwayShown(true);
    QApplication::processEvents();
    // The window shrank from 900 to 700 meanwhile; a proportional restore would give about 179
    // instead of 230.
    EXPECT_EQ(StripHeight(controller), 230);
    EXPECT_EQ(controller.GetArcwayStrip()->findChild<StripContent*>(), content);
    EXPECT_EQ(controller.GetParkedArcwayContent(), nullptr);
}

TEST_F(ScriptWindowControllerTest, ResizingTheWindowGivesAllTheChangeToThePanels) {
    SCScriptWindowController controller;
    Show(controller);
    QSplitter* stack = controller.GetArcwaySplitView();
    stack->setSizes({200, stack->height() - 200 - stack->handleWidth()});
    QApplication::processEvents();
    // Growing, shrinking and growing again also catches drift that builds up; proportional sharing
    // would already give about 222 at 1000.
    for (int height : {1000, 600, 900}) {
        controller.GetMainWindow()->resize(800, height);
        QApplication::processEvents();
        EXPECT_EQ(StripHeight(controller), 200) << height;
    }
}

TEST_F(ScriptWindowControllerTest, WithoutAStripMakerTheStripStaysHidden) {
    // The preference is still true here, so what keeps the strip hidden is the lack of a maker.
    SCScriptWindowController::SetArcwayStripMaker(nullptr);
    SCScriptWindowController controller;
    Show(controller);
    EXPECT_EQ(StripHeight(controller), 0);
    SetArcwayShown(false);
    SetArcwayShown(true);
    EXPECT_EQ(StripHeight(controller), 0);
}

TEST_F(ScriptWindowControllerTest, TheShownStripCannotBeDraggedBelowItsMinimum) {
    SCScriptWindowController controller;
    Show(controller);
    QSplitter* stack = controller.GetArcwaySplitView();
    stack->setSizes({10, stack->height()});
    QApplication::processEvents();
    EXPECT_GE(StripHeight(controller), SCScriptWindowController::kMinimumArcwayHeight);
}

TEST_F(ScriptWindowControllerTest, AWindowThatIsNotActiveNeverWritesItsStatusLine) {
    SCScriptWindowController controller;
    int asked = 0;
    controller.SetCaptionSource([&asked] {
        ++asked;
        return std::string(" Action");
    });
    EXPECT_EQ(controller.GetUpdateTimer()->interval(), 125);
    EXPECT_TRUE(controller.GetUpdateTimer()->isActive());
    // Called directly, so the test need not wait for the 125 ms timer. The count shows that the
    // source is not even asked while the window is inactive.
    controller.TimerFired();
    EXPECT_EQ(asked, 0);
    EXPECT_TRUE(controller.GetStatusLabel()->text().isEmpty());

    Show(controller);
    controller.GetMainWindow()->activateWindow();
    if (!QTest::qWaitForWindowActive(controller.GetMainWindow()))
        GTEST_SKIP() << "the platform gives no active window";
    controller.TimerFired();
    EXPECT_EQ(controller.GetStatusLabel()->text(), QStringLiteral(" Action"));
}

TEST_F(ScriptWindowControllerTest, FocusModeAndAppearanceAreValidatedByTheWindow) {
    SCScriptWindowController controller;
    int owner = 0;
    controller.SetDisplayModeOwner(&owner);
    // Both results are overwritten on every call, so an empty enabled means the window left that
    // command alone, which is different from disabling it.
    auto validate = [&controller](int id, std::optional<bool>& enabled, std::optional<int>& state) {
        std::shared_ptr<SVRecordingCommandUIObject> item;
        SVCommandUIObject holder = SVRecordingCommandUIObject::Make(id, item);
        controller.UpdateCommand(holder);
        enabled = item->enabled;
        state = item->state;
    };
    std::optional<bool> enabled;
    std::optional<int> state;
    validate(SCScriptWindowController::kAppearanceCommand, enabled, state);
    EXPECT_EQ(enabled, true);
    validate(13130, enabled, state);
    EXPECT_FALSE(enabled.has_value());
    // The state is read before each toggle: off, on, off. Three toggles leave the mode on, hence
    // the fourth after the loop.
    for (int expected : {0, 1, 0}) {
        validate(SCScriptWindowController::kFocusModeCommand, enabled, state);
        EXPECT_EQ(enabled, true);
        EXPECT_EQ(state, expected);
        controller.ToggleDistractionFreeMode();
    }
    controller.ToggleDistractionFreeMode();
}

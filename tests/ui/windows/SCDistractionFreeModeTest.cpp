/*
 * Runs focus mode through real script windows and checks what it takes away and gives back: full
 * screen, the toolbar, the Arcway strip and the rulers. The mode manager is asked in two ways,
 * with a window's own key for that window's part and with null for the part the focused windows
 * share. The tests toggle the mode through a window's controller, then question the manager, the
 * window and the preferences. The manager and the app preferences are process-wide, so the fixture
 * prepares them before a test and puts them back after it.
 */
#include "core/services/app/SVAppPrefs.h"
#include "core/services/display/SVDisplayMode.h"
#include "core/services/display/SVDisplayModeMgr.h"
#include "core/services/prefs/SVPreferenceKeys.h"
#include "core/services/prefs/SVPreferences.h"
#include "core/text/colors/SVThemes.h"
#include "model/ScriptBuilder.h"
#include "model/galleytext/GalleyEngineTestStartUp.h"
#include "model/windows/SVShowHideArcwayCommand.h"
#include "support/fakes/SVTestDisplayMgr.h"
#include "support/scoped/SVScopedPreferences.h"
#include "support/scoped/SVTempHome.h"
#include "ui/textview/SCGalleyTextViewController.h"
#include "ui/textview/SCRulerView.h"
#include "ui/textview/SCScriptGalleyTextView.h"
#include "ui/windows/SCDistractionFreeMode.h"
#include "ui/windows/SCExitFocusModeCommand.h"
#include "ui/windows/SCScriptWindowController.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTest>
#include <QToolBar>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kFocus = SVDisplayMode::kDistractionFree;

// A script window with a toolbar, shown offscreen, whose text is stood for by a local key.
struct FocusWindow {
    FocusWindow() {
        controller = std::make_unique<SCScriptWindowController>();
        // The address of the key names this window to the mode manager; its value is not used
        // here. It has to be set before the first toggle, since Focused() asks by the same
        // address.
        controller->SetDisplayModeOwner(&key);
        QMainWindow* window = controller->GetMainWindow();
        window->addToolBar(new QToolBar(window));
        window->resize(800, 900);
        window->show();
        (void)QTest::qWaitForWindowExposed(window);
    }
    bool FullScreen() const { return controller->GetMainWindow()->isFullScreen(); }
    // isHidden() tells whether the toolbar itself was hidden, whatever the window's own state. The
    // result of findChild is used unchecked, which holds because the constructor adds a toolbar.
    bool ToolbarShown() const { return !controller->GetMainWindow()->findChild<QToolBar*>()->isHidden(); }
    bool Focused() const { return SVDisplayModeMgr::GetInstance()->IsModeActive(&key, kFocus); }

    // Declared before the controller so that it is destroyed after it: the controller is given its
    // address.
    int key = 0;
    std::unique_ptr<SCScriptWindowController> controller;
};

// The script text view's Escape step, reached as the key handling reaches it.
class EscapeProbe : public SCScriptGalleyTextView {
public:
    // Calls the step directly, so the view needs neither a window nor the focus. True means the
    // press was consumed.
    bool PressEscape() {
        const QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        return PreProcessKeyDown(escape);
    }
};

// Focus mode with a script in front, the Arcway strip and the rulers shown to begin with.
class DistractionFreeModeTest : public GalleyEngineFixture {
protected:
    // The flag is read here, before the body turns the strip on, so that the destructor can
    // restore it.
    DistractionFreeModeTest() : mWasShown(SVAppPrefs::GetInstance()->GetShowArcway()) {
        SVThemes::GetInstance(std::make_unique<SVThemes>());
        // A fresh manager, so that no mode entered by an earlier test is still active.
        SVDisplayModeMgr::GetInstance(std::make_unique<SVDisplayModeMgr>());
        displays->frontScript = &built.Script();
        SVAppPrefs::GetInstance()->SetShowArcway(true);
        SVPreferences().SetBool(sv::prefs::kRulerShown, true);
    }
    // Runs after the test's own windows are gone, but before the members are destroyed, so the
    // temporary home and preferences still stand.
    ~DistractionFreeModeTest() override {
        SVDisplayModeMgr::GetInstance(std::make_unique<SVDisplayModeMgr>());
        SVAppPrefs::GetInstance()->SetShowArcway(mWasShown);
    }
    static bool AppPartActive() { return SVDisplayModeMgr::GetInstance()->IsModeActive(nullptr, kFocus); }
    static bool RulerPreference() {
        // Starts as true, so a false answer can only have come from the preferences.
        bool shown = true;
        SVPreferences().GetBool(sv::prefs::kRulerShown, shown);
        return shown;
    }

    static bool ArcwayShown() { return SVAppPrefs::GetInstance()->GetShowArcway(); }

    // Declared first, thus destroyed last: the members below are made and given up while the home
    // exists.
    SVTempHome home;
    SVScopedPreferences preferences;
    SVScopedTestDisplayMgr displays;
    ScriptBuilder built{{{"SH", "INT. HOUSE - DAY"}}};
    bool mWasShown;
};

} // namespace

TEST_F(DistractionFreeModeTest, EnteringGoesFullScreenWithoutToolbarAndLeavingPutsBothBack) {
    FocusWindow one;
    one.controller->ToggleDistractionFreeMode();
    EXPECT_TRUE(one.Focused());
    EXPECT_TRUE(AppPartActive());
    EXPECT_TRUE(one.FullScreen());
    EXPECT_FALSE(one.ToolbarShown());
    one.controller->ToggleDistractionFreeMode();
    EXPECT_FALSE(one.Focused());
    EXPECT_FALSE(AppPartActive());
    EXPECT_FALSE(one.FullScreen());
    EXPECT_TRUE(one.ToolbarShown());
}

// Only the second check tells the cases apart: a mode that always ended full screen on leaving
// would pass the first and fail there.
TEST_F(DistractionFreeModeTest, AWindowAlreadyFullScreenIsLeftFullScreen) {
    FocusWindow one;
    one.controller->GetMainWindow()->showFullScreen();
    one.controller->ToggleDistractionFreeMode();
    EXPECT_TRUE(one.FullScreen());
    one.controller->ToggleDistractionFreeMode();
    EXPECT_TRUE(one.FullScreen());
}

// The toolbar is tied to the mode, not to full screen, so showNormal() alone does not bring it
// back. Leaving must then accept a window that is no longer full screen and keep it so.
TEST_F(DistractionFreeModeTest, LeavingFullScreenByHandHidesTheToolbarUntilTheModeEnds) {
    FocusWindow one;
    one.controller->ToggleDistractionFreeMode();
    one.controller->GetMainWindow()->showNormal();
    EXPECT_FALSE(one.FullScreen());
    EXPECT_FALSE(one.ToolbarShown());
    one.controller->ToggleDistractionFreeMode();
    EXPECT_FALSE(one.FullScreen());
    EXPECT_TRUE(one.ToolbarShown());
}

// With two windows focused, the first to leave ends its own part only: the shared part stays
// active, the ruler preference stays off and the other window stays full screen. The second
// leaving ends the shared part and restores the preference.
TEST_F(DistractionFreeModeTest, TheRulersComeBackOnlyWhenTheLastFocusedWindowLeaves) {
    FocusWindow one;
    FocusWindow two;
    one.controller->ToggleDistractionFreeMode();
    two.controller->ToggleDistractionFreeMode();
    EXPECT_FALSE(RulerPreference());
    one.controller->ToggleDistractionFreeMode();
    EXPECT_TRUE(AppPartActive());
    EXPECT_FALSE(RulerPreference());
    EXPECT_TRUE(two.FullScreen());
    two.controller->ToggleDistractionFreeMode();
    EXPECT_FALSE(AppPartActive());
    EXPECT_TRUE(RulerPreference());
}

TEST_F(DistractionFreeModeTest, TheRulerWalkPassesOverPanelsThatAreNotText) {
    FocusWindow one;
    QObject cards;
    // A plain object, placed ahead of the text panel in the list, so a walk that stopped at the
    // first panel of another kind would never reach the ruler.
    SCGalleyTextViewController text;
    text.SetRulerView(new SCRulerView());
    text.ShowHideRuler(true);
    // Without this the hidden check below could pass on a ruler that was never shown.
    ASSERT_TRUE(text.IsRulerShown());
    one.controller->SetPanelSource([&] { return std::vector<QObject*>{&cards, &text}; });
    one.controller->ToggleDistractionFreeMode();
    EXPECT_FALSE(text.IsRulerShown());
    one.controller->ToggleDistractionFreeMode();
    EXPECT_TRUE(text.IsRulerShown());
}

// Nothing is toggled off here. The restoring has to come from the ending of the mode itself, since
// the manager ends it without going through the window's toggle.
TEST_F(DistractionFreeModeTest, QuittingInFocusModePutsBackTheArcwayTheRulersAndTheWindow) {
    FocusWindow one;
    one.controller->ToggleDistractionFreeMode();
    EXPECT_FALSE(ArcwayShown());
    EXPECT_FALSE(RulerPreference());
    // The session's end ends every mode.
    SVDisplayModeMgr::GetInstance()->EndAllDisplayModes();
    EXPECT_FALSE(AppPartActive());
    EXPECT_TRUE(ArcwayShown());
    EXPECT_TRUE(RulerPreference());
    EXPECT_FALSE(one.FullScreen());
}

TEST_F(DistractionFreeModeTest, WhatTheWriterChangedWhileFocusedStaysAsTheWriterLeftIt) {
    FocusWindow one;
    one.controller->ToggleDistractionFreeMode();
    // Shown and hidden again by hand: the mode no longer answers for the strip.
    SVShowHideArcwayCommand().Execute();
    // The strip goes from shown to hidden by the mode, to shown, to hidden again. It now looks
    // just as the mode left it, so its state alone cannot tell that the writer stepped in. The
    // rulers were not touched, and they do come back.
    SVShowHideArcwayCommand().Execute();
    one.controller->GetMainWindow()->showNormal();
    one.controller->ToggleDistractionFreeMode();
    EXPECT_FALSE(ArcwayShown());
    EXPECT_TRUE(RulerPreference());
    EXPECT_FALSE(one.FullScreen());
    EXPECT_TRUE(one.ToolbarShown());
}

TEST_F(DistractionFreeModeTest, EscapeIsConsumedOnlyInAFocusedWindow) {
    FocusWindow one;
    FocusWindow two;
    EscapeProbe inOne;
    EscapeProbe inTwo;
    // Both views are hooked up while no mode is active, so whether to consume the key is decided
    // at the press, not at the hooking up.
    one.controller->HandleEscapeIn(inOne);
    two.controller->HandleEscapeIn(inTwo);
    one.controller->ToggleDistractionFreeMode();
    EXPECT_FALSE(inTwo.PressEscape());
    EXPECT_TRUE(one.Focused());
    EXPECT_TRUE(inOne.PressEscape());
    EXPECT_FALSE(one.Focused());
    // The press before ended the mode, so the same view now lets Escape through. The command
    // likewise answers false when there is no mode to end.
    EXPECT_FALSE(inOne.PressEscape());
    EXPECT_FALSE(SCExitFocusModeCommand(&one.key, nullptr).Execute());
}

TEST_F(DistractionFreeModeTest, ClosingAFocusedWindowEndsItsMode) {
    FocusWindow one;
    one.controller->ToggleDistractionFreeMode();
    one.controller->Close();
    // Lets events posted by the close run before the checks. The controller outlives its closed
    // window here and can still be asked.
    QApplication::processEvents();
    EXPECT_FALSE(one.Focused());
    EXPECT_FALSE(AppPartActive());
    EXPECT_FALSE(one.controller->GetUpdateTimer());
}

TEST_F(DistractionFreeModeTest, TheStoredModeFactoryBelongsToTheLastOpenWindow) {
    auto& modes = SVDisplayModeMgr::GetInstance();
    FocusWindow one;
    FocusWindow two;
    two.controller->Close();
    QApplication::processEvents();
    // The window opened last has closed, so no factory is found, although the first window is
    // still open.
    EXPECT_FALSE(modes->FindModeFactory(SCDistractionFreeMode::kName));
    FocusWindow three;
    // A newly opened window supplies a factory again, and closing the older one must not take it
    // away.
    one.controller->Close();
    QApplication::processEvents();
    const SVDisplayModeMgr::ModeFactory factory = modes->FindModeFactory(SCDistractionFreeMode::kName);
    ASSERT_TRUE(factory);
    // The map plays the part of a stored mode's attributes; the factory has to build from it a
    // mode with the focus ID.
    const std::shared_ptr<SVDisplayMode> stored = factory({{"Name", "Distraction Free"}, {"Ruler", ""}});
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->GetID(), kFocus);
}

#include "platform/windows/SCWindow.h"

#include "platform/graphics/SCScreenGeometry.h"
#include "platform/windows/SCWindowPlacement.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMainWindow>
#include <QResizeEvent>
#include <QStatusBar>
#include <QScreen>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

QRect Available() { return QGuiApplication::primaryScreen()->availableGeometry(); }

int ScreenHeight() { return static_cast<int>(sv::platform::PrimaryScreenHeight()); }

} // namespace

TEST(SCWindowTest, WithoutAWindowEverythingAnswersNothing) {
    SCWindow none;
    EXPECT_EQ(none.GetFrame(), SVGenericRect<int>());
    EXPECT_FALSE(none.IsVisible());
    EXPECT_EQ(none.GetTitle(), "");
    EXPECT_EQ(none.GetNormalizedTitle(), "");
    none.Show();
    none.SetFrame({1, 2, 3, 4});
    none.SetShowState(SVWindowState::kMinimized);
    EXPECT_EQ(none.GetShowState(), SVWindowState::kNormal);

    // A window deleted by its owner leaves the same empty window behind.
    auto widget = std::make_unique<QWidget>();
    SCWindow window(widget.get());
    widget->setWindowTitle(QStringLiteral("Pilot"));
    EXPECT_EQ(window.GetTitle(), "Pilot");
    widget.reset();
    EXPECT_EQ(window.GetWidget(), nullptr);
    EXPECT_EQ(window.GetTitle(), "");
    EXPECT_FALSE(window.IsVisible());
}

TEST(SCWindowTest, FramesCrossInBottomLeftCoordinates) {
    QWidget widget;
    SCWindow window(&widget);
    widget.setGeometry(100, 50, 300, 200);
    // The core measures from the bottom of the primary screen upwards.
    EXPECT_EQ(window.GetFrame(), SVGenericRect<int>(100, ScreenHeight() - 250, 300, 200));

    window.SetFrame({120, ScreenHeight() - 300, 200, 150});
    EXPECT_EQ(widget.geometry(), QRect(120, 150, 200, 150));
    EXPECT_EQ(window.GetFrame(), SVGenericRect<int>(120, ScreenHeight() - 300, 200, 150));
}

TEST(SCWindowTest, AFrameOffTheScreenIsBroughtBackOnIt) {
    QWidget widget;
    SCWindow window(&widget);
    // Saved on a screen far to the right that is gone now, and larger than any screen.
    window.SetFrame({5000, -3000, Available().width() + 400, 200});
    const QRect frame = widget.geometry();
    EXPECT_TRUE(Available().contains(frame)) << frame.x() << "," << frame.y() << " " << frame.width();
    EXPECT_EQ(frame.width(), Available().width());
    EXPECT_EQ(frame.height(), 200);
}

// A window whose contents need more width than the screen has fits the screen and stays so, its
// contents cut at its edge: its layout widened it again after each fit, and a view that asks for a
// new layout whenever it is resized (as a text view setting its scroll bars does) had the window
// resized for ever.
TEST(SCWindowTest, AWindowWiderThanTheScreenByItsContentsSettles) {
    struct RelayingView : QLabel {
        int resizes = 0;
        void resizeEvent(QResizeEvent* event) override {
            QLabel::resizeEvent(event);
            ++resizes;
            updateGeometry();
        }
    };
    // A status bar whose placards need more than the screen's width.
    struct WideStatusBar : QStatusBar {
        QSize minimumSizeHint() const override { return {Available().width() + 60, 20}; }
    };
    QMainWindow window;
    auto* view = new RelayingView;
    window.setCentralWidget(view);
    window.setStatusBar(new WideStatusBar);
    sv::platform::KeepWholeOnScreen(window);
    window.resize(Available().width() + 200, 300);
    window.show();
    // Every turn of the event loop of a window that never settles brings another resize.
    for (int turn = 0; turn < 40; ++turn)
        QCoreApplication::processEvents();
    EXPECT_LE(view->resizes, 4);
    EXPECT_TRUE(Available().contains(window.frameGeometry())) << window.width() << "x" << window.height();
}

TEST(SCWindowTest, KeepOnAreaMovesAndShrinksIntoTheArea) {
    const QRect area(0, 20, 800, 580);
    struct Case {
        QRect frame;
        QRect kept;
    };
    const Case cases[] = {
        {{100, 100, 300, 200}, {100, 100, 300, 200}}, // inside: unchanged
        {{-50, 0, 300, 200}, {0, 20, 300, 200}},      // above and left: moved in
        {{700, 500, 300, 200}, {500, 400, 300, 200}}, // below and right: moved in
        {{10, 30, 900, 700}, {0, 20, 800, 580}},      // larger: shrunk to the area
    };
    for (const Case& c : cases)
        EXPECT_EQ(sv::platform::KeepOnArea(c.frame, area), c.kept) << c.frame.x() << "," << c.frame.y();
    EXPECT_EQ(sv::platform::KeepOnArea(QRect(1, 2, 3, 4), QRect()), QRect(1, 2, 3, 4));
}

TEST(SCWindowTest, ShowStatesAndWindowStates) {
    QWidget widget;
    SCWindow window(&widget);
    widget.setGeometry(100, 100, 300, 200);
    window.Show();
    EXPECT_TRUE(window.IsVisible());
    EXPECT_EQ(window.GetWindowState(), SVWindowState(window.GetFrame(), SVWindowState::kNormal, true));

    window.SetShowState(SVWindowState::kMinimized);
    EXPECT_EQ(window.GetShowState(), SVWindowState::kMinimized);
    window.SetShowState(SVWindowState::kMinimized); // already minimised: nothing
    window.SetShowState(7);                         // no such state: nothing
    EXPECT_EQ(window.GetShowState(), SVWindowState::kMinimized);

    // An unset state changes nothing; a normal one moves the window and restores it.
    const SVGenericRect<int> before = window.GetFrame();
    window.ApplyWindowState(SVWindowState({0, 0, 10, 10}, SVWindowState::kUnset, true));
    EXPECT_EQ(window.GetFrame(), before);
    EXPECT_EQ(window.GetShowState(), SVWindowState::kMinimized);
    const SVGenericRect<int> target(150, ScreenHeight() - 400, 320, 240);
    window.ApplyWindowState(SVWindowState(target, SVWindowState::kNormal, true));
    EXPECT_EQ(window.GetShowState(), SVWindowState::kNormal);
    EXPECT_EQ(window.GetFrame(), target);

    // A maximised state maximises the window; a normal one gives back its frame.
    window.ApplyWindowState(SVWindowState(target, SVWindowState::kMaximized, true));
    EXPECT_TRUE(widget.isMaximized());
    EXPECT_EQ(window.GetShowState(), SVWindowState::kMaximized);
    window.SetShowState(SVWindowState::kNormal);
    EXPECT_FALSE(widget.isMaximized());
    EXPECT_EQ(window.GetShowState(), SVWindowState::kNormal);

    window.Hide();
    EXPECT_FALSE(window.GetWindowState().IsVisible());
}

TEST(SCWindowTest, TitlesAreNormalisedAndMarkedEdited) {
    QWidget widget;
    SCWindow window(&widget);
    const std::string title = "\xef\xbd\x90ilot rewrite \xef\xbc\x92"; // a full-width "p" and 2
    window.SetTitle(title);
    EXPECT_EQ(window.GetNormalizedTitle(), "pilot rewrite 2");
    window.SetDocumentEdited();
    EXPECT_TRUE(widget.isWindowModified());
    EXPECT_EQ(window.GetTitle(), title) << "the edited mark is not part of the title";
    window.SetTitle("Pilot");
    EXPECT_EQ(window.GetTitle(), "Pilot");
    EXPECT_TRUE(widget.windowTitle().contains(QStringLiteral("[*]")));
}

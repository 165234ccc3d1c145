/*
 * Checks the window wrapper that takes over a ready-made widget, finds its controls by number and
 * remembers its frame by window name. Each test builds a small find window, hands it to the
 * wrapper and then works through the wrapper or looks at the widget beneath. Frames appear in two
 * systems here: Qt geometry counts down from the top of the screen, while GetFrame and SetFrame
 * count up from the bottom.
 */
#include "platform/windows/SCNSWindow.h"

#include "platform/windows/SCWindowPlacement.h"
#include "core/services/prefs/SVPreferences.h"
#include "support/scoped/SVScopedPreferences.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

constexpr int kFindField = 10;
constexpr int kStatusLabel = 11;
constexpr int kFindButton = 12;

// A find window as the find dialog builds it: a field, a label and a button, each tagged.
std::unique_ptr<QWidget> FindWindow(const QRect& geometry = QRect(100, 200, 300, 120)) {
    // The layout belongs to the window and makes the controls its children, so all of them go when
    // the window goes.
    auto window = std::make_unique<QWidget>();
    auto* layout = new QVBoxLayout(window.get());
    auto* field = new QLineEdit;
    auto* label = new QLabel;
    auto* button = new QPushButton(QStringLiteral("Find"));
    SCNSWindow::SetTag(*field, kFindField);
    SCNSWindow::SetTag(*label, kStatusLabel);
    SCNSWindow::SetTag(*button, kFindButton);
    layout->addWidget(field);
    layout->addWidget(label);
    layout->addWidget(button);
    window->setGeometry(geometry);
    return window;
}

} // namespace

TEST(SCNSWindowTest, ControlsAreAddressedByTheirTags) {
    // Declared before the window and so destroyed after it: a frame stored while the window closes
    // still falls within the scope of these preferences.
    SVScopedPreferences preferences;
    SCNSWindow window("Find", FindWindow());
    window.SetControlText("EXT. PIER", kFindField);
    window.SetControlText("3 found", kStatusLabel);
    EXPECT_EQ(window.GetControlText(kFindField), "EXT. PIER");
    EXPECT_EQ(window.GetControlText(kStatusLabel), "3 found");
    EXPECT_EQ(window.GetControlText(kFindButton), "Find");
    // No control has tag 99: its text reads as "", the control is null, and setting a text does
    // nothing.
    EXPECT_EQ(window.GetControlText(99), "");
    EXPECT_EQ(window.GetControl(99), nullptr);
    window.SetControlText("ignored", 99);

    window.DisableControl(kFindButton);
    EXPECT_FALSE(window.GetControl(kFindButton)->isEnabled());
    window.EnableControl(kFindButton);
    EXPECT_TRUE(window.GetControl(kFindButton)->isEnabled());
}

TEST(SCNSWindowTest, ShowsHidesAndKnowsItsFrames) {
    SVScopedPreferences preferences;
    SCNSWindow window("Spelling", FindWindow());
    EXPECT_EQ(window.GetInitialFrame(), SVGenericRect<int>(100, 200, 300, 120)) << "top-left co-ordinates";
    window.Show();
    EXPECT_TRUE(window.IsVisible());
    const int height = QGuiApplication::primaryScreen()->geometry().height();
    // The Qt top of 200 plus the height of 120 puts the lower edge 320 below the top of the
    // screen, hence height - 320.
    EXPECT_EQ(window.GetFrame(), SVGenericRect<int>(100, height - 320, 300, 120));
    // The way back: the lower edge is 250 below the top and the window 130 high, so its Qt top is
    // 120.
    window.SetFrame({50, height - 250, 320, 130});
    EXPECT_EQ(window.GetWindow()->geometry(), QRect(50, 120, 320, 130));
    window.Hide();
    EXPECT_FALSE(window.IsVisible());
}

TEST(SCNSWindowTest, APaletteFloatsAsAToolWindow) {
    SVScopedPreferences preferences;
    SCNSWindow palette("Navigator Palette", FindWindow(), SCNSWindow::Kind::kPalette);
    EXPECT_TRUE(palette.GetWindow()->windowFlags().testFlag(Qt::Tool));
    SCNSWindow plain("Navigator", FindWindow());
    EXPECT_FALSE(plain.GetWindow()->windowFlags().testFlag(Qt::Tool));
}

TEST(SCNSWindowTest, TheFrameIsStoredUnderItsNameAndPutBackOnTheScreen) {
    SVScopedPreferences preferences;
    {
        // This window lives only within the block, so its moved frame must be stored by the time
        // the block ends.
        SCNSWindow window("Find", FindWindow());
        window.Show();
        window.GetWindow()->setGeometry(140, 160, 310, 130);
        window.Hide();
    }
    {
        SCNSWindow again("Find", FindWindow());
        // The initial frame stays the one the widget was built with, even though the stored frame
        // has already been applied to the window.
        EXPECT_EQ(again.GetInitialFrame(), SVGenericRect<int>(100, 200, 300, 120));
        EXPECT_EQ(again.GetWindow()->geometry(), QRect(140, 160, 310, 130));
        // Closed while shown, the window stores where it was.
        again.Show();
        again.GetWindow()->setGeometry(60, 70, 310, 130);
    }
    SCNSWindow third("Find", FindWindow());
    EXPECT_EQ(third.GetWindow()->geometry().topLeft(), QPoint(60, 70));

    // A frame stored on a screen that is gone comes back on the screen.
    SVPreferences().SetWindowFrame("Window Frame Spelling", SVPreferences::Rect(9000, 9000, 300, 120));
    SCNSWindow moved("Spelling", FindWindow());
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_TRUE(area.contains(moved.GetWindow()->geometry()));
}

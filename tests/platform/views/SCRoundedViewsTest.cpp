#include "platform/views/SCRoundedScrollView.h"
#include "platform/views/SCRoundedView.h"

#include <QImage>
#include <QLabel>
#include <QPalette>
#include <QScrollArea>
#include <QTest>
#include <gtest/gtest.h>

namespace {

constexpr QRgb kPanel = 0xFF20A040; // the base colour the panel is painted in
constexpr QRgb kWindow = 0xFFE0E0E0;

// Gives the widget the test's colours and size, shows it and answers its picture.
QImage Shown(QWidget& view) {
    QPalette colours = view.palette();
    colours.setColor(QPalette::Base, QColor::fromRgba(kPanel));
    colours.setColor(QPalette::Window, QColor::fromRgba(kWindow));
    view.setPalette(colours);
    view.setAutoFillBackground(true);
    view.resize(120, 90);
    view.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&view));
    return view.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace

TEST(SCRoundedViews, ARoundedViewPaintsItsPanelOnlyWhenAskedAndElseDrawsAsAPlainWidget) {
    QWidget plain;
    SCRoundedView view;
    EXPECT_EQ(Shown(view), Shown(plain));

    view.SetShouldDrawCustomCorners(true);
    const QImage rounded = Shown(view);
    EXPECT_EQ(rounded.pixel(60, 45), kPanel);
    EXPECT_EQ(rounded.pixel(60, 1), kPanel) << "the edges between the corners are the panel's";
    EXPECT_EQ(rounded.pixel(0, 0), kWindow) << "the corner is cut off";
    EXPECT_EQ(rounded.pixel(119, 89), kWindow);
}

TEST(SCRoundedViews, ARoundedScrollViewRoundsItsContentOnlyWhenAsked) {
    QScrollArea plain;
    plain.setWidget(new QLabel(QStringLiteral("content")));
    SCRoundedScrollView view;
    view.setWidget(new QLabel(QStringLiteral("content")));
    const QImage square = Shown(view);
    EXPECT_EQ(square, Shown(plain));

    view.SetShouldDrawCustomCorners(true);
    const QImage rounded = Shown(view);
    EXPECT_EQ(rounded.pixel(60, 80), kPanel);
    // The plain one's content lies on the window's colour; the rounded one's on the panel, whose
    // corners are cut off.
    EXPECT_EQ(square.pixel(60, 80), kWindow);
    EXPECT_EQ(rounded.pixel(20, 20), kPanel);
    EXPECT_EQ(rounded.pixel(3, 3), kWindow);
    EXPECT_EQ(rounded.pixel(116, 86), kWindow);
}

#pragma once

#include "core/services/app/SVAppPrefs.h"

#include <QImage>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>

// Helpers of the assistant widgets' tests.
namespace assistant_widgets {

// Shows the widget at the size and waits until it is on screen.
inline void Show(QWidget& widget, int width, int height) {
    widget.resize(width, height);
    widget.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&widget));
}

// The widget's picture in 32-bit RGB.
inline QImage Picture(QWidget& widget) { return widget.grab().toImage().convertToFormat(QImage::Format_RGB32); }

// How many pixels of the rectangle the test accepts.
inline int CountPixels(const QImage& image, const QRect& rect, const std::function<bool(QColor)>& accept) {
    int count = 0;
    const QRect clipped = rect.intersected(image.rect());
    for (int y = clipped.top(); y <= clipped.bottom(); ++y)
        for (int x = clipped.left(); x <= clipped.right(); ++x)
            count += accept(image.pixelColor(x, y)) ? 1 : 0;
    return count;
}

// Whether the colour is within a few levels of another.
inline bool Near(const QColor& a, const QColor& b, int tolerance = 24) {
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

// The day theme for the test's start and end, whatever the test switches to.
class DayTheme {
public:
    DayTheme() { SVAppPrefs::GetInstance()->SetNightMode(false); }
    ~DayTheme() { SVAppPrefs::GetInstance()->SetNightMode(false); }
    DayTheme(const DayTheme&) = delete;
    DayTheme& operator=(const DayTheme&) = delete;
};

} // namespace assistant_widgets

#include "platform/graphics/SCScreenGeometry.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>

namespace sv::platform {

QRectF FlipScreenRect(const QRectF& rect, double primaryScreenHeight) {
    return QRectF(rect.x(), primaryScreenHeight - (rect.y() + rect.height()), rect.width(), rect.height());
}

double PrimaryScreenHeight() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().height() : 0;
}

SVGenericRect<int> UsableScreenRect(const QScreen& screen) {
    return TruncatedRect(FlipScreenRect(QRectF(screen.availableGeometry()), PrimaryScreenHeight()));
}

SVGenericRect<int> TruncatedRect(const QRectF& rect) {
    return {static_cast<int>(rect.x()), static_cast<int>(rect.y()), static_cast<int>(rect.width()),
            static_cast<int>(rect.height())};
}

SVGenericRect<int> DesktopBounds(const std::vector<SVGenericRect<int>>& frames, bool belowMenuBar) {
    int left = 0, top = 0, width = 10, height = 10;
    for (const SVGenericRect<int>& frame : frames) {
        const int newLeft = std::min(left, frame.x);
        width = std::max(left + width, frame.x + frame.width) - newLeft;
        left = newLeft;
        const int newTop = std::min(top, frame.y);
        height = std::max(top + height, frame.y + frame.height) - newTop;
        top = newTop;
    }
    if (belowMenuBar)
        height -= 22;
    return {left, top, width, height};
}

} // namespace sv::platform

/*
 * Converts points, sizes, rectangles and text ranges value by value, without shared state; only
 * PixelsToPoints looks outside its arguments, at the primary screen.
 */
#include "platform/convert/SCGeometryConversion.h"

#include <QGuiApplication>
#include <QScreen>

#include <cstdint>

namespace sv::platform {

SVGenericRect<int> ToSVGenericRect(const QRectF& rect) {
    return {static_cast<int>(rect.x()), static_cast<int>(rect.y()), static_cast<int>(rect.width()),
            static_cast<int>(rect.height())};
}

SVGenericPoint<int> ToSVGenericPoint(const QPointF& point) {
    return {static_cast<int>(point.x()), static_cast<int>(point.y())};
}

SVGenericDimension<int> ToSVGenericDimension(const QSizeF& size) {
    return {static_cast<int>(size.width()), static_cast<int>(size.height())};
}

QRectF ToQRectF(const SVGenericRect<int>& rect) {
    return QRectF(rect.x, rect.y, rect.width, rect.height);
}

QPointF ToQPointF(const SVGenericPoint<int>& point) {
    return QPointF(point.x, point.y);
}

// A float holds whole numbers exactly up to 16777216; 16777217 comes out as 16777216.
QSizeF ToQSizeF(const SVGenericDimension<int>& size) {
    return QSizeF(static_cast<float>(size.width), static_cast<float>(size.height));
}

SVGenericRange<int> ToSVGenericRange(const SCTextRange& range) {
    // 32-bit arithmetic that wraps rather than overflowing.
    const auto end = static_cast<std::uint32_t>(range.location) + static_cast<std::uint32_t>(range.length);
    return {range.location, static_cast<int>(end), false};
}

// The length is a plain difference, {5, 8} giving {5, 3}, so a range whose end lies before its
// start gets a negative length.
SCTextRange ToTextRange(const SVGenericRange<int>& range) {
    return {range.start, range.end - range.start};
}

QPointF PixelsToPoints(double x, double y) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a screen the values pass through unchanged; at a ratio of 2, 300 pixels become 150.
    const double ratio = screen && screen->devicePixelRatio() > 0 ? screen->devicePixelRatio() : 1.0;
    return QPointF(x / ratio, y / ratio);
}

} // namespace sv::platform

#pragma once

#include "core/geometry/SVGenericDimension.h"
#include "core/geometry/SVGenericPoint.h"
#include "core/geometry/SVGenericRange.h"
#include "core/geometry/SVGenericRect.h"

#include <QPointF>
#include <QRectF>
#include <QSizeF>

// Conversions between the core's integer geometry and Qt's floating-point geometry, and between
// text ranges {start, end} and Qt's (position, length) pairs.
namespace sv::platform {

// A position and a length in UTF-16 units, as Qt's text formats and strings count them.
struct SCTextRange {
    int location = 0;
    int length = 0;
    friend bool operator==(const SCTextRange&, const SCTextRange&) = default;
};

// Each value truncated toward zero.
SVGenericRect<int> ToSVGenericRect(const QRectF& rect);
SVGenericPoint<int> ToSVGenericPoint(const QPointF& point);
SVGenericDimension<int> ToSVGenericDimension(const QSizeF& size);
// Exact.
QRectF ToQRectF(const SVGenericRect<int>& rect);
QPointF ToQPointF(const SVGenericPoint<int>& point);
// Each value passes through single precision.
QSizeF ToQSizeF(const SVGenericDimension<int>& size);
// {location, location + length, false}.
SVGenericRange<int> ToSVGenericRange(const SCTextRange& range);
// {start, end - start}.
SCTextRange ToTextRange(const SVGenericRange<int>& range);
// Device pixels of the primary screen to device-independent units.
QPointF PixelsToPoints(double x, double y);

} // namespace sv::platform

/*
 * Rounds rectangles edge by edge, so two that share an edge still share it after conversion.
 */
#include "model/dialogs/SVPopoverHostInterface.h"

#include <cmath>

// Floor is needed because the cast alone cuts towards zero: -2.7 would give -2, not -3.
int SVPopoverHostInterface::ConvertCoordinate(double value) { return static_cast<int>(std::floor(value + 0.5)); }

SVPopoverHostInterface::Rect SVPopoverHostInterface::ConvertRect(const Rect& rect) {
    const int left = ConvertCoordinate(rect.x);
    const int top = ConvertCoordinate(rect.y);
    const int right = ConvertCoordinate(static_cast<double>(rect.x) + rect.width);
    const int bottom = ConvertCoordinate(static_cast<double>(rect.y) + rect.height);
    return {left, top, right - left, bottom - top};
}

/*
 * Builds pens and cleans the dash patterns given to them; a new pen has no dashes of its own.
 */
#include "core/graphics/SVPen.h"

#include <utility>

SVPen::SVPen(int width, int height, const SVColor& color, int style)
    : mWidth(width), mHeight(height), mColor(color), mStyle(style) {}

SVPen::SVPen(const SVGenericPoint<int>& size, const SVColor& color, int style)
    : SVPen(size.x, size.y, color, style) {}

SVPen::SVPen(const SVColor& color, int style) : SVPen(1, 1, color, style) {}

void SVPen::SetSize(const SVGenericPoint<int>& size) {
    mWidth = size.x;
    mHeight = size.y;
}

void SVPen::SetDashes(std::vector<double> lengths, double phase) {
    bool any = false;
    for (double& length : lengths) {
        // Written so that NaN, like a negative length, becomes 0.
        length = length > 0 ? length : 0;
        any = any || length > 0;
    }
    // {-2, 3} is kept as {0, 3} with its phase; {-1, 0} clears both.
    mDashes = any ? std::move(lengths) : std::vector<double>();
    mDashPhase = any ? phase : 0;
}

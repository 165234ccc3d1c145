#include "core/graphics/SVPen.h"

SVPen::SVPen(int width, int height, const SVColor& color, int style)
    : mWidth(width), mHeight(height), mColor(color), mStyle(style) {}

SVPen::SVPen(const SVGenericPoint<int>& size, const SVColor& color, int style)
    : SVPen(size.x, size.y, color, style) {}

SVPen::SVPen(const SVColor& color, int style) : SVPen(1, 1, color, style) {}

void SVPen::SetSize(const SVGenericPoint<int>& size) {
    mWidth = size.x;
    mHeight = size.y;
}

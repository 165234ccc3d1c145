/*
 * Sets up brushes, with black as the colour where none is given.
 */
#include "core/graphics/SVBrush.h"

SVBrush::SVBrush(bool transparent, int pattern)
    : mColor(SVColor::Black()), mTransparent(transparent), mPattern(pattern) {}

SVBrush::SVBrush(const SVColor& color, int pattern) : mColor(color), mTransparent(false), mPattern(pattern) {}

const SVBrush& SVBrush::Transparent() {
    // Made on the first call, then shared.
    static const SVBrush brush(true, 0);
    return brush;
}

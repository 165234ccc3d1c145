/*
 * Converts colours and rectangles between the two sets of records, clamping values that the
 * receiving side cannot hold.
 */
#include "model/galleytext/base/GalleyConversions.h"

#include <algorithm>
#include <cassert>
#include <climits>

namespace {

uint16_t Channel(int value) { return static_cast<uint16_t>(std::clamp(value, 0, SVColor::kFull)); }

int ClampToInt(int64_t value) { return static_cast<int>(std::clamp<int64_t>(value, INT_MIN, INT_MAX)); }

} // namespace

color_value ColorToGalleyColor(const SVColor& color)
{
    assert(color != SVColor::NoColor() && color != SVColor::InvalidColor());
    return color_value{Channel(color.GetRed()), Channel(color.GetGreen()), Channel(color.GetBlue()), 0};
}

SVColor GalleyColorToColor(const color_value& color) { return SVColor(color.red, color.green, color.blue); }

SVGenericRect<int> GalleyRectToRect(const rectangle& rect)
{
    const int left = ClampToInt(rect.top_left.h);
    const int top = ClampToInt(rect.top_left.v);
    // The sides are clamped first, so that the differences cannot overflow.
    const int right = ClampToInt(rect.bot_right.h);
    const int bottom = ClampToInt(rect.bot_right.v);
    // Subtracts in 64 bits: left -2147483648 and right 2147483647 give 4294967295, which is then
    // clamped to 2147483647.
    return SVGenericRect<int>(left, top, ClampToInt(int64_t(right) - left), ClampToInt(int64_t(bottom) - top));
}

rectangle RectToGalleyRect(const SVGenericRect<int>& rect)
{
    // The engine's points list the vertical value first. Adding in 64 bits keeps x 2147483647 plus
    // width 10 from overflowing.
    return rectangle{co_ordinate{rect.y, rect.x}, co_ordinate{int64_t(rect.y) + rect.height, int64_t(rect.x) + rect.width}};
}

/*
 * Converts lengths, points and rectangles between inches, points and twips. Conversions that round
 * or truncate a rectangle work out its far edges first and take the size as the difference of
 * converted edges. Sums go through 64-bit values and return to int through one clamp.
 */
#include "core/strings/SVLengthUnits.h"

#include "core/strings/SVMeasurement.h"

#include <cstdint>
#include <limits>

namespace sv {

namespace {

int ClampToInt(std::int64_t value) {
    if (value > std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    if (value < std::numeric_limits<int>::min())
        return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

// Widens an operand before the arithmetic; adding or multiplying two ints first could overflow,
// which is undefined.
std::int64_t Wide(int value) { return value; }

} // namespace

double PointsToInches(int points) { return points / 72.0; }

SVGenericPoint<double> PointToInches(int x, int y) {
    return SVGenericPoint<double>(PointsToInches(x), PointsToInches(y));
}

SVGenericPoint<double> PointToInches(const SVGenericPoint<int>& points) { return PointToInches(points.x, points.y); }

SVGenericRect<double> RectToInches(const SVGenericRect<int>& points) {
    const double left = points.x / 72.0;
    const double top = points.y / 72.0;
    const double right = static_cast<double>(Wide(points.x) + points.width) / 72.0;
    const double bottom = static_cast<double>(Wide(points.y) + points.height) / 72.0;
    return SVGenericRect<double>(left, top, right - left, bottom - top);
}

SVGenericRect<int> RectToPoints(const SVGenericRect<double>& inches) {
    const int left = SVMeasurement::GetRoundedPoints(inches.x);
    const int top = SVMeasurement::GetRoundedPoints(inches.y);
    const int right = SVMeasurement::GetRoundedPoints(inches.x + inches.width);
    const int bottom = SVMeasurement::GetRoundedPoints(inches.y + inches.height);
    // Even two edges that fit an int can lie further apart than an int holds, hence the 64-bit
    // difference and the clamp.
    return SVGenericRect<int>(left, top, ClampToInt(Wide(right) - left), ClampToInt(Wide(bottom) - top));
}

// Results are clamped from 107374183 points upward, as 20 times that exceeds the int range.
int PointsToTwips(int points) { return ClampToInt(Wide(points) * 20); }

// Sizes can be multiplied directly: the factor is whole, so nothing is rounded and, short of the
// clamp, edges agree.
SVGenericRect<int> RectPointsToTwips(const SVGenericRect<int>& points) {
    return SVGenericRect<int>(PointsToTwips(points.x), PointsToTwips(points.y), PointsToTwips(points.width),
                              PointsToTwips(points.height));
}

int TwipsToPoints(int twips) { return twips / 20; }

SVGenericRect<int> RectTwipsToPoints(const SVGenericRect<int>& twips) {
    const std::int64_t left = twips.x / 20;
    const std::int64_t top = twips.y / 20;
    // With x 10 and width 30 the edges become 0 and 40 / 20 = 2, so the width is 2. Dividing the
    // width alone would give 1 and leave a gap before a neighbour starting at twip 40.
    const std::int64_t right = (Wide(twips.x) + twips.width) / 20;
    const std::int64_t bottom = (Wide(twips.y) + twips.height) / 20;
    return SVGenericRect<int>(static_cast<int>(left), static_cast<int>(top), ClampToInt(right - left),
                              ClampToInt(bottom - top));
}

} // namespace sv

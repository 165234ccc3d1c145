/*
 * Builds log texts from a fixed label and comma-joined number pairs; Finish adds the line end
 * last, so it follows the whole text.
 */
#include "core/geometry/SVGeometryText.h"

namespace sv {

namespace {

std::string Pair(int first, int second) { return std::to_string(first) + "," + std::to_string(second); }

std::string Finish(std::string text, bool newline) {
    if (newline)
        text += "\n";
    return text;
}

} // namespace

std::string DescribeRect(const SVGenericRect<int>& rect, bool newline) {
    return Finish("Pos: " + Pair(rect.x, rect.y) + "; Dim: " + Pair(rect.width, rect.height), newline);
}

std::string DescribePoint(const SVGenericPoint<int>& point, bool newline) {
    return Finish("X,Y: " + Pair(point.x, point.y), newline);
}

std::string DescribeRange(const SVGenericRange<int>& range, bool newline) {
    // The flag is left out: ranges that differ only in it read the same.
    return Finish("START,END: " + Pair(range.start, range.end), newline);
}

} // namespace sv

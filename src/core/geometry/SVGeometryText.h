#pragma once

#include "core/geometry/SVGenericPoint.h"
#include "core/geometry/SVGenericRange.h"
#include "core/geometry/SVGenericRect.h"

#include <string>

// One-line texts of geometry values for logs, each optionally ending in "\n".
namespace sv {

std::string DescribeRect(const SVGenericRect<int>& rect, bool newline = false);    // "Pos: x,y; Dim: w,h"
std::string DescribePoint(const SVGenericPoint<int>& point, bool newline = false); // "X,Y: x,y"
std::string DescribeRange(const SVGenericRange<int>& range, bool newline = false); // "START,END: s,e"

} // namespace sv

#pragma once

#include "core/geometry/SVGenericPoint.h"
#include "core/geometry/SVGenericRect.h"

// Conversions between inches (double), points (1/72 inch) and twips (1/20 point), both held as
// 32-bit integers. Inches become points by the one rounding rule of SVMeasurement::GetRoundedPoints.
// Rectangles are converted by their edges, not by their sizes, so that rectangles that touch
// before a conversion still touch after it. Edge sums are formed in 64 bits and integer results
// are clamped to the 32-bit range.
namespace sv {

double PointsToInches(int points);
SVGenericPoint<double> PointToInches(int x, int y);
SVGenericPoint<double> PointToInches(const SVGenericPoint<int>& points);
SVGenericRect<double> RectToInches(const SVGenericRect<int>& points);

SVGenericRect<int> RectToPoints(const SVGenericRect<double>& inches);

int PointsToTwips(int points);
SVGenericRect<int> RectPointsToTwips(const SVGenericRect<int>& points);

// Divisions by 20 are truncated towards zero.
int TwipsToPoints(int twips);
SVGenericRect<int> RectTwipsToPoints(const SVGenericRect<int>& twips);

} // namespace sv

#pragma once

#include <string>

class SVFontSpec;

// Conversions between typographic points (72 to the inch) and screen units, through the screen
// resolution the graphics factory reports, and the one-line description of a character format
// that dialogs show beside their font buttons.
namespace sv {

// The factory's horizontal resolution in units per inch (72 without a factory), or the minimum
// when that is not 0 and larger.
float ScreenResolution(int minimum = 0);
// The factory's vertical resolution (72 without a factory).
double GetVerticalScreenResolution();

// points × ScreenResolution(minimum) / 72.
float PointsToScreen(int points, int minimum = 0);
// units × 72 / ScreenResolution(minimum).
float ScreenToPoints(int units, int minimum = 0);
// The floating-point forms, for values already in the board and view coordinates: unchanged.
double PointsToScreen(double value);
double ScreenToPoints(double value);

// The font name, a blank, the point size, then ", " and the localised name of each style the
// format has ("Courier Scrivora 12, Bold, Underline").
std::string DescribeFont(const SVFontSpec& fontSpec);

} // namespace sv

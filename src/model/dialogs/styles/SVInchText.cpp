/*
 * Converts between whole points and inches at 72 points to the inch; 54 points show as 0.750 and
 * convert back to 54.
 */
#include "model/dialogs/styles/SVInchText.h"

#include <cmath>
#include <cstdio>

namespace sv::dialogs {

double PointsToInches(int points) { return points / 72.0; }

int InchesToPoints(double inches) { return static_cast<int>(std::lround(inches * 72.0)); }

std::string FormatInches(double inches)
{
    char text[32];
    std::snprintf(text, sizeof text, "%1.3f\"", inches);
    return text;
}

} // namespace sv::dialogs

#include "model/dialogs/styles/SVParagraphNumbersSettings.h"

#include "model/elements/SVSceneNumberMgr.h"

#include <cmath>
#include <cstdio>

namespace sv::paragraphnumbers {

double PointsToInches(int points) { return points / 72.0; }

int InchesToPoints(double inches) { return static_cast<int>(std::lround(inches * 72.0)); }

std::string FormatInches(double inches)
{
    char text[32];
    std::snprintf(text, sizeof text, "%1.3f\"", inches);
    return text;
}

bool SameSettings(const SVSceneNumberMgr& a, const SVSceneNumberMgr& b)
{
    return a.GetNumberScheme() == b.GetNumberScheme() && a.GetFontSpec() == b.GetFontSpec() &&
           a.GetShowNumbersOnLeft() == b.GetShowNumbersOnLeft() &&
           a.GetShowNumbersOnRight() == b.GetShowNumbersOnRight() &&
           a.GetAutoHideNumbersOnRight() == b.GetAutoHideNumbersOnRight() && a.GetLeftOffset() == b.GetLeftOffset() &&
           a.GetRightOffset() == b.GetRightOffset();
}

} // namespace sv::paragraphnumbers

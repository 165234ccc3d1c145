/*
 * Converts between points and screen units and puts a font into words. The int conversions go
 * through ScreenResolution, which asks the graphics factory afresh on each call, so a replaced
 * factory takes effect at once; the double forms bypass it.
 */
#include "core/graphics/SVScreenUnits.h"

#include "core/graphics/SVGraphicsFactory.h"
#include "core/resources/SVStringResourceMgr.h"
#include "core/strings/SVNumberFormat.h"
#include "core/strings/SVStringID.h"
#include "core/text/formats/SVFontSpec.h"

#include <cstdint>
#include <utility>

namespace {

constexpr float kPointsPerInch = 72.0f;

// The style bits a description names, in the order it names them, with their "Core" entries.
constexpr std::pair<std::uint64_t, int> kStyleNames[] = {
    {0x1, 1},     {0x2, 2},     {0x4, 3},     {0x8000, 8},   {0x800, 7},    {0x80, 4},
    {0x100, 5},   {0x200, 6},   {0x1000, 11}, {0x2000, 12},  {0x10000, 9},  {0x20000, 10},
};

SVGraphicsFactory* Factory() { return SVGraphicsFactory::GetInstance().get(); }

} // namespace

float sv::ScreenResolution(int minimum) {
    SVGraphicsFactory* factory = Factory();
    const float resolution = factory ? factory->GetHorizontalResolution() : kPointsPerInch;
    // With a resolution of 72, a minimum of 96 gives 96 and a minimum of 50 gives 72.
    return minimum != 0 && static_cast<float>(minimum) > resolution ? static_cast<float>(minimum) : resolution;
}

double sv::GetVerticalScreenResolution() {
    SVGraphicsFactory* factory = Factory();
    return factory ? static_cast<double>(factory->GetVerticalResolution()) : static_cast<double>(kPointsPerInch);
}

float sv::PointsToScreen(int points, int minimum) {
    // 12 points at 96 units per inch give 12 × 96 / 72 = 16.
    return static_cast<float>(points) * ScreenResolution(minimum) / kPointsPerInch;
}

float sv::ScreenToPoints(int units, int minimum) {
    // Undoes PointsToScreen only when given the same minimum.
    return static_cast<float>(units) * kPointsPerInch / ScreenResolution(minimum);
}

// Chosen by argument type alone: a double 12 stays 12 where an int 12 may be scaled.
double sv::PointsToScreen(double value) { return value; }

double sv::ScreenToPoints(double value) { return value; }

std::string sv::DescribeFont(const SVFontSpec& fontSpec) {
    std::string description = fontSpec.GetName() + " " + FormatInt(fontSpec.GetSize());
    const std::uint64_t style = fontSpec.GetStyle();
    for (const auto& [bit, entry] : kStyleNames) {
        // Style bits without a table entry are left out silently.
        if (style & bit)
            description += ", " + GetString(SVStringID(sv::strings::kCoreSet, entry));
    }
    return description;
}

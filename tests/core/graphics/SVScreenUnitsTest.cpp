/*
 * Checks the conversion between points and screen units, and the text that describes a font. The
 * conversions depend on the process-wide graphics factory: the first test holds one through a
 * scoped object, the second installs a denser one and must drop it with Reset. The font test
 * builds its expected text from the string resources, so those lists must be readable when it
 * runs.
 */
#include "core/graphics/SVScreenUnits.h"

#include "core/graphics/SVGraphicsFactory.h"
#include "core/resources/SVStringResourceMgr.h"
#include "core/strings/SVStringID.h"
#include "core/text/colors/SVColor.h"
#include "core/text/formats/SVFontSpec.h"
#include "support/fakes/SVHeadlessGraphicsFactory.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// A screen of 96 by 100 units per inch.
class DenseScreenFactory : public SVHeadlessGraphicsFactory {
public:
    // The two axes differ so that a result shows which one was read: ScreenResolution gives 96,
    // GetVerticalScreenResolution 100.
    float GetHorizontalResolution() override { return 96.0f; }
    float GetVerticalResolution() override { return 100.0f; }
};

SVFontSpec Font(const std::string& name, int size, std::int32_t style) {
    return SVFontSpec(name, size, style, SVColor::Black(), SVColor::White(), 0, 0, 0, 0, 0, 0, 0, "");
}

std::string Core(int entry) { return sv::GetString(sv::strings::kCore[static_cast<std::size_t>(entry)]); }

} // namespace

TEST(SVScreenUnits, AtTheCoresResolutionOnlyALargerMinimumScales) {
    const SVScopedGraphicsFactory factory;
    // With a resolution of 72 the factor is the larger of 72 and the minimum, divided by 72. For
    // 12 and 144 that is 2, so 12 points become 24 units and 12 units become 6 points.
    const struct {
        int value;
        int minimum;
        float toScreen;
        float toPoints;
    } cases[] = {
        {12, 0, 12.0f, 12.0f},
        {12, 144, 24.0f, 6.0f},
        {24, 144, 48.0f, 12.0f},
        {12, 50, 12.0f, 12.0f}, // a smaller minimum does not count
        {-36, 0, -36.0f, -36.0f},
    };
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(sv::PointsToScreen(c.value, c.minimum), c.toScreen) << c.value << " " << c.minimum;
        EXPECT_FLOAT_EQ(sv::ScreenToPoints(c.value, c.minimum), c.toPoints) << c.value << " " << c.minimum;
    }
    EXPECT_FLOAT_EQ(sv::ScreenResolution(0), 72.0f);
    EXPECT_DOUBLE_EQ(sv::GetVerticalScreenResolution(), 72.0);
}

TEST(SVScreenUnits, ADenserScreenScalesAndTheFloatingFormsDoNot) {
    SVGraphicsFactory::GetInstance(std::make_unique<DenseScreenFactory>());
    EXPECT_FLOAT_EQ(sv::ScreenResolution(0), 96.0f);
    EXPECT_FLOAT_EQ(sv::ScreenResolution(144), 144.0f);
    EXPECT_FLOAT_EQ(sv::PointsToScreen(72), 96.0f);
    EXPECT_FLOAT_EQ(sv::ScreenToPoints(96), 72.0f);
    EXPECT_DOUBLE_EQ(sv::GetVerticalScreenResolution(), 100.0);
    // The argument's type picks the overload: integers scale by 96/72, while a double or float
    // comes back as it was, even on this screen.
    EXPECT_DOUBLE_EQ(sv::PointsToScreen(12.5), 12.5);
    EXPECT_DOUBLE_EQ(sv::ScreenToPoints(12.5f), 12.5);
    SVGraphicsFactory::Reset();
    EXPECT_FLOAT_EQ(sv::PointsToScreen(12), 12.0f); // without a factory: the core's 72
}

TEST(SVScreenUnits, AFontIsDescribedByNameSizeAndStylesInAFixedOrder) {
    EXPECT_EQ(sv::DescribeFont(Font("Courier Scrivora", 12, SVFontSpec::kBold | SVFontSpec::kUnderline)),
              "Courier Scrivora 12, Bold, Underline");
    EXPECT_EQ(sv::DescribeFont(Font("Arial", 9, 0)), "Arial 9");
    EXPECT_EQ(sv::DescribeFont(Font("Arial", 9, SVFontSpec::kHiddenText | 0x40000)), "Arial 9"); // unnamed bits

    const std::int32_t every = SVFontSpec::kBold | SVFontSpec::kItalic | SVFontSpec::kUnderline |
                               SVFontSpec::kDoubleUnderline | SVFontSpec::kWordUnderline |
                               SVFontSpec::kDottedUnderline | SVFontSpec::kStrikeout | SVFontSpec::kSuperScript |
                               SVFontSpec::kSubScript | SVFontSpec::kAllCaps | SVFontSpec::kAllLower |
                               SVFontSpec::kSmallCaps;
    std::string expected = "Courier Scrivora 12";
    // The order of the description is not the order of the entries: All Caps, entry 8, comes
    // fourth, directly after entry 3.
    for (int entry : {1, 2, 3, 8, 7, 4, 5, 6, 11, 12, 9, 10})
        expected += ", " + Core(entry);
    EXPECT_EQ(sv::DescribeFont(Font("Courier Scrivora", 12, every)), expected);
    EXPECT_EQ(Core(8), "All Caps");
}

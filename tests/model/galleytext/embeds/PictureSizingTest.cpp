/*
 * Checks how the smallest and largest sizes of a picture follow from its aspect ratio, which is
 * width divided by height, and from the room its paragraph offers. The minimum is computed from
 * plain numbers, while the maximum and the fitted size need the fixture's text, whose paragraph is
 * 400 wide. The expected sizes come from that width, changed either by a format handed in or by a
 * paragraph description. Unusable ratios and positions must throw std::invalid_argument.
 */
#include "model/galleytext/embeds/PictureSizing.h"

#include "core/text/formats/SVParagraphDesc.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "galley/records/gal_engine.h"
#include "model/galleytext/GalleyEngineTestStartUp.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/galleytext/wrapper/GalleyWrapperTestText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

namespace {

struct MinCase {
    SVGenericDimension<int> start;
    SVGenericDimension<int> maximum;
    double ratio;
    SVGenericDimension<int> expected;
};

} // namespace

// The shorter side becomes 10 and the other follows from the ratio: for 100 by 300 the width is 10
// and the height 10 / (1/3) = 30. If the maximum is below 10 on a side, the start size is returned
// unchanged.
TEST(GetMinPictureSizeTest, TenOnTheShorterSideUnlessTheMaximumIsBelowTen)
{
    const MinCase cases[] = {
        {{200, 100}, {400, 200}, 2.0, {20, 10}},
        {{100, 300}, {400, 1200}, 100.0 / 300.0, {10, 30}},
        {{100, 100}, {400, 400}, 1.0, {10, 10}},
        {{125, 100}, {400, 320}, 1.25, {13, 10}},  // 12.5 rounds away from zero
        {{100, 125}, {320, 400}, 0.8, {10, 13}},   // 12.5 again, on the height
        {{60, 6}, {90, 9}, 10.0, {60, 6}},         // maximum 9 high: the start size
        {{6, 60}, {9, 90}, 0.1, {6, 60}},          // maximum 9 wide: the start size
    };
    for (const MinCase& c : cases) {
        const SVGenericDimension<int> got = GetMinPictureSize(c.start, c.maximum, c.ratio);
        EXPECT_EQ(got.width, c.expected.width) << c.ratio;
        EXPECT_EQ(got.height, c.expected.height) << c.ratio;
    }
}

TEST(GetMinPictureSizeTest, ABadRatioIsAnErrorNotAnEndlessSize)
{
    // Start and maximum are valid here, so the ratio alone can cause the exception. NaN needs its
    // own case because it compares false with every number, so a plain test for "not above zero"
    // by <= misses it.
    EXPECT_THROW(GetMinPictureSize({1, 1}, {100, 100}, 0.0), std::invalid_argument);
    EXPECT_THROW(GetMinPictureSize({1, 1}, {100, 100}, std::numeric_limits<double>::infinity()),
                 std::invalid_argument);
    EXPECT_THROW(GetMinPictureSize({1, 1}, {100, 100}, std::nan("")), std::invalid_argument);
}

// Holds a text whose paragraph runs from a left indent of 50 to a right indent of 450. The right
// indent is measured from the left edge too, so ParagraphWidth is the difference, 400.
class PictureSizingTest : public GalleyEngineFixture {
protected:
    PictureSizingTest()
    {
        wrappertest::SetPage(text, 500, 700, false);
        text.SetText("A picture goes here.", SVRangeSpec(0), false, false);
        text.SetParagraphDesc(SVParagraphDesc::OnlyIndents(0, 50, 450), SVRangeSpec(0));
    }

    int ParagraphWidth() const
    {
        const SVParagraphDesc desc = text.GetParagraphDesc(SVRangeSpec(0));
        return desc.GetRightIndent() - desc.GetLeftIndent();
    }

    SVGalleyText text;
};

TEST_F(PictureSizingTest, ATextNotOnPagesLimitsOnlyTheWidth)
{
    // The expected sizes hold just under these two conditions, so the test stops at once if the
    // fixture no longer meets them.
    ASSERT_EQ(text.GetUsablePageHeight(), -1);
    ASSERT_EQ(ParagraphWidth(), 400);
    struct Case {
        double ratio;
        SVGenericDimension<int> expected;
    };
    // The width is always the full 400 and the height is 400 divided by the ratio. A ratio of 0.5
    // gives 800, more than the page height of 700 set in the fixture, and 3.0 gives 133.33,
    // rounded to 133.
    const Case cases[] = {{2.0, {400, 200}}, {0.5, {400, 800}}, {1.0, {400, 400}}, {3.0, {400, 133}}};
    for (const Case& c : cases) {
        const SVGenericDimension<int> got = GetMaxPictureSize(text, 3, nullptr, c.ratio);
        EXPECT_EQ(got.width, c.expected.width) << c.ratio;
        EXPECT_EQ(got.height, c.expected.height) << c.ratio;
    }

    // Line spacing gives no height limit either without pages.
    SVParagraphDesc spaced;
    spaced.SetSpacing(0x18000);
    spaced.SetSpacingValid(true);
    text.SetParagraphDesc(spaced, SVRangeSpec(0));
    const SVGenericDimension<int> got = GetMaxPictureSize(text, 3, nullptr, 0.5);
    EXPECT_EQ(got.width, 400);
    EXPECT_EQ(got.height, 800);
}

TEST_F(PictureSizingTest, AGivenFormatIsUsedInPlaceOfTheParagraphs)
{
    gal_select_pair pair{0, 0};
    par_info format{};
    par_info mask{};
    gal_get_par_info(text.GetGalleyRef(), &pair, 0, &format, &mask);
    // Starting from the paragraph's real format keeps its right indent at 450. The left one moves
    // from 50 to 150, which leaves a width of 300 and, at a ratio of 2, a height of 150.
    format.left_indent += 100;
    const SVGenericDimension<int> got = GetMaxPictureSize(text, 0, &format, 2.0);
    EXPECT_EQ(got.width, 300);
    EXPECT_EQ(got.height, 150);
}

TEST_F(PictureSizingTest, FitImageSizeAtPositionTakesTheDescriptionsIndents)
{
    // An empty description changes nothing, so the paragraph's own indents count. With a left
    // indent of 250 in the next call the right one stays at 450, leaving 200.
    const SVGenericDimension<int> own = FitImageSizeAtPosition(text, SVPositionSpec(5), SVParagraphDesc(), 2.0);
    EXPECT_EQ(own.width, 400);
    EXPECT_EQ(own.height, 200);
    const SVGenericDimension<int> narrow =
        FitImageSizeAtPosition(text, SVPositionSpec(5), SVParagraphDesc::OnlyLeftIndent(250), 2.0);
    EXPECT_EQ(narrow.width, 200);
    EXPECT_EQ(narrow.height, 100);
    // The paragraph itself is unchanged.
    EXPECT_EQ(ParagraphWidth(), 400);

    // The text has 20 characters, so position 500 lies outside it and is refused rather than
    // clamped.
    EXPECT_THROW(FitImageSizeAtPosition(text, SVPositionSpec(500), SVParagraphDesc(), 2.0), std::invalid_argument);
    EXPECT_THROW(GetMaxPictureSize(text, 0, nullptr, -1.0), std::invalid_argument);
}

/*
 * Checks scaling by a ratio about an origin, for single values, shorts, floats, points and
 * rectangles. The table drives gal_scale_value through signs, halves and origins, and the later
 * tests show that the other helpers follow the same arithmetic coordinate by coordinate. Factors
 * are packed ratios, and 0 stands for no scaling.
 */
#include "galley/records/gal_engine.h"

#include <gtest/gtest.h>

namespace {

// One row of the table: the value is scaled in place about the origin and then compared with the
// expected one.
struct scale_case {
    int64_t factor;
    int64_t origin;
    int64_t value;
    int64_t expected;
};

class GalScaleValueTest : public ::testing::TestWithParam<scale_case> {};

TEST_P(GalScaleValueTest, ScalesAboutOneOrigin)
{
    const scale_case c = GetParam();
    int64_t value = c.value;
    gal_scale_value(c.factor, c.origin, &value);
    EXPECT_EQ(value, c.expected) << "factor " << std::hex << c.factor << std::dec << " origin " << c.origin
                                 << " value " << c.value;
}

// The upper 16 bits hold the numerator and the lower 16 the denominator, so 0x10002 is one half.
// Negating the whole number applies the inverse ratio.
constexpr int64_t two_to_one = 0x20001;

// Results go to the nearest integer and halves go up, toward the greater number, on both sides of
// zero. With an origin the distance is what gets scaled: 150 about 100 gives 100 + 50 * 2 = 200,
// and -1 gives 100 - 101 * 2 = -102.
INSTANTIATE_TEST_SUITE_P(Cases, GalScaleValueTest,
    ::testing::Values(scale_case{0, 100, 37, 37},                // 1:1 leaves values alone
        scale_case{two_to_one, 0, 10, 20},                       //
        scale_case{-two_to_one, 0, 21, 11},                      // 10.5 rounds half up
        scale_case{-two_to_one, 0, -21, -10},                    // -10.5 moves toward zero
        scale_case{-two_to_one, 0, -12, -6},                     // exact quotients stay exact
        scale_case{-0x50001, 0, -6, -1},                         // -1.2 goes to the nearest
        scale_case{0x10002, 0, -3, -1},                          // -1.5 rounds up
        scale_case{0x10002, 0, 3, 2},                            // 1.5 rounds up
        scale_case{0x10003, 0, 3, 1},                            //
        scale_case{two_to_one, 100, 100, 100},                   // the origin stays put
        scale_case{two_to_one, 100, 150, 200},                   //
        scale_case{two_to_one, 100, 0, -100},                    // no jump at 0 ...
        scale_case{two_to_one, 100, -1, -102},                   // ... between 0 and -1
        scale_case{two_to_one, 100, -150, -400},                 //
        scale_case{0x30000, 0, 5, 15},                           // denominator 0 counts as 1
        scale_case{-0x30000, 0, 0, 0}));                         // an inverse of 0 leaves values alone

// Both corners lie on the same side of the origin but on different sides of zero: -10 gives 100 -
// 110 * 2 = -120 and 10 gives 100 - 90 * 2 = -80. The width doubles from 20 to 40.
TEST(GalScalingTest, ARectangleAcrossZeroKeepsItsOrientation)
{
    const scale_record scale{{100, 100}, two_to_one};
    rectangle rect{{-10, -10}, {10, 10}};
    gal_scale_rect(&scale, nullptr, &rect);
    EXPECT_EQ(rect.top_left.v, -120);
    EXPECT_EQ(rect.bot_right.v, -80);
    EXPECT_LT(rect.top_left.h, rect.bot_right.h);
    EXPECT_EQ(rect.bot_right.h - rect.top_left.h, 40);
}

TEST(GalScalingTest, ShortsAndFloatsScaleLikeLongs)
{
    int16_t value = 300;
    gal_scale_short(0x30002, 0, &value);
    EXPECT_EQ(value, 450);
    float f = 3.0f;
    // The last argument is the origin: 1 + (3 - 1) / 2 = 2, and with the inverse factor below 1 +
    // (3 - 1) * 2 = 5.
    gal_scale_float(0x10002, &f, 1.0f);
    EXPECT_FLOAT_EQ(f, 2.0f);
    f = 3.0f;
    gal_scale_float(-0x10002, &f, 1.0f);
    EXPECT_FLOAT_EQ(f, 5.0f);
    f = 3.0f;
    gal_scale_float(0, &f, 1.0f);
    EXPECT_FLOAT_EQ(f, 3.0f);
}

TEST(GalScalingTest, AnOffsetIsTakenOffScaledAndAddedBack)
{
    const scale_record scale{{0, 0}, two_to_one};
    const co_ordinate offset{10, 20};
    co_ordinate point{15, 25};
    gal_scale_point(&scale, &offset, &point);
    // (15 - 10) * 2 + 10 * 2 and (25 - 20) * 2 + 20 * 2.
    EXPECT_EQ(point.v, 30);
    EXPECT_EQ(point.h, 50);

    rectangle copy;
    const rectangle source{{0, 0}, {5, 5}};
    // The source counts as lying relative to the offset, so nothing is taken off first: the top is
    // 0 * 2 + 10 * 2 = 20 and the right edge 5 * 2 + 20 * 2 = 50.
    gal_copy_scaled_rect(&scale, &source, &copy, &offset);
    EXPECT_EQ(copy.top_left.v, 20);
    EXPECT_EQ(copy.bot_right.h, 50);
    // Without a scale and an offset this is a plain copy.
    gal_copy_scaled_rect(nullptr, &source, &copy, nullptr);
    EXPECT_EQ(copy.bot_right.h, 5);
}

} // namespace

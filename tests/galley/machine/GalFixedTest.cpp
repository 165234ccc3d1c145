/*
 * Pins the fixed-point helpers to exact results, so a change in rounding, overflow or zero
 * handling shows as a changed number. The arithmetic calls work on their arguments alone, while
 * the point and device conversions take their scale from the port of the record passed in.
 */
#include "galley/records/gal_engine.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

constexpr int32_t int32_min = std::numeric_limits<int32_t>::min();
constexpr int32_t int32_max = std::numeric_limits<int32_t>::max();

TEST(GalFixedTest, RatioMultiplyAndDivide)
{
    EXPECT_EQ(gal_fixed_ratio(1, 3), 21845);
    EXPECT_EQ(gal_fixed_ratio(3, 2), 0x18000);
    // A zero denominator counts as one, so 5 comes back as 5.0.
    EXPECT_EQ(gal_fixed_ratio(5, 0), 5 * 65536);
    EXPECT_EQ(gal_fixed_multiply(0x18000, 0x20000), 0x30000);
    EXPECT_EQ(gal_fixed_multiply(-0x18000, 0x20000), -0x30000);
    EXPECT_EQ(gal_fixed_divide(3, 2), 0x18000);
    // One unit above the exact -0x18000: the negative quotient is not the mirror of the positive
    // one.
    EXPECT_EQ(gal_fixed_divide(-3, 2), -0x17FFF);
    // A zero divisor saturates instead of trapping.
    EXPECT_EQ(gal_fixed_divide(7, 0), int32_max);
    EXPECT_EQ(gal_fixed_divide(-7, 0), int32_min);
}

TEST(GalFixedTest, SaturatingForms)
{
    EXPECT_EQ(gal_fixed_divide_sat(-5, 0), int32_min);
    EXPECT_EQ(gal_fixed_divide_sat(5, 0), int32_max);
    // 32767.0 divided by 1/256 is far past the largest 16.16 value, so it clamps.
    EXPECT_EQ(gal_fixed_divide_sat(0x7FFF0000, 0x100), int32_max);
    EXPECT_EQ(gal_fixed_multiply_sat(0x7FFF0000, 0x7FFF0000), int32_max);
    EXPECT_EQ(gal_fixed_multiply_sat(int32_min, 0x20000), int32_min);
    EXPECT_EQ(gal_saturating_add(int32_max, 1), int32_max);
    EXPECT_EQ(gal_saturating_add(int32_min, -1), int32_min);
    EXPECT_EQ(gal_saturating_add(2, 3), 5);
}

TEST(GalFixedTest, Blends)
{
    EXPECT_EQ(gal_blend8(0, 256, 128), 128);
    EXPECT_EQ(gal_blend8(100, 200, 0), 100);
    // The weight is out of 65536: 0x4000 is a quarter.
    EXPECT_EQ(gal_blend16(0, 1000, 0x4000), 250);
    EXPECT_EQ(gal_blend32(-1000, 1000, 0x80000000u), 0);
}

TEST(GalFixedTest, MachineAnswers)
{
    EXPECT_EQ(gal_system_direction(), 1);
    EXPECT_EQ(gal_machine_pass_done(), 1);
    EXPECT_EQ(gal_machine_draw_mode(), 5);
    EXPECT_EQ(gal_return_zero(nullptr, nullptr, 0), 0);
    EXPECT_EQ(gal_os_version(), 0);
}

TEST(GalFixedTest, ResolutionConversionsFollowThePort)
{
    galley_rec doc{};
    // 144 against 72 points to the inch doubles: 5.0 becomes 10.0.
    doc.port.v_resolution = 144;
    EXPECT_EQ(gal_points_to_device(&doc, 0x50000), 0xA0000);
    EXPECT_EQ(gal_device_to_points(&doc, 0xA0000), 0x50000);
    // Results are whole 16.16 numbers.
    EXPECT_EQ(gal_points_to_device(&doc, 0x18000), 0x30000);
    // With no resolution the value passes unscaled, low bit included.
    doc.port.v_resolution = 0;
    EXPECT_EQ(gal_points_to_device(&doc, 0x18001), 0x18001);
}

} // namespace

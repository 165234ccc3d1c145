/*
 * Checks the conversions between inches, points (72 to an inch) and twips (20 to a point) for
 * single values, coordinate pairs and rectangles. Rectangles are compared whole, and several cases
 * are chosen so that a size taken from the converted edges differs from a size converted by
 * itself. Inputs near the ends of the int range fix where results clamp.
 */
#include "core/strings/SVLengthUnits.h"

#include <gtest/gtest.h>

#include <climits>

using IntRect = SVGenericRect<int>;
using InchRect = SVGenericRect<double>;

TEST(SVLengthUnits, PointsToInches) {
    EXPECT_DOUBLE_EQ(sv::PointsToInches(36), 0.5);
    EXPECT_DOUBLE_EQ(sv::PointsToInches(-72), -1.0);
    EXPECT_EQ(sv::PointToInches(72, -36), SVGenericPoint<double>(1.0, -0.5));
    EXPECT_EQ(sv::PointToInches(SVGenericPoint<int>(144, 18)), SVGenericPoint<double>(2.0, 0.25));

    EXPECT_EQ(sv::RectToInches(IntRect(36, 72, 36, 0)), InchRect(0.5, 1.0, 0.5, 0.0));
    // The right edge of a rectangle at the end of the 32-bit range is not wrapped.
    const InchRect far = sv::RectToInches(IntRect(INT_MAX, 0, INT_MAX, 72));
    // The right edge is 4294967294 points. Wrapped to 32 bits it would be -2 and the width
    // negative, so the sign is checked as well as the size.
    EXPECT_GT(far.width, 0.0);
    EXPECT_NEAR(far.width, INT_MAX / 72.0, 1e-6);
    EXPECT_DOUBLE_EQ(far.height, 1.0);
}

TEST(SVLengthUnits, InchRectanglesBecomePointsByTheirEdges) {
    const struct {
        InchRect inches;
        IntRect points;
    } cases[] = {
        {InchRect(0.25, 0, 0.5, 0), IntRect(18, 0, 36, 0)},
        // 4.5 points round to 5 and 9 stays 9: the size is the difference of the edges (4),
        // not the rounded size (5).
        {InchRect(0.0625, 0, 0.0625, 0), IntRect(5, 0, 4, 0)},
        {InchRect(-0.0625, -0.0625, 0.125, 0.0625), IntRect(-4, -4, 9, 4)},
        {InchRect(0, 0, 8.5, 11), IntRect(0, 0, 612, 792)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(sv::RectToPoints(c.inches), c.points);

    // Rectangles that touch before the conversion still touch after it.
    const IntRect left = sv::RectToPoints(InchRect(0.01, 0, 0.0525, 1));
    const IntRect right = sv::RectToPoints(InchRect(0.0625, 0, 0.3, 1));
    EXPECT_EQ(left.Right(), right.x);

    const IntRect clamped = sv::RectToPoints(InchRect(-1e12, 0, 2e12, 0));
    EXPECT_EQ(clamped.x, INT_MIN);
    // Even between edges clamped to INT_MIN and INT_MAX the distance is 4294967295, so the width
    // needs a clamp of its own.
    EXPECT_EQ(clamped.width, INT_MAX);
}

TEST(SVLengthUnits, TwipConversions) {
    EXPECT_EQ(sv::PointsToTwips(3), 60);
    EXPECT_EQ(sv::PointsToTwips(-3), -60);
    EXPECT_EQ(sv::PointsToTwips(INT_MAX), INT_MAX);
    EXPECT_EQ(sv::RectPointsToTwips(IntRect(1, 2, 3, 4)), IntRect(20, 40, 60, 80));

    EXPECT_EQ(sv::TwipsToPoints(39), 1);
    EXPECT_EQ(sv::TwipsToPoints(-39), -1); // truncated towards zero
    EXPECT_EQ(sv::RectTwipsToPoints(IntRect(1, 1, 1, 1)), IntRect(0, 0, 0, 0));
    // The edges 19 and 21 become 0 and 1, so the width is 1, although 2 twips alone would give 0.
    EXPECT_EQ(sv::RectTwipsToPoints(IntRect(19, 0, 2, 0)), IntRect(0, 0, 1, 0));
    EXPECT_EQ(sv::RectTwipsToPoints(IntRect(-30, 10, 40, 30)), IntRect(-1, 0, 1, 2));
    EXPECT_EQ(sv::RectTwipsToPoints(IntRect(INT_MAX, 0, INT_MAX, 0)), IntRect(INT_MAX / 20, 0, INT_MAX / 10 - INT_MAX / 20, 0));
}

/*
 * Checks the conversions of colours and rectangles between the project's types and the engine's,
 * with tables of worked values. Each colour is converted to the engine and back; rectangles are
 * also tried at the limits of int, because the engine's sides are 64-bit.
 */
#include "model/galleytext/base/GalleyConversions.h"

#include <gtest/gtest.h>

#include <climits>

TEST(GalleyConversionsTest, ColoursKeepTheirChannelsClampedToTheEngineRange)
{
    struct Case {
        SVColor color;
        color_value engine;
    };
    // Channels are clamped one by one to 0..65535: 70000 becomes 65535, -5 becomes 0, and 300
    // stays.
    const Case cases[] = {
        {SVColor::Black(), {0, 0, 0, 0}},
        {SVColor::White(), {65535, 65535, 65535, 0}},
        {SVColor(0x1234, 0x8000, 0xFEDC), {0x1234, 0x8000, 0xFEDC, 0}},
        {SVColor(70000, -5, 300), {65535, 0, 300, 0}},
        {SVColor(SVColor(1, 2, 3), 0.25f), {1, 2, 3, 0}}, // the opacity is not carried
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.color.ToHexString());
        const color_value engine = ColorToGalleyColor(c.color);
        EXPECT_EQ(engine.red, c.engine.red);
        EXPECT_EQ(engine.green, c.engine.green);
        EXPECT_EQ(engine.blue, c.engine.blue);
        EXPECT_EQ(engine.alpha, 0);
        // The way back is compared with the clamped channels, not with the input, and gives full
        // opacity.
        const SVColor back = GalleyColorToColor(engine);
        EXPECT_EQ(back, SVColor(c.engine.red, c.engine.green, c.engine.blue));
        EXPECT_EQ(back.GetAlpha(), 1.0);
    }
}

TEST(GalleyConversionsTest, RectanglesTurnBetweenSidesAndSizes)
{
    struct Case {
        rectangle engine;
        SVGenericRect<int> rect;
    };
    constexpr int64_t kHuge = int64_t(INT_MAX) * 4;
    // Engine points are vertical first: {10, 20} to {110, 70} gives x 20, y 10, width 70 - 20 = 50
    // and height 110 - 10 = 100.
    const Case cases[] = {
        {{{10, 20}, {110, 70}}, {20, 10, 50, 100}},
        {{{-5, -8}, {-5, -8}}, {-8, -5, 0, 0}},
        {{{0, 0}, {kHuge, kHuge}}, {0, 0, INT_MAX, INT_MAX}},             // too large: clamped
        {{{-kHuge, -kHuge}, {kHuge, kHuge}}, {INT_MIN, INT_MIN, INT_MAX, INT_MAX}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rect.x << "," << c.rect.y << " " << c.rect.width << "x" << c.rect.height);
        EXPECT_EQ(GalleyRectToRect(c.engine), c.rect);
    }
    // The right side is INT_MAX + INT_MAX, which fits only when the sum is made in 64 bits.
    const rectangle wide = RectToGalleyRect(SVGenericRect<int>(INT_MAX, -3, INT_MAX, 7));
    EXPECT_EQ(wide.top_left.v, -3);
    EXPECT_EQ(wide.top_left.h, INT_MAX);
    EXPECT_EQ(wide.bot_right.v, 4);
    EXPECT_EQ(wide.bot_right.h, int64_t(INT_MAX) * 2); // no overflow on the way
    EXPECT_EQ(GalleyRectToRect(RectToGalleyRect(SVGenericRect<int>(20, 10, 50, 100))), SVGenericRect<int>(20, 10, 50, 100));
}

/*
 * Checks the conversion of SVColor to and from QColor and the helpers around it for hex strings,
 * contrast, brightness and small colour images. Core channels are 16 bits wide and have to come
 * back exactly, while results that Qt gives as fractions are compared within a tolerance.
 */
#include "platform/convert/SCColorConversion.h"

#include "core/text/colors/SVColor.h"

#include <gtest/gtest.h>

using namespace sv::platform;

TEST(SCColorConversion, SixteenBitChannelsAndAlphaSurviveTheRoundTrip) {
    SVColor red(65535, 0, 0);
    red.SetAlpha(0.5);
    const QColor qt = ToQColor(red);
    EXPECT_EQ(qt.rgba64().red(), 65535);
    // Qt keeps the alpha in 16 bits as well.
    EXPECT_NEAR(qt.alphaF(), 0.5, 1.0 / 65535);
    const SVColor back = ToSVColor(qt);
    // The colour is rebuilt without its alpha, which may come back a fraction off and is compared
    // on its own.
    EXPECT_EQ(SVColor(back.GetRed(), back.GetGreen(), back.GetBlue()), SVColor(65535, 0, 0));
    EXPECT_NEAR(back.GetAlpha(), 0.5, 1.0 / 65535);
    // Channels as small as 1, 2 and 3 would be lost in eight bits, so a pass shows that the full
    // 16 are kept.
    for (const SVColor& color : {SVColor(1, 2, 3), SVColor(32768, 12345, 65534), SVColor::White()})
        EXPECT_EQ(ToSVColor(ToQColor(color)), color) << color.ToHexString();
}

TEST(SCColorConversion, AColourWithoutComponentsIsTheInvalidColour) {
    EXPECT_EQ(ToSVColor(QColor()), SVColor::InvalidColor());
    // Other colour models are converted to RGB first.
    EXPECT_EQ(ToSVColor(QColor::fromHsv(0, 255, 255)), SVColor(65535, 0, 0));
}

TEST(SCColorConversion, HexStringsAreEightBitRRGGBB) {
    const QColor orange = ColorFromHexString("FF8000");
    EXPECT_FLOAT_EQ(orange.redF(), 1.0f);
    EXPECT_NEAR(orange.greenF(), 128.0 / 255, 1e-6);
    EXPECT_FLOAT_EQ(orange.blueF(), 0.0f);
    EXPECT_FALSE(ColorFromHexString(QString()).isValid());
    EXPECT_EQ(ColorFromHexString("zz").rgb(), QColor(Qt::black).rgb());
}

TEST(SCColorConversion, ContrastColourBlendsTowardsGreyOrWhite) {
    const QColor onWhite = ContrastColor(Qt::white, false);
    // White moves a fifth of the way to a grey of 1/3: 1 - 0.2 * 2/3 is about 0.867. The flag
    // raises the share to 0.7, giving about 0.533.
    EXPECT_NEAR(onWhite.redF(), 1.0 - 0.2 * (1 - 1.0 / 3), 1e-3);
    const QColor onBlack = ContrastColor(Qt::black, false);
    // Black goes the other way, 0.7 of the distance to white.
    EXPECT_NEAR(onBlack.redF(), 0.7, 1e-3);
    const QColor flagged = ContrastColor(Qt::white, true);
    EXPECT_NEAR(flagged.redF(), 1.0 - 0.7 * (1 - 1.0 / 3), 1e-3);
    EXPECT_TRUE(HasBrightnessGreaterThan(Qt::white, 0.75));
    EXPECT_TRUE(HasBrightnessGreaterThan(QColor(Qt::white).toHsv(), 0.75));
    // Pure blue has the full HSV value of 1, so brightness cannot simply be the strongest channel.
    EXPECT_FALSE(HasBrightnessGreaterThan(Qt::blue, 0.75));
}

TEST(SCColorConversion, PillsAreCachedAndNamedAndShowTheColour) {
    const SVColor green(0, 65535, 0);
    const QImage first = PillForColor(green);
    // Equal cache keys mean shared image data, which also shows that 12 and 0 are what the short
    // call uses.
    const QImage second = PillForColor(green, 12, 0);
    EXPECT_EQ(first.cacheKey(), second.cacheKey());
    EXPECT_EQ(first.text("Name"), ColorName(green));
    EXPECT_EQ(first.deviceIndependentSize(), QSizeF(12, 12));
    // The centre comes from the pixel size, which can exceed 12 on a dense screen.
    const QColor centre = first.pixelColor(first.width() / 2, first.height() / 2);
    EXPECT_EQ(centre.green(), 255);
    EXPECT_EQ(centre.red(), 0);
    EXPECT_NE(PillForColor(green, 18, 2).cacheKey(), first.cacheKey());
    // The no-colour and invalid forms are drawn too, and differ from each other.
    const QImage none = PillForColor(SVColor::NoColor(), 18, 2);
    const QImage invalid = PillForColor(SVColor::InvalidColor(), 18, 2);
    EXPECT_FALSE(none.isNull());
    EXPECT_NE(none, invalid);
}

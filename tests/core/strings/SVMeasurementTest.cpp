/*
 * Checks a length class that stores its value in inches beside a unit code: 0 inches, 1
 * centimetres, 2 millimetres, 3 points. Text enters through a constructor or Parse, where a unit
 * word after the number overrides the default unit, and Format writes the value back out in a
 * chosen unit. Value, unit and validity are separate state, so the tests check them one by one,
 * also after a failed parse.
 */
#include "core/strings/SVMeasurement.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>

TEST(SVMeasurement, ParsesNumbersWithUnitWords) {
    // The column inches is the stored value whatever unit the text used, and unit is the parsed
    // one or else the default. In the last row the digits alone fill the 15 bytes that are read,
    // so "cm" is cut off and the default, points, applies.
    const struct {
        std::string text;
        std::int32_t defaultUnit;
        double inches;
        std::int32_t unit;
    } cases[] = {
        {"12pt", 0, 12.0 / 72.0, 3},
        {"12 PTS", 0, 12.0 / 72.0, 3},
        {"72 Pt.", 0, 1.0, 3},
        {"2.54", 1, 1.0, 1},
        {"1in", 0, 1.0, 0},
        {"1\"", 3, 1.0, 0},
        {"0.5\"", 0, 0.5, 0},
        {"2 Inches", 1, 2.0, 0},
        {"1 inch", 1, 1.0, 0},
        {"25.4 mm", 0, 1.0, 2},
        {"2 cm", 0, 2.0 / 2.54, 1},
        {" -1.5 cm", 0, -1.5 / 2.54, 1},
        {"36", 3, 0.5, 3},
        {"2 cm and more", 0, 2.0 / 2.54, 1}, // only the first word counts
        {"3", 7, 3.0, 7},                    // an unknown default unit keeps the value as inches
        // Only the first 15 bytes are read: the unit word beyond them is not seen.
        {std::string("1").append(14, ' ').append("cm"), 0, 1.0, 0},
        {"123456789012345cm", 3, 123456789012345.0 / 72.0, 3},
    };
    for (const auto& c : cases) {
        const SVMeasurement m(c.text, c.defaultUnit);
        EXPECT_TRUE(m.IsValid()) << c.text;
        EXPECT_DOUBLE_EQ(m.GetValue(), c.inches) << c.text;
        EXPECT_EQ(m.GetUnit(), c.unit) << c.text;
    }
}

TEST(SVMeasurement, RejectsTextsThatAreNoLength) {
    for (const char* text : {"3 furlongs", "abc", "", "   ", "cm 2", "inf", "nan in", "1e999 pt", "2 c m"}) {
        // Starts from a valid length of 1 inch, in a unit other than the default given to Parse,
        // so that both the reset of the value and the untouched unit show.
        SVMeasurement m(SVMeasurement::kPoints, 72);
        m.SetUnit(SVMeasurement::kMillimetres);
        m.Parse(text, SVMeasurement::kInches);
        EXPECT_FALSE(m.IsValid()) << text;
        EXPECT_EQ(m.GetValue(), 0.0) << text;
        EXPECT_EQ(m.GetUnit(), SVMeasurement::kMillimetres) << text; // the unit is set only by a valid text
    }
    // A valid parse after an invalid one is valid again.
    SVMeasurement m("abc", 0);
    m.Parse("1", 0);
    EXPECT_TRUE(m.IsValid());
}

TEST(SVMeasurement, FormatsInEachUnit) {
    const SVMeasurement inch(SVMeasurement::kInches, 1.0);
    EXPECT_EQ(inch.Format(SVMeasurement::kCentimetres), "2.5 cm");
    EXPECT_EQ(inch.Format(SVMeasurement::kMillimetres), "25 mm");
    EXPECT_EQ(inch.Format(SVMeasurement::kPoints), "72 pt");
    EXPECT_EQ(inch.Format(SVMeasurement::kInches), "1.000\"");
    // An unknown unit code formats as inches.
    EXPECT_EQ(inch.Format(42), "1.000\"");
    EXPECT_EQ(SVMeasurement(SVMeasurement::kPoints, 558).Format(SVMeasurement::GetDisplayUnit()), "7.750\"");
    // What Format writes, Parse reads back.
    for (std::int32_t unit = 0; unit <= 3; ++unit) {
        const SVMeasurement back(inch.Format(unit), SVMeasurement::kInches);
        EXPECT_TRUE(back.IsValid()) << unit;
        EXPECT_EQ(back.GetUnit(), unit);
        // Formatting drops digits: 1 inch is written as "2.5 cm" and read back as about 0.984,
        // hence the wide tolerance.
        EXPECT_NEAR(back.GetValue(), 1.0, 0.02) << unit;
    }
}

TEST(SVMeasurement, ConstructionSettersAndArithmetic) {
    const SVMeasurement points(SVMeasurement::kPoints, 36);
    EXPECT_DOUBLE_EQ(points.GetValue(), 0.5);
    EXPECT_DOUBLE_EQ(points.GetPoints(), 36.0);
    // The unit passed to the constructor only says how to read the number; the unit of the object
    // is still inches.
    EXPECT_EQ(points.GetUnit(), SVMeasurement::kInches);
    EXPECT_TRUE(points.IsValid());
    EXPECT_DOUBLE_EQ(SVMeasurement(SVMeasurement::kCentimetres, 5.08).GetValue(), 2.0);
    EXPECT_DOUBLE_EQ(SVMeasurement(SVMeasurement::kMillimetres, 12.7).GetValue(), 0.5);
    EXPECT_DOUBLE_EQ(SVMeasurement(9, 2.0).GetValue(), 2.0);

    SVMeasurement m;
    m.SetCentimetres(2.54);
    EXPECT_DOUBLE_EQ(m.GetValue(), 1.0);
    m.SetMillimetres(50.8);
    EXPECT_DOUBLE_EQ(m.GetValue(), 2.0);
    m.SetPoints(18);
    EXPECT_DOUBLE_EQ(m.GetValue(), 0.25);
    m.SetValue(3.0);
    m += points;
    EXPECT_DOUBLE_EQ(m.GetValue(), 3.5);
    m -= SVMeasurement(SVMeasurement::kInches, 1.0);
    EXPECT_DOUBLE_EQ(m.GetValue(), 2.5);
    EXPECT_DOUBLE_EQ((-m).GetValue(), -2.5);

    const SVMeasurement zero;
    // Negation must flip the sign bit even of zero. Computing 0 - x would give +0.0, and a plain
    // comparison could not tell the two apart.
    EXPECT_TRUE(std::signbit((-zero).GetValue()));
}

TEST(SVMeasurement, RoundedPointsRoundHalvesUpward) {
    // Ties go towards positive infinity: 0.0625 inch is 4.5 points and gives 5, while -0.0625
    // gives -4. Results outside the int range clamp to its ends.
    const struct {
        double inches;
        int points;
    } cases[] = {
        {0.5, 36}, {0.0625, 5}, {-0.0625, -4}, {0.125, 9}, {-0.1, -7}, {0.88, 63}, {7.097, 511},
        {0.15, 11}, {7.5, 540}, {1e12, INT_MAX}, {-1e12, INT_MIN},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SVMeasurement::GetRoundedPoints(c.inches), c.points) << c.inches;

    EXPECT_EQ(SVMeasurement::GetRoundedPointPair(8.5, 11.0), SVGenericPoint<int>(612, 792));
    EXPECT_EQ(SVMeasurement::GetRoundedPointPair(SVGenericPoint<double>(0.0625, -0.0625)), SVGenericPoint<int>(5, -4));
}

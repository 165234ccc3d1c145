/*
 * Checks the number helpers: parsers, formatters and rounding functions. Most parsers read a
 * leading number and ignore what follows, while ParseUShort accepts only a whole text. Without a
 * usable number they return a fallback, except ParsePoints, which reports failure and leaves its
 * output alone. Tie rules differ between the rounding functions, so each has its own table. The
 * last test repeats part of the checks under a locale with a decimal comma.
 */
#include "core/strings/SVNumberFormat.h"

#include "core/strings/SVMeasurement.h"

#include "support/scoped/SVScopedLocale.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

namespace {

// Uses a comma for decimals and a point for groups, so a result that follows the locale looks
// different from one that does not.
constexpr const char* kDecimalCommaLocale = "de_DE.UTF-8";

} // namespace

TEST(SVNumberFormat, ParseIntReadsTheLeadingIntegerOrMinusOne) {
    // The result -1 stands both for a text without a number and for "-1" itself, so a caller
    // cannot tell them apart. A sign counts only directly before a digit, which is why "- 5" gives
    // -1.
    const struct {
        const char* text;
        int expected;
    } cases[] = {
        {"42abc", 42}, {"abc", -1}, {"", -1}, {" 7", 7}, {"\t-12 ", -12}, {"+5", 5}, {"- 5", -1},
        {"0", 0}, {"-1", -1},
        // Beyond the 32-bit range: clamped, never wrapped.
        {"99999999999", INT_MAX}, {"-99999999999", INT_MIN}, {"2147483648", INT_MAX},
        {"99999999999999999999999999", INT_MAX},
    };
    for (const auto& c : cases)
        EXPECT_EQ(sv::ParseInt(c.text), c.expected) << '"' << c.text << '"';
}

TEST(SVNumberFormat, ParseLongAndLongLongGiveZeroWithoutANumber) {
    EXPECT_EQ(sv::ParseLong("123x"), 123);
    EXPECT_EQ(sv::ParseLong("x"), 0);
    EXPECT_EQ(sv::ParseLong("  -9"), -9);
    EXPECT_EQ(sv::ParseLong("0x10"), 0); // base 10 only
    EXPECT_EQ(sv::ParseLong("99999999999999999999"), LONG_MAX);
    EXPECT_EQ(sv::ParseLongLong("-9223372036854775808"), LLONG_MIN);
    // One below the smallest value clamps to it instead of wrapping to a positive number.
    EXPECT_EQ(sv::ParseLongLong("-9223372036854775809"), LLONG_MIN);
    EXPECT_EQ(sv::ParseLongLong("9223372036854775807"), LLONG_MAX);
    EXPECT_EQ(sv::ParseLongLong(""), 0);
}

TEST(SVNumberFormat, ParseUShortTakesOnlyAWholeTextInRange) {
    // The fallback 5 also replaces numbers out of range: cut to 16 bits, 70000 would become 4464
    // and 65536 would become 0. Blanks on either side are refused, unlike in ParseInt, but a sign
    // is allowed if the value fits.
    const struct {
        const char* text;
        unsigned short expected;
    } cases[] = {
        {"70000", 5}, {"12x", 5}, {"65535", 65535}, {"65536", 5}, {"0", 0}, {"+7", 7}, {"-0", 0},
        {"-1", 5}, {"", 5}, {" 1", 5}, {"1 ", 5}, {"+", 5}, {"99999999999999999999999", 5},
    };
    for (const auto& c : cases)
        EXPECT_EQ(sv::ParseUShort(c.text, 5), c.expected) << '"' << c.text << '"';
}

TEST(SVNumberFormat, ParseFloatReadsTheLeadingNumber) {
    EXPECT_FLOAT_EQ(sv::ParseFloat("1.5x"), 1.5f);
    EXPECT_FLOAT_EQ(sv::ParseFloat(" -2.25"), -2.25f);
    EXPECT_FLOAT_EQ(sv::ParseFloat("1e3"), 1000.0f);
    EXPECT_EQ(sv::ParseFloat("abc"), 0.0f);
    EXPECT_EQ(sv::ParseFloat(""), 0.0f);
}

TEST(SVNumberFormat, ParseRoundedFloatRoundsHalvesAwayFromZeroWithoutOverflow) {
    // The number is scaled by a power of ten, rounded and scaled back: "1.236" with 2 decimals
    // becomes 123.6, then 124, then 1.24. The text is read as a float first, so "1e39", which is
    // beyond the float range, counts as unusable.
    const struct {
        const char* text;
        int decimals;
        double expected;
    } cases[] = {
        {"1.236", 2, 1.24},
        {"x", 2, 0.0},
        {"-1.236", 2, -1.24}, // cutting -123.1 + 0.5 towards zero would give -1.23
        {"2.5", 0, 3.0},
        {"-2.5", 0, -3.0},
        {"0.05", 1, 0.1},
        {"3.14159", 3, 3.142},
        {"7", 3, 7.0},
        // 3e9 × 100 is far beyond the 32-bit range.
        {"3e9", 2, 3e9},
        {"2147484.6", 3, 2147484.5}, // read as the float 2147484.5, whose scaled value passes 2^31
        // Not a usable number: 0.
        {"1e39", 0, 0.0},
        {"nan", 1, 0.0},
        {"-inf", 1, 0.0},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(sv::ParseRoundedFloat(c.text, c.decimals), c.expected) << '"' << c.text << '"';
}

TEST(SVNumberFormat, FormatsIntegersAndFloats) {
    EXPECT_EQ(sv::FormatInt(-42), "-42");
    EXPECT_EQ(sv::FormatInt(INT_MIN), "-2147483648");
    EXPECT_EQ(sv::FormatLong(LONG_MAX), "9223372036854775807");
    const long long big = LLONG_MIN;
    EXPECT_EQ(sv::FormatLongLong(big), "-9223372036854775808");
    // An empty format writes six decimals, like "%f".
    EXPECT_EQ(sv::FormatFloat("", 1.5f), "1.500000");
    // 2.25 is exact in binary, so this is a true tie, and printf rounding takes the even digit.
    EXPECT_EQ(sv::FormatFloat("%.1f", 2.25f), "2.2");
    EXPECT_EQ(sv::FormatFloat("%g", 0.125f), "0.125");
    EXPECT_EQ(sv::FormatString("%s-%d-%.2f", "a", 7, 0.5), "a-7-0.50");
}

TEST(SVNumberFormat, FormatStringCutsLongOutputAtACharacterBoundary) {
    const std::string ascii(1500, 'x');
    // At most 999 bytes are kept.
    EXPECT_EQ(sv::FormatString("%s", ascii.c_str()), ascii.substr(0, 999));

    const std::string exact(999, 'y');
    EXPECT_EQ(sv::FormatString("%s", exact.c_str()), exact);

    // "é" takes bytes 998 and 999: the whole character is dropped rather than split.
    const std::string split = std::string(998, 'x') + "\xC3\xA9" + "tail";
    EXPECT_EQ(sv::FormatString("%s", split.c_str()), std::string(998, 'x'));

    // A character that ends exactly at byte 999 stays.
    const std::string fits = std::string(997, 'x') + "\xC3\xA9" + "tail";
    EXPECT_EQ(sv::FormatString("%s", fits.c_str()), std::string(997, 'x') + "\xC3\xA9");
}

TEST(SVNumberFormat, FormatGroupedNumber) {
    // The column decimals is a maximum, since trailing zeros are dropped: 1234.5 stays "1,234.5"
    // and 2.999 rounds to 3.00 and prints "3". A negative value that rounds to zero loses its
    // sign.
    const struct {
        int decimals;
        double value;
        const char* expected;
    } cases[] = {
        {2, 999, "999"},
        {2, 1234.5, "1,234.5"},
        {2, 0.004, "0"},
        {2, 1234567.5, "1,234,567.5"},
        {2, 1000, "1,000"},
        {2, 0.25, "0.25"},
        {2, 100000, "100,000"},
        {0, 12345678, "12,345,678"},
        {2, 2.999, "3"},
        {2, 0.005, "0.01"},
        {0, 2.5, "3"},
        {1, 12.34, "12.3"},
        // Negative values keep the sign outside the groups and write their fraction.
        {1, -1234.5, "-1,234.5"},
        {2, -0.25, "-0.25"},
        {2, -0.004, "0"},
        {2, std::nan(""), "0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(sv::FormatGroupedNumber(c.decimals, c.value), c.expected) << c.value << " / " << c.decimals;
}

TEST(SVNumberFormat, FormatIntWithSeparatorsUsesNoSeparatorInTheClassicLocale) {
    EXPECT_EQ(sv::FormatIntWithSeparators(1234567), "1234567");
    EXPECT_EQ(sv::FormatIntWithSeparators(-12), "-12");
}

TEST(SVNumberFormat, FormatPointsAsInches) {
    EXPECT_EQ(sv::FormatPointsAsInches(72), "1.00");
    EXPECT_EQ(sv::FormatPointsAsInches(90), "1.25");
    EXPECT_EQ(sv::FormatPointsAsInches(-36), "-0.50");
    EXPECT_EQ(sv::FormatPointsAsInches(0), "0.00");
}

TEST(SVNumberFormat, ParsePointsReadsALengthInInchesByDefault) {
    // A bare number is in inches. 2 cm is 56.69 points and gives 57, and ties go upward: -0.0625
    // inch is -4.5 points and gives -4.
    const struct {
        const char* text;
        int expected;
    } valid[] = {
        {"1", 72}, {"0.5", 36}, {"1in", 72}, {"12pt", 12}, {"2 cm", 57}, {"25.4 MM", 72}, {"-0.1", -7},
        {"0.0625", 5}, {"-0.0625", -4},
    };
    for (const auto& c : valid) {
        int points = 999;
        EXPECT_TRUE(sv::ParsePoints(c.text, points)) << c.text;
        EXPECT_EQ(points, c.expected) << c.text;
    }
    for (const char* text : {"abc", "", "3 parsecs"}) {
        // 999 is not a value a failed parse would plausibly write, so finding it afterwards shows
        // that the output was not touched.
        int points = 999;
        EXPECT_FALSE(sv::ParsePoints(text, points)) << text;
        EXPECT_EQ(points, 999) << text;
    }
}

TEST(SVNumberFormat, RoundToIntRoundsHalvesUpAndClamps) {
    // Ties go towards positive infinity, so -2.5 gives -2, where ParseRoundedFloat gives -3.
    // Infinities clamp and NaN gives 0, because converting such values straight to int is
    // undefined in C++.
    const struct {
        double value;
        int expected;
    } cases[] = {
        {2.5, 3}, {-2.5, -2}, {-2.6, -3}, {-2.4, -2}, {0.0, 0}, {-0.5, 0}, {7.5, 8}, {-7.5, -7},
        {0.49999999999999994, 0}, // floor(x + 0.5) would give 1
        {2147483646.5, INT_MAX}, {1e10, INT_MAX}, {-1e10, INT_MIN},
        {std::numeric_limits<double>::infinity(), INT_MAX}, {-std::numeric_limits<double>::infinity(), INT_MIN},
        {std::nan(""), 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(sv::RoundToInt(c.value), c.expected) << c.value;
}

TEST(SVNumberFormat, RoundToHalfRoundsQuartersAwayFromZero) {
    // The value is rounded in steps of 0.5, and a quarter lies midway between two steps: 1.25
    // doubled is 2.5, which goes to 3 and back to 1.5.
    const struct {
        double value;
        double expected;
    } cases[] = {
        {1.25, 1.5}, {-1.25, -1.5}, {1.2, 1.0}, {0.74, 0.5}, {0.75, 1.0}, {-0.75, -1.0}, {3.0, 3.0},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(sv::RoundToHalf(c.value), c.expected) << c.value;
}

// Stored numbers are read and written with "." whatever the process locale; only the grouping of
// displayed counts follows it.
TEST(SVNumberFormat, StoredFormsIgnoreADecimalCommaLocale) {
    SVScopedLocale locale(kDecimalCommaLocale);
    if (!locale.IsSet())
        GTEST_SKIP() << kDecimalCommaLocale << " is not installed";
    // Proves that the locale is in force. If it were not, the checks below would pass without
    // testing anything.
    char probe[16];
    std::snprintf(probe, sizeof probe, "%.1f", 1.5);
    ASSERT_STREQ(probe, "1,5"); // the C library itself now writes a comma

    EXPECT_EQ(sv::FormatString("%.2f", 1.5), "1.50");
    EXPECT_EQ(sv::FormatFloat("", 1.5f), "1.500000");
    EXPECT_EQ(sv::FormatPointsAsInches(90), "1.25");
    EXPECT_EQ(sv::FormatGroupedNumber(2, 1234.5), "1,234.5");
    EXPECT_FLOAT_EQ(sv::ParseFloat("1.5"), 1.5f);
    EXPECT_DOUBLE_EQ(sv::ParseRoundedFloat("1.236", 2), 1.24);
    int points = 0;
    // A reader that followed the locale would stop at the point, take 1 inch and give 72.
    EXPECT_TRUE(sv::ParsePoints("1.25", points));
    EXPECT_EQ(points, 90);

    const SVMeasurement length("2.54 cm", SVMeasurement::kInches);
    EXPECT_TRUE(length.IsValid());
    EXPECT_DOUBLE_EQ(length.GetValue(), 1.0);
    EXPECT_EQ(length.Format(SVMeasurement::kCentimetres), "2.5 cm");

    // Here the locale is meant to show, and its group separator is a point.
    EXPECT_EQ(sv::FormatIntWithSeparators(1234567), "1.234.567");
    EXPECT_EQ(sv::FormatIntWithSeparators(-1234), "-1.234");
    EXPECT_EQ(sv::FormatIntWithSeparators(999), "999");
}

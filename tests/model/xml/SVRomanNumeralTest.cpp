/*
 * Checks Roman numeral parsing against a table, where malformed text gives -1, and then against
 * the writer by reading back each number up to kMaxParsed.
 */
#include "model/xml/SVRomanNumeral.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(SVRomanNumeralTest, Table) {
    struct RomanCase {
        std::string text;
        std::int32_t value;
    };
    // "XI\0V" is built with its length, so the zero character is inside the string; parsing ends
    // there and gives 11.
    const std::vector<RomanCase> cases = {
        {"XIV", 14},     {"xiv", 14},   {"MMXXIV", 2024}, {"XCIX", 99},     {"MCM", 1900},  {"MCMXCIV", 1994},
        {"iii", 3},      {"MMMCMXCIX", 3999},             {"MMMDCCCLXXXVIII", 3888},        {"CDXLIV", 444},
        {"IIII", -1},    {"IM", -1},    {"", -1},         {"MMMM", -1},     {"XIVX", -1},   {"VX", -1},
        {"X I", -1},     {"12", -1},    {std::string("XI\0V", 4), 11},      {std::string(3000000, 'M'), -1},
    };
    for (const RomanCase& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 20));
        EXPECT_EQ(ParseRomanNumeral(c.text), c.value);
    }
}

TEST(SVRomanNumeralTest, TextAndLabelsReadBack) {
    EXPECT_EQ(RomanNumeralText(1994), "MCMXCIV");
    // The writer goes further than the parser, which refuses "MMMM".
    EXPECT_EQ(RomanNumeralText(4000), "MMMM");
    EXPECT_EQ(RomanNumeralText(0), "");
    EXPECT_EQ(RomanNumeralText(-5), "");
    // Larger numbers are written as kMaxWritten, which bounds the length of the text.
    EXPECT_EQ(RomanNumeralText(2000000000), RomanNumeralText(SVRomanNumeral::kMaxWritten));
    EXPECT_EQ(RomanPageLabel(3), "iii");
    EXPECT_EQ(RomanPageLabel(0), "");
    for (std::int32_t n = 1; n <= SVRomanNumeral::kMaxParsed; ++n) {
        ASSERT_EQ(ParseRomanNumeral(RomanNumeralText(n)), n);
        ASSERT_EQ(ParseRomanNumeral(RomanPageLabel(n)), n);
    }
}

} // namespace

#include "platform/pdf/SCPdfNumber.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

TEST(SCPdfNumber, NumbersAreWrittenShortestAtTheirDecimals) {
    const struct {
        double value;
        int decimals;
        const char* written;
    } cases[] = {
        {0, 3, "0"},
        {12, 3, "12"},
        {-0.5, 3, "-0.5"},
        {612.375, 3, "612.375"},
        {-0.05, 3, "-0.05"},        // the fraction's leading zero kept
        {0.0004, 3, "0"},           // rounds to nothing: no sign, no point
        {-0.0004, 3, "0"},
        {0.0005, 3, "0.001"},       // halves away from zero
        {-16.2755, 3, "-16.276"},
        {7.19999999, 3, "7.2"},     // a carry into the whole part
        {9.9996, 3, "10"},
        {1.2345678, 6, "1.234568"},
        {0.000001, 6, "0.000001"},
        {1.5, 0, "2"},
        {2.25, 9, "2.25"},          // at most six decimals
        {-1e300, 0, "-9007199254740992"},
        {std::numeric_limits<double>::quiet_NaN(), 3, "0"},
    };
    for (const auto& c : cases) {
        std::string out = "x ";
        sv::pdf::AppendNumber(out, c.value, c.decimals);
        EXPECT_EQ(out, std::string("x ") + c.written) << c.value << " at " << c.decimals;
    }
    std::string whole;
    sv::pdf::AppendInteger(whole, -1234567890123LL);
    EXPECT_EQ(whole, "-1234567890123");
}

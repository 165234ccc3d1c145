/*
 * Formats numbers as plain decimal text by scaling them to whole units and doing the rest in
 * integer arithmetic, which keeps locale and exponents out. AppendNumber passes its whole part to
 * AppendInteger.
 */
#include "platform/pdf/SCPdfNumber.h"

#include <charconv>
#include <cmath>

namespace sv::pdf {

namespace {
constexpr long long kPowers[] = {1, 10, 100, 1000, 10000, 100000, 1000000};
constexpr double kLimit = 9007199254740992.0; // 2^53: every whole number below is exact
} // namespace

void AppendInteger(std::string& out, long long value) {
    char digits[24];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    out.append(digits, result.ptr);
}

void AppendNumber(std::string& out, double value, int decimals) {
    if (decimals < 0)
        decimals = 0;
    if (decimals > 6)
        decimals = 6;
    const long long power = kPowers[decimals];
    double scaled = value * static_cast<double>(power);
    // NaN goes first, because fmin and fmax return their other argument and would turn it into the
    // limit.
    if (!(scaled == scaled))
        scaled = 0;
    scaled = std::fmax(-kLimit, std::fmin(kLimit, scaled));
    long long units = std::llround(scaled);
    // Leaving before the sign is written keeps -0.0004 at three decimals from becoming "-0".
    if (units == 0) {
        out.push_back('0');
        return;
    }
    if (units < 0) {
        out.push_back('-');
        units = -units;
    }
    const long long whole = units / power;
    long long fraction = units % power;
    AppendInteger(out, whole);
    if (fraction == 0)
        return;
    int digits = decimals;
    // 0.05 at three decimals has fraction 50, cut to 5 with two digits left; the loop below fills
    // in the leading zero, giving ".05".
    while (fraction % 10 == 0) {
        fraction /= 10;
        --digits;
    }
    char buffer[8];
    for (int i = digits - 1; i >= 0; --i) {
        buffer[i] = static_cast<char>('0' + fraction % 10);
        fraction /= 10;
    }
    out.push_back('.');
    out.append(buffer, static_cast<std::size_t>(digits));
}

} // namespace sv::pdf

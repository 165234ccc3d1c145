#pragma once

#include <string>

namespace sv::pdf {

// Appends a number as PDF content writes it: rounded to the given decimals (at most 6), trailing
// zeros and a bare point left out, no exponent ("12", "-0.5", "612.375"). Values beyond ±2^53 /
// 10^decimals are clamped; NaN is written as 0.
void AppendNumber(std::string& out, double value, int decimals = 3);
// Appends a whole number.
void AppendInteger(std::string& out, long long value);

} // namespace sv::pdf

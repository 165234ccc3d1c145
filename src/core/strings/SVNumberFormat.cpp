/*
 * Turns numbers into text and text into numbers without keeping any state between calls. Integer
 * parsing runs through ReadDecimal, which saturates at the limits of long long, and the public
 * parsers then narrow the result by clamping or by a range check. printf-style output runs through
 * FormatClassicV, which switches to the classic locale just for the formatting call, while plain
 * integers use std::to_chars, which ignores locales. The two grouped formats share GroupDigits and
 * add the sign themselves, since it must not be counted as a digit.
 */
#include "core/strings/SVNumberFormat.h"

#include "core/strings/SVClassicLocale.h"
#include "core/strings/SVMeasurement.h"

#include <cfloat>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <optional>

namespace sv {

namespace {

// Counts the terminating null, so at most 999 bytes of text remain.
constexpr int kFormatBufferSize = 1000;

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Reads an optional sign and decimal digits at the start of text, saturating at the limits of
// long long. Answers nothing when no digit follows the sign; used tells how many bytes were read.
std::optional<long long> ReadDecimal(std::string_view text, std::size_t& used) {
    std::size_t pos = 0;
    bool negative = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        negative = text[pos] == '-';
        ++pos;
    }
    if (pos >= text.size() || !IsDigit(text[pos]))
        return std::nullopt;
    // Accumulated as a negative number, whose range is one larger than the positive one.
    long long value = 0;
    bool saturated = false;
    for (; pos < text.size() && IsDigit(text[pos]); ++pos) {
        const int digit = text[pos] - '0';
        // Digits after saturation are still consumed, so that used covers the whole number;
        // ParseUShort compares it with the text size.
        if (!saturated) {
            // The division truncates towards zero, which makes the test exact: with value
            // -922337203685477580 the digit 8 still fits and gives the minimum, while the digit 9
            // makes the bound -922337203685477579 and saturates.
            if (value < (std::numeric_limits<long long>::min() + digit) / 10)
                saturated = true;
            else
                value = value * 10 - digit;
        }
    }
    used = pos;
    if (saturated)
        return negative ? std::numeric_limits<long long>::min() : std::numeric_limits<long long>::max();
    if (negative)
        return value;
    // The minimum has no positive counterpart, so "9223372036854775808" answers the maximum
    // instead of overflowing in the negation.
    return value == std::numeric_limits<long long>::min() ? std::numeric_limits<long long>::max() : -value;
}

std::optional<long long> ReadLeadingInteger(std::string_view text) {
    std::size_t pos = 0;
    while (pos < text.size() && IsSpace(text[pos]))
        ++pos;
    std::size_t used = 0;
    return ReadDecimal(text.substr(pos), used);
}

// Compares in long long before the cast, so that 3000000000 becomes 2147483647 for int instead of
// wrapping.
template <class T>
T Clamp(long long value) {
    if (value < static_cast<long long>(std::numeric_limits<T>::min()))
        return std::numeric_limits<T>::min();
    if (value > static_cast<long long>(std::numeric_limits<T>::max()))
        return std::numeric_limits<T>::max();
    return static_cast<T>(value);
}

std::string FormatClassicV(const char* format, va_list args) {
    // One byte more than the buffer of the rule, so that the first dropped byte can be seen.
    char buffer[kFormatBufferSize + 1];
    int written;
    {
        SVClassicLocaleScope classic;
        written = std::vsnprintf(buffer, sizeof buffer, format, args);
    }
    // vsnprintf answers a negative number when formatting fails; the result is then empty.
    if (written < 0)
        return std::string();
    // This is the length the complete output would have had, which can exceed the buffer.
    std::size_t length = static_cast<std::size_t>(written);
    // buffer[999] is the first dropped byte. When it is a continuation byte, the loop steps back
    // to the lead byte and leaves that out too: a two-byte character at 998 and 999 gives 998
    // bytes.
    if (length > kFormatBufferSize - 1) {
        length = kFormatBufferSize - 1;
        // Never end inside a UTF-8 sequence: drop the character the cut falls in.
        while (length > 0 && (static_cast<unsigned char>(buffer[length]) & 0xC0) == 0x80)
            --length;
    }
    return std::string(buffer, length);
}

std::string FormatClassic(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string FormatClassic(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string text = FormatClassicV(format, args);
    va_end(args);
    return text;
}

// to_chars writes no terminating null, so the end comes from result.ptr; 32 bytes hold any 64-bit
// integer with its sign.
template <class T>
std::string ToDecimal(T value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// Inserts separator before every third digit from the right, as long as one digit stays before it.
std::string GroupDigits(const std::string& digits, const std::string& separator) {
    if (separator.empty() || digits.size() < 4)
        return digits;
    std::string grouped;
    // The first group has one to three digits and never none, so no separator leads the text:
    // "1234567" splits into "1", "234" and "567".
    const std::size_t lead = digits.size() % 3 == 0 ? 3 : digits.size() % 3;
    grouped.append(digits, 0, lead);
    for (std::size_t pos = lead; pos < digits.size(); pos += 3) {
        grouped += separator;
        grouped.append(digits, pos, 3);
    }
    return grouped;
}

} // namespace

std::string FormatString(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string text = FormatClassicV(format, args);
    va_end(args);
    return text;
}

std::string FormatInt(int value) { return ToDecimal(value); }

std::string FormatLong(long value) { return ToDecimal(value); }

std::string FormatLongLong(const long long& value) { return ToDecimal(value); }

// The format must consume exactly one double, because it is used as a printf format at run time.
std::string FormatFloat(const std::string& format, float value) {
    const char* used = format.empty() ? "%f" : format.c_str();
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    return FormatClassic(used, static_cast<double>(value));
#pragma GCC diagnostic pop
}

std::string FormatGroupedNumber(int decimals, double value) {
    if (std::isnan(value))
        return "0";
    const double scale = std::pow(10.0, decimals);
    double scaled = value * scale;
    // Adds the largest double below 0.5, because adding 0.5 itself would lift 0.49999999999999994
    // to 1. Halves still move away from zero: 2.5 gives 3 and -2.5 gives -3.
    scaled = std::trunc(scaled + std::copysign(0.49999999999999994, scaled));
    double rounded = scaled / scale;
    // Infinite input and overflow in the scaling both end at the largest float with the sign kept.
    // This also bounds the integer part to 39 digits, which fit the buffer below.
    if (!std::isfinite(rounded) || std::fabs(rounded) > FLT_MAX)
        rounded = std::copysign(FLT_MAX, rounded);
    const float r = static_cast<float>(rounded);

    const float magnitude = std::fabs(r);
    const float whole = std::trunc(magnitude);
    char buffer[64];
    auto written = std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(whole),
                                 std::chars_format::fixed, 0);
    // A value that rounds to negative zero is not less than 0, so -0.001 with 2 decimals gives "0"
    // without a minus.
    std::string text = r < 0 ? "-" : "";
    text += GroupDigits(std::string(buffer, written.ptr), ",");

    const float fraction = magnitude - whole;
    if (fraction > 0 && decimals > 0) {
        written = std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(fraction),
                                std::chars_format::fixed, decimals);
        std::string part(buffer, written.ptr);
        // Keeps just the part from the point on, as the integer part is already written: 0.5 with
        // 2 decimals goes from "0.50" to ".50" and then to ".5".
        if (!part.empty() && part.front() == '0')
            part.erase(0, 1);
        while (!part.empty() && part.back() == '0')
            part.pop_back();
        if (part == ".")
            part.clear();
        text += part;
    }
    return text;
}

std::string FormatIntWithSeparators(int value) {
    // Widened first, because the magnitude of the smallest int does not fit an int.
    const long long wide = value;
    const std::string digits = ToDecimal(wide < 0 ? -wide : wide);
    const lconv* conventions = std::localeconv();
    // Copied at once, since localeconv hands out storage that later locale calls may overwrite.
    const std::string separator = conventions && conventions->thousands_sep ? conventions->thousands_sep : "";
    std::string text = wide < 0 ? "-" : "";
    text += GroupDigits(digits, separator);
    return text;
}

std::string FormatPointsAsInches(double points) {
    return FormatClassic("%.2f", SVMeasurement(SVMeasurement::kPoints, points).GetValue());
}

// Text after the digits is ignored, so "12pt" gives 12. The answer -1 can mean either no number or
// the text "-1".
int ParseInt(std::string_view text) {
    const std::optional<long long> value = ReadLeadingInteger(text);
    return value ? Clamp<int>(*value) : -1;
}

long ParseLong(std::string_view text) {
    const std::optional<long long> value = ReadLeadingInteger(text);
    return value ? Clamp<long>(*value) : 0;
}

long long ParseLongLong(std::string_view text) { return ReadLeadingInteger(text).value_or(0); }

float ParseFloat(std::string_view text) {
    // strtof_l needs a terminating null, which a string_view does not promise.
    const std::string copy(text);
    char* end = nullptr;
    const float value = strtof_l(copy.c_str(), &end, ClassicLocale());
    // end stays at the start when nothing was converted.
    return end == copy.c_str() ? 0.0f : value;
}

double ParseRoundedFloat(std::string_view text, int decimals) {
    const float value = ParseFloat(text);
    if (!std::isfinite(value))
        return 0.0;
    const double scale = std::pow(10.0, decimals);
    const double rounded = std::round(static_cast<double>(value) * scale) / scale;
    // With many decimals the scaling can overflow; the unrounded value is answered then.
    return std::isfinite(rounded) ? rounded : static_cast<double>(value);
}

unsigned short ParseUShort(std::string_view text, unsigned short fallback) {
    std::size_t used = 0;
    // Calls ReadDecimal directly, so white space is not skipped: " 80" and "80 " give the
    // fallback, "+80" gives 80. Saturated values fail the range check as well.
    const std::optional<long long> value = ReadDecimal(text, used);
    if (!value || used != text.size() || *value < 0 || *value > 65535)
        return fallback;
    return static_cast<unsigned short>(*value);
}

bool ParsePoints(std::string_view text, int& points) {
    const SVMeasurement length(text, SVMeasurement::kInches);
    if (!length.IsValid())
        return false;
    points = RoundToInt(length.GetPoints());
    return true;
}

// The limits are checked before the cast, since converting an out-of-range double to int is
// undefined. For an infinite x the difference is not a number, the half test fails, and the limits
// catch it.
int RoundToInt(double x) {
    if (std::isnan(x))
        return 0;
    double whole = std::floor(x);
    // x - floor(x) is exact, so halves are recognised without the error of floor(x + 0.5).
    if (x - whole >= 0.5)
        whole += 1.0;
    if (whole >= static_cast<double>(INT_MAX))
        return INT_MAX;
    if (whole <= static_cast<double>(INT_MIN))
        return INT_MIN;
    return static_cast<int>(whole);
}

// Doubling turns halves into whole numbers: 1.3 becomes 2.6, rounds to 3 and gives 1.5.
double RoundToHalf(double x) { return std::round(2.0 * x) / 2.0; }

} // namespace sv

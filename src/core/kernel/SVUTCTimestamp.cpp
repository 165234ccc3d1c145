/*
 * Converts between system-clock times and 15-character stamps through the C calendar functions.
 * Formatting splits a time into UTC fields and pads each with zeros; parsing reads digits at fixed
 * positions, checks ranges, then lets timegm show whether the day exists.
 */
#include "core/kernel/SVUTCTimestamp.h"

#include <charconv>
#include <ctime>

namespace {

constexpr std::size_t kStampLength = 15; // YYYYMMDDTHHMMSS

// Pads with zeros up to width: 7 with width 2 gives "07". A minus sign goes first and does not
// count towards the width; a longer number is written whole.
void AppendNumber(std::string& out, long long value, int width) {
    char digits[24];
    const auto result = std::to_chars(digits, digits + sizeof digits, value < 0 ? -value : value);
    const int length = static_cast<int>(result.ptr - digits);
    if (value < 0)
        out += '-';
    for (int i = length; i < width; ++i)
        out += '0';
    out.append(digits, result.ptr);
}

// Does no bounds check: the caller must have made sure that start + count lies within the text.
bool ReadDigits(const std::string& text, std::size_t start, std::size_t count, int& value) {
    value = 0;
    for (std::size_t i = start; i < start + count; ++i) {
        const char c = text[i];
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + (c - '0');
    }
    return true;
}

} // namespace

std::string FormatUTCTimestamp(std::chrono::system_clock::time_point time) {
    // Floor, not a cast, which would round towards zero: half a second before the epoch belongs to
    // second -1, not 0.
    const auto seconds = std::chrono::floor<std::chrono::seconds>(time).time_since_epoch().count();
    const std::time_t clock = static_cast<std::time_t>(seconds);
    std::tm fields{};
    if (!gmtime_r(&clock, &fields))
        return std::string();
    std::string out;
    out.reserve(kStampLength);
    AppendNumber(out, static_cast<long long>(fields.tm_year) + 1900, 4);
    AppendNumber(out, fields.tm_mon + 1, 2);
    AppendNumber(out, fields.tm_mday, 2);
    out += 'T';
    AppendNumber(out, fields.tm_hour, 2);
    AppendNumber(out, fields.tm_min, 2);
    AppendNumber(out, fields.tm_sec, 2);
    return out;
}

std::optional<std::chrono::system_clock::time_point> ParseUTCTimestamp(const std::string& text) {
    // The length test comes first, since the fixed positions read below rely on it.
    if (text.size() != kStampLength || text[8] != 'T')
        return std::nullopt;
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    if (!ReadDigits(text, 0, 4, year) || !ReadDigits(text, 4, 2, month) || !ReadDigits(text, 6, 2, day) ||
        !ReadDigits(text, 9, 2, hour) || !ReadDigits(text, 11, 2, minute) || !ReadDigits(text, 13, 2, second))
        return std::nullopt;
    // A leap second written as 60 is refused too.
    if (month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 || second > 59)
        return std::nullopt;

    std::tm fields{};
    fields.tm_year = year - 1900;
    fields.tm_mon = month - 1;
    fields.tm_mday = day;
    fields.tm_hour = hour;
    fields.tm_min = minute;
    fields.tm_sec = second;
    // timegm writes the normalised date back into fields, which the comparison below depends on.
    const std::time_t clock = timegm(&fields);
    // timegm normalises out-of-range days (February 30 becomes March 2): such a text names no day.
    if (fields.tm_mday != day || fields.tm_mon != month - 1)
        return std::nullopt;
    return std::chrono::system_clock::time_point(std::chrono::seconds(clock));
}

#pragma once

#include <string>
#include <string_view>

// Conversions between numbers and text.
//
// Everything here except FormatIntWithSeparators reads and writes in the classic ("C") locale,
// whatever locale the process runs in: these texts are stored in documents, preferences and
// tables, and a document written under a decimal-comma locale must read back the same under any
// other. FormatIntWithSeparators is for display only and uses the process locale's thousands
// separator.
namespace sv {

// printf-style text made in a buffer of 1000 bytes: longer output is cut to at most 999 bytes,
// at the start of a UTF-8 character so that no character is split.
std::string FormatString(const char* format, ...) __attribute__((format(printf, 1, 2)));

std::string FormatInt(int value);
std::string FormatLong(long value);
std::string FormatLongLong(const long long& value);

// The value, widened to double, written with the printf format ("%f" when the format is empty).
std::string FormatFloat(const std::string& format, float value);

// The value rounded to the given number of decimals, its integer part grouped by "," every three
// digits and its fraction written without trailing zeros: (2, 1234567.5) gives "1,234,567.5".
// A negative value is written with "-" before its grouped magnitude.
std::string FormatGroupedNumber(int decimals, double value);

// The value in decimal with the process locale's thousands separator every three digits from the
// right (no separator in a locale that has none); a minus sign stays outside the groups.
std::string FormatIntWithSeparators(int value);

// A length given in points written in inches with two decimals: 72 gives "1.00".
std::string FormatPointsAsInches(double points);

// The integer at the start of the text (leading white space skipped, optional sign), -1 when
// there is none. Values beyond the 32-bit range are clamped to it.
int ParseInt(std::string_view text);

// The leading decimal integer (leading white space skipped, optional sign), 0 when there is none;
// clamped to the type's range.
long ParseLong(std::string_view text);
long long ParseLongLong(std::string_view text);

// The leading floating-point number (leading white space skipped), 0 when there is none.
float ParseFloat(std::string_view text);

// The number read as by ParseFloat, rounded to the given number of decimals with halves away from
// zero: "1.236" with 2 decimals gives 1.24, "-1.236" gives -1.24. A text without a number, or
// whose number is infinite or not a number, gives 0.
double ParseRoundedFloat(std::string_view text, int decimals);

// The whole text as a decimal integer with an optional sign; the fallback when the text is not
// such an integer or its value is outside 0 to 65535.
unsigned short ParseUShort(std::string_view text, unsigned short fallback);

// A length with an optional unit word (inches when none is written). When the text is a valid
// length, stores it in whole points (RoundToInt) and returns true; otherwise returns false and
// leaves points alone.
bool ParsePoints(std::string_view text, int& points);

// The integer nearest to x, halves rounded towards positive infinity (2.5 gives 3, -2.5 gives
// -2, -2.6 gives -3). Values beyond the 32-bit range are clamped to it; not-a-number gives 0.
int RoundToInt(double x);

// x rounded to the nearest multiple of one half, halves of a half away from zero (1.25 gives
// 1.5, -1.25 gives -1.5).
double RoundToHalf(double x);

} // namespace sv

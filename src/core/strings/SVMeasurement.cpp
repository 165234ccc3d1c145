/*
 * Reads, converts and writes lengths, with inches as the common form. Parsing takes a number in
 * the classic locale, then an optional unit word, and divides by that unit's count per inch;
 * formatting multiplies by the same factor. Whole points come from one rounding function, which
 * the pair versions call for each coordinate.
 */
#include "core/strings/SVMeasurement.h"

#include "core/strings/SVClassicLocale.h"
#include "core/strings/SVNumberFormat.h"

#include <cmath>
#include <cstdlib>

namespace {

// The limit covers number, blanks and unit word together: "0.12345678901 cm" is cut after the "c",
// which names no unit, and so is invalid.
constexpr std::size_t kParsedBytes = 15;

double ToInches(std::int32_t unit, double value) {
    switch (unit) {
    case SVMeasurement::kCentimetres:
        return value / 2.54;
    case SVMeasurement::kMillimetres:
        return value / 25.4;
    case SVMeasurement::kPoints:
        return value / 72.0;
    default:
        return value;
    }
}

// Unlike std::isspace, this depends on no locale and accepts negative char values.
bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Unit words are ASCII keywords: they are upper-cased byte by byte, never by the rules of a
// locale (in which "in" could become something else than "IN").
std::string AsciiUpper(std::string word) {
    for (char& c : word)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return word;
}

// The unit code a word names, -1 when it names none.
std::int32_t UnitOfWord(const std::string& upper) {
    if (upper == "\"" || upper == "IN" || upper == "INCH" || upper == "INCHES")
        return SVMeasurement::kInches;
    if (upper == "CM")
        return SVMeasurement::kCentimetres;
    if (upper == "MM")
        return SVMeasurement::kMillimetres;
    if (upper == "PT" || upper == "PT." || upper == "PTS")
        return SVMeasurement::kPoints;
    return -1;
}

} // namespace

SVMeasurement::SVMeasurement(std::int32_t unit, double value) : mValue(ToInches(unit, value)) {}

SVMeasurement::SVMeasurement(std::string_view text, std::int32_t defaultUnit) { Parse(text, defaultUnit); }

void SVMeasurement::Parse(std::string_view text, std::int32_t defaultUnit) {
    // Reset first, so that the failure returns below leave 0; the unit keeps its earlier value
    // then.
    mValue = 0.0;
    mValid = true;

    // The copy supplies the terminating zero that strtod_l needs and a string_view lacks.
    const std::string head(text.substr(0, kParsedBytes));
    const char* start = head.c_str();
    char* end = nullptr;
    const double number = strtod_l(start, &end, sv::ClassicLocale());
    // strtod_l also accepts words such as "inf" and "nan", which the finite test turns away.
    if (end == start || !std::isfinite(number)) {
        mValid = false;
        return;
    }

    // Blanks are optional, so "2cm" and "2 cm" read alike. Anything after the first word is
    // ignored: "2 cm wide" is 2 cm.
    const char* word = end;
    while (*word != '\0' && IsSpace(*word))
        ++word;
    const char* wordEnd = word;
    while (*wordEnd != '\0' && !IsSpace(*wordEnd))
        ++wordEnd;

    std::int32_t unit = defaultUnit;
    if (wordEnd != word) {
        unit = UnitOfWord(AsciiUpper(std::string(word, wordEnd)));
        if (unit < 0) {
            mValid = false;
            return;
        }
    }
    mUnit = unit;
    mValue = ToInches(unit, number);
}

std::string SVMeasurement::Format(std::int32_t unit) const {
    switch (unit) {
    case kPoints:
        return sv::FormatString("%1.0f pt", mValue * 72.0);
    case kMillimetres:
        return sv::FormatString("%1.0f mm", mValue * 25.4);
    case kCentimetres:
        return sv::FormatString("%1.1f cm", mValue * 2.54);
    // Codes that name no unit end here too, matching ToInches, which keeps their values as inches.
    default:
        return sv::FormatString("%1.3f\"", mValue);
    }
}

int SVMeasurement::GetRoundedPoints(double inches) { return sv::RoundToInt(inches * 72.0); }

SVGenericPoint<int> SVMeasurement::GetRoundedPointPair(double x, double y) {
    return SVGenericPoint<int>(GetRoundedPoints(x), GetRoundedPoints(y));
}

SVGenericPoint<int> SVMeasurement::GetRoundedPointPair(const SVGenericPoint<double>& inches) {
    return GetRoundedPointPair(inches.x, inches.y);
}

/*
 * Reads and writes numbers with the charconv functions, which ignore the locale. These take
 * neither leading blanks nor a plus sign, so the readers skip those by hand first. The 32-bit
 * reads narrow the 64-bit one after a range check, and failure travels as an empty optional until
 * SVXMLReadIntOr replaces it with the fallback.
 */
#include "model/xml/SVXMLNumbers.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace {

bool IsScanBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

} // namespace

std::optional<std::int64_t> SVXMLReadInt64(std::string_view text) {
    std::size_t at = 0;
    while (at < text.size() && IsScanBlank(text[at]))
        ++at;
    bool negative = false;
    // An unsigned from_chars takes no sign, so one sign is consumed here; a second one, as in
    // "+-5", leaves no digit and gives no number.
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        negative = text[at] == '-';
        ++at;
    }
    // The magnitude is read unsigned so that the most negative value is taken too.
    std::uint64_t magnitude = 0;
    const char* first = text.data() + at;
    const char* last = text.data() + text.size();
    const auto [end, error] = std::from_chars(first, last, magnitude, 10);
    if (error != std::errc() || end == first)
        return std::nullopt;
    constexpr auto kMax = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    if (negative) {
        if (magnitude > kMax + 1)
            return std::nullopt;
        // The magnitude 9223372036854775808 does not fit the signed type, so the minimum is
        // returned directly instead of by negation.
        return magnitude == kMax + 1 ? std::numeric_limits<std::int64_t>::min()
                                     : -static_cast<std::int64_t>(magnitude);
    }
    if (magnitude > kMax)
        return std::nullopt;
    return static_cast<std::int64_t>(magnitude);
}

std::optional<std::int32_t> SVXMLReadInt32(std::string_view text) {
    const std::optional<std::int64_t> value = SVXMLReadInt64(text);
    if (!value || *value < std::numeric_limits<std::int32_t>::min() || *value > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(*value);
}

std::optional<std::int32_t> SVXMLReadLengthPoints(std::string_view text) {
    // Most paragraphs give no indent: nothing to scan.
    if (text.empty())
        return std::nullopt;
    std::size_t at = 0;
    while (at < text.size() && IsScanBlank(text[at]))
        ++at;
    // The floating-point from_chars takes a minus itself but no plus.
    if (at < text.size() && text[at] == '+')
        ++at;
    double number = 0;
    const char* first = text.data() + at;
    const char* last = text.data() + text.size();
    const auto [end, error] = std::from_chars(first, last, number, std::chars_format::general);
    // from_chars also accepts "inf" and "nan" as numbers; neither is a length.
    if (error != std::errc() || end == first || !std::isfinite(number))
        return std::nullopt;
    std::size_t wordStart = static_cast<std::size_t>(end - text.data());
    while (wordStart < text.size() && IsScanBlank(text[wordStart]))
        ++wordStart;
    std::size_t wordEnd = wordStart;
    std::string word;
    // The word runs to the next blank, so "2cm" and "2 cm" are the same and "1 in wide" is 72
    // points, but "1in." has the unknown word "IN." and gives none.
    while (wordEnd < text.size() && !IsScanBlank(text[wordEnd])) {
        char c = text[wordEnd++];
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
        word += c;
    }
    double pointsPerUnit = 0;
    if (word.empty() || word == "\"" || word == "IN" || word == "INCH" || word == "INCHES")
        pointsPerUnit = 72.0;
    else if (word == "CM")
        pointsPerUnit = 72.0 / 2.54;
    else if (word == "MM")
        pointsPerUnit = 72.0 / 25.4;
    else if (word == "PT" || word == "PT." || word == "PTS")
        pointsPerUnit = 1.0;
    else
        return std::nullopt;
    // "1.5pt" gives 2 and "-1.5pt" gives -1, as floor after adding a half moves ties upward.
    const double rounded = std::floor(number * pointsPerUnit + 0.5);
    // Checked while still a double, because converting a value outside the integer's range is
    // undefined behaviour.
    if (!std::isfinite(rounded) || rounded < std::numeric_limits<std::int32_t>::min() ||
        rounded > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(rounded);
}

std::int32_t SVXMLReadIntOr(std::string_view text, std::int32_t fallback) {
    return SVXMLReadInt32(text).value_or(fallback);
}

std::string SVXMLFormatInt(std::int64_t value) {
    // The longest 64-bit value takes 20 characters with its sign, so the conversion cannot run out
    // of room and its error needs no test.
    char buffer[24];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    (void)error;
    return std::string(buffer, end);
}

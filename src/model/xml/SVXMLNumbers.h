#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Numbers in attribute text, read and written without the process locale and without printf.
// Reads have the prefix meaning of "%d": leading blanks are skipped, a "+" or "-" is taken, then
// the digits up to the first other character ("12abc" is 12). No digit, or a value outside the
// type, is no number.

std::optional<std::int64_t> SVXMLReadInt64(std::string_view text);
std::optional<std::int32_t> SVXMLReadInt32(std::string_view text);

// A length: a number (leading blanks, an optional sign, digits with a decimal point and an
// exponent) and an optional unit word after blanks: the inch mark ("), IN, INCH, INCHES; CM; MM;
// PT, PT., PTS, in any case; no word is inches. Anything after the word is ignored. Answers the
// length in whole points (rounded, halves upward); none for no number, an unknown word, and
// for values that are not finite or do not fit 32 bits of points.
std::optional<std::int32_t> SVXMLReadLengthPoints(std::string_view text);

// The 32-bit value, -1 when the text holds no number (the format's "%d" read).
std::int32_t SVXMLReadIntOr(std::string_view text, std::int32_t fallback = -1);

// Decimal text of the value ("%d" / "%ld").
std::string SVXMLFormatInt(std::int64_t value);

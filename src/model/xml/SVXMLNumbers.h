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

// The 32-bit value, -1 when the text holds no number (the format's "%d" read).
std::int32_t SVXMLReadIntOr(std::string_view text, std::int32_t fallback = -1);

// Decimal text of the value ("%d" / "%ld").
std::string SVXMLFormatInt(std::int64_t value);

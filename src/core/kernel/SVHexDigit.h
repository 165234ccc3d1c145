#pragma once

#include <array>
#include <cstddef>

namespace sv {

// The value of a hexadecimal digit of either case; -1 for any other character.
constexpr int HexDigitValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// HexDigitValue of every byte, for readers of many digits: a load for each digit instead of
// branches a random digit mispredicts.
inline constexpr std::array<signed char, 256> kHexDigitValues = [] {
    std::array<signed char, 256> values{};
    for (int c = 0; c < 256; ++c)
        values[static_cast<std::size_t>(c)] = static_cast<signed char>(HexDigitValue(static_cast<char>(c)));
    return values;
}();

} // namespace sv

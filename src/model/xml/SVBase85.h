#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The base-85 text form of picture bytes in documents, chosen so that the text needs no XML
// escape: the bytes, padded with zero bytes to a multiple of 4, in groups of 4 read as a
// little-endian 32-bit number; 0 as "~", any other number as five digits, most significant
// first, digit d as the character d + 33 except 5, 27 and 29, written "v", "w" and "x" (in place
// of "&", "<" and ">").
namespace sv::xml {

// The digit value of each character: its code - 33 modulo 2^32, and 5, 27 and 29 for "v", "w"
// and "x". Every character has one, so any text decodes to some number; the decoders tell white
// space and "~" apart before they look here.
inline constexpr std::array<std::uint32_t, 256> kBase85Values = [] {
    std::array<std::uint32_t, 256> values{};
    for (int c = 0; c < 256; ++c)
        values[static_cast<std::size_t>(c)] = static_cast<std::uint32_t>(c) - 33u;
    values['v'] = 5;
    values['w'] = 27;
    values['x'] = 29;
    return values;
}();

// The weight of each of the five digits of a group, most significant first: 85^4 down to 1.
inline constexpr std::array<std::uint32_t, 5> kBase85Weights = {52200625u, 614125u, 7225u, 85u, 1u};

// The white space a decoder skips.
constexpr bool IsBase85Space(unsigned char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// Stores the word at out, least significant byte first, whatever the processor's byte order.
inline void StoreBase85Word(std::uint32_t word, std::uint8_t* out) {
    out[0] = static_cast<std::uint8_t>(word);
    out[1] = static_cast<std::uint8_t>(word >> 8);
    out[2] = static_cast<std::uint8_t>(word >> 16);
    out[3] = static_cast<std::uint8_t>(word >> 24);
}

// The padded length of a byte count: rounded up to a multiple of 4.
std::size_t Base85PaddedLength(std::size_t count);
// Appends the text of the bytes to the string.
void EncodeBase85(const std::uint8_t* bytes, std::size_t count, std::string& out);
std::string EncodeBase85(const std::vector<std::uint8_t>& bytes);
// The bytes of a text: white space is skipped; a group ends after five characters, at a "~"
// (which ends it at once) or at the end of the text; each group gives 4 bytes. The digits are
// summed modulo 2^32, so any text decodes. The result holds 4 bytes per group and nothing more.
// `expected`, the byte count the text is said to hold (a stored length), sizes the result once
// when it is not 0; it is never trusted beyond 4 bytes per character.
std::vector<std::uint8_t> DecodeBase85(std::string_view text, std::size_t expected = 0);

} // namespace sv::xml

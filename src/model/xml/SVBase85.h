#pragma once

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

// The padded length of a byte count: rounded up to a multiple of 4.
std::size_t Base85PaddedLength(std::size_t count);
// Appends the text of the bytes to the string.
void EncodeBase85(const std::uint8_t* bytes, std::size_t count, std::string& out);
std::string EncodeBase85(const std::vector<std::uint8_t>& bytes);
// The bytes of a text: white space is skipped; a group ends after five characters, at a "~"
// (which ends it at once) or at the end of the text; each group gives 4 bytes. The digits are
// summed modulo 2^32, so any text decodes. The result holds 4 bytes per group and nothing more.
std::vector<std::uint8_t> DecodeBase85(std::string_view text);

} // namespace sv::xml

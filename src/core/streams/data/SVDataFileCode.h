#pragma once

#include <cstdint>

// The codes at the start of the program's data files: the current generation and the older one,
// which is still accepted when reading.
namespace sv {
inline constexpr std::uint32_t kDataFileCode = 0xA5A5A5A5u;
inline constexpr std::uint32_t kOlderDataFileCode = 0xA5999999u;
} // namespace sv

#pragma once

#include <cstdint>

// Identities of live objects for the clipboard's 8-byte source fields. The high half is drawn at
// random once per process, the low half is a serial counted per object, so equal values mean the
// same live object during one run, and a value that another program, another run or a closed
// object left on the clipboard names no open one. A value read from the clipboard is only ever
// compared, never used to reach an object.
namespace SVScrapSourceIdentity {

// The value that names no object (a scrap not made from one).
inline constexpr std::uint64_t kNone = ~std::uint64_t{0};

// A new identity, never kNone or 0. Thread-safe.
std::uint64_t Next();

} // namespace SVScrapSourceIdentity

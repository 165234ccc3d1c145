#pragma once

#include <string>

namespace sv {

// The names database keeps its names scrambled: every byte combined by exclusive-or with one
// fixed byte. The one routine scrambles and unscrambles; the length in bytes never changes and a
// zero byte is scrambled like any other.
std::string ScrambleString(const std::string& text);

} // namespace sv

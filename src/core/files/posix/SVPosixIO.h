#pragma once

#include <cstddef>

namespace sv::posix {

// Writes all the bytes to the descriptor, going on after interrupted and partial writes. False
// on the first failure, with errno telling why.
bool WriteAll(int descriptor, const void* bytes, std::size_t count);

} // namespace sv::posix

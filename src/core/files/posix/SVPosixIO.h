#pragma once

#include <sys/types.h>

#include <cstddef>
#include <string>

namespace sv::posix {

// Writes all the bytes to the descriptor, going on after interrupted and partial writes. False
// on the first failure, with errno telling why.
bool WriteAll(int descriptor, const void* bytes, std::size_t count);

// open(2), tried again while interrupted: the descriptor, or -1 with errno telling why.
int Open(const std::string& path, int flags, mode_t mode = 0);

// Opens the file for appending only, made private to the user when it is new; never through a
// symbolic link.
int OpenForAppending(const std::string& path);

} // namespace sv::posix

#pragma once

#include <string>

namespace sv {

// Lookups between the bytes 0x80 to 0xFF of Windows-1252 and their UTF-8 texts, from tables
// built once on first use (from any thread).
// The byte of a UTF-8 character; 0 when the character has no byte in that range.
unsigned char Windows1252ByteFromUTF8(const std::string& utf8);
// The UTF-8 text of a byte; empty for a byte below 0x80 or one the code page leaves unset.
std::string UTF8FromWindows1252Byte(unsigned char byte);

} // namespace sv

#pragma once

#include <string>

// The 8-bit text encodings of strings stored before stream version 10.
enum SVLegacyEncodingKind : short {
    kLegacyEncodingNone = 0,
    kLegacyEncodingWindows1252 = 1,
    kLegacyEncodingMacRoman = 2,
};

// The UTF-16 unit of one byte under a legacy encoding. Bytes below 0x80, and every byte under
// an unknown encoding, keep their value; the five positions Windows 1252 leaves undefined
// become U+25AF.
char16_t ConvertLegacyChar(unsigned char byte, int encoding);

// The whole text converted byte by byte and written as UTF-8.
std::string ConvertLegacyText(const std::string& bytes, int encoding);

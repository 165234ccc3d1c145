#pragma once

// The single-byte code pages of RTF text: Windows code page 1252 ("\ansi") and Mac OS Roman
// ("\mac").
namespace sv::rtf {

// The code point of a cp1252 byte; 0 for the five bytes the code page leaves undefined.
char32_t FromCP1252(unsigned char byte);
// The cp1252 byte of a code point, or 0 when the code page has none.
unsigned char ToCP1252(char32_t codePoint);
// The code point of a Mac OS Roman byte of 0x80 or more that the reader knows (the letters with
// accents); 0 for any other byte.
char32_t FromMacRoman(unsigned char byte);

} // namespace sv::rtf

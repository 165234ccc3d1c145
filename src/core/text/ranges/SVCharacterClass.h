#pragma once

// Classes of single UTF-16 units for the text rules that look at one unit at a time. ASCII units
// keep the classes of the C library's "C" locale; units above U+007F are classified by Unicode
// (ICU), never by the process locale. A lone surrogate belongs to neither class.
namespace sv {

// ASCII: tab, LF, VT, FF, CR and space. Above: the Unicode White_Space property (no-break space,
// the typographic spaces, line and paragraph separators...).
bool IsWhiteSpaceUnit(char16_t unit);

// ASCII: the printable characters that are neither letters, digits nor space. Above: Unicode
// punctuation and symbols.
bool IsPunctuationUnit(char16_t unit);

} // namespace sv

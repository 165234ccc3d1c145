#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Engine text on this side is a std::u16string of UTF-16 code units; the rest of the program
// passes UTF-8. These convert between the two, change the case of a stretch of engine text and
// replace text in it. (The platform string class gets engine text straight from the code units:
// it needs no constructors from here.)

// UTF-8 to engine text, every unit kept (NUL included). A sequence that is not UTF-8 becomes
// U+FFFD and the rest converts; the substitution is logged.
std::u16string StringToGalleyText(std::string_view utf8);
// The same units, written over `into`: a caller converting one piece after another keeps one
// buffer instead of allocating a string for each piece.
void StringToGalleyText(std::string_view utf8, std::u16string& into);
// Engine text to UTF-8. A lone surrogate (a unit left by deleting one half of a pair) becomes
// U+FFFD and the rest converts; the substitution is logged.
std::string GalleyTextToString(const std::u16string& text);

// Whether the text holds the unit, or either of two units. Every unit is looked at, without a
// branch for each, so that the compiler compares several at once: the answer for text that holds
// neither (most run and paragraph text asked about paragraph characters) comes sooner than a
// search that stops at the first one would give it.
bool HoldsUnit(std::u16string_view text, char16_t unit);
bool HoldsUnit(std::u16string_view text, char16_t unit, char16_t other);

// Change the case of the units [start, end) in place; an end of npos, or past the string, means
// its end, and a start at or past the end changes nothing. Each unit that ICU calls a letter
// takes its own single-unit upper- or lower-case mapping, so the length never changes: surrogate
// halves are not letters and stay, and a letter whose mapping leaves the 16-bit range stays too.
void GalleyTextToUpper(std::u16string& text, std::size_t start, std::size_t end = std::u16string::npos);
void GalleyTextToLower(std::u16string& text, std::size_t start, std::size_t end = std::u16string::npos);

// Replaces every occurrence of find by replacement, in place. While the replacement is shorter
// than find, text a replacement forms is searched again (two a's become one a: four a's end as
// one); otherwise the search goes on after the inserted replacement, so that every call ends.
// An empty find, or a replacement equal to find, changes nothing.
void ReplaceAllGalleyText(std::u16string& text, const std::u16string& find, const std::u16string& replacement);

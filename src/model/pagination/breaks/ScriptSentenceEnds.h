#pragma once

#include <cstdint>

namespace sv::breaks {

// Whether the UTF-16 unit shows as a mark: above 32, not 127, not a C1 control, not one of the
// spaces U+2000..U+200A.
bool IsVisibleCharacter(char16_t c);

// Whether the text up to `index` ends a sentence: its last visible character is '.', '!', '?' or
// ';' followed by white space, and the mark does not close one of the abbreviations DR, MR, MS, ST,
// MRS, AVE or BLVD standing as a word. `length` bounds the characters: what lies outside them is
// neither white space nor a letter of an abbreviation.
bool IsSentenceEnd(const char16_t* chars, std::int64_t length, std::int64_t index);

} // namespace sv::breaks

#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

// The text rules of the spoken commands. Case is ignored for ASCII letters only, whatever the
// process locale, so "interior" matches "INTERIOR" alike on every machine and no locale turns an
// "i" into a dotted capital. A word character is a letter or digit of any script, or "_".
namespace sv::dictation {

bool EqualsIgnoringCase(std::u16string_view a, std::u16string_view b);
bool StartsWithIgnoringCase(std::u16string_view text, std::u16string_view prefix);
bool EndsWithIgnoringCase(std::u16string_view text, std::u16string_view suffix);

// Whether the code point that ends just before the offset, or starts at it, is a word character;
// false at the text's start or end.
bool IsWordBefore(std::u16string_view text, std::size_t offset);
bool IsWordAt(std::u16string_view text, std::size_t offset);
bool IsWordBefore(std::string_view text, std::size_t offset);
bool IsWordAt(std::string_view text, std::size_t offset);

// The byte offset of the first occurrence of the word (exact bytes) that stands as a whole word,
// with no word character right before or after it; npos when none.
std::size_t FindWholeWord(std::string_view text, std::string_view word);

// The stretch [first, last) of a name without its leading and trailing characters that are not
// word characters. A name without a word character keeps its last code point; an empty name
// gives an empty stretch.
std::pair<std::size_t, std::size_t> WordStretch(std::u16string_view name);

// The text less tabs, carriage returns and spaces at both ends.
std::u16string_view TrimBlanks(std::u16string_view text);
std::string TrimBlanks(std::string_view text);

// Upper-cased by the root locale's full case mapping (never the process locale's).
std::string UpperCased(std::string text);
// The first code point upper-cased the same way, the rest as it is.
std::string FirstUpperCased(const std::string& text);

} // namespace sv::dictation

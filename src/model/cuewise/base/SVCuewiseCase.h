#pragma once

#include <string>
#include <string_view>

// The letter case of Cuewise, code point by code point and independent of the locale, so that a
// Turkish locale changes nothing and results line up with the text they came from.
namespace sv::cuewise {

// Upper-cases every code point by its simple (one to one) mapping; a code point whose mapping
// would take another number of UTF-16 units stays as it is. The length never changes, so
// offsets into the result are offsets into the paragraph ("ß" stays "ß", not "SS").
void UpperCaseKeepingLength(std::u16string& text);
std::u16string UpperKeepingLength(std::u16string_view text);

// The key by which Cuewise compares names: the curly quotes U+2018 and U+2019 count as "'",
// U+201C and U+201D as '"', then the simple upper-case mapping.
char32_t MatchKey(char32_t codePoint);

// The code points of UTF-8 text; an ill-formed sequence counts as U+FFFD.
std::u32string CodePointsOf(std::string_view text);

// Whether the prefix begins the entry, comparing the match keys of the UTF-8 code points (an
// ill-formed sequence counts as U+FFFD). False for an empty prefix or one with more code points
// than the entry. For ASCII this is the comparison of upper-cased bytes.
bool IsMatchPrefix(std::string_view prefix, std::string_view entry);
// The match keys of a prefix, made once to test many entries with IsMatchKeysPrefix.
std::u32string MatchKeysOfText(std::string_view text);
// IsMatchPrefix for a prefix's match keys and an entry in UTF-16 (an unpaired surrogate counts as
// U+FFFD, which no key of a well-formed prefix equals unless the prefix holds it).
bool IsMatchKeysPrefix(const std::u32string& prefixKeys, std::u16string_view entry);
// The lists' upper-casing (sv::ToUpper); ASCII without "i" upper-cases the same in every locale,
// byte by byte, without conversions.
std::string UpperCased(std::string text);

// Whether the part occurs in the text by the same comparison; an empty part occurs everywhere.
bool ContainsIgnoringCase(std::string_view text, std::string_view part);

} // namespace sv::cuewise

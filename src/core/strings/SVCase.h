#pragma once

#include <unicode/uversion.h>

#include <string>
#include <string_view>
#include <vector>

U_NAMESPACE_BEGIN
class UnicodeString;
U_NAMESPACE_END

// Unicode case, accents, quotes and comparison, done by ICU on UTF-16 copies of UTF-8 text.
// Positions and lengths are UTF-16 units unless bytes are named. Writing a result back turns
// ill-formed UTF-8 into U+FFFD. Forms without a locale use ICU's default locale (the user's);
// the forms with a language and a country build the locale from them, and empty texts give the
// root locale, which program keywords use. File extensions, keys and identifiers use the ASCII
// forms, which no locale changes (a Turkish locale lower-cases "GIF" to "gıf").
namespace sv {

void ToUpper(std::string& text);
void ToUpper(std::string& text, const std::string& language, const std::string& country);
void ToUpper(std::u16string& text);
void ToLower(std::string& text);
void ToLower(std::string& text, const std::string& language, const std::string& country);
// Changes the case of the UTF-16 units [start, end) only (positions are clamped to the text).
void ToUpperRange(std::string& text, int start, int end);
void ToLowerRange(std::string& text, int start, int end);
// Title-cases with a break iterator of the given kind (0 character, 1 word, 2 line, 3 sentence)
// on the root rules: the first letter of each segment title case, the rest lower case. The text
// stays as it was when the break iterator cannot be made.
void ToTitleCase(std::string& text, int breakKind);
void ToTitleCase(std::string& text, const std::string& language, const std::string& country, int breakKind);
// The first unit of the case form of one unit (0xFFFF when the form is empty).
char16_t ToUpperUnit(char16_t unit);
char16_t ToLowerUnit(char16_t unit);
// One ASCII letter: mode 0 upper when first, else lower; 1 lower; 2 upper; 3 upper when second,
// else lower; any other mode swaps the case. Other bytes come back unchanged.
char ChangeLetterCase(char byte, int mode, bool first, bool second);

void ToLowerASCII(std::string& text);
void ToUpperASCII(std::string& text);
// Whether the text begins with the lower-case ASCII prefix, ignoring the case of ASCII letters.
bool StartsWithLowerASCII(std::string_view text, std::string_view lowerPrefix);

// True when the text equals its upper-case form (text without letters counts as upper case).
bool IsAllUpperCase(const std::string& text);
bool IsAllUpperCase(const std::string& text, const std::string& language, const std::string& country);
bool IsUpperCaseUnit(char16_t unit);

// Decomposes, drops every non-spacing mark and composes again: "Crème brûlée" gives "Creme brulee".
std::string StripAccents(const std::string& text);
// U+2018 and U+2019 become "'", U+201C and U+201D become '"'.
void StraightenQuotes(std::string& text);
void StraightenQuotes(std::u16string& text);
void StraightenQuotes(icu::UnicodeString& text);
// The UTF-16 positions of every typographic quote, ascending.
std::vector<int> FindQuotePositions(const std::string& text);
// A straight quote at the start or after white space opens (U+201C, U+2018), any other closes.
void MakeSmartQuotes(std::string& text);

// -1, 0 or 1 by ICU's case-insensitive comparison with default case folding.
int CompareIgnoreCase(const std::string& a, const std::string& b);
// Equal only when the byte (or unit) lengths are equal and the comparison gives 0.
bool EqualsIgnoreCase(const std::string& a, const std::string& b);
bool EqualsIgnoreCase(const std::u16string& a, const std::u16string& b);
bool LessIgnoreCase(const std::string& a, const std::string& b);
bool IsSingleCharacter(const std::string& text);
// The UTF-16 position of the first match by a US English collation search, -1 when none.
int FindCollated(const std::string& pattern, const std::string& text);
// The byte position of the first occurrence, -1 when none. With ignoreCase only ASCII letters
// match regardless of case; an empty part is found at 0 of a non-empty text.
int FindText(const std::string& text, const std::string& part, bool ignoreCase);

} // namespace sv

// Asks the spell-check engine about the word unchanged, upper-cased, title-cased by words and
// lower-cased (all four, in this order); true when any answer was true. The word is left
// lower-cased. Without an engine the answer is false.
bool CheckWordInAnyCase(std::string& word, int options);

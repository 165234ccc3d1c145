#pragma once

#include "core/kernel/SVHexDigit.h"

#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

// Byte-level operations on UTF-8 text: every byte is looked at alone, and the bytes looked for are
// ASCII, so multi-byte characters pass through whole. A "set" is a text: a byte belongs to it when
// it occurs anywhere in it.
namespace sv {

// The blanks trimmed from names, titles and entries: TAB, CARRIAGE RETURN and SPACE. A line feed
// is not a blank.
inline constexpr std::string_view kTrimSet{"\t\r ", 3};
std::string TrimSetText();

void TrimLeft(std::string& text, std::string_view set);
void TrimRight(std::string& text, std::string_view set);
void Trim(std::string& text, std::string_view set);
void TrimLeft(std::u16string& text, std::u16string_view set);
void TrimRight(std::u16string& text, std::u16string_view set);

// The last count bytes (the whole text when it is not longer), never starting inside a character.
std::string RightPart(const std::string& text, int count);
// The part after the last "."; empty when there is no "." or the text ends with one.
std::string TextAfterLastDot(const std::string& text);

// Splits at every byte equal to a one-byte delimiter (longer delimiters take no part); empty parts
// are dropped.
std::vector<std::string> Split(const std::string& text, const std::vector<std::string>& delimiters);

// Replaces the first occurrence again and again until none is left, so text made by a replacement
// can match again ("  " by " " collapses every run of blanks). Computed in one pass that backs up
// only as far as a new occurrence can reach. An empty search gives the text unchanged; a
// replacement longer than the search (which could make the text grow without end) gets a single
// left-to-right pass, as ReplaceEach. One of the same length is rewritten until none is left:
// ("abab", "ab", "ba") gives "bbaa".
std::string ReplaceAll(const std::string& text, const std::string& search, const std::string& replacement);
// Replaces from left to right in one pass, each search starting after the inserted text. An empty
// search gives the text unchanged.
std::string ReplaceEach(const std::string& text, const std::string& search, const std::string& replacement);

// For Mac Roman bytes: 0xE8, 0xEC and 0xE7 (Ë, Ï, Á) become "E-UMLAUT", "I-UMLAUT" and "A-ACCENT".
std::string SpellOutMacRomanAccents(const std::string& text);

std::string RemoveChar(const std::string& text, char byte);
std::string RemoveChars(const std::string& text, std::string_view set);
std::string ReplaceChars(const std::string& text, std::string_view set, char byte);
std::string RemoveAmpersands(const std::string& text);
std::string RemoveLineFeeds(std::string text);
// Every byte below 0x20 except BEL, TAB, LINE FEED and CARRIAGE RETURN becomes a space.
std::string ControlsToSpaces(const std::string& text);
// Lone LINE FEEDs and lone CARRIAGE RETURNs become CR LF; existing pairs stay.
std::string ToCRLF(const std::string& text);

// Ellipsis tests answer the texts "YES" and "NO".
std::string HasTrailingDots(const std::string& text);   // at least five bytes, ending with "..."
std::string ContainsEllipsis(const std::string& text);  // holds U+2026
std::string HasEllipsis(const std::string& text);
// The part before the first U+2026, else the text without trailing "..." (when HasTrailingDots).
std::string RemoveEllipsis(const std::string& text);
// Shortens a text longer than maximum UTF-16 units: with middle, the first maximum/2 - 2 and the
// last maximum/2 - 1 units around "..."; without, the first maximum - 3 units and "...". Cuts
// never split a surrogate pair; a maximum too small for any text gives "..." cut to the maximum.
std::string TruncateWithEllipsis(const std::string& text, int maximum, bool middle);

// Length-prefixed texts of the older document format: a length byte (0 to 255), then the bytes.
// Longer texts are cut to 255 bytes, never inside a UTF-8 character.
void ToPascalString(const std::string& text, unsigned char (&buffer)[256]);
// Reads a length-prefixed text from a buffer of size bytes; a length past the buffer is cut to it.
std::string FromPascalString(const unsigned char* buffer, std::size_t size);

// Puts a backslash before every ASCII byte that is not a letter, a digit or "_", so that the
// result, used as a regular expression, matches the text literally. Multi-byte characters pass
// through whole, so a pattern for "JOSÉ" matches "JOSÉ".
std::string EscapeRegex(const std::string& text);

// The text written for the value of an address's query: every byte but the unreserved
// characters of an address (letters, digits, "-", ".", "_" and "~") as "%" and two upper-case
// hex digits, so that "&", "#", "?", "+", blanks and multi-byte characters stay in the value.
std::string PercentEncode(const std::string& text);

// Joins items with a text between them: the first write puts nothing, every later one the text.
class Separator {
public:
    explicit Separator(std::string text) : mText(std::move(text)) {}
    bool IsFirst() const { return mFirst; }
    const std::string& GetText() const { return mText; }

private:
    friend std::ostream& operator<<(std::ostream& stream, Separator& separator);
    bool mFirst = true;
    std::string mText;
};

std::ostream& operator<<(std::ostream& stream, Separator& separator);

} // namespace sv

/*
 * Holds the character tests, comparisons and trims that the spoken commands share; the functions
 * keep no state. The word tests decode a whole code point around an offset, in UTF-16 or UTF-8,
 * and FindWholeWord and WordStretch build on them to find word edges. Comparisons fold ASCII
 * letters only, whereas UpperCased and FirstUpperCased change letters of other scripts too.
 * Offsets count code units of the given encoding: bytes for string, 16-bit units for u16string.
 */
#include "ui/speech/dictation/SCDictationText.h"

#include "core/strings/SVCase.h"

#include <unicode/uchar.h>
#include <unicode/utf16.h>
#include <unicode/utf8.h>

#include <algorithm>

namespace sv::dictation {
namespace {

template <class Char>
Char UpperASCII(Char unit)
{
    return unit >= 'a' && unit <= 'z' ? static_cast<Char>(unit - 'a' + 'A') : unit;
}

bool IsWordCodePoint(UChar32 c)
{
    // The UTF-8 macros give a negative value for ill-formed bytes, which therefore count as no
    // word character.
    return c == '_' || (c >= 0 && u_isalnum(c));
}

bool IsBlank(char16_t unit)
{
    return unit == u' ' || unit == u'\t' || unit == u'\r';
}

} // namespace

bool EqualsIgnoringCase(std::u16string_view a, std::u16string_view b)
{
    // The sizes must be compared first, since std::equal reads as many units from b as a has.
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char16_t x, char16_t y) { return UpperASCII(x) == UpperASCII(y); });
}

bool StartsWithIgnoringCase(std::u16string_view text, std::u16string_view prefix)
{
    return text.size() >= prefix.size() && EqualsIgnoringCase(text.substr(0, prefix.size()), prefix);
}

bool EndsWithIgnoringCase(std::u16string_view text, std::u16string_view suffix)
{
    return text.size() >= suffix.size() && EqualsIgnoringCase(text.substr(text.size() - suffix.size()), suffix);
}

bool IsWordBefore(std::u16string_view text, std::size_t offset)
{
    if (offset == 0 || offset > text.size())
        return false;
    std::size_t at = offset;
    UChar32 c = 0;
    // The macro moves its index back, hence the copy in at; a surrogate pair is read as one code
    // point.
    U16_PREV(text.data(), 0, at, c);
    return IsWordCodePoint(c);
}

bool IsWordAt(std::u16string_view text, std::size_t offset)
{
    if (offset >= text.size())
        return false;
    UChar32 c = 0;
    // An offset on the second half of a surrogate pair still yields the whole code point, which
    // lets WordStretch step by single units.
    U16_GET(text.data(), 0, offset, text.size(), c);
    return IsWordCodePoint(c);
}

bool IsWordBefore(std::string_view text, std::size_t offset)
{
    if (offset == 0 || offset > text.size())
        return false;
    auto at = static_cast<std::int32_t>(offset);
    UChar32 c = 0;
    U8_PREV(reinterpret_cast<const std::uint8_t*>(text.data()), 0, at, c);
    return IsWordCodePoint(c);
}

bool IsWordAt(std::string_view text, std::size_t offset)
{
    if (offset >= text.size())
        return false;
    auto at = static_cast<std::int32_t>(offset);
    UChar32 c = 0;
    U8_NEXT(reinterpret_cast<const std::uint8_t*>(text.data()), at, static_cast<std::int32_t>(text.size()), c);
    return IsWordCodePoint(c);
}

std::size_t FindWholeWord(std::string_view text, std::string_view word)
{
    // In "essays says hi" the match at 2 has an "s" before it and is refused; the search goes on
    // from 3 and returns 7. Moving on by one byte rather than by the word's length also finds
    // overlapping matches.
    for (std::size_t at = text.find(word); at != std::string_view::npos; at = text.find(word, at + 1))
        if (!IsWordBefore(text, at) && !IsWordAt(text, at + word.size()))
            return at;
    return std::string_view::npos;
}

std::pair<std::size_t, std::size_t> WordStretch(std::u16string_view name)
{
    std::size_t first = 0;
    // For "(Bob)" this stops at 1 and the loop from the end stops at 4, so the stretch is {1, 4},
    // "Bob".
    while (first < name.size() && !IsWordAt(name, first))
        ++first;
    if (first == name.size()) {
        // Nothing but other characters: the last one stays.
        std::size_t last = name.size();
        // Stepping back by a code point keeps a surrogate pair whole: "?!" gives {1, 2}. For an
        // empty name the step is left out and the result is {0, 0}.
        if (last > 0)
            U16_BACK_1(name.data(), 0, last);
        return {last, name.size()};
    }
    std::size_t last = name.size();
    // Needs no check against the start, because the word character found at first stops it at the
    // latest.
    while (!IsWordBefore(name, last))
        U16_BACK_1(name.data(), 0, last);
    return {first, last};
}

// Returns a view into the caller's characters, which must outlive it; the UTF-8 overload returns a
// copy.
std::u16string_view TrimBlanks(std::u16string_view text)
{
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

std::string TrimBlanks(std::string_view text)
{
    const auto blank = [](char byte) { return byte == ' ' || byte == '\t' || byte == '\r'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return std::string(text);
}

std::string UpperCased(std::string text)
{
    sv::ToUpper(text, std::string(), std::string());
    return text;
}

std::string FirstUpperCased(const std::string& text)
{
    if (text.empty())
        return text;
    std::int32_t end = 0;
    UChar32 c = 0;
    // Moves end past the first code point, so that a letter of several bytes isn't cut: for "élan"
    // with a precomposed é, end is 2, and "É" is joined to "lan".
    U8_NEXT(reinterpret_cast<const std::uint8_t*>(text.data()), end, static_cast<std::int32_t>(text.size()), c);
    return UpperCased(text.substr(0, static_cast<std::size_t>(end))) + text.substr(static_cast<std::size_t>(end));
}

} // namespace sv::dictation

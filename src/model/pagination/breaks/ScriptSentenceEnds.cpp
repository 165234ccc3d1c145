/*
 * Judges single UTF-16 units and keeps no state. IsSentenceEnd walks back from the index to the
 * last visible unit, asks for a sentence mark with white space after it, and then turns down marks
 * that close a listed abbreviation.
 */
#include "model/pagination/breaks/ScriptSentenceEnds.h"

#include <unicode/uchar.h>

#include <array>
#include <cctype>
#include <string_view>

namespace {

bool SentenceMark(char16_t c)
{
    return c == u'.' || c == u'!' || c == u'?' || c == u';';
}

bool SentenceWhiteSpace(const char16_t* chars, std::int64_t length, std::int64_t index)
{
    if (index < 0 || index >= length)
        return false;
    const char16_t c = chars[index];
    if (c < 128)
        return std::isspace(static_cast<unsigned char>(c)) != 0;
    return u_isUWhiteSpace(c) != 0;
}

// In the order they are tried; the length counts the mark.
constexpr std::array<std::u16string_view, 7> kSentenceAbbreviations = {u"DR", u"MR", u"MS", u"ST", u"MRS", u"AVE", u"BLVD"};

} // namespace

namespace sv::breaks {

bool IsVisibleCharacter(char16_t c)
{
    return c > 32 && c != 127 && !(c >= 128 && c <= 159) && !(c >= 0x2000 && c <= 0x200A);
}

bool IsSentenceEnd(const char16_t* chars, std::int64_t length, std::int64_t index)
{
    if (!chars || length <= 0 || index < 0)
        return false;
    if (index >= length)
        index = length - 1;
    std::int64_t q = 0;
    // The walk stops before 0, so q stays 0 when nothing visible is found and the first unit is
    // judged, whatever it is.
    for (std::int64_t i = index; i >= 1; --i) {
        if (IsVisibleCharacter(chars[i])) {
            q = i;
            break;
        }
    }
    // White space must really follow: for "End." with length 4, q + 1 is 4, outside the text, and
    // the answer is false.
    if (!SentenceMark(chars[q]) || !SentenceWhiteSpace(chars, length, q + 1))
        return false;
    if (q < 2)
        return true;
    for (const std::u16string_view abbreviation : kSentenceAbbreviations) {
        const auto n = static_cast<std::int64_t>(abbreviation.size()) + 1;
        // For "DR", n is 3: with the mark at q = 5, first is 3 and the letters are compared at 3
        // and 4.
        const std::int64_t first = q - n + 1;
        if (first < 0)
            continue; // the letters would lie before the text: no match
        bool match = true;
        for (std::int64_t k = 0; k + 1 < n && match; ++k)
            match = static_cast<char16_t>(u_toupper(chars[first + k])) == abbreviation[static_cast<std::size_t>(k)];
        if (!match)
            continue;
        // Here first is 0, so the abbreviation opens the text. Index -1 does not count as white
        // space, and without this test the mark would pass as a sentence end.
        if (q < n)
            return false;
        // The letters end a longer word: a sentence end after all.
        return !SentenceWhiteSpace(chars, length, q - n);
    }
    return true;
}

} // namespace sv::breaks

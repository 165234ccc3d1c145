/*
 * Converts between UTF-8 and UTF-16 engine text and edits the latter in place. Going to engine
 * text, a cheap ASCII widening runs first and the sv converter takes over the whole input when
 * that stops early; both directions check for malformed input only so that it can be logged. The
 * two case functions share one loop over letters and differ in the ICU mapping they pass.
 */
#include "model/galleytext/base/GalleyTextStrings.h"

#include "core/services/logs/SVLogStream.h"
#include "core/strings/SVEncodings.h"

#include <unicode/uchar.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

bool HasLoneSurrogate(const std::u16string& text)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A high half followed by a low one is stepped over as a pair, so the low half is not
        // judged alone: D83D DE00 passes, while DE00 D83D answers true at its first unit.
        if (sv::IsHighSurrogate(text[i]) && i + 1 < text.size() && sv::IsLowSurrogate(text[i + 1]))
            ++i;
        else if (sv::IsHighSurrogate(text[i]) || sv::IsLowSurrogate(text[i]))
            return true;
    }
    return false;
}

template <class Mapping>
void MapLetters(std::u16string& text, std::size_t start, std::size_t end, Mapping mapping)
{
    end = std::min(end, text.size());
    for (std::size_t i = start; i < end; ++i) {
        const UChar32 unit = text[i];
        if (!u_isalpha(unit))
            continue;
        // These are one-to-one mappings, so ß stays ß in upper case instead of growing to SS.
        const UChar32 mapped = mapping(unit);
        if (mapped >= 0 && mapped <= 0xFFFF)
            text[i] = static_cast<char16_t>(mapped);
    }
}

} // namespace

std::u16string StringToGalleyText(std::string_view utf8)
{
    std::u16string widened;
    StringToGalleyText(utf8, widened);
    return widened;
}

void StringToGalleyText(std::string_view utf8, std::u16string& into)
{
    // ASCII, most of a file's text, widens unit for unit; the first other byte hands the whole
    // text to the full conversion.
    into.resize(utf8.size());
    const std::size_t limit = std::min(utf8.size(), std::size_t(INT32_MAX));
    std::size_t at = 0;
    // Eight bytes at a time while none has its high bit set.
    for (; limit - at >= 8; at += 8) {
        std::uint64_t word;
        std::memcpy(&word, utf8.data() + at, 8);
        // The mask is the same in each byte, so byte order doesn't matter. Breaking leaves `at` at
        // the start of the block, and the loop below finds the exact byte.
        if (word & 0x8080808080808080ULL)
            break;
        for (std::size_t i = 0; i < 8; ++i)
            into[at + i] = static_cast<unsigned char>(utf8[at + i]);
    }
    for (; at < limit; ++at) {
        const auto byte = static_cast<unsigned char>(utf8[at]);
        if (byte >= 0x80)
            break;
        into[at] = byte;
    }
    // Not reached in full when a byte of 0x80 or more stopped the loops or the text is longer than
    // `limit`; what was widened so far is then overwritten below.
    if (at == utf8.size())
        return;
    if (!sv::IsValidUTF8(utf8.data(), utf8.size()))
        SVLogStream::Log("Text that is not UTF-8 was converted with replacement characters");
    into = sv::ToUTF16(std::string(utf8));
}

bool HoldsUnit(std::u16string_view text, char16_t unit)
{
    return HoldsUnit(text, unit, unit);
}

bool HoldsUnit(std::u16string_view text, char16_t unit, char16_t other)
{
    unsigned found = 0;
    for (const char16_t at : text)
        found |= static_cast<unsigned>(at == unit) | static_cast<unsigned>(at == other);
    return found != 0;
}

std::string GalleyTextToString(const std::u16string& text)
{
    if (HasLoneSurrogate(text))
        SVLogStream::Log("Text with an unpaired surrogate was converted with replacement characters");
    return sv::ToUTF8(text);
}

void GalleyTextToUpper(std::u16string& text, std::size_t start, std::size_t end)
{
    MapLetters(text, start, end, [](UChar32 unit) { return u_toupper(unit); });
}

void GalleyTextToLower(std::u16string& text, std::size_t start, std::size_t end)
{
    MapLetters(text, start, end, [](UChar32 unit) { return u_tolower(unit); });
}

void ReplaceAllGalleyText(std::u16string& text, const std::u16string& find, const std::u16string& replacement)
{
    if (find.empty() || replacement == find)
        return;
    // Each shrinking step shortens the text, so going back still ends. Removing "ab" from "aaabb":
    // found at 2, leaving "aab"; the search resumes at 1, finds it there and leaves "a".
    const bool shrinks = replacement.size() < find.size();
    std::size_t from = 0;
    for (std::size_t at; (at = text.find(find, from)) != std::u16string::npos;) {
        text.replace(at, find.size(), replacement);
        // Text before `at` held no occurrence, so a shrinking search restarts where one could
        // begin that overlaps the replacement: the same answer as searching from the start.
        from = shrinks ? (at >= find.size() - 1 ? at - (find.size() - 1) : 0) : at + replacement.size();
    }
}

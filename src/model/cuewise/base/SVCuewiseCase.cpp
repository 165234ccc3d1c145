/*
 * Changes letter case and compares names one code point at a time with ICU's simple mappings,
 * which take no locale. Comparisons decode both sides, turn each code point into its key with
 * MatchKey and compare the keys, so UTF-8 and UTF-16 text can be tested against each other. To
 * test one prefix against many UTF-16 entries, make its keys once with MatchKeysOfText and pass
 * them to IsMatchKeysPrefix. UpperCased stands apart: outside its ASCII shortcut it relies on
 * sv::ToUpper.
 */
#include "model/cuewise/base/SVCuewiseCase.h"

#include "core/strings/SVCase.h"

#include <unicode/uchar.h>
#include <unicode/utf16.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace sv::cuewise {

void UpperCaseKeepingLength(std::u16string& text) {
    const int32_t length = static_cast<int32_t>(text.size());
    int32_t index = 0;
    while (index < length) {
        const int32_t start = index;
        UChar32 codePoint = 0;
        U16_NEXT(text.data(), index, length, codePoint);
        const UChar32 upper = u_toupper(codePoint);
        // U16_NEXT has already moved index past the code point, so index - start is its length in
        // units. An unpaired surrogate maps to itself and is left as it is.
        if (upper == codePoint || U16_LENGTH(upper) != index - start)
            continue;
        // U16_APPEND advances the position it is given, so it gets a copy and index stays at the
        // next code point to read.
        int32_t write = start;
        UBool failed = false;
        U16_APPEND(text.data(), write, length, upper, failed);
        (void)failed;
    }
}

std::u16string UpperKeepingLength(std::u16string_view text) {
    std::u16string result(text);
    UpperCaseKeepingLength(result);
    return result;
}

char32_t MatchKey(char32_t codePoint) {
    // ASCII maps the same in every locale; the common case needs no table look-up.
    if (codePoint < 0x80)
        return codePoint >= U'a' && codePoint <= U'z' ? codePoint - (U'a' - U'A') : codePoint;
    // Folding the quotes lets a name typed with a straight apostrophe find an entry stored with a
    // curly one.
    switch (codePoint) {
    case 0x2018:
    case 0x2019:
        return U'\'';
    case 0x201C:
    case 0x201D:
        return U'"';
    default:
        return static_cast<char32_t>(u_toupper(static_cast<UChar32>(codePoint)));
    }
}

std::u32string CodePointsOf(std::string_view text) {
    std::u32string codePoints;
    // The byte count is an upper bound for the number of code points, so the loop never has to
    // reallocate.
    codePoints.reserve(text.size());
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    const int32_t length = static_cast<int32_t>(text.size());
    int32_t index = 0;
    while (index < length) {
        UChar32 codePoint = 0;
        U8_NEXT(bytes, index, length, codePoint);
        // U8_NEXT gives a negative value for an ill-formed sequence but still moves index on, so
        // the loop ends.
        codePoints.push_back(codePoint < 0 ? 0xFFFD : static_cast<char32_t>(codePoint));
    }
    return codePoints;
}

namespace {

std::vector<char32_t> MatchKeysOf(std::string_view text) {
    std::vector<char32_t> keys;
    keys.reserve(text.size());
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    const int32_t length = static_cast<int32_t>(text.size());
    int32_t index = 0;
    while (index < length) {
        UChar32 codePoint = 0;
        U8_NEXT(bytes, index, length, codePoint);
        keys.push_back(MatchKey(codePoint < 0 ? 0xFFFD : static_cast<char32_t>(codePoint)));
    }
    return keys;
}

} // namespace

std::u32string MatchKeysOfText(std::string_view text) {
    std::u32string keys = CodePointsOf(text);
    for (char32_t& key : keys)
        key = MatchKey(key);
    return keys;
}

bool IsMatchKeysPrefix(const std::u32string& prefixKeys, std::u16string_view entry) {
    // Without this test an empty prefix would skip the loop and match every entry.
    if (prefixKeys.empty())
        return false;
    const int32_t length = static_cast<int32_t>(entry.size());
    int32_t index = 0;
    for (char32_t key : prefixKeys) {
        if (index >= length)
            return false;
        UChar32 codePoint = 0;
        U16_NEXT(entry.data(), index, length, codePoint);
        // U16_NEXT hands back an unpaired surrogate as it is; replacing it gives the same key that
        // ill-formed UTF-8 gets.
        if (U_IS_SURROGATE(codePoint))
            codePoint = 0xFFFD;
        if (MatchKey(static_cast<char32_t>(codePoint)) != key)
            return false;
    }
    // Whatever the entry holds after the prefix does not matter: the keys of "int" match "INT. ".
    return true;
}

std::string UpperCased(std::string text) {
    const bool ascii =
        std::all_of(text.begin(), text.end(), [](char byte) { return static_cast<unsigned char>(byte) < 0x80; });
    // The upper case of "i" depends on the locale (Turkish has a dotted capital), so "day" becomes
    // "DAY" here while "night" goes on to sv::ToUpper.
    if (ascii && text.find('i') == std::string::npos) {
        for (char& byte : text)
            if (byte >= 'a' && byte <= 'z')
                byte = static_cast<char>(byte - 'a' + 'A');
        return text;
    }
    sv::ToUpper(text);
    return text;
}

bool IsMatchPrefix(std::string_view prefix, std::string_view entry) {
    if (prefix.empty())
        return false;
    const auto* prefixBytes = reinterpret_cast<const uint8_t*>(prefix.data());
    const auto* entryBytes = reinterpret_cast<const uint8_t*>(entry.data());
    const int32_t prefixLength = static_cast<int32_t>(prefix.size());
    const int32_t entryLength = static_cast<int32_t>(entry.size());
    // Each side has its own index because equal keys can differ in bytes: a curly apostrophe takes
    // three in UTF-8, a straight one takes one.
    int32_t p = 0;
    int32_t e = 0;
    while (p < prefixLength) {
        if (e >= entryLength)
            return false;
        UChar32 a = 0;
        UChar32 b = 0;
        U8_NEXT(prefixBytes, p, prefixLength, a);
        U8_NEXT(entryBytes, e, entryLength, b);
        if (MatchKey(a < 0 ? 0xFFFD : static_cast<char32_t>(a)) != MatchKey(b < 0 ? 0xFFFD : static_cast<char32_t>(b)))
            return false;
    }
    return true;
}

bool ContainsIgnoringCase(std::string_view text, std::string_view part) {
    if (part.empty())
        return true;
    // Searching keys instead of bytes means that a hit cannot begin inside a UTF-8 sequence.
    const std::vector<char32_t> haystack = MatchKeysOf(text);
    const std::vector<char32_t> needle = MatchKeysOf(part);
    return std::search(haystack.begin(), haystack.end(), needle.begin(), needle.end()) != haystack.end();
}

} // namespace sv::cuewise

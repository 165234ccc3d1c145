#include "model/galleytext/base/GalleyTextStrings.h"

#include "core/strings/SVEncodings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>

using namespace std::string_literals;

TEST(GalleyTextStringsTest, UTF8BecomesEngineTextAndBadBytesBecomeReplacementCharacters)
{
    struct Case {
        std::string utf8;
        std::u16string text;
    };
    const Case cases[] = {
        {"abc", u"abc"},
        {"", u""},
        {"\xC3\xA9t\xC3\xA9 \xF0\x9F\x98\x80", u"\u00E9t\u00E9 \U0001F600"},
        {"a\0b"s, u"a\0b"s},                     // every unit kept
        {"a\xFF" "b", u"a\uFFFDb"},              // not UTF-8: the rest still converts
        {"\xED\xA0\x80x", u"\uFFFD\uFFFD\uFFFDx"}, // an encoded surrogate is not UTF-8
        {"cut \xE2\x80", u"cut \uFFFD"},
    };
    std::u16string reused = u"longer than every case, non-ASCII \u00E9 included";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.utf8);
        EXPECT_EQ(StringToGalleyText(c.utf8), c.text);
        StringToGalleyText(c.utf8, reused);
        EXPECT_EQ(reused, c.text);
    }
}

// ASCII widens eight bytes at a time up to the first other byte: each other sequence at every
// place of a text longer than two words converts as the full conversion converts the whole text.
TEST(GalleyTextStringsTest, UTF8BecomesTheEngineTextOfTheFullConversionAtEveryOffset)
{
    const std::string pieces[] = {"", "\0"s, "\x7f", "\xC3\xA9", "\xF0\x9F\x98\x80", "\xFF", "\xE2\x80", "\x80"};
    // One buffer for every conversion in turn, as a read converts its runs: each leaves only its
    // own units, whatever longer or shorter text the buffer held before.
    std::u16string reused;
    for (const std::string& piece : pieces) {
        for (std::size_t at = 0; at <= 19; ++at) {
            std::string text = "0123456789abcdefghij";
            text.insert(at, piece);
            SCOPED_TRACE(::testing::PrintToString(text));
            EXPECT_EQ(StringToGalleyText(text), sv::ToUTF16(text));
            EXPECT_EQ(StringToGalleyText(std::string_view(text).substr(at)), sv::ToUTF16(text.substr(at)));
            StringToGalleyText(text, reused);
            EXPECT_EQ(reused, sv::ToUTF16(text));
            StringToGalleyText(std::string_view(text).substr(at), reused);
            EXPECT_EQ(reused, sv::ToUTF16(text.substr(at)));
        }
    }
}

// A single deleted half of a surrogate pair must not blank the whole paragraph when it is saved.
// The units are compared several at a time with the rest one by one: a unit, alone or with the
// other asked for or a unit that differs from it in one byte, at every place of texts shorter
// and longer than such a group, is found where a search finds it.
TEST(GalleyTextStringsTest, AUnitIsHeldWhereASearchFindsIt)
{
    const std::u16string placed[] = {u"\r", u"\0"s, u"\x010D", u"\x0D01", u"\x0D0D", u"\r\0"s};
    for (std::size_t length = 0; length <= 35; ++length) {
        for (const std::u16string& unit : placed) {
            for (std::size_t at = 0; at <= length; ++at) {
                std::u16string text(length, u'a');
                text.replace(at, std::min(unit.size(), length - at), unit.substr(0, length - at));
                const std::u16string_view view(text);
                SCOPED_TRACE(testing::Message() << "length " << length << ", at " << at << ", unit " << int(unit[0]));
                EXPECT_EQ(HoldsUnit(view, u'\r'), view.find(u'\r') != std::u16string_view::npos);
                EXPECT_EQ(HoldsUnit(view, u'\r', u'\0'),
                          view.find_first_of(std::u16string_view(u"\r\0", 2)) != std::u16string_view::npos);
            }
        }
    }
}

TEST(GalleyTextStringsTest, EngineTextBecomesUTF8AndLoneSurrogatesBecomeReplacementCharacters)
{
    struct Case {
        std::u16string text;
        std::string utf8;
    };
    const Case cases[] = {
        {u"abc", "abc"},
        {u"\U0001F600!", "\xF0\x9F\x98\x80!"},
        {u"a\0b"s, "a\0b"s},
        {u"a"s + char16_t(0xD83D) + u"b", "a\xEF\xBF\xBD" "b"},  // high half alone
        {char16_t(0xDE00) + u"end"s, "\xEF\xBF\xBD" "end"},        // low half alone
        {u"x"s + char16_t(0xD83D), "x\xEF\xBF\xBD"},               // high half at the end
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.utf8);
        EXPECT_EQ(GalleyTextToString(c.text), c.utf8);
    }
}

TEST(GalleyTextStringsTest, CaseChangesLettersOfTheRangeOneUnitEach)
{
    struct Case {
        std::u16string text;
        std::size_t start, end;
        bool upper;
        std::u16string result;
    };
    constexpr std::size_t kEnd = std::u16string::npos;
    const Case cases[] = {
        {u"abcd", 1, 3, true, u"aBCd"},
        {u"abcd", 1, kEnd, true, u"aBCD"},
        {u"a1-b.c", 0, kEnd, true, u"A1-B.C"},        // digits and punctuation stay
        {u"ABCD", 2, 99, false, u"ABcd"},              // an end past the string is its end
        {u"abcd", 4, kEnd, true, u"abcd"},             // a start at the end changes nothing
        {u"abcd", 9, 2, true, u"abcd"},
        {u"abcd", 3, 1, true, u"abcd"},
        {u"stra\u00DFe", 0, kEnd, true, u"STRA\u00DFE"}, // no two-letter mapping: the length stays
        {u"\u0391\u03A3\u0399", 0, kEnd, false, u"\u03B1\u03C3\u03B9"},
        {u"\U00010428x", 0, kEnd, true, u"\U00010428X"}, // surrogate halves are no letters
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << ".." << c.end);
        std::u16string text = c.text;
        if (c.upper)
            GalleyTextToUpper(text, c.start, c.end);
        else
            GalleyTextToLower(text, c.start, c.end);
        EXPECT_EQ(text, c.result);
    }
}

TEST(GalleyTextStringsTest, ReplaceAllEndsForEveryInput)
{
    struct Case {
        std::u16string text, find, replacement, result;
    };
    const Case cases[] = {
        {u"x\ny\nz", u"\n", u"\r", u"x\ry\rz"},
        {u"x\ny", u"\n", u"\n", u"x\ny"},          // the same text: unchanged
        {u"aaaa", u"aa", u"a", u"a"},              // shrinking text is searched again
        {u"baaaab", u"aa", u"a", u"bab"},
        {u"abc", u"", u"x", u"abc"},               // nothing to find
        {u"aaa", u"a", u"aa", u"aaaaaa"},          // the replacement holds what is found
        {u"aab", u"ab", u"ba", u"aba"},            // the search goes on after the replacement
        {u"abc", u"b", u"", u"ac"},
        {u"", u"a", u"b", u""},
    };
    for (const Case& c : cases) {
        std::u16string text = c.text;
        ReplaceAllGalleyText(text, c.find, c.replacement);
        EXPECT_EQ(text, c.result);
    }
}

/*
 * Holds the text filter to one set of answers about which characters may enter XML. A table feeds
 * the same input to SVXMLSanitizeText, SVXMLFilterCharacters and SVXMLIsCleanText, which have to
 * agree with one another. A sweep then moves awkward sequences through a longer text, with the
 * filter itself as the measure for the quick test. The remaining tests send text through a tree
 * that is written and parsed again, and check the lossy one-byte form.
 */
#include "XMLTestText.h"

#include "model/xml/SVXMLCharacterFilter.h"
#include "model/xml/SVXMLFactory.h"

#include <gtest/gtest.h>

namespace {

struct FilterCase {
    const char* what;
    // A std::string and not a C string, because one case holds a NUL. That case passes its length
    // of 7, or the text would end after the c.
    std::string in;
    std::string out;
};

TEST(SVXMLCharacterFilterTest, Table) {
    // Some literals are split because a hex escape takes in all hex digits that follow it: \x01
    // directly before b would read as \x01b.
    const FilterCase cases[] = {
        {"plain ASCII passes", "Hello, world", "Hello, world"},
        {"tab, line feed and carriage return pass", "a\tb\nc\rd", "a\tb\nc\rd"},
        {"C0 controls and NUL go", std::string("a\x01" "b\x1f" "c\0d", 7), "abcd"},
        {"DEL and C1 controls are XML characters", "a\x7f" "b\xc2\x85", "a\x7f" "b\xc2\x85"},
        {"U+FFFE and U+FFFF go, U+FFFD stays", "a\xef\xbf\xbe" "b\xef\xbf\xbf" "c\xef\xbf\xbd", "abc\xef\xbf\xbd"},
        {"a character above U+FFFF stays", "\xf0\x9f\x8e\xac", "\xf0\x9f\x8e\xac"},
        {"a surrogate pair in three-byte form becomes the character", "\xed\xa0\xbc\xed\xbe\xac", "\xf0\x9f\x8e\xac"},
        {"a lone high surrogate goes and the next character stays", "a\xed\xa0\xbc" "bc", "abc"},
        {"a lone high surrogate before another high one: both go, the pair after survives",
         "\xed\xa0\xbc\xed\xa0\xbc\xed\xbe\xac", "\xf0\x9f\x8e\xac"},
        {"a lone high surrogate at the end goes", "ab\xed\xa0\xbc", "ab"},
        {"a lone low surrogate goes", "a\xed\xbe\xac" "b", "ab"},
        {"a stray continuation byte is U+FFFD", "a\x80" "b", "a\xef\xbf\xbd" "b"},
        {"a truncated sequence is one U+FFFD", "a\xe2\x82", "a\xef\xbf\xbd"},
        {"an overlong form is U+FFFD per byte", "\xc0\xaf", "\xef\xbf\xbd\xef\xbf\xbd"},
        {"a code point above U+10FFFF is U+FFFD", "\xf4\x90\x80\x80", "\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd"},
        {"long ASCII with one control in the middle", std::string(20, 'x') + "\x02" + std::string(20, 'y'),
         std::string(20, 'x') + std::string(20, 'y')},
    };
    for (const FilterCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(SVXMLSanitizeText(c.in), c.out);
        EXPECT_EQ(SVXMLFilterCharacters(c.in), c.out);
        EXPECT_EQ(SVXMLIsCleanText(c.in), c.in == c.out);
        // Filtered text must pass the test itself, so a second pass has nothing left to remove.
        EXPECT_TRUE(SVXMLIsCleanText(c.out));
    }
}

// The fast test skips plain bytes eight at a time and up to the first other byte of a word: every
// sequence the filter knows, at every place in a text longer than two words, answers whether the
// filter leaves the text as it is.
TEST(SVXMLCharacterFilterTest, TheFastTestAnswersAsTheFilterAtEveryOffset) {
    // The NUL needs the count constructor, since a literal holding just \0 converts to an empty
    // string.
    const std::string pieces[] = {
        std::string(1, '\0'), "\t", "\n", "\r", "\r\n  ", "\x1f", " ", "\x7f", "\x80", "\xc3\xa9", "\xc3",
        "\xe2\x82", "\xed\xa0\xbc", "\xed\xa0\xbc\xed\xbe\xac", "\xef\xbf\xbe", "\xef\xbf\xbd",
        "\xf0\x9f\x8e\xac", "\xf4\x90\x80\x80", "\xc0\xaf", "\xff", "\n\x01", "\t\n\r\t\n\r\x0b",
        "\x08", "\x0c", "\x0e", "\x19\x20", "\n\n\n\n\n\n\n\n\n",
    };
    for (const std::string& piece : pieces) {
        for (std::size_t at = 0; at <= 19; ++at) {
            std::string text(20, 'x');
            text.insert(at, piece);
            SCOPED_TRACE(::testing::PrintToString(text));
            EXPECT_EQ(SVXMLIsCleanText(text), SVXMLFilterCharacters(text) == text);
            // The suffix begins with the piece and shrinks as the offset grows, from 20 letters
            // after the piece down to one.
            EXPECT_EQ(SVXMLIsCleanText(text.substr(at)), SVXMLFilterCharacters(text.substr(at)) == text.substr(at));
        }
    }
}

TEST(SVXMLCharacterFilterTest, TreesApplyTheFilterToTextAttributesAndNames) {
    auto xml = SVAbstractSingleton<SVXMLFactory>::GetInstance()->CreateXML();
    xml->NewDocument("R");
    xml->SetAttribute("a", "x\x01y\ty\xed\xa0\xbcz");
    xml->AddText("t\x02u");
    // An invalid byte is replaced and not dropped, so the name comes back with the three bytes of
    // U+FFFD.
    xml->AddChild("N\xff");
    const std::string written = WriteXMLText(*xml);
    auto again = SVAbstractSingleton<SVXMLFactory>::GetInstance()->CreateXML();
    ASSERT_TRUE(ParseXMLText(*again, written)) << written;
    EXPECT_EQ(again->GetAttribute("a"), "xy\tyz");
    EXPECT_EQ(again->GetText(), "tu");
    EXPECT_TRUE(again->MoveToChild("N\xef\xbf\xbd"));
}

TEST(SVXMLCharacterFilterTest, NarrowFormCutsEachUnitToItsLowByte) {
    EXPECT_EQ(SVXMLNarrowText("abc"), "abc");
    EXPECT_EQ(SVXMLNarrowText("\xc3\xa9"), "\xe9");               // U+00E9
    EXPECT_EQ(SVXMLNarrowText("\xe2\x82\xac"), "\xac");           // U+20AC
    // The units are those of UTF-16, so a character above U+FFFF yields two bytes.
    EXPECT_EQ(SVXMLNarrowText("\xf0\x9f\x8e\xac"), "\x3c\xac");   // D83C DFAC
}

} // namespace

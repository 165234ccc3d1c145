// The text rules of the writing assistant's views: markdown, links, splitting and word offsets.
#include "model/dialogs/text/SVMarkdownText.h"
#include "model/dialogs/text/SVTextSplitting.h"
#include "model/dialogs/text/SVWebAddress.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

using namespace sv::text;

namespace {

SVTextAttributes Base() {
    SVTextAttributes attributes;
    attributes.base = true;
    return attributes;
}

SVTextAttributes Bold(double size) {
    SVTextAttributes attributes;
    attributes.boldPointSize = size;
    return attributes;
}

SVTextAttributes Link(std::string address, bool base = false) {
    SVTextAttributes attributes;
    attributes.base = base;
    attributes.link = std::move(address);
    return attributes;
}

// A styled text from pieces of text and their attributes.
SVStyledText Styled(std::initializer_list<std::pair<std::u16string, SVTextAttributes>> pieces) {
    SVStyledText text;
    for (const auto& [characters, attributes] : pieces)
        text.Append(characters, attributes);
    return text;
}

constexpr SVMarkdownSizes kSizes{15, 13};

} // namespace

TEST(SVAssistantTextTest, MarkdownRendersBoldSpansLinksAndDropsTripleQuotedSpans) {
    struct Case {
        std::u16string markdown;
        SVStyledText expected;
    };
    const Case cases[] = {
        // A word, a bold span and a markdown link: the label carries the link and nothing else.
        {u"Hi **there** [docs](https://example.org/a)",
         Styled({{u"Hi ", Base()}, {u"there", Bold(15)}, {u" ", Base()}, {u"docs", Link("https://example.org/a")}})},
        // Single asterisks stay, with the base attributes; four in a row vanish.
        {u"a *b* c", Styled({{u"a *b* c", Base()}})},
        {u"x****y", Styled({{u"xy", Base()}})},
        // A triple-quoted span on one line vanishes with its quotes; over a line break it stays.
        {u"keep\"\"\"gone\"\"\" this", Styled({{u"keep this", Base()}})},
        {u"\"\"\"one\ntwo\"\"\"", Styled({{u"\"\"\"one\ntwo\"\"\"", Base()}})},
        // Bare addresses are linked over the base attributes; "www." opens over https; the dot
        // that ends a sentence is not part of the address.
        {u"See www.example.org. Or HTTP://x.example/p now",
         Styled({{u"See ", Base()},
                 {u"www.example.org", Link("https://www.example.org", true)},
                 {u". Or ", Base()},
                 {u"HTTP://x.example/p", Link("http://x.example/p", true)},
                 {u" now", Base()}})},
        // A markdown link to an address of another scheme stays literal; a bare address inside
        // one is still linked.
        {u"[run](javascript:alert(1))", Styled({{u"[run](javascript:alert(1))", Base()}})},
        {u"[evil](httpx://a.example) ", Styled({{u"[evil](httpx://a.example) ", Base()}})},
        {u"[x](ftp://a http://b.example)",
         Styled({{u"[x](ftp://a ", Base()}, {u"http://b.example)", Link("http://b.example)", true)}})},
        // A bold span over a detected link drops the link: the span carries the bold font only.
        {u"**http://a.example**", Styled({{u"http://a.example", Bold(15)}})},
    };
    for (const Case& test : cases) {
        const SVStyledText rendered = RenderMarkdown(test.markdown, kSizes);
        EXPECT_EQ(rendered.GetText(), test.expected.GetText()) << std::string(test.markdown.begin(), test.markdown.end());
        EXPECT_EQ(rendered.GetRuns(), test.expected.GetRuns()) << std::string(test.markdown.begin(), test.markdown.end());
    }
}

TEST(SVAssistantTextTest, LinksAreAddedOverACallersRunsAndMarkdownLinksReplaceThem) {
    // A bold span takes the size of the base font where its text starts.
    EXPECT_EQ(RenderMarkdown(u"**x**", kSizes).GetRuns(), Styled({{u"x", Bold(15)}}).GetRuns());
    // An address over two runs is linked over both, their other attributes kept.
    SVTextAttributes boldLink = Bold(9);
    boldLink.link = "https://www.a.example";
    EXPECT_EQ(AddDetectedLinks(Styled({{u"go www.a", Base()}, {u".example now", Bold(9)}})),
              Styled({{u"go ", Base()}, {u"www.a", Link("https://www.a.example", true)}, {u".example", boldLink},
                      {u" now", Bold(9)}}));
    const SVStyledText plain(u"no address here", Base());
    EXPECT_EQ(AddDetectedLinks(plain), plain);
    // The label of a markdown link carries the link only, whatever was there before.
    EXPECT_EQ(ReplaceMarkdownLinks(Styled({{u"see [a](https://b.example)", Bold(9)}, {u"!", Base()}})),
              Styled({{u"see ", Bold(9)}, {u"a", Link("https://b.example")}, {u"!", Base()}}));
}

TEST(SVAssistantTextTest, OnlyWebAddressesAreLinks) {
    struct Case {
        std::u16string text;
        std::optional<std::string> address;
    };
    const Case cases[] = {
        {u"https://example.org/a?b=c#d", "https://example.org/a?b=c#d"},
        {u"HtTpS://Example.org", "https://Example.org"},
        {u"www.example.org", "https://www.example.org"},
        {u"http://a.example/%41", "http://a.example/%41"},
        {u"http://a.example/%4", std::nullopt},
        {u"http://", std::nullopt},
        {u"javascript:alert(1)", std::nullopt},
        {u"httpx://a.example", std::nullopt},
        {u"file:///etc/passwd", std::nullopt},
        {u"http://a b", std::nullopt},
        {u"http://caf\u00e9.example", std::nullopt},
        {u"http://a.example/\"x", std::nullopt},
    };
    for (const Case& test : cases)
        EXPECT_EQ(ParseWebAddress(test.text), test.address) << std::string(test.text.begin(), test.text.end());
}

TEST(SVAssistantTextTest, SplittingKeepsTheTextBetweenMatchesAndEveryMatchWithItsRange) {
    using Pieces = std::vector<SVTextPiece>;
    const auto match = [](std::u16string text, int start) {
        const int length = static_cast<int>(text.size());
        return SVTextPiece{std::move(text), true, SVTextPiece::Range{start, length}};
    };
    const auto plain = [](std::u16string text) { return SVTextPiece{std::move(text), false, std::nullopt}; };
    EXPECT_EQ(SplitByMatches(u"\\d", u"a1b"), (Pieces{plain(u"a"), match(u"1", 1), plain(u"b")}));
    EXPECT_EQ(SplitByMatches(u"\\d", u"12"), (Pieces{match(u"1", 0), match(u"2", 1)}));
    EXPECT_EQ(SplitByMatches(u"\\d", u"abc"), (Pieces{plain(u"abc")}));
    EXPECT_EQ(SplitByMatches(u"\\d", u""), Pieces{});
    // Empty matches are pieces too.
    EXPECT_EQ(SplitByMatches(u"x*", u"ab"), (Pieces{match(u"", 0), plain(u"a"), match(u"", 1), plain(u"b"), match(u"", 2)}));
    EXPECT_THROW(SplitByMatches(u"(", u"a"), std::invalid_argument);
}

TEST(SVAssistantTextTest, TheOffsetAfterWordsCountsCharactersToTheEndOfTheNthWord) {
    struct Case {
        std::u16string text;
        int n;
        int offset;
    };
    const Case cases[] = {
        {u"abc def ghi", 2, 7},  {u"abc def ghi", 3, -1}, {u"abc def", 2, -1},   {u"abc def", 5, -1},
        {u"abc def ghi", 0, 3},  {u"abc def ghi", -4, 3}, {u"abc, def.", 1, 3},  {u"abc def...", 2, -1},
        {u"", 1, -1},            {u"  ,. ", 1, -1},
        // Characters as a reader counts them: an accent joined to its letter is one.
        {u"e\u0301te\u0301 x", 1, 3},
    };
    for (const Case& test : cases)
        EXPECT_EQ(OffsetAfterWords(test.text, test.n), test.offset) << test.n << " " << std::string(test.text.begin(), test.text.end());
}

// A megabyte of hostile text: patterns that scan far neither overflow the stack nor stall.
TEST(SVAssistantTextTest, AMegabyteOfTextNeitherOverflowsNorStalls) {
    const std::size_t size = 1 << 20;
    const std::u16string opened = u"\"\"\"" + std::u16string(size, u'a');
    EXPECT_EQ(RenderMarkdown(opened, kSizes).GetText(), opened);
    const std::u16string closed = opened + u"\"\"\"!";
    EXPECT_EQ(RenderMarkdown(closed, kSizes).GetText(), u"!");
    const std::u16string bold = u"**" + std::u16string(size, u'b') + u"**";
    EXPECT_EQ(RenderMarkdown(bold, kSizes).GetText(), std::u16string(size, u'b'));
    std::u16string stars;
    for (std::size_t i = 0; i < size / 4; ++i)
        stars += u"**a ";
    EXPECT_EQ(RenderMarkdown(stars, kSizes).GetRuns().size(), size / 8 * 2);
    const std::u16string bracket = u"[" + std::u16string(size, u'c') + u"](http";
    EXPECT_EQ(RenderMarkdown(bracket, kSizes).GetText(), bracket);
    std::u16string links;
    while (links.size() < size)
        links += u"http://a.example ";
    EXPECT_EQ(AddDetectedLinks(SVStyledText(links, Base())).GetRuns().size(), links.size() / 17 * 2);
    const std::u16string address = u"http://" + std::u16string(size, u'd');
    EXPECT_EQ(RenderMarkdown(address, kSizes).GetRuns().front().attributes.link.size(), size + 7);
    EXPECT_EQ(SplitByMatches(u"\\d", std::u16string(size, u'7')).size(), size);
    std::u16string words;
    while (words.size() < size)
        words += u"word ";
    EXPECT_EQ(OffsetAfterWords(words, 100000), 100000 * 5 - 1);
}

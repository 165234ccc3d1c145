/*
 * Checks how ignored ranges and ignored words of the spelling data are saved and loaded. Round
 * trips compare both the data and the saved string, and a table of fragments shows which items are
 * taken and when a list is replaced or left alone. The last test reads ranges into the data owned
 * by a text, edits that text and saves again. Reading is given the text size, since ranges have to
 * fit inside the text.
 */
#include "../XMLSnippets.h"

#include "core/text/ranges/SVRangeSpec.h"
#include "model/galleytext/GalleyEngineTestStartUp.h"
#include "model/galleytext/pages/SVRTText.h"
#include "model/spelling/data/SVSpellCheckDocData.h"
#include "model/xml/nodes/SVXMLSpellCheckIgnoreListsNode.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace xmlsnippets;
using Range = SVGenericRange<int>;

// A plain vector in stored order lets the tests compare against literal lists, order included.
std::vector<Range> RangesOf(const SVSpellCheckDocData& data) {
    return {data.GetIgnoredRanges().begin(), data.GetIgnoredRanges().end()};
}

TEST(SVXMLSpellCheckIgnoreListsNode, WriteReadWriteKeepsRangesAndSortedWords) {
    SVSpellCheckDocData data;
    data.AddIgnoredRange({2, 9});
    data.AddIgnoredRange({12, 15});
    // The words go in unsorted, so the order found in the saved string below is not just the order
    // of insertion.
    for (const char* word : {"zebra", "Ärger", "apple", "Zeta"})
        data.GetIgnoredWords().insert(word);
    SVSpellCheckDocData back;
    // The limit of 100 characters lies well beyond the last range end of 15, so both ranges are
    // taken.
    const std::string saved = RoundTrip([&](SVXML& xml) { SVXMLSpellCheckIgnoreListsNode(xml, data).Write(); },
                                        [&](SVXML& xml) { SVXMLSpellCheckIgnoreListsNode(xml, back).Read(100); });
    EXPECT_EQ(back, data);
    EXPECT_EQ(Written([&](SVXML& xml) { SVXMLSpellCheckIgnoreListsNode(xml, back).Write(); }), saved);
    // Byte order: upper case before lower case, UTF-8 after ASCII.
    const auto zeta = saved.find("Zeta"), apple = saved.find("apple"), zebra = saved.find("zebra"),
               umlaut = saved.find("Ärger");
    EXPECT_TRUE(zeta < apple && apple < zebra && zebra < umlaut) << saved;
    EXPECT_NE(saved.find("<Range Start=\"2\" End=\"9\""), std::string::npos) << saved;

    // The two list elements are written even when they are empty. Reading treats an empty element
    // as an empty list but a missing one as "keep what is there", so leaving them out would let
    // old entries live on.
    SVSpellCheckDocData empty;
    const std::string bare = Written([&](SVXML& xml) { SVXMLSpellCheckIgnoreListsNode(xml, empty).Write(); });
    EXPECT_NE(bare.find("<IgnoredRanges"), std::string::npos) << bare;
    EXPECT_NE(bare.find("<IgnoredWords"), std::string::npos) << bare;
}

TEST(SVXMLSpellCheckIgnoreListsNode, ReadsOnlyUsableItemsAndKeepsListsWithoutElements) {
    struct Case {
        const char* fragment;
        std::vector<Range> ranges;
        std::vector<std::string> words;
    };
    // The data holds the range 1,3 and the word "old" before each read; the text has 50 characters.
    const std::vector<Range> kept{{1, 3}};
    // Dropped are the empty range 5 to 5, a negative start, ends beyond 50, a start that is no
    // number and a range without an end. The range 20 to 50 stays because its end may equal the
    // text size. The ranges come out sorted although 0 to 1 is read last. Among the words the
    // empty one is dropped and the second "b" adds nothing. A list whose element is missing keeps
    // its old entry.
    const Case cases[] = {
        {"", kept, {"old"}},
        {"<SpellCheckIgnoreLists/>", kept, {"old"}},
        {"<SpellCheckIgnoreLists><IgnoredRanges/><IgnoredWords/></SpellCheckIgnoreLists>", {}, {}},
        {"<SpellCheckIgnoreLists><IgnoredRanges>"
         "<Range Start=\"5\" End=\"5\"/><Range Start=\"-1\" End=\"4\"/><Range Start=\"2\" End=\"9\"/>"
         "<Range Start=\"40\" End=\"51\"/><Range Start=\"60\" End=\"70\"/><Range Start=\"x\" End=\"4\"/>"
         "<Range Start=\"30\"/><Range Start=\"20\" End=\"50\"/><Range Start=\"0\" End=\"1\"/>"
         "</IgnoredRanges></SpellCheckIgnoreLists>",
         {{0, 1}, {2, 9}, {20, 50}},
         {"old"}},
        {"<SpellCheckIgnoreLists><IgnoredWords><Word>b</Word><Word/><Word>a</Word><Word>b</Word>"
         "</IgnoredWords></SpellCheckIgnoreLists>",
         kept,
         {"a", "b"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fragment);
        SVSpellCheckDocData data;
        data.AddIgnoredRange({1, 3});
        data.GetIgnoredWords().insert("old");
        auto xml = ReadSnippet(6, c.fragment);
        ASSERT_TRUE(xml);
        // The reader has to leave the tree on the node where it started, including when the
        // element is missing, so that whatever is read next starts from the same place.
        const SVXMLNodeHandle root = xml->GetCurrentNode();
        SVXMLSpellCheckIgnoreListsNode(*xml, data).Read(50);
        EXPECT_EQ(xml->GetCurrentNode(), root);
        EXPECT_EQ(RangesOf(data), c.ranges);
        EXPECT_EQ(std::vector<std::string>(data.GetIgnoredWords().begin(), data.GetIgnoredWords().end()), c.words);
    }
}

class SVXMLSpellCheckIgnoreListsTextTest : public GalleyEngineFixture {};

// The ignored occurrences read with a text stay on their words while the text is edited, so that
// the next save writes them where the words now are.
TEST_F(SVXMLSpellCheckIgnoreListsTextTest, RangesReadFollowTheEditsUntilTheNextSave) {
    SVRTText text(nullptr, 0, nullptr);
    text.SetText("Gulls fly over Kestrel Point.", SVRangeSpec(0, text.GetTextSize()), false, false);
    auto xml = ReadSnippet(6, "<SpellCheckIgnoreLists><IgnoredRanges><Range Start=\"0\" End=\"5\"/>"
                              "<Range Start=\"15\" End=\"22\"/></IgnoredRanges></SpellCheckIgnoreLists>");
    ASSERT_TRUE(xml);
    // This has to be a reference to the data of the text itself: the edits below adjust that data,
    // and a copy would keep the old positions.
    SVSpellCheckDocData& data = text.GetSpellCheckDocData();
    SVXMLSpellCheckIgnoreListsNode(*xml, data).Read(text.GetTextSize());
    // "Kestrel" starts at 15. Inserting five characters at 10 moves it to 20 to 27, and deleting
    // "over " from 15 to 20 brings it back to 15 to 22. "Gulls" lies before both edits and does
    // not move.
    text.InsertText("high ", SVRangeSpec(10), false, false);
    text.DeleteText(SVRangeSpec(15, 20), 0);
    ASSERT_EQ(text.GetText(SVRangeSpec(0, text.GetTextSize()), 0, 0, 0, 0), "Gulls fly high Kestrel Point.");
    EXPECT_EQ(RangesOf(data), (std::vector<Range>{{0, 5}, {15, 22}}));
    const std::string saved = Written([&](SVXML& out) { SVXMLSpellCheckIgnoreListsNode(out, data).Write(); });
    EXPECT_NE(saved.find("<Range Start=\"15\" End=\"22\""), std::string::npos) << saved;
    // Editing a word ends its ignore.
    text.InsertText("s", SVRangeSpec(22), false, false);
    // The insertion at 22 touches the end of the range 15 to 22 and makes the word "Kestrels", so
    // that range goes, while the one for "Gulls" is unaffected.
    EXPECT_EQ(RangesOf(data), (std::vector<Range>{{0, 5}}));
}

} // namespace

#include "model/galleytext/scrap/SVSmartCopyPasteState.h"

#include "core/streams/SVIStream.h"
#include "core/streams/objects/SVMemObject.h"
#include "core/streams/SVOStream.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "core/text/ranges/SVSentence.h"
#include "model/LongScreenplay.h"
#include "model/scripttext/SVSPText.h"
#include "model/galleytext/GalleyEngineTestStartUp.h"
#include "model/galleytext/scrap/SVGalleyScrapText.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/galleytext/wrapper/GalleyWrapperTestText.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {

// The eight computed flags as letters, '.' for a clear one: S starts at a paragraph start, E ends
// at a paragraph end, b separator before, a separator after, s starts with a break, e ends with a
// break, w whole sentences, p part of the document.
std::string Flags(const SVSmartCopyPasteState& state)
{
    std::string flags;
    flags += state.StartsAtParagraphStart ? 'S' : '.';
    flags += state.EndsAtParagraphEnd ? 'E' : '.';
    flags += state.SeparatorBefore ? 'b' : '.';
    flags += state.SeparatorAfter ? 'a' : '.';
    flags += state.StartsWithBreak ? 's' : '.';
    flags += state.EndsWithBreak ? 'e' : '.';
    flags += state.WholeSentences ? 'w' : '.';
    flags += state.PartialDocument ? 'p' : '.';
    return flags;
}

struct StateCase {
    const char16_t* text;
    int start;
    int end;
    const char* flags;
    bool fragment; // as a plain scrap of origin 1
};

class SVSmartCopyPasteStateTest : public GalleyEngineFixture,
                                  public ::testing::WithParamInterface<StateCase> {};

constexpr char16_t kThreeParagraphs[] = u"One two three.\rSecond line here.\rEnd";

TEST_P(SVSmartCopyPasteStateTest, TheFlagsDescribeHowTheRangeSatInItsText)
{
    const StateCase& c = GetParam();
    SVGalleyText text;
    wrappertest::Insert(text, c.text);
    const SVSmartCopyPasteState state(&text, SVRangeSpec(c.start, c.end));
    EXPECT_EQ(Flags(state), c.flags);
    EXPECT_TRUE(state.SmartParagraphs);

    SVGalleyScrapText scrap;
    scrap.SetSmartState(state);
    EXPECT_EQ(scrap.IsFragment(), c.fragment);
}

INSTANTIATE_TEST_SUITE_P(
    Ranges, SVSmartCopyPasteStateTest,
    ::testing::Values(
        // A whole paragraph with its break.
        StateCase{kThreeParagraphs, 0, 15, "SEb..ewp", false},
        // One word inside a line.
        StateCase{kThreeParagraphs, 4, 7, "..ba...p", true},
        // The whole document, backwards.
        StateCase{kThreeParagraphs, 36, 0, "SEba..w.", false},
        // The middle paragraph with its break, the last one without.
        StateCase{kThreeParagraphs, 15, 33, "SEb..ewp", false},
        StateCase{kThreeParagraphs, 33, 36, "SEba..wp", false},
        // A paragraph's text without its break still ends at the paragraph's end.
        StateCase{kThreeParagraphs, 15, 32, "SEba..wp", false},
        // From a paragraph start to inside the paragraph.
        StateCase{kThreeParagraphs, 15, 21, "S.ba...p", true},
        // Starting on a break: a sentence ends where the next one starts.
        StateCase{kThreeParagraphs, 14, 21, "..bas.wp", false},
        // A caret at offset 0: no break before it ends the range.
        StateCase{kThreeParagraphs, 0, 0, "S.b....p", true},
        // A word that is a whole sentence.
        StateCase{u"Hello. Bye now.", 0, 6, "S.ba..wp", false},
        StateCase{u"Hello. Bye now.", 7, 10, "..ba...p", true}));

// Whether a range holds whole sentences, from the sentences at both of its ends, both always
// looked up: the flag as the state once computed it.
bool WholeSentencesFromBothEnds(SVGalleyText& text, int start, int end)
{
    const SVSentence around = text.GetSentence(SVPositionSpec(start));
    const SVSentence atEnd = text.GetSentence(SVPositionSpec(end));
    const SVGenericRange<int> aroundRange = around.GetRange();
    const SVGenericRange<int> atEndRange = atEnd.GetRange();
    const SVGenericRange<int> atEndTrimmed = atEnd.GetTrimmedRange();
    if (aroundRange.start == start)
        return end >= around.GetTrimmedRange().end;
    if (end == atEndTrimmed.end && !atEndTrimmed.IsEmpty())
        return atEndRange.start >= start;
    return aroundRange.end <= atEndRange.start;
}

// Two roads to one answer: the state looks the sentence at the range's end up only when the
// range starts inside a sentence, and its whole-sentences flag is the one both ends decided, over
// every paragraph of a whole screenplay copied with and without its break, runs of paragraphs,
// pieces inside and across them, and every range of small texts of sentences, spaces and breaks.
class SVSmartCopyPasteStateRoads : public GalleyEngineFixture {};

TEST_F(SVSmartCopyPasteStateRoads, WholeSentencesIsWhatTheSentencesAtBothEndsGive)
{
    const auto check = [](SVGalleyText& text, const std::vector<std::pair<int, int>>& ranges, const char* name) {
        const int size = text.GetTextSize();
        int whole = 0;
        for (auto [start, end] : ranges) {
            start = std::clamp(start, 0, size);
            end = std::clamp(end, start, size);
            const SVSmartCopyPasteState state(&text, SVRangeSpec(start, end));
            ASSERT_EQ(state.WholeSentences, WholeSentencesFromBothEnds(text, start, end))
                << name << " " << start << "-" << end;
            whole += state.WholeSentences;
        }
        EXPECT_GT(whole, 0) << name;
        EXPECT_LT(whole, static_cast<int>(ranges.size())) << name;
    };

    const LongScreenplay play;
    const std::vector<int>& starts = play.ParagraphStarts();
    std::vector<std::pair<int, int>> ranges;
    for (std::size_t i = 0; i + 3 < starts.size(); ++i) {
        const int at = starts[i];
        const int next = starts[i + 1];
        ranges.insert(ranges.end(), {{at, next}, {at, next - 1}, {at, starts[i + 3]}, {at + 2, next}, {at + 3, at + 9},
                                     {next - 4, starts[i + 2] - 1}, {at, at}, {next - 1, next + 5}});
    }
    check(play.Text(), ranges, "screenplay");

    for (const char16_t* small : {u"Hello. Bye now.", u"One two three.\rSecond line here.\rEnd", u"A! B? C.  \r\r  D",
                                  u"  Spaces first. Then. \r", u"\rNo end"}) {
        SVGalleyText text;
        wrappertest::Insert(text, small);
        std::vector<std::pair<int, int>> every;
        for (int start = 0; start <= text.GetTextSize(); ++start)
            for (int end = start; end <= text.GetTextSize(); ++end)
                every.emplace_back(start, end);
        check(text, every, "small text");
    }
}

TEST(SVSmartCopyPasteStateDefaults, OnlySmartParagraphsIsSetAndTheNineFlagsCopyOutAndIn)
{
    const SVSmartCopyPasteState fresh;
    EXPECT_EQ(Flags(fresh), "........");
    EXPECT_TRUE(fresh.SmartParagraphs);
    EXPECT_EQ(Flags(SVSmartCopyPasteState(nullptr, SVRangeSpec(0, 1))), "........");

    SVSmartCopyPasteState state;
    state.EndsAtParagraphEnd = state.SeparatorAfter = state.EndsWithBreak = state.PartialDocument = true;
    state.SmartParagraphs = false;
    SVGalleyScrapText scrap;
    scrap.SetSmartState(state);
    EXPECT_EQ(scrap.GetSmartState(), state);
    EXPECT_FALSE(scrap.GetSmartState().SmartParagraphs);
    EXPECT_TRUE(scrap.EndsWithBreak());
}

TEST(SVSmartCopyPasteStateStream, NineBooleansWithWholeSentencesBeforeTheBreakFlags)
{
    SVSmartCopyPasteState state;
    state.WholeSentences = true;
    state.EndsWithBreak = true;
    state.SmartParagraphs = false;
    SVMemObject block;
    {
        SVOStream out(block);
        state.Write(out);
    }
    ASSERT_EQ(block.GetSize(), 18);
    const unsigned char* bytes = block.GetData();
    std::string seen;
    for (int i = 0; i < 9; ++i)
        seen += bytes[2 * i] == 0 && bytes[2 * i + 1] == 1 ? '1' : bytes[2 * i + 1] == 0 ? '0' : '?';
    EXPECT_EQ(seen, "000010100");

    // Any non-zero value reads as true.
    block.GetData()[1] = 0;
    block.GetData()[0] = 7;
    SVSmartCopyPasteState read;
    SVIStream in(block);
    read.Read(in);
    EXPECT_TRUE(read.StartsAtParagraphStart);
    EXPECT_TRUE(read.WholeSentences);
    EXPECT_TRUE(read.EndsWithBreak);
    EXPECT_FALSE(read.SmartParagraphs);
    EXPECT_FALSE(read.StartsWithBreak);
}

} // namespace

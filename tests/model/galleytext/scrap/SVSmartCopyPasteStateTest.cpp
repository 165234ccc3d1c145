#include "model/galleytext/scrap/SVSmartCopyPasteState.h"

#include "core/streams/SVIStream.h"
#include "core/streams/objects/SVMemObject.h"
#include "core/streams/SVOStream.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/galleytext/GalleyEngineTestStartUp.h"
#include "model/galleytext/scrap/SVGalleyScrapText.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/galleytext/wrapper/GalleyWrapperTestText.h"

#include <string>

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

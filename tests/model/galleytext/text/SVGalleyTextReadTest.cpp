/*
 * Checks what a text answers when it is read: its characters under the reading options, its
 * sentences, words, lines and paragraphs, and its attributed strings. A test fills a text with
 * Insert, marks stretches of it with slots, style sheets or objects, and compares the answers with
 * literals or with a second way to the same result. Offsets count UTF-16 units, and a "\r" closes
 * a paragraph and belongs to it. Marks are placed by offset, so a step that inserts something
 * shifts the marks and text behind it.
 */
#include "model/galleytext/text/SVGalleyText.h"

#include "core/text/formats/SVAttributedString.h"
#include "core/text/formats/SVFontDesc.h"
#include "core/text/formats/SVStyleSheetID.h"
#include "core/text/ranges/SVParagraphRangeSpec.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "core/text/ranges/SVSentence.h"
#include "galley/styling/gal_paragraph_formats.h"
#include "model/galleytext/GalleyEngineTestStartUp.h"
#include "model/galleytext/text/GalleyTextTestSteps.h"

#include <cstdint>
#include <string>
#include <vector>

namespace {

using wrappertest::Insert;
using wrappertest::Select;

class SVGalleyTextReadTest : public GalleyEngineFixture {
protected:
    // GoogleTest builds a new fixture for each test, so a test starts with an empty text and its
    // offsets count from its own first Insert.
    SVGalleyText text;
};

TEST_F(SVGalleyTextReadTest, TheReadingOptionsChangeCaseDropHiddenTextAndPlaceholders)
{
    // "ab" all capitals, "CD" all lower case, "ef" hidden, "gh" in the image-hidden slot.
    Insert(text, u"ab\rCD\ref gh");
    // The slots are set while the offsets still match the inserted string. The object put in at 2
    // afterwards pushes "CD" and what follows further back, and their slots move with them.
    texttest::SetSlot(text, 0, 2, 15);
    texttest::SetSlot(text, 3, 5, 16);
    texttest::SetSlot(text, 6, 8, 10);
    texttest::SetSlot(text, 9, 11, 33);
    texttest::InsertObject(text, 2);
    const SVDocumentRangeSpec all;
    struct Case {
        int caseStyles, removePlaceholders, hiddenMode, expandMode;
        std::string expected;
    };
    // The object reads as "[]" unless placeholders are removed. In the last row all three options
    // work together: "ab" becomes "AB", the object goes, "CD" becomes "cd" and "ef" is dropped,
    // while the space after it stays.
    const std::vector<Case> cases = {
        {0, 0, 0, 0, "ab[]\rCD\ref gh"},
        {1, 0, 0, 0, "AB[]\rcd\ref gh"},
        {0, 1, 0, 0, "ab\rCD\ref gh"},
        {0, 0, 1, 0, "ab[]\rCD\r gh"},
        // No object expands itself here: the expand modes read as mode 0.
        {0, 0, 0, 1, "ab[]\rCD\ref gh"},
        {0, 0, 0, 3, "ab[]\rCD\ref gh"},
        {1, 1, 1, 0, "AB\rcd\r gh"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(text.GetText(all, c.caseStyles, c.removePlaceholders, c.hiddenMode, c.expandMode), c.expected)
            << c.caseStyles << c.removePlaceholders << c.hiddenMode << c.expandMode;

    // Text in slot 33 is hidden only while images are hidden.
    gal_set_attributes(text.GetGalleyRef(), gal_get_attributes(text.GetGalleyRef()) | gal_attr_hide_slot33);
    EXPECT_EQ(text.GetText(all, 0, 0, 1, 0), "ab[]\rCD\r ");
    // The bit has no effect by itself: with hidden mode 0 both "ef" and "gh" are still read.
    EXPECT_EQ(text.GetText(all, 0, 0, 0, 0), "ab[]\rCD\ref gh");
}

// Without an option the units are read in one go; with hidden text dropped, a text that hides
// nothing reads piece by piece of its formats: both give the same units, over ranges that start
// and end inside and between pieces, objects and the engine's text blocks.
TEST_F(SVGalleyTextReadTest, ThePlainReadGivesTheUnitsOfEveryFormatPiece)
{
    std::u16string units;
    // A line is 8 units long: "Line ", a letter, the accented character and the return. The 900
    // lines make 7200 units.
    for (int i = 0; i < 900; ++i)
        units += u"Line " + std::u16string(1, static_cast<char16_t>(u'a' + i % 26)) + u"\u00e9\r";
    Insert(text, units);
    const int size = text.GetTextSize();
    // Pieces are 4 units long and start at 3, 40, 77 and so on. The step of 37 shares no factor
    // with the line length of 8, so pieces start at varying places within a line. Slot 33 hides
    // nothing here because the attribute for it is not set.
    for (int at = 3, slot = 0; at + 4 < size; at += 37, ++slot)
        texttest::SetSlot(text, at, at + 4, slot % 2 == 0 ? 15 : 33);
    for (const int at : {40, 4000, size - 20})
        texttest::InsertObject(text, at);
    // The size is taken again because the objects take up units of their own. The offsets near the
    // end must be counted from the grown text.
    const int grown = text.GetTextSize();
    ASSERT_GT(grown, size);
    // The values 3, 5 and 7 are the start, the inside and the end of the first piece, and 39 to 43
    // lie around the object at 40. Pairing every start with every end not before it also covers
    // empty ranges.
    std::vector<int> ends = {0, 1, 2, 3, 5, 7, 39, 40, 41, 42, 43, 1000, 2047, 2048, 2049, 4001, 4002, grown - 21, grown - 1, grown};
    for (const int start : ends) {
        for (const int end : ends) {
            if (end < start)
                continue;
            // The two calls differ in the hidden mode alone. Nothing in this text is hidden, so
            // mode 1 has to build the same units from the format pieces.
            EXPECT_EQ(text.GetText16(SVRangeSpec(start, end), 0, 0, 0, 0), text.GetText16(SVRangeSpec(start, end), 0, 0, 1, 0))
                << start << "-" << end;
        }
    }
}

TEST_F(SVGalleyTextReadTest, RangesReadAsTheirSpecsResolve)
{
    Insert(text, u"one\rtwo\rthree");
    Select(text, 4, 7);
    EXPECT_EQ(text.GetText(SVSelectionRangeSpec(), 0, 0, 0, 0), "two");
    // Offset 9 lies inside "three", which runs from 8 to 13. The paragraph spec widens that caret
    // to the whole paragraph.
    EXPECT_EQ(text.GetText(SVParagraphRangeSpec(SVRangeSpec(9)), 0, 0, 0, 0), "three");
    // The closing return is part of the paragraph's range; the last paragraph above has none.
    EXPECT_EQ(text.GetText(SVParagraphRangeSpec(SVRangeSpec(1)), 0, 0, 0, 0), "one\r");
    // Backward, beyond the text and unresolved ranges.
    EXPECT_EQ(text.GetText(SVRangeSpec(7, 4), 0, 0, 0, 0), "two");
    // The end is cut to the text size of 13, just as the start of -5 below is raised to 0, which
    // leaves the range 0 to 2.
    EXPECT_EQ(text.GetText(SVRangeSpec(8, 500), 0, 0, 0, 0), "three");
    EXPECT_EQ(text.GetText(SVRangeSpec(), 0, 0, 0, 0), "");
    EXPECT_EQ(text.GetText16(SVRangeSpec(-5, 2), 0, 0, 0, 0), u"on");
    EXPECT_EQ(text.GetTextSize(), 13);
}

TEST_F(SVGalleyTextReadTest, CharacterAtAnOffsetIsASpaceOutsideTheText)
{
    Insert(text, u"a\u00e9\r");
    EXPECT_EQ(text.GetCharacterAt(0), u'a');
    EXPECT_EQ(text.GetCharacterAt(1), u'\u00e9');
    EXPECT_EQ(text.GetCharacterAt(2), u'\r');
    // The text has 3 units, so offset 3 is its end and already counts as outside. In an empty text
    // that holds for offset 0.
    EXPECT_EQ(text.GetCharacterAt(3), u' ');
    EXPECT_EQ(text.GetCharacterAt(-1), u' ');
    SVGalleyText empty;
    EXPECT_EQ(empty.GetCharacterAt(0), u' ');
}

TEST_F(SVGalleyTextReadTest, SeparatorsArePunctuationSpacesAndControls)
{
    // The last character lies outside the 16-bit range and takes two units, 11 and 12. That makes
    // 13 entries below, with false for both halves.
    Insert(text, u"a.\u00a0\t\u2028\u001c,b\u00e9-\r\U0001F600");
    const std::vector<bool> expected = {false, true, true, true, true, true, true, false, false, true, true, false,
                                        false};
    ASSERT_EQ(text.GetTextSize(), int(expected.size()));
    for (int i = 0; i < int(expected.size()); ++i)
        EXPECT_EQ(text.IsSeparator(i), expected[i]) << i;
    // Offsets outside the text are no separators, although GetCharacterAt answers a space for
    // them.
    EXPECT_FALSE(text.IsSeparator(-1));
    EXPECT_FALSE(text.IsSeparator(text.GetTextSize()));
}

TEST_F(SVGalleyTextReadTest, SentencesStartAfterTerminatorsAndAreReadWithoutAccents)
{
    Insert(text, u"Caf\u00e9 ouvert. Il pleut!  Oui?\rFin");
    struct Case {
        int offset, start;
    };
    // At 29 the return at 28 is skipped first and the "?" at 27 stops the walk, so the start is
    // 28. At 30 the walk meets "F" first, then stops at the return, so the start is 29. Offsets
    // outside the text are brought to its nearest end.
    const std::vector<Case> cases = {
        // Back over spaces and returns, then back to the terminator: the start is just after it.
        {-3, 0}, {0, 0}, {5, 0}, {15, 12}, {13, 12}, {26, 22}, {24, 22}, {31, 29}, {30, 29}, {29, 28}, {400, 29},
    };
    for (const Case& c : cases)
        EXPECT_EQ(text.GetSentenceStart(c.offset), c.start) << c.offset;

    const SVSentence first = text.GetSentence(SVPositionSpec(3));
    // The comparison covers the 12 characters up to the full stop, so it leaves open whether the
    // sentence also takes in the space behind it.
    EXPECT_EQ(first.GetText().substr(0, 12), "Cafe ouvert.");
    EXPECT_EQ(first.GetRange().start, 0);
}

TEST_F(SVGalleyTextReadTest, WordsAroundTheCaret)
{
    Insert(text, u"alpha beta\rgamma");
    Select(text, 8, 8); // inside "beta"
    EXPECT_EQ(text.GetWordRangeBeforeCaret().start, 6);
    Select(text, 6, 6); // at the start of "beta"
    const SVGenericRange<int> after = text.GetWordRangeAfterCaret();
    EXPECT_EQ(after.start, 6);
    // "beta" ends at 10. The lower bound allows for a range that also includes what follows the
    // word.
    EXPECT_GE(after.end, 10);
}

TEST_F(SVGalleyTextReadTest, OffsetsInParagraphsLinesAndHeight)
{
    // On a page this wide the short paragraphs do not wrap, so the line count equals the paragraph
    // count.
    wrappertest::SetPage(text, 500, 500, false);
    Insert(text, u"one\rtwo\rthree");
    EXPECT_EQ(text.GetOffsetInParagraph(SVPositionSpec(10)), 2);
    EXPECT_EQ(text.GetOffsetInParagraph(SVPositionSpec(4)), 0);
    // Offset 13 is the end of the text and belongs to the last paragraph, which starts at 8, hence
    // 5.
    EXPECT_EQ(text.GetOffsetInParagraph(SVPositionSpec(13)), 5);
    EXPECT_EQ(text.GetLineCount(), 3);
    const int height = text.GetTextHeight();
    EXPECT_GT(height, 0);
    Insert(text, u"\rfour", 13);
    EXPECT_EQ(text.GetLineCount(), 4);
    EXPECT_GT(text.GetTextHeight(), height);
}

TEST_F(SVGalleyTextReadTest, ParagraphsFoundByStyleForwardAndBackward)
{
    // Paragraph starts 0, 2, 4, 6, 8 with styles 0, 5, 0, 5, 7.
    Insert(text, u"a\rb\rc\rd\re");
    texttest::SetSheet(text, 2, 3, 5);
    texttest::SetSheet(text, 6, 7, 5);
    texttest::SetSheet(text, 8, 9, 7);
    const SVStyleSheetID five(5);
    const SVStyleSheetID none;
    bool found = true;
    EXPECT_EQ(text.FindParagraphWithStyle(five, false, none, &found, 0), 2);
    EXPECT_TRUE(found);
    // A forward search begins with the paragraph that holds the offset: 3 lies in the one starting
    // at 2, which matches. With true as the second argument that paragraph is skipped and the next
    // match is at 6.
    EXPECT_EQ(text.FindParagraphWithStyle(five, false, none, nullptr, 3), 2);
    EXPECT_EQ(text.FindParagraphWithStyle(five, true, none, nullptr, 3), 6);
    EXPECT_EQ(text.FindParagraphWithStyle(SVStyleSheetID(7), false, none, nullptr, 0), 8);
    EXPECT_EQ(text.FindParagraphWithStyle(SVStyleSheetID(9), false, none, &found, 0), -1);
    EXPECT_FALSE(found);
    // The stop style ends the search before a later match.
    EXPECT_EQ(text.FindParagraphWithStyle(SVStyleSheetID(7), true, five, &found, 2), -1);
    EXPECT_FALSE(found);
    EXPECT_EQ(text.FindPreviousParagraphWithStyle(five, 9), 6);
    // The paragraph holding the offset does not count when searching backward: from 6 the answer
    // is 2, although 6 has the style itself.
    EXPECT_EQ(text.FindPreviousParagraphWithStyle(five, 6), 2);
    EXPECT_EQ(text.FindPreviousParagraphWithStyle(five, 2), -1);
    EXPECT_EQ(text.FindPreviousParagraphWithStyle(SVStyleSheetID(0), 2), 0);
}

TEST_F(SVGalleyTextReadTest, ParagraphsFoundByStyleInARangeAgreeWithTheParagraphWalk)
{
    // Paragraph starts 0, 2, 4, 5, 7, 9 with styles 0, 5, 7 (empty), 0, 5, 7.
    Insert(text, u"a\rb\r\rc\rd\re");
    texttest::SetSheet(text, 2, 3, 5);
    // An empty range at 4 is enough to style the empty paragraph, which consists of its return
    // alone.
    texttest::SetSheet(text, 4, 4, 7);
    texttest::SetSheet(text, 7, 8, 5);
    texttest::SetSheet(text, 9, 10, 7);
    const SVStyleSheetID none;
    for (int style : {0, 5, 7, 9}) {
        const SVStyleSheetID id(style);
        for (int from = 0; from <= 10; ++from) {
            for (int to = from; to <= 10; ++to) {
                const int walked = text.FindParagraphWithStyle(id, false, none, nullptr, from);
                // The walk knows no end, so a match behind "to" is turned into -1. A match may
                // start before "from": style 5 in [3, 3] gives 2, because 3 lies in that
                // paragraph.
                const int expected = walked >= 0 && walked <= to ? walked : -1;
                EXPECT_EQ(text.FindParagraphWithStyleIn(id, {from, to, false}), expected)
                    << "style " << style << " in [" << from << ", " << to << "]";
            }
        }
    }
    // An unresolved range finds nothing, although the style exists in the text.
    EXPECT_EQ(text.FindParagraphWithStyleIn(SVStyleSheetID(5), {kUnresolvedRangeStart, 0, false}), -1);
}

TEST_F(SVGalleyTextReadTest, ParagraphRangesAreVisitedInEitherDirectionUntilStop)
{
    Insert(text, u"one\rtwo\rthree");
    auto visit = [this](int direction, SVGenericRange<int> range, int stopAfter) {
        std::vector<int> starts;
        text.VisitRangesInRange<SVParagraphRangeSpec>(direction, range, [&](const SVGenericRange<int>& paragraph) {
            starts.push_back(paragraph.start);
            // The count is at least 1 here, so a stopAfter of 0 never matches and the visit runs
            // to its end.
            return int(starts.size()) == stopAfter ? kVisitorStop : kVisitorContinue;
        });
        return starts;
    };
    EXPECT_EQ(visit(0, {1, 9}, 0), (std::vector<int>{0, 4, 8}));
    EXPECT_EQ(visit(1, {1, 9}, 0), (std::vector<int>{8, 4, 0}));
    // A paragraph that merely starts at the end of the range is left out: 8 is the start of
    // "three". An empty range, as in {6, 6}, still meets the paragraph around it.
    EXPECT_EQ(visit(0, {5, 8}, 0), (std::vector<int>{4}));
    EXPECT_EQ(visit(0, {-10, 100}, 2), (std::vector<int>{0, 4}));
    // The reversed range is put in order and cut to the text first, so the backward visit starts
    // with the last paragraph.
    EXPECT_EQ(visit(1, {100, -10}, 1), (std::vector<int>{8}));
    EXPECT_EQ(visit(0, {6, 6}, 0), (std::vector<int>{4}));
    // Directions other than 0 and 1 visit nothing.
    EXPECT_TRUE(visit(2, {0, 13}, 0).empty());
    EXPECT_TRUE(visit(-1, {0, 13}, 0).empty());
}

// Two roads to one answer: the paragraph starts found in one pass over the characters are those
// of the paragraphs VisitParagraphRanges meets forward over the whole text, for an empty text,
// texts that start, end or are made of paragraph marks, one of several blocks and one whose last
// paragraph is empty.
TEST_F(SVGalleyTextReadTest, ParagraphStartsFoundInOnePassAreThoseTheForwardVisitMeets)
{
    std::u16string blocks;
    while (blocks.size() < 25000)
        blocks += u"A paragraph of a text of several blocks.\r";
    for (const std::u16string& chars : {std::u16string(), std::u16string(u"\r"), std::u16string(u"one"),
                                        std::u16string(u"\rone\r\r\rtwo\r"), std::u16string(u"one\rtwo\rthree"),
                                        blocks}) {
        SVGalleyText paragraphs;
        Insert(paragraphs, chars);
        std::vector<std::int64_t> visited;
        paragraphs.VisitParagraphRanges(0, SVGenericRange<int>(0, paragraphs.GetTextSize()),
                                        [&](const SVGenericRange<int>& paragraph) {
                                            visited.push_back(paragraph.start);
                                            return kVisitorContinue;
                                        });
        // The -1 shows that the call replaces what the vector held: if it were kept, the
        // comparison with the visited starts would fail.
        std::vector<std::int64_t> starts{-1};
        ASSERT_EQ(gal_paragraph_starts(paragraphs.GetGalleyRef(), starts), 1);
        EXPECT_EQ(starts, visited) << chars.size();
    }
}

// Answers a format whose size names the range it was asked for, so that the runs show which
// ranges were read.
class RangeNamingText : public SVGalleyText {
public:
    SVFontDesc GetFontDesc(const SVRangeSpec& range) const override
    {
        const SVGenericRange<int> r = ResolveRange(range);
        // Start and end can be read back from the size as long as the end is below 100: the range
        // 1 to 3 gives 103.
        return SVFontDesc::OnlySize(r.start * 100 + r.end);
    }
};

TEST_F(SVGalleyTextReadTest, AttributedStringsCarryOneRunPerFormatFromTheRangeStart)
{
    RangeNamingText styled;
    Insert(styled, u"abcdefgh");
    // The slot splits the text into the pieces 0-3, 3-5 and 5-8. Reading 1 to 7 cuts the outer two
    // to 1-3 and 5-7. The formats are asked for with these text offsets, while the run ranges
    // count from the start of the string, so 3-5 becomes 2-4.
    texttest::SetSlot(styled, 3, 5, 0);
    const SVAttributedString string = styled.GetAttributedString(SVRangeSpec(1, 7), 0);
    EXPECT_EQ(string.GetText(), "bcdefg");
    ASSERT_EQ(string.GetRuns().size(), 3u);
    EXPECT_EQ(string.GetRuns()[0].range, (SVGenericRange<int>{0, 2, false}));
    EXPECT_EQ(string.GetRuns()[0].desc.GetSize(), 103);
    EXPECT_EQ(string.GetRuns()[1].range, (SVGenericRange<int>{2, 4, false}));
    EXPECT_EQ(string.GetRuns()[1].desc.GetSize(), 305);
    EXPECT_EQ(string.GetRuns()[2].range, (SVGenericRange<int>{4, 6, false}));
    EXPECT_EQ(string.GetRuns()[2].desc.GetSize(), 507);

    SVAttributedString whole;
    styled.GetAttributedText(whole);
    EXPECT_EQ(whole.GetText(), "abcdefgh");
    EXPECT_EQ(whole.GetRuns().size(), 3u);

    const SVAttributedString caret = styled.GetAttributedString(SVRangeSpec(4), 0);
    EXPECT_EQ(caret.GetText(), "");
    // An empty range still carries one run, so the format at the caret is not lost with the text.
    ASSERT_EQ(caret.GetRuns().size(), 1u);
    EXPECT_EQ(caret.GetRuns()[0].desc.GetSize(), 404);

    // The format of the first character, or at the end the caret's.
    EXPECT_EQ(styled.GetFontSpec(SVRangeSpec(2, 6)).GetSize(), 203);
    EXPECT_EQ(styled.GetFontSpec(SVRangeSpec(8, 8)).GetSize(), 808);
}

} // namespace

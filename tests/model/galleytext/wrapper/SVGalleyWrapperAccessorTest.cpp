/*
 * Checks what a galley wrapper answers about laid-out text: its paragraphs, words, lines, pages,
 * selection, characters and visible part. Each test inserts a literal text, so the expected
 * offsets can be counted by hand, with a range's start included and its end not. The shared text
 * gets its page size in the fixture's constructor, ahead of any insertion, because line, point and
 * visible-area answers depend on the layout. Queries outside the text expect the unresolved range
 * or a zero character.
 */
#include "model/galleytext/wrapper/SVGalleyWrapper.h"

#include "core/text/ranges/SVRangeConstants.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/galleytext/GalleyEngineTestStartUp.h"
#include "model/galleytext/wrapper/GalleyWrapperTestText.h"

#include <gtest/gtest.h>

#include <string>

using namespace wrappertest;

namespace range = sv::textinterface::range;

namespace {

using Range = SVGenericRange<int>;
constexpr Range kUnresolved(kUnresolvedRangeStart, 0, false);

struct OffsetCase {
    int offset;
    Range expected;
};

class SVGalleyWrapperAccessorTest : public GalleyEngineFixture {
protected:
    // The base fixture is built before mText and destroyed after it, so the wrapper's whole life
    // falls within the base's.
    SVGalleyWrapperAccessorTest() { SetPage(mText, 400, 600, false); }
    SVGalleyWrapper mText;
};

} // namespace

TEST_F(SVGalleyWrapperAccessorTest, ParagraphsIncludeTheirEndMark)
{
    // The marks stand at 9, 16 and 17, so the paragraphs are 0 to 10, 10 to 17, the lone mark 17
    // to 18, and 18 to 22. Offset 22 equals the text size and still resolves; 23 does not.
    Insert(mText, u"First one\rSecond\r\rLast");
    for (const OffsetCase& c : {
             OffsetCase{0, {0, 10}}, OffsetCase{9, {0, 10}}, // at the CR
             OffsetCase{10, {10, 17}}, OffsetCase{17, {17, 18}}, // an empty paragraph
             OffsetCase{20, {18, 22}}, OffsetCase{22, {18, 22}}, // the text end gives the last
             OffsetCase{-1, kUnresolved}, OffsetCase{23, kUnresolved}}) {
        EXPECT_EQ(mText.GetParagraphRange(c.offset), c.expected) << c.offset;
    }
    // The wrapper stores no identifiers.
    EXPECT_EQ(mText.GetParagraphRange(SVUUID::Generate()), kUnresolved);
    // A caret inside the second paragraph: the range spec has to widen an empty selection to the
    // paragraph around it.
    Select(mText, 12, 12);
    EXPECT_EQ(mText.GetRange(range::PARAGRAPH), Range(10, 17));
}

TEST_F(SVGalleyWrapperAccessorTest, WordsByTheEngineRule)
{
    Insert(mText, u"two words\rnext");
    for (const OffsetCase& c : {OffsetCase{0, {0, 3}}, OffsetCase{1, {0, 3}}, OffsetCase{5, {4, 9}},
             OffsetCase{11, {10, 14}}, OffsetCase{-5, kUnresolved}, OffsetCase{15, kUnresolved}}) {
        EXPECT_EQ(mText.GetWordRange(c.offset), c.expected) << c.offset;
    }
}

TEST_F(SVGalleyWrapperAccessorTest, LinesAreTheLaidOutOnes)
{
    // Line ends and paragraph ends close lines and belong to them.
    Insert(mText, u"one\ntwo\rthree");
    for (const OffsetCase& c : {OffsetCase{0, {0, 4}}, OffsetCase{3, {0, 4}}, OffsetCase{4, {4, 8}},
             OffsetCase{9, {8, 13}}, OffsetCase{13, {8, 13}}, OffsetCase{14, kUnresolved}}) {
        EXPECT_EQ(mText.GetLineRange(c.offset), c.expected) << c.offset;
    }

    // A paragraph wider than the page wraps into lines that follow one another to its end.
    SVGalleyWrapper narrow;
    SetPage(narrow, 120, 600, false);
    std::u16string words;
    for (int i = 0; i < 20; ++i)
        words += u"word ";
    Insert(narrow, words);
    int at = 0;
    int lines = 0;
    while (at < narrow.GetTextSize()) {
        const Range line = narrow.GetLineRange(at);
        // Starting where the last line ended rules out gaps and overlaps, and the next check
        // ensures progress, since an empty line would keep this loop going for ever.
        ASSERT_EQ(line.start, at);
        ASSERT_GT(line.end, at);
        EXPECT_FALSE(line.flag);
        at = line.end;
        ++lines;
    }
    EXPECT_GT(lines, 2);
    EXPECT_EQ(at, narrow.GetTextSize());
}

TEST_F(SVGalleyWrapperAccessorTest, PagesFromTheLinesOnThem)
{
    // Form feeds end pages.
    SVGalleyWrapper paged;
    SetPage(paged, 400, 300, true);
    // The literal is split before "four" because a hex escape takes in every hex digit that
    // follows it, and f is one. The form feeds at 7 and 13 belong to the pages they end, giving 0
    // to 8 and 8 to 14.
    Insert(paged, u"one\rtwo\x0C" u"three\x0C" u"four");
    struct PageCase {
        int page;
        Range expected;
    };
    for (const PageCase& c : {PageCase{0, {0, 8}}, PageCase{1, {8, 14}}, PageCase{2, {14, 18, true}},
             PageCase{3, kUnresolved}, PageCase{-1, kUnresolved}}) {
        EXPECT_EQ(paged.GetPageRange(c.page), c.expected) << c.page;
    }

    // Text that does not repeat its page area is one page.
    Insert(mText, u"all\ron one");
    EXPECT_EQ(mText.GetPageRange(0), Range(0, 10, true));
    EXPECT_EQ(mText.GetPageRange(1), kUnresolved);
}

TEST_F(SVGalleyWrapperAccessorTest, SelectionAndAnchor)
{
    Insert(mText, u"0123456789012345678901234567890");
    struct SelectionCase {
        int64_t start, end;
        Range selection;
        int anchor;
    };
    // A start above the end still gives an ordered range, with the anchor at 20. An end of 99 is
    // cut to the 31 units present, and the expected range then has its flag set.
    for (const SelectionCase& c : {SelectionCase{10, 20, {10, 20}, 10}, SelectionCase{20, 10, {10, 20}, 20},
             SelectionCase{5, 5, {5, 5}, 5}, SelectionCase{3, 99, {3, 31, true}, 3}}) {
        Select(mText, c.start, c.end);
        EXPECT_EQ(mText.GetSelectionRange(), c.selection) << c.start << "-" << c.end;
        EXPECT_EQ(mText.GetAnchor(), c.anchor) << c.start << "-" << c.end;
    }
    // The range specs see the anchor: extended backwards from 20, the moving end is 10.
    Select(mText, 20, 10);
    EXPECT_EQ(mText.GetPosition(range::ACTIVE_END_POSITION), 10);
    EXPECT_EQ(mText.GetPosition(range::ANCHORED_END_POSITION), 20);
    EXPECT_EQ(mText.GetRange(SVAnchoredRangeSpec(0)), Range(20, 20));
}

TEST_F(SVGalleyWrapperAccessorTest, DocumentAndCharacters)
{
    EXPECT_EQ(mText.GetRange(SVDocumentRangeSpec()), Range(0, 0));
    EXPECT_EQ(mText.GetCharacter(0), 0);
    Insert(mText, u"a\r\U0001D11E");
    EXPECT_EQ(mText.GetRange(range::DOCUMENT), Range(0, 4));
    struct CharCase {
        int offset;
        char16_t unit;
    };
    // The clef lies outside the 16-bit range and takes two units, 0xD834 and 0xDD1E, so the text
    // is 4 units long and offset 4 already reads as 0.
    for (const CharCase& c : {CharCase{0, u'a'}, CharCase{1, u'\r'}, CharCase{2, char16_t(0xD834)},
             CharCase{3, char16_t(0xDD1E)}, CharCase{4, 0}, CharCase{-1, 0}, CharCase{1000, 0}}) {
        EXPECT_EQ(mText.GetCharacter(c.offset), c.unit) << c.offset;
    }
}

TEST_F(SVGalleyWrapperAccessorTest, PointsAndTheVisibleArea)
{
    Insert(mText, u"First line\rSecond line\rThird line");
    // A point just inside a character's left edge, halfway down its line, is that character.
    for (const int offset : {0, 3, 11, 17, 23, 30}) {
        rectangle r{};
        gal_char_rect(mText.GetGalleyRef(), offset, true, false, &r);
        const SVGenericPoint<int> inside{int(r.top_left.h) + 1, int((r.top_left.v + r.bot_right.v) / 2)};
        EXPECT_EQ(mText.GetOffsetAtPoint(inside), offset) << offset;
    }

    // The whole page in view shows the whole text; a view of the first line only, that line.
    EXPECT_EQ(mText.GetVisibleRange(), Range(0, mText.GetTextSize()));
    rectangle first{};
    gal_char_rect(mText.GetGalleyRef(), 0, true, false, &first);
    const rectangle page{{0, 0}, {600, 400}};
    // Rectangles list the vertical coordinate first. Ending one unit above the bottom of the first
    // line keeps the second line out of view.
    const rectangle view{{0, 0}, {first.bot_right.v - 1, 400}};
    gal_set_area_rects(mText.GetGalleyRef(), &page, &view);
    const Range visible = mText.GetVisibleRange();
    EXPECT_EQ(visible.start, 0);
    // The ten characters of the first line must be in; its mark at 10 may be counted or not.
    EXPECT_GE(visible.end, 10);
    EXPECT_LE(visible.end, 11);
}

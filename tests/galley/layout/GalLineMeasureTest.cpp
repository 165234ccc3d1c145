#include "galley/layout/GalLayoutTestLines.h"
#include "galley/support/GalleyDocumentCheck.h"
#include "galley/support/GalleyTestDocument.h"
#include "galley/support/GalleyTestProcs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr int64_t measure_line_height = test_line_height;

par_info with_tab(GalleyTestDocument& doc, int64_t kind, int64_t position)
{
    par_info par = doc.plain_par();
    par.num_tabs = 1;
    par.tabs[0] = tab_rec{kind, 0, position, 0};
    par.def_tab_space = 24;
    return par;
}

int64_t line_starts = 0;

void counting_line_start(galley_rec*, gal_measure_state* state, int64_t verb, int64_t limit)
{
    EXPECT_EQ(verb, 1);
    EXPECT_EQ(limit, state->char_limit);
    ++line_starts;
}

void second_page_margins(galley_rec*, int64_t page, rectangle* insets, int64_t)
{
    if (page == 2) {
        insets->top_left.h = 10;
        insets->bot_right.h = 5;
    }
}

int adjust_calls = 0;

// Aligns as the engine does, but pushes the first line it sees past the page's right side.
void overhanging_adjuster(galley_rec* doc, gal_measure_state* state, point_start* first, int64_t count,
    rectangle* line_rect, par_info* par)
{
    gal_line_adjuster(doc, state, first, count, line_rect, par);
    if (++adjust_calls == 1)
        for (int64_t i = 0; i < count; ++i)
            gal_offset_rect(&first[i].bounds, 500, 0);
}

} // namespace

TEST(GalLineMeasureTest, TabsShiftTheTextAfterThem)
{
    struct tab_case {
        const char16_t* text;
        int64_t kind;          // of the one tab stop
        int64_t position;
        int64_t after_left;    // where the text after the tab starts
        uint16_t reference;    // the tab reference of the segment ending at the tab
    };
    // "a" is 7.25 wide; the text after the tab "bcd" 21.75.
    for (const tab_case& c : {tab_case{u"ab\tcd", 1, 40, 40, 0x8000}, tab_case{u"a\tbcd", 3, 100, 79, 0x8000},
             tab_case{u"a\tbcd", 2, 100, 90, 0x8000}, tab_case{u"a\tbcd", 1, 5, 24, 0}}) {
        GalleyTestDocument doc(0, true);
        set_page(doc, 1000, 400);
        doc.insert(c.text, 0);
        doc.format_pars_as(0, doc->text_size, with_tab(doc, c.kind, c.position));
        gal_invalidate_range(doc.ref(), 0, doc->text_size);
        const std::vector<laid_line> lines = lay_out(doc);
        ASSERT_EQ(lines.size(), 2u) << c.position;
        EXPECT_NE(lines[0].flags & 0x0080, 0);
        EXPECT_EQ(lines[0].extra, c.reference);
        EXPECT_EQ(lines[0].right, c.after_left);
        EXPECT_EQ(lines[1].left, c.after_left);
        // Every later character moves by the difference the tab's width makes.
        EXPECT_EQ(lines[1].right - lines[1].left, int64_t(gal_test_advance * float(doc->text_size - lines[1].offset)));
        EXPECT_NE(lines[1].flags & gal_seg_line_end, 0);
    }
}

TEST(GalLineMeasureTest, LinesGoIntoTheGapsOfTheExclusionArea)
{
    GalleyTestDocument doc(0, true);
    set_page(doc, 1000, 2 * ten_chars);
    doc.insert(u"aaaa bbbb cccc dddd eeee ffff gggg hhhh iiii jjjj kkkk llll mmmm nnnn", 0);
    // A figure right of the first 60 units on the second and third lines (leaving a gap narrower
    // than the minimum width on its right), and one across the whole width below them.
    const rectangle figures[2] = {{{measure_line_height, 60}, {3 * measure_line_height, 135}}, {{4 * measure_line_height, 0}, {5 * measure_line_height, 200}}};
    gal_set_shape(doc->exclusion_area, &figures[0]);
    gal_add_rect_to_shape(doc->exclusion_area, &figures[1]);
    gal_invalidate_range(doc.ref(), 0, doc->text_size);
    const std::vector<laid_line> lines = lay_out(doc);
    ASSERT_GE(lines.size(), 5u);
    EXPECT_EQ(lines[0].right, 2 * ten_chars - 1);
    EXPECT_LE(lines[1].right, 60);
    EXPECT_LE(lines[2].right, 60);
    EXPECT_EQ(lines[3].top, 3 * measure_line_height);
    // No gap is left beside the second figure: the line goes below it.
    EXPECT_EQ(lines[4].top, 5 * measure_line_height);
    EXPECT_GALLEY_DOCUMENT_SOUND(doc.ref());
}

TEST(GalLineMeasureTest, AnAnchoredExclusionFollowsItsText)
{
    GalleyTestDocument doc(0, true);
    set_page(doc, 1000, 2 * ten_chars);
    doc.insert(u"one\rtwo\rthree\rfour and more words\r", 0);
    const rectangle figure{{0, 100}, {30, 140}};
    gal_set_shape(doc->exclusion_area, &figure);
    gal_offset_entry entry{8, 1};
    *static_cast<gal_offset_entry*>(gal_append_memory(doc->offset_list, 1, false)) = entry;
    gal_unlock_memory(doc->offset_list);
    gal_invalidate_range(doc.ref(), 0, doc->text_size);
    lay_out(doc);
    rectangle moved;
    gal_shape_bounds(doc->exclusion_area, &moved);
    EXPECT_EQ(moved.top_left.v, 2 * measure_line_height);
    EXPECT_EQ(moved.bot_right.v, 2 * measure_line_height + 30);
    EXPECT_NE(doc->port.change_bits & gal_port_exclusion_changed, 0);
}

TEST(GalLineMeasureTest, LineHeights)
{
    struct height_case {
        int slot;            // 12 raised, 13 lowered, 0 neither
        int16_t amount;
        int16_t shift_verb;
        int64_t min_height;
        int64_t exact_height;
        int64_t height;      // of the line
        uint16_t descent;    // of the changed segment
    };
    // The test style: ascent 9, descent 2, leading 1. A raise of 24 percent of 11 is 2.
    for (const height_case& c : {height_case{12, 24, 1, 0, 0, 14, 5}, height_case{12, 4, 0, 0, 0, 16, 7},
             height_case{13, 3, 0, 0, 0, 15, 3}, height_case{0, 0, 0, 20, 0, 20, 3}, height_case{0, 0, 0, 0, 30, 30, 2}}) {
        GalleyTestDocument doc(0, true);
        set_page(doc, 1000, 400);
        doc.insert(u"abc def", 0);
        if (c.slot) {
            style_info shifted = doc.style_with(c.slot, c.amount);
            shifted.shift_verb = c.shift_verb;
            doc.format_as(4, 7, shifted);
        }
        par_info par = doc.plain_par();
        par.min_line_height = c.min_height;
        par.exact_line_height = c.exact_height;
        doc.format_pars_as(0, 7, par);
        gal_invalidate_range(doc.ref(), 0, doc->text_size);
        const std::vector<laid_line> lines = lay_out(doc);
        ASSERT_EQ(lines.size(), c.slot ? 2u : 1u);
        EXPECT_EQ(lines.back().bottom - lines.back().top, c.height) << c.slot << " " << c.amount;
        EXPECT_EQ(lines.front().bottom, lines.back().bottom);
        EXPECT_EQ(lines.back().descent, c.descent) << c.slot << " " << c.amount;
    }
}

TEST(GalLineMeasureTest, PageMarginsAndNarrowRectangles)
{
    // Hook 30 narrows the second page; the text starts on the second page through a page break.
    GalleyTestDocument doc(0, true);
    set_page(doc, 3 * measure_line_height, ten_chars + 20, 10);
    doc->hooks.page_rect = second_page_margins;
    doc.insert(u"first\x0C" u"aaaa bbbb cccc", 0);
    std::vector<laid_line> lines = lay_out(doc);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].left, 0);
    EXPECT_EQ(lines[1].repeat, 1);
    EXPECT_EQ(lines[1].left, 10);
    EXPECT_LE(lines[1].right, ten_chars + 15);

    // A rectangle narrower than the minimum width gets no line.
    GalleyTestDocument narrow(0, true);
    const rectangle columns[2] = {{{0, 0}, {100, 10}}, {{100, 0}, {1000, 200}}};
    gal_set_shape(narrow->page_area, &columns[0]);
    gal_add_rect_to_shape(narrow->page_area, &columns[1]);
    narrow.insert(u"abc", 0);
    gal_invalidate_range(narrow.ref(), 0, narrow->text_size);
    lines = lay_out(narrow);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].top, 100);
    EXPECT_EQ(lines[0].repeat, 1);
}

TEST(GalLineMeasureTest, ALineOfOneUnitTheTextEndsInsideStaysInTheText)
{
    // A page narrower than one character, whose characters are units of ten over a text of three:
    // the line keeps the whole text and measures no position past its end.
    GalleyTestDocument doc(0, true);
    set_page(doc, 1000, 5);
    doc.insert(u"abc", 0);
    style_info units = doc.plain_style();
    units.char_bytes = 9;
    doc.format_as(0, 3, units);
    gal_invalidate_range(doc.ref(), 0, doc->text_size);
    const std::vector<laid_line> lines = lay_out(doc);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].offset, 0);
    EXPECT_EQ(lines[0].right - lines[0].left, int64_t(gal_test_advance * 3));
}

TEST(GalLineMeasureTest, ANewPageLeavesTheSpaceBeforeBehind)
{
    // The paragraph that starts the next page: one short line, or a full line whose last blank
    // hangs past the side, which is measured again at the new page's top.
    for (const std::u16string moved : {u"d", u"abcd efghi jkl"}) {
        SCOPED_TRACE(std::string(moved.begin(), moved.end()));
        GalleyTestDocument doc(0, true);
        set_page(doc, 4 * measure_line_height, ten_chars, 10);
        doc.insert(u"a\rb\rc\r" + moved + u"\re", 0);
        par_info spaced = doc.plain_par();
        spaced.spacing_before = 6;
        doc.format_pars_as(0, doc->text_size, spaced);
        gal_invalidate_range(doc.ref(), 0, doc->text_size);
        const std::vector<laid_line> lines = lay_out(doc);
        ASSERT_GE(lines.size(), 5u);
        EXPECT_EQ(lines[2].bottom, 3 * measure_line_height + 12);
        // "d" would pass the page's bottom: it starts the next page, without its space.
        EXPECT_EQ(lines[3].repeat, 1);
        EXPECT_EQ(lines[3].top, 4 * measure_line_height + 10);
        EXPECT_EQ(lines[3].bottom - lines[3].top, measure_line_height);
        EXPECT_EQ(lines.back().bottom - lines.back().top, measure_line_height + 6);
    }
}

TEST(GalLineMeasureTest, TheLineStartHookRunsBeforeEachLine)
{
    GalleyTestDocument doc(0, true);
    set_page(doc, 1000, 400);
    doc.insert(u"abcdefghijkl\rxyz", 0);
    doc->hooks.line_start = counting_line_start;
    doc->doc_info.chars_per_line = 5;
    line_starts = 0;
    const std::vector<laid_line> lines = lay_out(doc);
    // At most five characters a line.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[1].offset, 5);
    EXPECT_EQ(lines[2].offset, 10);
    EXPECT_EQ(lines[3].offset, 13);
    EXPECT_EQ(line_starts, 4);
}

TEST(GalLineMeasureTest, LineEndsInsideLinesWithAttribute2)
{
    GalleyTestDocument doc(gal_attr_breaks_inline, true);
    set_page(doc, 1000, 400);
    doc.insert(u"ab\ncd\r\nef", 0);
    const std::vector<laid_line> lines = lay_out(doc);
    ASSERT_EQ(lines.size(), 2u);
    // The line feed does not end the line; a paragraph end takes the line feed after it along.
    EXPECT_EQ(lines[1].offset, 7);
    EXPECT_EQ(lines[0].flags & (gal_seg_par_end | gal_seg_line_break), gal_seg_par_end | gal_seg_line_break);
}

TEST(GalLineMeasureTest, ALineGoesOnBeyondAnExclusionInTheColumn)
{
    GalleyTestDocument doc(0, true);
    set_page(doc, 1000, 2 * ten_chars);
    doc.insert(u"aaaa bbbb cccc dddd eeee ffff", 0);
    // A figure in the middle of the first line leaves gaps 50 and 56 wide.
    const rectangle figure{{0, 50}, {measure_line_height, 90}};
    gal_set_shape(doc->exclusion_area, &figure);
    gal_invalidate_range(doc.ref(), 0, doc->text_size);
    const std::vector<laid_line> lines = lay_out(doc);
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0].offset, 0);
    EXPECT_LE(lines[0].right, 50);
    EXPECT_EQ(lines[0].flags & gal_seg_line_end, 0);
    // "bbbb" goes on to the right of the figure, on the same line.
    EXPECT_EQ(lines[1].offset, 5);
    EXPECT_EQ(lines[1].top, 0);
    EXPECT_EQ(lines[1].left, 90);
    EXPECT_LE(lines[1].right, 2 * ten_chars);
    EXPECT_NE(lines[1].flags & gal_seg_line_end, 0);
    EXPECT_EQ(lines[2].offset, 10);
    EXPECT_EQ(lines[2].top, measure_line_height);
    EXPECT_EQ(lines[2].left, 0);
    EXPECT_GALLEY_DOCUMENT_SOUND(doc.ref());
}

TEST(GalLineMeasureTest, ALineOutsideItsRectangleIsMeasuredAgain)
{
    struct side_case {
        int64_t gap;      // of the repeating page, -1 for one plain rectangle
        int64_t width;    // of the page
        int calls;        // line alignments
        int64_t left;     // of the line in the end
    };
    // Only a repeating page area with a rectangle wide enough for a line measures the line again;
    // two characters fit the 15 wide page, narrower than the minimum width.
    for (const side_case& c : {side_case{10, 400, 2, 0}, side_case{10, 15, 1, 500}, side_case{-1, 400, 1, 500}}) {
        GalleyTestDocument doc(0, true);
        set_page(doc, 1000, c.width, c.gap);
        doc->hooks.adjust_line = overhanging_adjuster;
        adjust_calls = 0;
        doc.insert(u"ab", 0);
        gal_invalidate_range(doc.ref(), 0, doc->text_size);
        adjust_calls = 0;
        const std::vector<laid_line> lines = lay_out(doc);
        ASSERT_FALSE(lines.empty()) << c.width;
        EXPECT_EQ(adjust_calls, c.calls) << c.gap << " " << c.width;
        EXPECT_EQ(lines[0].left, c.left) << c.gap << " " << c.width;
    }
}

// Centred and right-aligned lines stand on their text's own width: a line closed by its paragraph
// mark sits where the same text without one, the last line, sits.
TEST(GalLineMeasureTest, AlignedLinesLeaveTheParagraphMarkOut)
{
    for (const int16_t justification : {int16_t(1), int16_t(2)}) {
        GalleyTestDocument doc(0, true);
        set_page(doc, 1000, 400);
        doc.insert(u"abcd\rabcd", 0);
        par_info par = doc.plain_par();
        par.justification = justification;
        doc.format_pars_as(0, doc->text_size, par);
        gal_invalidate_range(doc.ref(), 0, doc->text_size);
        const std::vector<laid_line> lines = lay_out(doc);
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_GT(lines[1].left, 0) << justification;
        EXPECT_EQ(lines[0].left, lines[1].left) << justification;
    }
}

#include "galley/mouse/GalMouseFixture.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// Lines of ten characters: "aaaa bbbb " (wrapped), "cccc dddd\r", "xy"; each 12 high.
const std::u16string point_three_lines = u"aaaa bbbb cccc dddd\rxy";

t_select hit(SelectionDocument& doc, int64_t v, int64_t h, int64_t flags = 0)
{
    t_select out{};
    const co_ordinate point{v, h};
    doc->hooks.point_to_select(doc.rec(), &point, flags, &out);
    return out;
}

void relayout(SelectionDocument& doc)
{
    gal_invalidate_range(doc.ref(), 0, doc->text_size);
    gal_build_all_lines(doc.rec());
}

TEST(GalPointToSelectTest, PointsLandOnTheNearestCharacterEdge)
{
    const struct {
        const char* name;
        int64_t v, h, flags;
        int64_t offset;
        uint16_t line_index;
    } cases[] = {
        {"nearer the first edge", 5, 8, 0, 1, 0},
        {"nearer the second edge", 5, 13, 0, 2, 0},
        {"right of a wrapped line keeps the end on that line", 5, 72, 0, 10, 0},
        {"right of a paragraph end stops before the return", 17, 72, 0, 19, 1},
        {"left of the text", 17, -50, 0, 10, 1},
        {"below the last line is the text end", 500, 8, 0, 22, 2},
        {"above the top is the text start", -20, 40, 0, 0, 0},
        {"the character under the point", 5, 13, gal_hit_char_under, 1, 0},
        {"under the point, just before an edge", 5, 14, gal_hit_char_under, 1, 0},
        {"under the point, past an edge", 5, 15, gal_hit_char_under, 2, 0},
        {"on the last line", 29, 9, 0, 21, 2},
    };
    SelectionDocument doc(point_three_lines);
    ASSERT_EQ(doc->hooks.point_to_select, &gal_point_to_select);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const t_select point = hit(doc, c.v, c.h, c.flags);
        EXPECT_EQ(point.offset, c.offset);
        EXPECT_EQ(point.line_index, c.line_index);
        EXPECT_EQ(point.point.v, c.v);
        EXPECT_EQ(point.point.h, c.h);
        EXPECT_EQ(point.flags & gal_select_stale, 0);
    }
}

TEST(GalPointToSelectTest, EveryCaretPlaceHitsItsOwnOffset)
{
    par_info rtl_par{};
    for (const bool rtl : {false, true}) {
        SCOPED_TRACE(rtl ? "right to left" : "left to right");
        SelectionDocument doc(u"abc de\tf gh\rij");
        if (rtl) {
            rtl_par = doc.plain_par();
            rtl_par.direction = -1;
            doc.format_pars_as(0, doc->text_size, rtl_par);
            relayout(doc);
        }
        for (int64_t offset = 0; offset <= doc->text_size; ++offset) {
            t_select caret{};
            caret.offset = offset;
            caret.flags = gal_select_stale;
            gal_locate_select(doc.rec(), &caret);
            const text_block* block = doc.block(0);
            const point_start& segment = galley_record<point_start>(block->lines, caret.line_index)[0];
            const int64_t v = (segment.bounds.top_left.v + segment.bounds.bot_right.v) / 2;
            const int64_t segment_end = block->begin + galley_record<point_start>(block->lines, caret.line_index + 1)[0].offset;
            // Where runs of two directions meet, two offsets share a place; inside a run each
            // place is one offset's.
            if (rtl && (offset == caret.segment_start || offset == segment_end))
                continue;
            const t_select back = hit(doc, v, segment.bounds.top_left.h + caret.primary_h);
            EXPECT_EQ(back.offset, offset);
        }
    }
}

TEST(GalPointToSelectTest, ClustersAndTabsAreSteppedWhole)
{
    // The emoji is two units wide; no point lands between its halves.
    SelectionDocument emoji(u"a\U0001F600b");
    std::set<int64_t> offsets;
    for (int64_t h = 0; h < 40; ++h)
        offsets.insert(hit(emoji, 5, h).offset);
    EXPECT_EQ(offsets, (std::set<int64_t>{0, 1, 3, 4}));

    // A tab's step ends at the right edge of its segment.
    SelectionDocument tabbed(u"ab\tcd", 200);
    const text_block* block = tabbed.block(0);
    const point_start& first = galley_record<point_start>(block->lines, 0)[0];
    const int64_t tab_end = first.bounds.bot_right.h;
    ASSERT_GT(tab_end, 22);
    EXPECT_EQ(hit(tabbed, 5, tab_end - 2).offset, 3);
    EXPECT_EQ(hit(tabbed, 5, 16).offset, 2);
    EXPECT_EQ(hit(tabbed, 5, tab_end + 8).offset, 4);
}

TEST(GalPointToSelectTest, BlocksThatDoNotCountStillGiveAnAnswer)
{
    // Blocks of at most eight characters; the last line reaches furthest right.
    SelectionDocument doc(u"");
    doc->globals->block_limit = 8;
    doc.insert(u"aaaa bbbb\rcccc\rdddd eeee\rffffffff", 0);
    gal_normalise_blocks(doc.rec());
    relayout(doc);
    ASSERT_GE(doc.block_count(), 3);
    const int64_t expected = hit(doc, 17, 8).offset;
    // "aaaa " and "bbbb\r" are blocks of their own that share the first row; "cccc\r" is the
    // second row.
    EXPECT_EQ(expected, 11);

    // No block counts for the search (stopped or being rebuilt): the nearest laid-out line answers.
    for (int64_t b = 0; b < doc.block_count(); ++b)
        const_cast<text_block*>(doc.block(b))->flags |= gal_block_stop_draw;
    EXPECT_EQ(hit(doc, 17, 8).offset, expected);
    EXPECT_EQ(hit(doc, 5000, 8).offset, doc->text_size);

    // The first block does not count: a point over it goes to the nearest block that does, the
    // second row's below it rather than the rest of its row far to its right.
    for (int64_t b = 1; b < doc.block_count(); ++b)
        const_cast<text_block*>(doc.block(b))->flags &= ~gal_block_stop_draw;
    EXPECT_EQ(hit(doc, 5, 8).offset, 11);
    EXPECT_EQ(hit(doc, 5, 45).offset, 6);
    EXPECT_GALLEY_DOCUMENT_SOUND(doc.ref());
}

TEST(GalPointToSelectTest, HiddenTextIsNeverHit)
{
    const auto hide = [](SelectionDocument& doc, int64_t start, int64_t end) {
        style_info hidden = doc.style_with(10);
        hidden.styles[33] = -1;
        doc.format_as(start, end, hidden);
        gal_set_attributes(doc.ref(), doc->attributes | gal_attr_hide_hidden | gal_attr_hide_slot33);
        relayout(doc);
    };
    // Every block wholly hidden: a cleared point that carries the point.
    SelectionDocument all(point_three_lines);
    hide(all, 0, all->text_size);
    ASSERT_NE(all.block(0)->flags & gal_block_hidden, 0);
    const t_select point = hit(all, 17, 8);
    EXPECT_EQ(point.offset, 0);
    EXPECT_EQ(point.line_index, 0);
    EXPECT_EQ(point.point.v, 17);
    EXPECT_EQ(point.point.h, 8);

    // A hidden block between two others is passed over.
    SelectionDocument blocks(u"");
    blocks->globals->block_limit = 5;
    blocks.insert(u"aaaa\rbbbb\rcccc\r", 0);
    gal_normalise_blocks(blocks.rec());
    hide(blocks, 5, 10);
    ASSERT_EQ(blocks.block_count(), 3);
    ASSERT_NE(blocks.block(1)->flags & gal_block_hidden, 0);
    EXPECT_EQ(hit(blocks, 5, 8).offset, 1);
    EXPECT_EQ(hit(blocks, 17, 8).offset, 11);

    // Hidden words inside a line: a point over them never lands inside them.
    SelectionDocument words(u"aaaa bbbb cccc", 200);
    hide(words, 5, 10);
    for (int64_t h = 0; h < 80; h += 4) {
        const int64_t offset = hit(words, 5, h).offset;
        EXPECT_TRUE(offset <= 5 || offset >= 10) << h << " gave " << offset;
    }
}

TEST(GalPointToSelectTest, RepeatedPagesAndColumns)
{
    // Pages of two lines with a gap of 10: page 2 starts at 34 and holds "xy".
    SelectionDocument paged(point_three_lines);
    keep_pages(paged, 2 * SelectionDocument::line_height, 10);
    const point_start& xy = galley_record<point_start>(paged.block(0)->lines, 2)[0];
    ASSERT_EQ(xy.bounds.top_left.v, 34);
    EXPECT_EQ(hit(paged, xy.bounds.top_left.v + 5, 8).offset, 21);
    EXPECT_EQ(hit(paged, 28, 8).offset, 11);                         // in the gap, nearer page 1
    EXPECT_EQ(hit(paged, xy.bounds.bot_right.v + 3, 8).offset, 22); // below the last line

    // Two columns of two lines: "xy" goes to the second column, right of a gap of 27.
    SelectionDocument columns(point_three_lines);
    const rectangle left{{0, 0}, {24, 73}};
    const rectangle right{{0, 100}, {24, 173}};
    memory_ref area = gal_rect_to_shape(columns.globals()->manager, &left);
    gal_add_rect_to_shape(area, &right);
    gal_copy_memory(area, columns->page_area);
    gal_dispose_shape(area);
    gal_refresh_doc_sides(columns.rec());
    relayout(columns);
    ASSERT_EQ(galley_record<point_start>(columns.block(0)->lines, 2)[0].bounds.top_left.h, 100);
    EXPECT_EQ(hit(columns, 5, 85).offset, 10); // between the columns, nearer the first
    EXPECT_EQ(hit(columns, 5, 95).offset, 20); // nearer the second
    EXPECT_EQ(hit(columns, 5, 108).offset, 21);
}

TEST(GalPointToSelectTest, QueriesAtPointsGoThroughTheHook)
{
    SelectionDocument doc(point_three_lines);
    const co_ordinate point{17, 8};
    EXPECT_EQ(gal_offset_at_point(doc.ref(), &point, nullptr), 11);

    // With the slot empty the default hook answers all the same.
    doc->hooks.point_to_select = nullptr;
    EXPECT_EQ(gal_offset_at_point(doc.ref(), &point, nullptr), 11);
    style_info style{};
    int64_t range[2] = {0, 0};
    EXPECT_EQ(gal_style_at_point(doc.ref(), &point, 0, &style, range), 11);

    // A hook of the document's own decides.
    doc->hooks.point_to_select = [](galley_rec*, const co_ordinate*, int64_t, t_select* out) {
        *out = t_select{};
        out->offset = 4;
    };
    EXPECT_EQ(gal_offset_at_point(doc.ref(), &point, nullptr), 4);
}

} // namespace

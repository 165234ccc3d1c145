/*
 * Checks the geometry of page areas: repeating pages, the document's bounds, fitting a line into
 * stacked rectangles, drawing runs across pages, and the gaps that exclusion rectangles leave in a
 * line. The tests set the rectangles and flags directly on a document and compare the results with
 * hand-worked coordinates. A repeated page lies one step, its height plus the gap, below the one
 * before, and many of the expected numbers are multiples of that step.
 */
#include "galley/support/GalleyDocumentCheck.h"
#include "galley/support/GalleyTestDocument.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Takes top, left, bottom, right, the order in which rectangle stores its corners; co_ordinate
// likewise has v before h.
rectangle rect(int64_t top, int64_t left, int64_t bottom, int64_t right) { return {{top, left}, {bottom, right}}; }

// A shape of these rectangles in this order.
void set_rects(memory_ref shape, const std::vector<rectangle>& rects)
{
    // Record 0 of a shape holds its bounds, hence one record more than there are rectangles and
    // the shift by one below. The bounds are rebuilt last, from the finished list.
    gal_set_memory_size(shape, int64_t(rects.size()) + 1);
    for (size_t i = 0; i < rects.size(); ++i)
        galley_record<rectangle>(shape)[i + 1] = rects[i];
    gal_rebuild_shape_bounds(shape);
}

void set_page_rects(GalleyTestDocument& doc, const std::vector<rectangle>& rects)
{
    set_rects(doc->page_area, rects);
    gal_refresh_doc_sides(doc.rec());
}

// The flags are added to those already set. The step from one page to the next becomes the page
// height plus this gap.
void repeat_down(GalleyTestDocument& doc, int64_t gap)
{
    doc->doc_info.info_flags |= gal_info_repeat_down | gal_info_keep_last_page;
    doc->doc_info.page_gap_v = gap;
}

struct page_call {
    int64_t number;
    rectangle rect;
    int64_t verb;
};

// The list outlives a test, so a test that uses it has to clear it first.
std::vector<page_call>& page_calls()
{
    static std::vector<page_call> calls;
    return calls;
}

void record_page_draw(galley_rec*, int64_t number, const rectangle* r, int64_t, void*, int64_t verb, void*)
{
    page_calls().push_back({number, *r, verb});
}

bool same(const rectangle& a, const rectangle& b) { return gal_equal_shorts(&a, &b, sizeof(rectangle)) != 0; }

} // namespace

TEST(GalPageAreasTest, RectangleNumbersNameRepetitions)
{
    GalleyTestDocument doc;
    const rectangle page = rect(0, 0, 1000, 600);
    gal_set_shape(doc->page_area, &page);
    co_ordinate offset{-1, -1};
    // Without repetition the number passes through unchanged and the offset is zero. Once pages
    // repeat, the same 3 means the fourth copy of the one rectangle, 3 * (1000 + 20) = 3060 down.
    EXPECT_EQ(gal_page_of_offset(doc.rec(), 3, &offset), 3);
    EXPECT_EQ(offset.v, 0);

    repeat_down(doc, 20);
    EXPECT_EQ(gal_page_of_offset(doc.rec(), 3, &offset), 0);
    EXPECT_EQ(offset.v, 3060);
    EXPECT_EQ(offset.h, 0);

    // Two columns per page: number 5 is the second column of the third page.
    set_page_rects(doc, {rect(0, 0, 1000, 280), rect(0, 320, 1000, 600)});
    // With two rectangles per page, 5 = 2 * 2 + 1: rectangle 1, moved down by two steps of 1020.
    EXPECT_EQ(gal_page_of_offset(doc.rec(), 5, &offset), 1);
    EXPECT_EQ(offset.v, 2040);
    rectangle column;
    gal_page_rect(doc.rec(), galley_record<rectangle>(doc->page_area), 5, &column);
    EXPECT_TRUE(same(column, rect(2040, 320, 3040, 600)));
}

TEST(GalPageAreasTest, RepetitionOfAPoint)
{
    GalleyTestDocument doc;
    const rectangle page = rect(100, 0, 1100, 600);
    set_page_rects(doc, {page});
    repeat_down(doc, 20);
    doc->doc_bounds = rect(100, 0, 100 + 4 * 1020 + 1000, 600); // five pages
    struct point_case {
        int64_t v;
        int64_t page;
        int64_t offset_v;
    };
    // A point in the gap above the first page is on the first page, never a wrapped-around one.
    for (const point_case& c : {point_case{100, 0, 0}, point_case{1119, 0, 0}, point_case{1120, 1, 1020},
             point_case{50, 0, 0}, point_case{-5000, 0, 0}, point_case{1'000'000, 4, 4080}}) {
        co_ordinate at{c.v, 10};
        co_ordinate offset{};
        int64_t h_step = -1;
        int64_t v_step = -1;
        // Pages start at 100 and every 1020 after that, so 1119 is the last unit of the gap that
        // still counts to page 0 and 1120 opens page 1. Points beyond the document stop at its
        // first or last page: 1'000'000 gives page 4, at 4 * 1020 = 4080.
        EXPECT_EQ(gal_page_index(doc.ref(), &at, &offset, &h_step, &v_step, nullptr, false), c.page) << c.v;
        EXPECT_EQ(offset.v, c.offset_v) << c.v;
        EXPECT_EQ(v_step, 1020);
        EXPECT_EQ(h_step, 0);
    }

    // Pages across: the horizontal step.
    doc->doc_info.info_flags = gal_info_repeat_right;
    // Pages now step 600 + 40 = 640 to the right, so h 1300 falls on page 2, which starts 1280
    // across.
    doc->doc_info.page_gap_h = 40;
    co_ordinate at{200, 1300};
    co_ordinate offset{};
    EXPECT_EQ(gal_page_index(doc.ref(), &at, &offset, nullptr, nullptr, nullptr, false), 2);
    EXPECT_EQ(offset.h, 1280);
}

TEST(GalPageAreasTest, SettingAreaRectangles)
{
    GalleyTestDocument doc;
    doc.insert(u"some text", 0);
    const rectangle page = rect(0, 0, 1000, 600);
    gal_set_area_rects(doc.ref(), &page, nullptr);
    // Change bits and block flags are reset so that whatever is set afterwards comes from the next
    // call alone.
    doc->port.change_bits = 0;
    for (int64_t i = 0; i < doc.block_count(); ++i)
        const_cast<text_block*>(doc.block(i))->flags = gal_block_valid;
    const int64_t changes = doc->change_count;

    // A new bottom alone keeps the lines but marks the page area changed.
    const rectangle taller = rect(0, 0, 2000, 600);
    gal_set_area_rects(doc.ref(), &taller, nullptr);
    EXPECT_EQ(doc->port.change_bits, gal_port_page_changed);
    EXPECT_EQ(doc.block(0)->flags & gal_block_rebuild, 0);
    EXPECT_EQ(doc->change_count, changes + 1);
    EXPECT_NE(doc->attributes & gal_attr_recalc, 0);

    // A new width can change where lines break, so here the blocks are marked for rebuilding,
    // unlike with the new bottom above.
    const rectangle wider = rect(0, 0, 2000, 700);
    gal_set_area_rects(doc.ref(), &wider, nullptr);
    EXPECT_NE(doc.block(0)->flags & gal_block_rebuild, 0);
    EXPECT_EQ(doc->doc_bounds.bot_right.h, 700);

    const rectangle visible = rect(10, 20, 300, 400);
    doc->port.change_bits = 0;
    // A null page rectangle leaves the page area as it was, which the comparison with "wider"
    // below confirms.
    gal_set_area_rects(doc.ref(), nullptr, &visible);
    EXPECT_EQ(doc->port.change_bits, gal_port_visible_changed);
    EXPECT_EQ(doc->visible_home.h, 20);
    rectangle page_out;
    rectangle visible_out;
    gal_get_areas(doc.ref(), &page_out, &visible_out);
    EXPECT_TRUE(same(page_out, wider));
    EXPECT_TRUE(same(visible_out, visible));
    EXPECT_GALLEY_DOCUMENT_SOUND(doc.ref());
}

TEST(GalPageAreasTest, DocumentBottomFollowsTheText)
{
    GalleyTestDocument doc;
    const rectangle page = rect(0, 0, 100, 600);
    set_page_rects(doc, {page});
    auto* block = const_cast<text_block*>(doc.block(0));
    block->bounds = rect(0, 0, 450, 600);
    // The text ends at 450, below the page's bottom of 100, so the single unrepeated page
    // stretches down to 450.
    gal_update_doc_bounds(doc.rec());
    EXPECT_EQ(doc->doc_bounds.bot_right.v, 450);
    EXPECT_EQ(doc->text_bottom, 450);
    rectangle bounds;
    gal_shape_bounds(doc->page_area, &bounds);
    EXPECT_EQ(bounds.bot_right.v, 450);

    // Kept size, and repeating pages: the page rectangle is the page and never stretches.
    for (int64_t flags : {gal_info_keep_last_page, gal_info_repeat_down}) {
        // Puts back the height of 100, which the update above had stretched to 450.
        gal_set_shape(doc->page_area, &page);
        doc->doc_info.info_flags = flags;
        gal_update_doc_bounds(doc.rec());
        gal_shape_bounds(doc->page_area, &bounds);
        EXPECT_EQ(bounds.bot_right.v, 100) << flags;
    }

    // Whole pages: the bottom of the page that holds the text.
    doc->doc_info.info_flags = gal_info_repeat_down | gal_info_whole_pages;
    doc->doc_info.page_gap_v = 10;
    rectangle whole;
    gal_doc_bounds(doc.rec(), &whole);
    // Pages step 100 + 10 = 110. Text ending at 450 reaches the page that starts at 4 * 110 = 440,
    // whose bottom is 540.
    EXPECT_EQ(whole.bot_right.v, 4 * 110 + 0 - 10 + 110);

    rectangle last_page;
    // This page number counts from one: the page at 440 has index 4 and is reported as 5.
    EXPECT_EQ(gal_last_text_page(doc.ref(), &last_page), 5);
    EXPECT_EQ(last_page.top_left.v, 440);
}

TEST(GalPageAreasTest, RectanglePageAndFitting)
{
    GalleyTestDocument doc;
    // Three stacked rectangles, the middle one narrower, then one apart from them.
    set_page_rects(doc, {rect(0, 0, 100, 500), rect(100, 50, 200, 450), rect(200, 0, 300, 500),
                            rect(400, 0, 500, 500)});
    const rectangle probe = rect(150, 60, 160, 70);
    int64_t repetition = -1;
    co_ordinate offset{-1, -1};
    // Without repeating pages, the repetition number equals the rectangle's index and the offset
    // stays zero.
    EXPECT_EQ(gal_rect_page(doc.rec(), &probe, &repetition, &offset), 1);
    EXPECT_EQ(repetition, 1);
    EXPECT_EQ(offset.v, 0);

    rectangle line = rect(80, 0, 230, 10);
    int64_t index = -1;
    // The line from 80 to 230 crosses all three stacked rectangles, so it gets the sides they have
    // in common, 50 to 450, in place of its own. The index ends at the last rectangle reached.
    EXPECT_EQ(gal_fit_rect_in_column(doc->page_area, &line, 16, &index, nullptr), 1);
    EXPECT_EQ(index, 2);
    EXPECT_EQ(line.top_left.h, 50);
    EXPECT_EQ(line.bot_right.h, 450);

    // Too tall for the stack: the walk stops at the gap before the last rectangle.
    line = rect(80, 0, 480, 10);
    index = -1;
    EXPECT_EQ(gal_fit_rect_in_column(doc->page_area, &line, 16, &index, nullptr), 0);
    EXPECT_EQ(index, 2);

    // Too narrow.
    line = rect(80, 0, 150, 10);
    index = -1;
    // From 80 to 150 the line touches the first two rectangles, which share a width of 400, less
    // than the 450 asked for.
    EXPECT_EQ(gal_fit_rect_in_column(doc->page_area, &line, 450, &index, nullptr), 0);
}

TEST(GalPageAreasTest, PageRunCalls)
{
    GalleyTestDocument doc;
    doc->hooks.page_draw = record_page_draw;
    const rectangle page = rect(0, 0, 1000, 600);
    gal_set_shape(doc->page_area, &page);

    page_calls().clear();
    const gal_page_point start{0, 300};
    const gal_page_point end{0, 300};
    // Start and end are the same point, so the run is empty and the hook is not called.
    gal_draw_page_run(doc.rec(), 0, nullptr, &start, &end);
    EXPECT_TRUE(page_calls().empty());

    repeat_down(doc, 20);
    const gal_page_point from{1, 1500};
    const gal_page_point to{2, 2100};
    // Page 1 covers 1020 to 2020 and page 2 starts at 2040, so the run splits into 1500 to 2020
    // and 2040 to 2100. Two calls for each page and a closing one make five. The hook's page
    // numbers count from one, so page 1 arrives as 2.
    gal_draw_page_run(doc.rec(), 0, nullptr, &from, &to);
    ASSERT_EQ(page_calls().size(), 5u);
    EXPECT_EQ(page_calls()[0].number, 2);
    EXPECT_TRUE(same(page_calls()[1].rect, rect(1500, 0, 2020, 600)));
    EXPECT_EQ(page_calls()[1].verb, gal_page_draw_rect);
    EXPECT_TRUE(same(page_calls()[3].rect, rect(2040, 0, 2100, 600)));
    EXPECT_EQ(page_calls()[4].verb, gal_page_draw_end);
}

TEST(GalPageAreasTest, ExclusionGaps)
{
    GalleyTestDocument doc;
    const rectangle first = rect(0, 100, 50, 150);
    const rectangle second = rect(10, 155, 40, 200);
    const rectangle third = rect(0, 400, 300, 420);
    const rectangle edge = rect(0, 5, 30, 20);
    set_rects(doc->exclusion_area, {first, second, third, edge});

    memory_ref gaps = gal_alloc_memory(doc->globals->manager, sizeof(rectangle), 0, 4, true);
    rectangle line = rect(20, 0, 35, 500);
    int64_t lowest = 0;
    // Four rectangles overlap the line but two spans are counted: the one at 5 to 20 leaves less
    // than 16 units on its left and moves the line's edge instead, and the first two merge across
    // their gap of 5. The lowest value is the smallest bottom among the four, 30.
    EXPECT_EQ(gal_exclusion_gaps(doc.rec(), &line, 16, &lowest, 0, gaps), 2);
    EXPECT_EQ(lowest, 30);
    // The rectangle at the line's left edge moved the edge past itself.
    EXPECT_EQ(line.top_left.h, 20);
    // One record more than the count: a closing entry stands at the line's right side, 500.
    ASSERT_EQ(gal_get_memory_size(gaps), 3);
    const rectangle* spans = galley_record<rectangle>(gaps);
    // The first two overlaps lie within the minimum gap of each other and make one span.
    EXPECT_EQ(spans[0].top_left.h, 100);
    EXPECT_EQ(spans[0].bot_right.h, 200);
    EXPECT_EQ(spans[1].top_left.h, 400);
    EXPECT_EQ(spans[2].top_left.h, 500);
    EXPECT_EQ(spans[2].top_left.v, 0x7FFFFFFF - 20);

    // A rectangle the offset list lifts for this text does not apply to it.
    gal_offset_entry lifted{7, 3};
    gal_set_memory_size(doc->offset_list, 1);
    *galley_record<gal_offset_entry>(doc->offset_list) = lifted;
    // The earlier call moved the line's left edge, so the line is set afresh. The list entry pairs
    // text offset 7 with rectangle 3, counted from one, which takes the span at 400 away when the
    // call passes 7.
    line = rect(20, 0, 35, 500);
    EXPECT_EQ(gal_exclusion_gaps(doc.rec(), &line, 16, &lowest, 7, gaps), 1);
    ASSERT_EQ(gal_get_memory_size(gaps), 2);
    EXPECT_EQ(galley_record<rectangle>(gaps)[1].top_left.h, 500);
    gal_set_memory_size(doc->offset_list, 0);

    // This line starts below the lowest rectangle, which ends at 300, so nothing overlaps it.
    line = rect(400, 0, 420, 500);
    EXPECT_EQ(gal_exclusion_gaps(doc.rec(), &line, 16, &lowest, 0, gaps), 0);
    gal_dispose_memory(gaps);
}

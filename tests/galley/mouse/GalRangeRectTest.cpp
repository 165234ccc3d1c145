/*
 * Checks the conversions between text ranges, rectangles, shapes and points on a laid-out
 * document. Each test lays out a short text with known line positions, runs a query and compares
 * the answer with fixed numbers: ranges become rectangles, shapes become ranges, and points become
 * location bits or a page answer. Rectangles are compared as top, left, bottom, right. Scroll
 * position, port origin and scale are set partway through some tests and stay in force for the
 * calls after them, so the order of those steps matters.
 */
#include "galley/memory/gal_frame.h"
#include "galley/mouse/GalMouseFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Lines of ten characters: "aaaa bbbb " (wrapped), "cccc dddd\r", "xy"; each 12 high.
const std::u16string range_three_lines = u"aaaa bbbb cccc dddd\rxy";

std::vector<int64_t> sides(const rectangle& r) { return {r.top_left.v, r.top_left.h, r.bot_right.v, r.bot_right.h}; }


TEST(GalRangeRectTest, RangesCoverTheirLinesFromCaretToCaret)
{
    SelectionDocument doc(range_three_lines);
    // The cases end on different lines yet share this one expected return value, which works
    // because the whole text has one style and so one descent.
    const int64_t descent = galley_record<point_start>(doc.block(0)->lines, 0)[0].descent;
    ASSERT_GT(descent, 0);
    const struct {
        const char* name;
        gal_select_pair range;
        // For {2, 5} the carets stand at 15 and 36 on the line from 0 to 12. For {2, 12} the left
        // side moves out to 0, because the second line is covered from its start, and the bottom
        // moves down to 24, the foot of that line.
        std::vector<int64_t> expected;
    } cases[] = {
        {"within a line", {2, 5}, {0, 15, 12, 36}},
        {"ends given in either order", {5, 2}, {0, 15, 12, 36}},
        {"ending where the next line starts stays on the line", {2, 10}, {0, 15, 12, 73}},
        {"across lines", {2, 12}, {0, 0, 24, 72}},
        {"to the text end", {20, 22}, {24, 0, 36, 15}},
        {"an empty range is its caret", {21, 21}, {24, 7, 36, 7}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        rectangle out{};
        EXPECT_EQ(gal_range_rect(doc.ref(), &c.range, nullptr, false, false, &out), descent);
        EXPECT_EQ(sides(out), c.expected);
    }

    // A list of ranges gives the bounds of all of them; no range gives nothing.
    gal_owned_ref pairs(gal_alloc_memory(doc.globals()->manager, sizeof(gal_select_pair), 2, 0, true));
    *galley_record<gal_select_pair>(pairs.get(), 0) = {2, 5};
    *galley_record<gal_select_pair>(pairs.get(), 1) = {21, 22};
    rectangle out{};
    gal_range_rect(doc.ref(), nullptr, pairs.get(), false, false, &out);
    // {2, 5} gives {0, 15, 12, 36} and {21, 22} gives {24, 7, 36, 15}, so the left side comes from
    // the second range and the right side from the first.
    EXPECT_EQ(sides(out), (std::vector<int64_t>{0, 7, 36, 36}));
    EXPECT_EQ(gal_range_rect(doc.ref(), nullptr, nullptr, false, false, &out), 0);

    // Scrolled, the rectangle moves back by the scroll position; scaled 2:1 it doubles about it.
    doc->scroll_pos = co_ordinate{10, 4};
    const gal_select_pair range{2, 5};
    gal_range_rect(doc.ref(), &range, nullptr, true, false, &out);
    // 0 - 10, 15 - 4, 12 - 10 and 36 - 4: the top goes negative because the line has scrolled
    // partly out above.
    EXPECT_EQ(sides(out), (std::vector<int64_t>{-10, 11, 2, 32}));
    // The scale is a ratio packed in one number, numerator in the high part and denominator in the
    // low 16 bits.
    doc->scale.scale = (2 << 16) | 1;
    gal_range_rect(doc.ref(), &range, nullptr, false, true, &out);
    EXPECT_EQ(sides(out), (std::vector<int64_t>{0, 30, 24, 72}));
}

TEST(GalRangeRectTest, ShapesBecomeTheRangesOfTheLinesTheyMeet)
{
    SelectionDocument doc(range_three_lines);
    memory_manager* manager = doc.globals()->manager;
    gal_owned_ref pairs(gal_alloc_memory(manager, sizeof(gal_select_pair), 0, 0, true));
    const auto ranges_of = [&](const std::vector<rectangle>& rects) {
        gal_owned_ref shape(gal_rect_to_shape(manager, &rects[0]));
        for (size_t i = 1; i < rects.size(); ++i)
            gal_add_rect_to_shape(shape.get(), &rects[i]);
        // Every call reuses the same list. The last case expects no ranges right after one that
        // gave two, so the call has to reset the record count and not just overwrite records.
        gal_shape_to_ranges(doc.ref(), shape.get(), pairs.get());
        std::vector<std::pair<int64_t, int64_t>> out;
        for (int64_t i = 0; i < gal_get_memory_size(pairs.get()); ++i) {
            const gal_select_pair& p = *galley_record<gal_select_pair>(pairs.get(), i);
            out.emplace_back(p.start, p.end);
        }
        return out;
    };
    using list = std::vector<std::pair<int64_t, int64_t>>;
    // Whole lines join into one range; a part of a line runs from edge to edge.
    EXPECT_EQ(ranges_of({{{0, 0}, {24, 80}}}), (list{{0, 20}}));
    // The sides 14 and 36 are nearest to the character edges at 15 and 36, which belong to offsets
    // 2 and 5.
    EXPECT_EQ(ranges_of({{{2, 14}, {10, 36}}}), (list{{2, 5}}));
    EXPECT_EQ(ranges_of({{{2, 14}, {10, 36}}, {{26, 0}, {34, 8}}}), (list{{2, 5}, {20, 21}}));
    // A shape that only touches a line's edge does not take it.
    EXPECT_EQ(ranges_of({{{11, 20}, {12, 30}}}), (list{}));
}

TEST(GalRangeRectTest, PointLocations)
{
    SelectionDocument doc(range_three_lines);
    keep_pages(doc, 100);
    // The text ends at 36, so this area lies wholly under it and a point at 55 gets the exclusion
    // bit together with the below bit.
    const rectangle exclusion{{50, 0}, {60, 73}};
    gal_set_shape(doc->exclusion_area, &exclusion);
    const struct {
        const char* name;
        co_ordinate point;
        int64_t bits;
    } cases[] = {
        {"over the text", {5, 8}, gal_loc_visible | gal_loc_page | gal_loc_above_text_bottom},
        {"in the page below the text", {80, 8}, gal_loc_visible | gal_loc_page | gal_loc_below},
        {"in the exclusion area", {55, 8}, gal_loc_visible | gal_loc_page | gal_loc_exclusion | gal_loc_below},
        {"left of everything", {5, -10}, gal_loc_left},
        {"right of everything", {5, 90}, gal_loc_right},
        {"above everything", {-3, 8}, gal_loc_above},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The full value is compared, so an unexpected extra bit fails a case just as a missing
        // one does.
        EXPECT_EQ(gal_point_location(doc.ref(), &c.point, nullptr), c.bits);
    }

    // The extra offset and the scroll position move the point into the document.
    const co_ordinate extra{0, -20};
    const co_ordinate right{5, 90};
    // Without the extra offset 90 is right of the page; 90 - 20 = 70 is back on it.
    EXPECT_EQ(gal_point_location(doc.ref(), &right, &extra) & (gal_loc_page | gal_loc_right), gal_loc_page);
    co_ordinate converted{};
    doc->scroll_pos = co_ordinate{30, 0};
    doc->port.origin = co_ordinate{5, 6};
    gal_window_to_doc(doc.ref(), &right, &extra, &converted);
    EXPECT_EQ(converted.v, 5 + 30 - 5);
    EXPECT_EQ(converted.h, 90 - 20 - 6);
    const co_ordinate top{5, 10};
    // The result is not a page number: a point on the second repeated page gives 1 as well.
    EXPECT_EQ(gal_page_rect_at_point(doc.ref(), &top, nullptr, nullptr), 1);
    const co_ordinate beyond{500, 10};
    EXPECT_EQ(gal_page_rect_at_point(doc.ref(), &beyond, nullptr, nullptr), 0);
}

TEST(GalRangeRectTest, PointsBetweenRepeatedPages)
{
    // Pages 24 high with gaps of 10: the gap between pages 1 and 2 runs from 24 to 34.
    SelectionDocument doc(u"aaaa bbbb cccc dddd eeee ffff gggg");
    keep_pages(doc, 2 * SelectionDocument::line_height, 10);
    // Page 2 starts at 34, so bounds reaching past 40 show that text was laid out there and the
    // point at 40 has a real page to hit.
    ASSERT_GT(doc->doc_bounds.bot_right.v, 40);
    int64_t flags = 0;
    const co_ordinate gap{28, 5};
    EXPECT_EQ(gal_page_rect_at_point(doc.ref(), &gap, nullptr, &flags), 0);
    EXPECT_EQ(flags, gal_loc_page_gap);
    // Cleared so that the gap bit from the call before cannot be mistaken for an answer about the
    // second page.
    flags = 0;
    const co_ordinate second_page{40, 5};
    EXPECT_EQ(gal_page_rect_at_point(doc.ref(), &second_page, nullptr, &flags), 1);
    EXPECT_EQ(flags, 0);
    EXPECT_EQ(gal_point_location(doc.ref(), &gap, nullptr) & (gal_loc_page_gap | gal_loc_page), gal_loc_page_gap);
}

} // namespace

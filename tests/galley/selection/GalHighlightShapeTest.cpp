#include "galley/selection/GalSelectionFixture.h"

#include <gtest/gtest.h>

namespace {

// Lines of ten characters, 12 high: "aaaa bbbb " (wrapped, its segment 72 wide), "cccc dddd\r", "xy".
const std::u16string three_lines = u"aaaa bbbb cccc dddd\rxy";

bool inside(memory_ref shape, int64_t v, int64_t h)
{
    const co_ordinate point{v, h};
    return gal_point_in_shape(shape, &point, nullptr, nullptr, nullptr) != 0;
}

class GalHighlightShapeTest : public ::testing::Test {
protected:
    void TearDown() override { gal_dispose_shape(shape); }

    int64_t shape_of(int64_t start, int64_t end)
    {
        doc.select(start, end);
        return gal_selection_shape(doc.ref(), nullptr, nullptr, shape);
    }

    SelectionDocument doc{three_lines};
    memory_ref shape = gal_rect_to_shape(doc.globals()->manager, nullptr);
};

TEST_F(GalHighlightShapeTest, ARangeOnOneLineIsOneRectangle)
{
    EXPECT_EQ(shape_of(1, 3), 1);
    EXPECT_EQ(shape_rects(shape), (std::vector<std::vector<int64_t>>{{0, 7, 12, 22}}));
    EXPECT_EQ(shape_of(3, 3), 0); // an insertion point has no highlight

    // The shape comes without the scroll position; the selection is left as it was.
    doc.select(1, 3);
    doc->scroll_pos = co_ordinate{2, 5};
    EXPECT_EQ(gal_selection_shape(doc.ref(), nullptr, nullptr, shape), 1);
    EXPECT_EQ(shape_rects(shape), (std::vector<std::vector<int64_t>>{{-2, 2, 10, 17}}));
    EXPECT_EQ(doc.range(), std::make_pair(int64_t(1), int64_t(3)));
    EXPECT_GALLEY_DOCUMENT_SOUND(doc.ref());
}

TEST_F(GalHighlightShapeTest, ARangeOverLinesRunsToThePageEdgesWithABandBetween)
{
    ASSERT_EQ(shape_of(2, 21), 1);
    rectangle bounds;
    gal_shape_bounds(shape, &bounds);
    EXPECT_EQ(bounds.top_left.v, 0);
    EXPECT_EQ(bounds.top_left.h, 0);
    EXPECT_EQ(bounds.bot_right.v, 36);
    EXPECT_EQ(bounds.bot_right.h, SelectionDocument::ten_chars);
    const struct {
        int64_t v, h;
        bool in;
    } probes[] = {
        {5, 10, false}, // before the start on the first line
        {5, 20, true},
        {5, 72, true}, // past the first line's last character, to the page edge
        {18, 1, true}, // the whole middle line
        {18, 72, true},
        {30, 3, true},
        {30, 10, false}, // after the end on the last line
    };
    for (const auto& p : probes)
        EXPECT_EQ(inside(shape, p.v, p.h), p.in) << p.v << "," << p.h;

    // The same shape for the same range given as a pair, without touching the selection.
    memory_ref pair_shape = gal_rect_to_shape(doc.globals()->manager, nullptr);
    doc.select(4, 4);
    const gal_select_pair pair{21, 2};
    EXPECT_EQ(gal_selection_shape(doc.ref(), &pair, nullptr, pair_shape), 1);
    EXPECT_EQ(shape_rects(pair_shape), shape_rects(shape));
    EXPECT_EQ(doc->select_count, 0);
    gal_dispose_shape(pair_shape);
}

TEST_F(GalHighlightShapeTest, RangesOverPagesBandEveryPageBetween)
{
    // Pages of two lines with a gap of 10 between repetitions.
    SelectionDocument paged(three_lines, SelectionDocument::ten_chars, 2 * SelectionDocument::line_height);
    paged->doc_info.info_flags |= gal_info_repeat_down;
    paged->doc_info.page_gap_v = 10;
    gal_invalidate_range(paged.ref(), 0, paged->text_size);
    gal_build_all_lines(paged.rec());
    paged.select(2, 21);
    ASSERT_EQ(gal_selection_shape(paged.ref(), nullptr, nullptr, shape), 1);
    EXPECT_TRUE(inside(shape, 18, 40));  // the second line of page 1
    EXPECT_FALSE(inside(shape, 28, 40)); // the gap between pages
    EXPECT_TRUE(inside(shape, 35, 3));   // the last line, on page 2 at 34
}

TEST_F(GalHighlightShapeTest, TextThatIsNeverHighlightedIsLeftOut)
{
    style_info plain = doc.plain_style();
    plain.class_bits |= 0x1;
    doc.format_as(4, 6, plain);
    ASSERT_EQ(shape_of(1, 9), 1);
    EXPECT_TRUE(inside(shape, 5, 10));
    EXPECT_FALSE(inside(shape, 5, 31)); // in the left-out run
    EXPECT_TRUE(inside(shape, 5, 50));
}

TEST_F(GalHighlightShapeTest, AColumnWhoseEdgesMeetIsTwoPixelsWide)
{
    doc.select(2, 12);
    auto* points = galley_record<t_select>(doc->selection, 0);
    points[0].flags |= gal_select_vertical | gal_select_stale;
    ASSERT_EQ(gal_selection_shape(doc.ref(), nullptr, nullptr, shape), 1);
    EXPECT_EQ(shape_rects(shape), (std::vector<std::vector<int64_t>>{{0, 14, 24, 16}}));
    EXPECT_EQ(galley_record<t_select>(doc->selection, 0)->point.h, 14);
    EXPECT_EQ(galley_record<t_select>(doc->selection, 1)->point.h, 16);

    // Otherwise it runs between the two points' columns.
    doc.select(1, 14);
    points = galley_record<t_select>(doc->selection, 0);
    points[0].flags |= gal_select_vertical | gal_select_stale;
    ASSERT_EQ(gal_selection_shape(doc.ref(), nullptr, nullptr, shape), 1);
    EXPECT_EQ(shape_rects(shape), (std::vector<std::vector<int64_t>>{{0, 7, 24, 29}}));
}

TEST_F(GalHighlightShapeTest, SeveralRangesMakeOneShape)
{
    doc.select(1, 2);
    doc.select(11, 13, gal_mod_add_range);
    ASSERT_EQ(gal_selection_shape(doc.ref(), nullptr, nullptr, shape), 1);
    EXPECT_TRUE(inside(shape, 5, 8));
    EXPECT_TRUE(inside(shape, 17, 15));
    EXPECT_FALSE(inside(shape, 5, 30));
    EXPECT_FALSE(inside(shape, 17, 40));
}

} // namespace

/*
 * Checks the rectangle helpers on small hand-made values: emptiness, containment, union, section,
 * cutting, and the joining of line segments. The helpers take pointers and mostly write their
 * answer through the last one, so one out variable is often reused from call to call. The expected
 * values pin down the edge cases where similar helpers differ, above all zero-size rectangles and
 * rectangles that merely share an edge.
 */
#include "galley/records/gal_engine.h"

#include <gtest/gtest.h>

namespace {

// Rectangles are written top, left, bottom, right.
rectangle r(int64_t t, int64_t l, int64_t b, int64_t rt) { return rectangle{{t, l}, {b, rt}}; }

// Compares the four edges exactly, so two empty rectangles at different places are not the same.
bool same(const rectangle& a, const rectangle& b)
{
    return a.top_left.v == b.top_left.v && a.top_left.h == b.top_left.h && a.bot_right.v == b.bot_right.v &&
           a.bot_right.h == b.bot_right.h;
}

// A rectangle without width is empty, but it is a point only when it has no height either. Top and
// left edges belong to a rectangle, bottom and right edges do not.
TEST(GalRectsTest, EmptinessAndHalfOpenContainment)
{
    const rectangle point = r(5, 5, 5, 5);
    const rectangle line = r(0, 5, 10, 5);
    const rectangle box = r(0, 0, 10, 10);
    EXPECT_TRUE(gal_rect_is_point(&point));
    EXPECT_TRUE(gal_rect_is_empty(&line));
    EXPECT_FALSE(gal_rect_is_point(&line));
    const co_ordinate inside{0, 0}, bottom{10, 5}, right{5, 10};
    EXPECT_TRUE(gal_point_in_rect(&inside, &box));
    EXPECT_FALSE(gal_point_in_rect(&bottom, &box));
    EXPECT_FALSE(gal_point_in_rect(&right, &box));
    const co_ordinate inset{2, 2};
    const co_ordinate near_edge{1, 5};
    // The inset pulls the edges of the box in to 2 and 8, which leaves the point at v 1 outside.
    EXPECT_FALSE(gal_point_in_rect_ex(&near_edge, &box, &inset, nullptr));
    const scale_record twice{{0, 0}, 0x20001};
    const co_ordinate far{15, 15};
    // The scale doubles the box to 20 by 20, so 15 falls inside it.
    EXPECT_TRUE(gal_point_in_rect_ex(&far, &box, nullptr, &twice));
}

// The order of the arguments matters for gal_union_rect: an empty second rectangle is ignored,
// while an empty first one counts unless it is a point. gal_union_rect_points counts an empty
// rectangle in second place as well and leaves out just the point.
TEST(GalRectsTest, UnionTakesPointsAndEmptiesAsTheirRulesSay)
{
    rectangle out;
    const rectangle point = r(3, 3, 3, 3);
    const rectangle empty = r(0, 0, 10, 0);
    const rectangle box = r(0, 20, 5, 30);
    gal_union_rect(&point, &empty, &out);
    EXPECT_TRUE(same(out, empty)); // a point first gives the second, empty or not
    gal_union_rect(&empty, &box, &out);
    EXPECT_TRUE(same(out, r(0, 0, 10, 30))); // an empty (not point) first still widens
    gal_union_rect(&box, &empty, &out);
    EXPECT_TRUE(same(out, box));
    gal_union_rect_points(&box, &empty, &out);
    EXPECT_TRUE(same(out, r(0, 0, 10, 30)));
    gal_union_rect_points(&box, &point, &out);
    EXPECT_TRUE(same(out, box));
}

// Sharing the edge at h 10 is no section, but it is a meeting, whose result is a rectangle without
// width. The result pointer may be null, and a null first rectangle gives back the second.
TEST(GalRectsTest, SectionAndMeeting)
{
    const rectangle a = r(0, 0, 10, 10), b = r(5, 5, 15, 15), touching = r(2, 10, 8, 20), apart = r(20, 20, 30, 30);
    rectangle out;
    EXPECT_EQ(gal_sect_rect(&a, &b, &out), 1);
    EXPECT_TRUE(same(out, r(5, 5, 10, 10)));
    EXPECT_EQ(gal_sect_rect(&a, &touching, &out), 0);
    EXPECT_EQ(gal_sect_rect(&a, &apart, nullptr), 0);
    EXPECT_EQ(gal_sect_rect(nullptr, &b, &out), 1);
    EXPECT_TRUE(same(out, b));
    EXPECT_EQ(gal_rects_meet(&a, &touching, &out), 1);
    EXPECT_TRUE(same(out, r(2, 10, 8, 10)));
    EXPECT_EQ(gal_rects_meet(&a, &apart, nullptr), 0);
    // The container comes first. The rectangle in out is still the zero-width one from the
    // meeting, so lying on the right edge counts as being inside.
    EXPECT_EQ(gal_rect_in_rect(&a, &out), 1);
    EXPECT_EQ(gal_rect_in_rect(&b, &a), 0);
}

TEST(GalRectsTest, CuttingGivesThePiecesInOrder)
{
    const rectangle cutter = r(25, 25, 75, 75);
    const rectangle whole = r(0, 0, 100, 100);
    rectangle pieces[4];
    // The cutter comes first and the pieces need room for four: the full-width band above, the
    // parts left and right of the cutter, then the band below.
    ASSERT_EQ(gal_cut_rect(&cutter, &whole, pieces), 4);
    EXPECT_TRUE(same(pieces[0], r(0, 0, 25, 100)));
    EXPECT_TRUE(same(pieces[1], r(25, 0, 75, 25)));
    EXPECT_TRUE(same(pieces[2], r(25, 75, 75, 100)));
    EXPECT_TRUE(same(pieces[3], r(75, 0, 100, 100)));
    const rectangle inner = r(30, 30, 40, 40), apart = r(200, 200, 300, 300);
    // -1 means the cutter covers the rectangle entirely, while 0 means it does not reach it and
    // nothing was cut.
    EXPECT_EQ(gal_cut_rect(&cutter, &inner, pieces), -1);
    EXPECT_EQ(gal_cut_rect(&cutter, &apart, pieces), 0);

    // Outside pieces: bands above and below first, then left and right.
    ASSERT_EQ(gal_rect_outside_pieces(&whole, &cutter, pieces, 0), 4);
    EXPECT_TRUE(same(pieces[1], r(75, 0, 100, 100)));
    EXPECT_TRUE(same(pieces[2], r(25, 0, 75, 25)));
    EXPECT_EQ(gal_rect_outside_pieces(&apart, &cutter, pieces, 1), 2);
    EXPECT_TRUE(same(pieces[1], apart));
}

TEST(GalRectsTest, SmallValueHelpers)
{
    rectangle box = r(0, 0, 10, 10);
    // The horizontal amount comes first: 5 moves left and right, -2 moves top and bottom.
    gal_offset_rect(&box, 5, -2);
    EXPECT_TRUE(same(box, r(-2, 5, 8, 15)));
    // A negative inset widens: left and right go out by 1 to 4 and 16, while top and bottom come
    // in by 2 to 0 and 6.
    gal_inset_rect(&box, -1, 2);
    EXPECT_TRUE(same(box, r(0, 4, 6, 16)));
    const co_ordinate point{1, 15};
    co_ordinate distance;
    // The nearer edge counts in both directions: 1 from the top rather than 5 from the bottom, and
    // 1 from the right rather than 11 from the left.
    gal_point_edge_distance(&point, &box, &distance);
    EXPECT_EQ(distance.v, 1);
    EXPECT_EQ(distance.h, 1);
    int64_t pair[2] = {9, 4};
    gal_order_pair(&pair[0], &pair[1]);
    EXPECT_EQ(pair[0], 4);
    EXPECT_EQ(gal_pin_short(99999), 16380);
    EXPECT_EQ(gal_pin_short(-99999), -16380);
    EXPECT_EQ(gal_pin_short(-7), -7);
    EXPECT_EQ(gal_abs(-3), 3);
    const uint16_t a[3] = {1, 2, 3}, b[3] = {1, 2, 4}, zero[2] = {0, 0};
    // The length is in bytes: 4 compares two values, and 6 reaches the third, where the arrays
    // differ.
    EXPECT_EQ(gal_equal_shorts(a, b, 4), 1);
    EXPECT_EQ(gal_equal_shorts(a, b, 6), 0);
    EXPECT_EQ(gal_zero_shorts(zero, 4), 1);
    EXPECT_EQ(gal_zero_shorts(a, 2), 0);
}

// The call is given no count, so the records themselves must tell where the line ends. The result
// takes the greater bottom, 14, and the far right edge, 90; had the third segment been joined, the
// bottom would be 26.
TEST(GalRectsTest, LineBoundsJoinTheSegmentsOfOneLine)
{
    point_start segments[3]{};
    segments[0].bounds = r(0, 0, 12, 40);
    segments[0].flags = 0x0400;
    segments[1].bounds = r(0, 40, 14, 90);
    segments[1].flags = 0x8000;
    segments[2].bounds = r(14, 0, 26, 50); // the next line
    rectangle out;
    gal_line_bounds(segments, &out);
    EXPECT_TRUE(same(out, r(0, 0, 14, 90)));
}

} // namespace

/*
 * Checks regions of integer rectangles built on the shared rectangle lists. Copying or assigning a
 * region shares its list, so AddRect and Offset on one show in the others, whereas SetRect,
 * Intersect and Union give the region they are called on a list of its own. Bounds are rounded to
 * integers from the list's doubles.
 */
#include "core/text/regions/SVRegion.h"

#include "support/recording/SVTextPrinters.h"

#include <gtest/gtest.h>

using Rect = SVGenericRect<int>;

TEST(SVRegion, AddingKeepsRectanglesApart) {
    SVRegion region(Rect{0, 0, 10, 10});
    region.AddRect({2, 2, 3, 3});
    EXPECT_EQ(region.GetRectCount(), 1);
    // The overlap cuts the first rectangle into two pieces, and the new one makes three.
    region.AddRect({5, 5, 10, 10});
    EXPECT_EQ(region.GetRectCount(), 3);
    EXPECT_EQ(region.GetBounds(), Rect(0, 0, 15, 15));
    EXPECT_TRUE(region.ContainsPoint({14, 14}));
    // Within the bounds, yet right of the first rectangle's pieces and above the added one.
    EXPECT_FALSE(region.ContainsPoint({14, 2}));
    EXPECT_EQ(SVRegion().GetBounds(), Rect());
}

TEST(SVRegion, CopiesShareTheListUntilOneGetsItsOwn) {
    SVRegion source(Rect{0, 0, 10, 10});
    SVRegion copy(source);
    SVRegion assigned;
    assigned = source;
    source.AddRect({20, 0, 5, 5});
    EXPECT_EQ(copy.GetRectCount(), 2);
    EXPECT_EQ(assigned.GetRectCount(), 2);
    copy.Offset(1, 1);
    EXPECT_EQ(source.GetBounds(), Rect(1, 1, 25, 10));

    // From here copy has its own list, so the next addition reaches source and assigned but not
    // copy.
    copy.SetRect({100, 100, 1, 1});
    source.AddRect({50, 50, 5, 5});
    EXPECT_EQ(copy.GetRectCount(), 1);
    EXPECT_EQ(source.GetRectCount(), 3);

    // assigned still shares with source at this point; the unchanged count of 3 shows that
    // intersecting does not write into the shared list.
    assigned.Intersect(SVRegion(Rect{0, 0, 5, 5}));
    EXPECT_EQ(source.GetRectCount(), 3);
    EXPECT_EQ(assigned.GetBounds(), Rect(1, 1, 4, 4));
}

TEST(SVRegion, SubtractionOfSeveralRectangles) {
    SVRegion area(Rect{0, 0, 30, 10});
    SVRegion holes(Rect{0, 0, 10, 10});
    holes.AddRect({20, 0, 10, 10});
    area.Subtract(holes);
    EXPECT_EQ(area.GetRectCount(), 1);
    EXPECT_EQ(area.GetBounds(), Rect(10, 0, 10, 10));
    for (int x = 0; x < 30; ++x)
        EXPECT_EQ(area.ContainsPoint({x, 5}), x >= 10 && x < 20) << x;

    SVRegion region(Rect{0, 0, 10, 10});
    region.SubtractRect({0, 0, 10, 10});
    EXPECT_EQ(region.GetRectCount(), 0);
    // Subtracting from a region that is already empty is allowed and changes nothing.
    region.SubtractRect({0, 0, 1, 1});
    EXPECT_EQ(region.GetRectCount(), 0);
}

TEST(SVRegion, UnionAndIntersectionOfRegions) {
    SVRegion region(Rect{0, 0, 10, 10});
    region.Union(SVRegion(Rect{10, 0, 10, 10}));
    EXPECT_EQ(region.GetBounds(), Rect(0, 0, 20, 10));
    region.IntersectRect({5, 5, 10, 10});
    EXPECT_EQ(region.GetBounds(), Rect(5, 5, 10, 5));
    EXPECT_TRUE(region.ContainsPoint({14, 9}));
    EXPECT_FALSE(region.ContainsPoint({15, 9}));
}

// A union that adds no area keeps the region's rectangle objects in its new list: offsetting the
// region then moves those of the copies that shared the old list, though adding is not shared.
// A union that adds area parts them.
TEST(SVRegion, AUnionThatAddsNothingSharesTheRectangles) {
    for (const SVRegion& nothingNew : {SVRegion(), SVRegion(Rect{2, 2, 3, 3})}) {
        SVRegion region(Rect{0, 0, 10, 10});
        const SVRegion before(region);
        region.Union(nothingNew);
        region.Offset(1, 1);
        EXPECT_EQ(before.GetBounds(), Rect(1, 1, 10, 10));
        region.AddRect({50, 50, 5, 5});
        EXPECT_EQ(before.GetRectCount(), 1);
    }

    SVRegion region(Rect{0, 0, 10, 10});
    const SVRegion before(region);
    region.Union(SVRegion(Rect{20, 0, 5, 5}));
    region.Offset(1, 1);
    EXPECT_EQ(before.GetBounds(), Rect(0, 0, 10, 10));
    EXPECT_EQ(region.GetBounds(), Rect(1, 1, 25, 10));
}

TEST(SVRegion, BoundsRoundHalvesAwayFromZero) {
    auto rects = CreateRectList();
    // Position and size are rounded separately: 0.5 becomes 1, -0.5 becomes -1, 2.5 becomes 3 and
    // 1.49 becomes 1. The right edge thus moves from 3 to 4.
    AddRectToList(*rects, {0.5, -0.5, 2.5, 1.49});
    const SVRegion region(rects);
    EXPECT_EQ(region.GetBounds(), Rect(1, -1, 3, 1));
}

/*
 * Checks a shape made of rectangles stacked from top to bottom, with no vertical gap between one
 * and the next. Adding a rectangle or another shape adjusts the one before it, and the bounds
 * follow each change. A shape can also be turned into a region with the same bounds.
 */
#include "core/text/regions/SVRegion.h"
#include "core/text/regions/SVShape.h"

#include "support/recording/SVTextPrinters.h"

#include <gtest/gtest.h>

#include <vector>

using Rect = SVGenericRect<int>;
using ShapeRects = std::vector<Rect>;

TEST(SVShape, RectanglesStackDownToTheNextOne) {
    SVShape shape;
    EXPECT_EQ(shape.GetBounds(), Rect());
    shape.AddRect({0, 0, 100, 5});
    // The first rectangle ends at y 5 and the next starts at 12, so the first is stretched to a
    // height of 12.
    shape.AddRect({10, 12, 80, 6});
    EXPECT_EQ(shape.GetRects(), ShapeRects({{0, 0, 100, 12}, {10, 12, 80, 6}}));
    EXPECT_EQ(shape.GetBounds(), Rect(0, 0, 100, 18));

    SVShape other;
    other.AddRect({0, 30, 50, 4});
    shape.AddShape(other);
    EXPECT_EQ(shape.GetRects()[1].height, 18);
    EXPECT_EQ(shape.GetBounds(), Rect(0, 0, 100, 34));

    shape.Clear();
    EXPECT_TRUE(shape.GetRects().empty());
    EXPECT_EQ(shape.GetBounds(), Rect());
}

TEST(SVShape, EmptyFirstRectangleIsReplacedByTheNext) {
    SVShape shape;
    shape.AddRect({40, 40, 0, 0});
    EXPECT_EQ(shape.GetBounds(), Rect(40, 40, 0, 0));
    // An empty first rectangle gives way entirely; had it been united with this one, the bounds
    // would reach x 40.
    shape.AddRect({0, 40, 10, 10});
    EXPECT_EQ(shape.GetBounds(), Rect(0, 40, 10, 10));
}

TEST(SVShape, SetHeight) {
    SVShape shape;
    shape.AddRect({0, 0, 10, 10});
    shape.AddRect({0, 10, 10, 10});
    shape.AddRect({0, 20, 10, 10});
    SVShape taller = shape;
    taller.SetHeight(50);
    EXPECT_EQ(taller.GetRects().back(), Rect(0, 20, 10, 30));
    EXPECT_EQ(taller.GetBounds(), Rect(0, 0, 10, 50));

    // A height of 20 ends where the last rectangle begins, so that one stays with height 0; the
    // cut to 15 then drops it and shortens the second to 5.
    shape.SetHeight(20);
    EXPECT_EQ(shape.GetRects(), ShapeRects({{0, 0, 10, 10}, {0, 10, 10, 10}, {0, 20, 10, 0}}));
    shape.SetHeight(15);
    EXPECT_EQ(shape.GetRects(), ShapeRects({{0, 0, 10, 10}, {0, 10, 10, 5}}));
    EXPECT_EQ(shape.GetBounds(), Rect(0, 0, 10, 15));
}

TEST(SVShape, OutsetGrowsTheOuterEdges) {
    SVShape shape;
    shape.AddRect({0, 0, 100, 10});
    shape.AddRect({20, 10, 60, 10});
    // The first top rises by 3 and the last bottom drops by 3, but the seam at y 10 stays, as do
    // the inner rectangle's sides.
    shape.Outset(2, 3);
    EXPECT_EQ(shape.GetRects(), ShapeRects({{-2, -3, 104, 13}, {20, 10, 60, 13}}));
    EXPECT_EQ(shape.GetBounds(), Rect(-2, -3, 104, 26));
}

TEST(SVShape, PointsRectanglesRegionsAndEquality) {
    SVShape shape;
    shape.AddRect({0, 0, 10, 10});
    shape.AddRect({5, 10, 10, 10});
    EXPECT_TRUE(shape.ContainsPoint({0, 0}));
    EXPECT_FALSE(shape.ContainsPoint({10, 5}));
    EXPECT_TRUE(shape.ContainsPoint({14, 19}));
    EXPECT_TRUE(shape.Intersects({9, 9, 5, 5}));
    // Touches the first rectangle's right edge and the second's top without overlapping either.
    EXPECT_FALSE(shape.Intersects({10, 0, 5, 10}));
    EXPECT_FALSE(shape.Intersects({1, 1, 0, 5}));

    const auto region = shape.NewRegion();
    EXPECT_EQ(region->GetRectCount(), 2);
    EXPECT_EQ(region->GetBounds(), shape.GetBounds());

    SVShape moved = shape;
    EXPECT_TRUE(moved == shape);
    moved.Offset({3, -1});
    EXPECT_FALSE(moved == shape);
    EXPECT_EQ(moved.GetBounds(), Rect(3, -1, 15, 20));
    EXPECT_EQ(moved.GetRects()[1], Rect(8, 9, 10, 10));
}

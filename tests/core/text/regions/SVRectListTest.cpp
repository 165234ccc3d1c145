/*
 * Checks the free functions that treat a list of rectangles as an area. AddRectToList cuts
 * existing rectangles around a new one so that the list stays free of overlaps, and the
 * subtraction of one rectangle from another supplies the pieces. Lists hold shared rectangle
 * objects: a copied list sees offsets and insets made through the other, until an operation such
 * as adding gives one of them new objects. Most expectations compare the exact order of pieces;
 * where the cutting is less important, Area and Overlap together check the result.
 */
#include "core/geometry/SVGeometryText.h"
#include "core/text/regions/SVRectList.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

std::vector<SVRectD> Rects(const SVRectList& list) {
    std::vector<SVRectD> rects;
    for (int i = 0; i < GetRectListCount(list); ++i)
        rects.push_back(GetRectAtIndex(list, i));
    return rects;
}

// Builds through AddRectToList, so overlapping input would be cut up; input without overlaps keeps
// its rectangles and their order.
SVRectList ListOf(const std::vector<SVRectD>& rects) {
    SVRectList list;
    for (const SVRectD& rect : rects)
        AddRectToList(list, rect);
    return list;
}

// A plain sum, which equals the covered area only when the list has no overlaps.
double Area(const SVRectList& list) {
    double area = 0;
    for (const SVRectD& rect : Rects(list))
        area += rect.width * rect.height;
    return area;
}

// Compares each pair once; rectangles that merely share an edge have an empty intersection and do
// not count.
bool Overlap(const SVRectList& list) {
    const std::vector<SVRectD> rects = Rects(list);
    for (std::size_t i = 0; i < rects.size(); ++i)
        for (std::size_t j = i + 1; j < rects.size(); ++j)
            if (!rects[i].Intersection(rects[j]).IsEmpty())
                return true;
    return false;
}

} // namespace

TEST(SVRectList, SubtractRectFromRectCutsBelowAboveLeftRight) {
    // The two strips beyond the hole in y keep the full width of 30, and the side pieces get just
    // the hole's height, so no corner is covered twice: 300 + 300 + 100 + 100 is 900 less the
    // hole's 100.
    const std::vector<SVRectD> pieces = SubtractRectFromRect({0, 0, 30, 30}, {10, 10, 10, 10});
    const std::vector<SVRectD> expected = {{0, 0, 30, 10}, {0, 20, 30, 10}, {0, 10, 10, 10}, {20, 10, 10, 10}};
    EXPECT_EQ(pieces, expected);
    EXPECT_EQ(SubtractRectFromRect({0, 0, 10, 10}, {20, 20, 5, 5}), std::vector<SVRectD>({{0, 0, 10, 10}}));
    // An empty rectangle yields no pieces, nor does one that is wholly covered.
    EXPECT_TRUE(SubtractRectFromRect({0, 0, 0, 10}, {0, 0, 5, 5}).empty());
    EXPECT_TRUE(SubtractRectFromRect({2, 2, 4, 4}, {0, 0, 10, 10}).empty());
}

TEST(SVRectList, AddingKeepsTheListFreeOfOverlaps) {
    SVRectList list;
    AddRectToList(list, {0, 0, 10, 10});
    AddRectToList(list, {5, 5, 10, 10});
    const std::vector<SVRectD> expected = {{0, 0, 10, 5}, {0, 5, 5, 5}, {5, 5, 10, 10}};
    EXPECT_EQ(Rects(list), expected);

    AddRectToList(list, {6, 6, 2, 2}); // inside an existing rectangle: unchanged
    EXPECT_EQ(Rects(list), expected);

    // The new rectangle spans y 2 to 6 and overlaps the three existing ones by 30, 5 and 10, which
    // leaves 120 - 45 = 75 of new area.
    AddRectToList(list, {-5, 2, 30, 4});
    EXPECT_FALSE(Overlap(list));
    EXPECT_DOUBLE_EQ(Area(list), 175 + 75); // 75 of the new 120 lay outside
}

// Adding follows its rule on any input: nothing changes when one rectangle contains the new
// one, else every rectangle gives way to its pieces outside it, in order, and the new one comes
// last. Rectangles on a coarse grid touch, repeat, nest and are empty often.
TEST(SVRectList, AddingFollowsItsRuleOnRandomRectangles) {
    // A fixed seed keeps the generator's sequence repeatable. Extents from -1 to 5 give negative
    // and zero sizes as well as ordinary ones.
    std::mt19937 random(7);
    std::uniform_int_distribution<int> corner(0, 8);
    std::uniform_int_distribution<int> extent(-1, 5);
    SVRectList list;
    std::vector<SVRectD> expected;
    for (int n = 0; n < 400; ++n) {
        const SVRectD rect{5.0 * corner(random), 5.0 * corner(random), 5.0 * extent(random), 5.0 * extent(random)};
        // The model builds its next state aside, so finding a containing rectangle halfway
        // discards the pieces gathered so far and leaves expected as it was.
        std::vector<SVRectD> next;
        bool contained = false;
        for (const SVRectD& existing : expected) {
            contained = existing.Contains(rect);
            if (contained)
                break;
            const std::vector<SVRectD> pieces = SubtractRectFromRect(existing, rect);
            next.insert(next.end(), pieces.begin(), pieces.end());
        }
        if (!contained) {
            next.push_back(rect);
            expected = std::move(next);
        }
        AddRectToList(list, rect);
        // Stops at the first mismatch, since each later step builds on this state.
        ASSERT_EQ(Rects(list), expected) << "after rectangle " << n;
    }
}

// A list that shares its elements with a copy parts from it on adding, also where the new
// rectangle leaves a rectangle whole.
TEST(SVRectList, AddingPartsListsThatShareElements) {
    SVRectList source = ListOf({{0, 0, 10, 10}, {20, 0, 10, 10}});
    SVRectList copy;
    CopyRectList(source, copy);
    AddRectToList(source, {25, 5, 10, 10}); // misses the first rectangle, cuts the second
    // Moving the copy would also move any object the source still shared; the first rectangle
    // staying at x 0 shows that even an uncut one was replaced.
    OffsetRectList(copy, 100, 0);
    const std::vector<SVRectD> expected = {{0, 0, 10, 10}, {20, 0, 10, 5}, {20, 5, 5, 5}, {25, 5, 10, 10}};
    EXPECT_EQ(Rects(source), expected);

    SVRectList withNull = ListOf({{0, 0, 10, 10}});
    withNull.insert(withNull.begin(), nullptr);
    AddRectToList(withNull, {50, 50, 5, 5}); // a null element gives no piece
    EXPECT_EQ(Rects(withNull), std::vector<SVRectD>({{0, 0, 10, 10}, {50, 50, 5, 5}}));
}

TEST(SVRectList, SubtractingFromAList) {
    SVRectList list = ListOf({{0, 0, 10, 10}});
    SubtractRectFromList(list, {0, 0, 10, 10});
    EXPECT_TRUE(IsRectListEmpty(list));

    list = ListOf({{0, 0, 10, 10}, {20, 0, 10, 10}});
    SubtractRectFromList(list, {50, 50, 5, 5}); // misses everything
    EXPECT_EQ(Rects(list), std::vector<SVRectD>({{0, 0, 10, 10}, {20, 0, 10, 10}}));
    SubtractRectFromList(list, {-1, -1, 40, 40}); // covers the bounds
    EXPECT_TRUE(IsRectListEmpty(list));

    list = ListOf({{0, 0, 10, 10}, {20, 0, 10, 10}});
    // The cut runs from x 5 to 25, across the gap, and trims both rectangles.
    SubtractRectFromList(list, {5, 0, 20, 10});
    EXPECT_EQ(Rects(list), std::vector<SVRectD>({{0, 0, 5, 10}, {25, 0, 5, 10}}));
}

TEST(SVRectList, CopiesShareTheirElements) {
    SVRectList source = ListOf({{0, 0, 10, 10}, {20, 0, 5, 5}});
    SVRectList copy;
    CopyRectList(source, copy);
    OffsetRectList(copy, 3, 4);
    EXPECT_EQ(GetRectAtIndex(source, 0), SVRectD({3, 4, 10, 10}));
    EXPECT_EQ(GetRectAtIndex(source, 1), SVRectD({23, 4, 5, 5}));
    // An inset of 1 moves x in by 1 and takes 2 off the width; -2 moves y out by 2 and adds 4 to
    // the height.
    InsetRectList(copy, 1, -2);
    EXPECT_EQ(GetRectAtIndex(source, 0), SVRectD({4, 2, 8, 14}));
}

TEST(SVRectList, BoundsAndPoints) {
    EXPECT_EQ(GetRectListBounds(SVRectList()), SVRectD());
    const SVRectList list = ListOf({{10, 10, 5, 5}, {30, 0, 5, 5}});
    EXPECT_EQ(GetRectListBounds(list), SVRectD({10, 0, 25, 15}));
    EXPECT_TRUE(RectListContainsPoint(list, 10, 10));
    EXPECT_FALSE(RectListContainsPoint(list, 15, 10)); // maximum edges are outside
    // This point lies inside the bounds but in neither rectangle, so testing the bounds alone
    // would give the wrong answer.
    EXPECT_FALSE(RectListContainsPoint(list, 20, 3));

    SVRectList withNull;
    withNull.push_back(nullptr);
    EXPECT_EQ(GetRectAtIndex(withNull, 0), SVRectD());
    // A null compares equal to an empty rectangle, in line with a null element reading as one.
    EXPECT_TRUE(SVRectObject(SVRectD()).IsEqual(nullptr));
    EXPECT_EQ(SVRectObject({1, 2.5, 3, 4}).GetDescription(), "{{1, 2.5}, {3, 4}}");
}

TEST(SVRectList, UnionIntersectionAndDifference) {
    const SVRectList a = ListOf({{0, 0, 10, 10}});
    const SVRectList b = ListOf({{5, 0, 10, 10}, {0, 20, 5, 5}});

    SVRectList both;
    UnionRectLists(a, b, both);
    EXPECT_FALSE(Overlap(both));
    // The second list covers 100 + 25, of which 50 already lies in the first.
    EXPECT_DOUBLE_EQ(Area(both), 150 + 25);

    SVRectList common;
    IntersectRectLists(a, b, common);
    EXPECT_EQ(Rects(common), std::vector<SVRectD>({{5, 0, 5, 10}}));

    SVRectList touching;
    IntersectRectLists(a, ListOf({{10, 0, 5, 5}}), touching);
    EXPECT_TRUE(IsRectListEmpty(touching));

    SVRectList difference;
    DiffRectLists(a, b, difference);
    EXPECT_EQ(Rects(difference), std::vector<SVRectD>({{0, 0, 5, 10}}));
}

// Taking away a region of several rectangles takes away all of them, and nothing more.
TEST(SVRectList, DifferenceWithSeveralRectangles) {
    // Together these cover 20 by 20; taking away x 0 to 10 and 15 to 20 leaves a strip 5 wide and
    // 20 high.
    const SVRectList a = ListOf({{0, 0, 20, 10}, {0, 10, 20, 10}});
    const SVRectList b = ListOf({{0, 0, 10, 20}, {15, 0, 5, 20}});
    SVRectList difference;
    DiffRectLists(a, b, difference);
    EXPECT_FALSE(Overlap(difference));
    EXPECT_DOUBLE_EQ(Area(difference), 5 * 20);
    for (const SVRectD& rect : Rects(difference)) {
        EXPECT_GE(rect.x, 10);
        EXPECT_LE(rect.MaxX(), 15);
    }

    SVRectList unchanged;
    DiffRectLists(a, SVRectList(), unchanged);
    EXPECT_DOUBLE_EQ(Area(unchanged), 400);
}

TEST(SVRectList, GeometryTexts) {
    EXPECT_EQ(sv::DescribeRect({1, -2, 30, 40}), "Pos: 1,-2; Dim: 30,40");
    EXPECT_EQ(sv::DescribeRect({0, 0, 0, 0}, true), "Pos: 0,0; Dim: 0,0\n");
    EXPECT_EQ(sv::DescribePoint({7, 8}), "X,Y: 7,8");
    // The second argument adds the line break; the range's own flag does not appear in the text.
    EXPECT_EQ(sv::DescribeRange({3, 12, true}, true), "START,END: 3,12\n");
}

/*
 * Checks shapes, which are lists of rectangles whose record 0 holds the bounds of the others. The
 * tests build shapes either by adding rectangles, which merges them where it can, or by writing
 * the records directly when an unmerged list is needed. Results are read back as plain values and
 * compared in list order, or judged by their area and by whether the rectangles overlap when the
 * exact pieces do not matter.
 */
#include "galley/GalleyTestEngine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

rectangle rect_of(int64_t t, int64_t l, int64_t b, int64_t rt) { return rectangle{{t, l}, {b, rt}}; }

// A comparable and printable copy of a rectangle, so that whole lists can stand in one EXPECT_EQ
// and be shown when it fails.
struct tlbr {
    int64_t t, l, b, r;
    bool operator==(const tlbr&) const = default;
};

std::ostream& operator<<(std::ostream& out, const tlbr& x)
{
    return out << "{" << x.t << "," << x.l << "," << x.b << "," << x.r << "}";
}

tlbr of(const rectangle& x) { return tlbr{x.top_left.v, x.top_left.h, x.bot_right.v, x.bot_right.h}; }

// Starts at 1 to leave out the bounds in record 0. An empty shape therefore still gives one
// rectangle of zeros.
std::vector<tlbr> rects_of(memory_ref shape)
{
    std::vector<tlbr> out;
    const auto* records = static_cast<const rectangle*>(gal_get_memory_record(shape, 0, false));
    for (int64_t i = 1; i < gal_get_memory_size(shape); ++i)
        out.push_back(of(records[i]));
    return out;
}

tlbr bounds_of(memory_ref shape)
{
    rectangle bounds;
    gal_shape_bounds(shape, &bounds);
    return of(bounds);
}

// Sums the rectangles one by one, so overlapping parts count twice. The sum is the covered area
// just for a disjoint shape, which is why the tests check both.
int64_t area(memory_ref shape)
{
    int64_t total = 0;
    for (const tlbr& x : rects_of(shape))
        total += (x.b - x.t) * (x.r - x.l);
    return total;
}

// Compares each pair once. Rectangles that share an edge have no section and still count as
// disjoint.
bool disjoint(memory_ref shape)
{
    const auto* records = static_cast<const rectangle*>(gal_get_memory_record(shape, 0, false));
    const int64_t count = gal_get_memory_size(shape);
    for (int64_t i = 1; i < count; ++i)
        for (int64_t j = i + 1; j < count; ++j)
            if (gal_sect_rect(&records[i], &records[j], nullptr))
                return false;
    return true;
}

class GalShapesTest : public ::testing::Test {
protected:
    // A shape built by adding the rectangles one by one.
    memory_ref shape(std::vector<rectangle> rects = {})
    {
        // A null rectangle makes an empty shape to add to.
        memory_ref made = gal_rect_to_shape(memory.get(), nullptr);
        for (const rectangle& x : rects)
            gal_add_rect_to_shape(made, &x);
        return made;
    }

    // A shape holding exactly these records, the bounds first, as no merging would leave them.
    memory_ref raw_shape(std::vector<rectangle> records)
    {
        memory_ref made = gal_rect_to_shape(memory.get(), nullptr);
        // The size has to be set before the records are asked for, so that there is room for the
        // copy and the pointer belongs to the resized list.
        gal_set_memory_size(made, int64_t(records.size()));
        auto* target = static_cast<rectangle*>(gal_get_memory_record(made, 0, false));
        std::copy(records.begin(), records.end(), target);
        return made;
    }

    // The memory manager that the shapes are made in. The tests do not dispose of the shapes
    // themselves, and googletest builds a fresh fixture for each test.
    GalleyTestMemory memory;
};

// An empty shape still has one rectangle beside the bounds, so its count is 1 and not 0; whether
// it is empty has to be asked with gal_empty_shape. Setting a shape from null empties it.
TEST_F(GalShapesTest, AnEmptyShapeHasTwoZeroRecords)
{
    memory_ref empty = shape();
    EXPECT_EQ(gal_get_memory_size(empty), 2);
    EXPECT_EQ(gal_shape_rect_count(empty), 1);
    EXPECT_TRUE(gal_empty_shape(empty));
    EXPECT_EQ(gal_shape_kind(empty), 0);
    const rectangle box = rect_of(0, 0, 5, 5);
    memory_ref one = gal_rect_to_shape(memory.get(), &box);
    EXPECT_FALSE(gal_empty_shape(one));
    EXPECT_EQ(bounds_of(one), of(box));
    gal_set_shape(one, nullptr);
    EXPECT_TRUE(gal_equal_shape(one, empty));
}

// Two rectangles become one when together they form a rectangle or when one contains the other.
// The last pair differs in height and keeps a gap, so both stay and just the bounds span them.
TEST_F(GalShapesTest, RectanglesSharingAnEdgeBecomeOne)
{
    memory_ref stacked = shape({rect_of(0, 0, 10, 100), rect_of(10, 0, 20, 100)});
    EXPECT_EQ(rects_of(stacked), (std::vector<tlbr>{{0, 0, 20, 100}}));
    memory_ref side_by_side = shape({rect_of(0, 0, 10, 100), rect_of(0, 100, 10, 200)});
    EXPECT_EQ(rects_of(side_by_side), (std::vector<tlbr>{{0, 0, 10, 200}}));
    memory_ref contained = shape({rect_of(0, 0, 50, 50), rect_of(10, 10, 20, 20)});
    EXPECT_EQ(rects_of(contained), (std::vector<tlbr>{{0, 0, 50, 50}}));
    memory_ref apart = shape({rect_of(0, 0, 10, 10), rect_of(0, 20, 5, 30)});
    EXPECT_EQ(rects_of(apart), (std::vector<tlbr>{{0, 0, 10, 10}, {0, 20, 5, 30}}));
    EXPECT_EQ(bounds_of(apart), (tlbr{0, 0, 10, 30}));
}

TEST_F(GalShapesTest, AnEmptyFirstRectangleIsReplacedNotWidened)
{
    // A zero-width first rectangle: a union would cover area neither rectangle has.
    memory_ref sliver = raw_shape({rect_of(0, 0, 100, 200), rect_of(0, 0, 100, 0), rect_of(0, 100, 100, 200)});
    const rectangle box = rect_of(0, 50, 10, 60);
    // A union of the first record with the box would be 0, 0, 100, 60. The box takes the place of
    // the empty record instead, and the second rectangle is left alone.
    gal_add_rect_to_shape(sliver, &box);
    EXPECT_EQ(rects_of(sliver), (std::vector<tlbr>{{0, 50, 10, 60}, {0, 100, 100, 200}}));
}

TEST_F(GalShapesTest, CompactionMergesAndSortsByTop)
{
    // The first two rectangles do not touch; they can join only through the third, which fills the
    // gap from 10 to 20. One pass over neighbours in this order would not be enough.
    memory_ref spread = raw_shape({rectangle{}, rect_of(20, 0, 30, 10), rect_of(0, 0, 10, 10), rect_of(10, 0, 20, 10)});
    gal_compact_shape(spread);
    EXPECT_EQ(rects_of(spread), (std::vector<tlbr>{{0, 0, 30, 10}}));

    memory_ref unsorted = raw_shape({rectangle{}, rect_of(50, 0, 60, 10), rect_of(0, 20, 10, 40)});
    gal_compact_shape(unsorted);
    EXPECT_EQ(rects_of(unsorted), (std::vector<tlbr>{{0, 20, 10, 40}, {50, 0, 60, 10}}));
    // The bounds were written as zeros, so this shows that compaction works them out again.
    EXPECT_EQ(bounds_of(unsorted), (tlbr{0, 0, 60, 40}));
}

TEST_F(GalShapesTest, DifferenceCutsTheCutterOut)
{
    memory_ref square = shape({rect_of(0, 0, 100, 100)});
    memory_ref hole = shape({rect_of(25, 25, 75, 75)});
    memory_ref result = shape();
    // The cutter comes first, then the source, then the shape that receives the result; the later
    // calls reuse that shape, and its former contents are replaced.
    gal_diff_shape(hole, square, result);
    EXPECT_EQ(area(result), 10000 - 2500);
    EXPECT_TRUE(disjoint(result));
    EXPECT_EQ(gal_sect_shape(result, hole, nullptr), 0);
    EXPECT_EQ(bounds_of(result), (tlbr{0, 0, 100, 100}));

    // A cutter that only touches the source cuts nothing and the loop ends.
    memory_ref beside = shape({rect_of(0, 100, 100, 200)});
    gal_diff_shape(beside, square, result);
    EXPECT_EQ(rects_of(result), (std::vector<tlbr>{{0, 0, 100, 100}}));

    // Several cutter rectangles over several source rectangles.
    memory_ref columns = shape({rect_of(0, 0, 100, 40), rect_of(0, 60, 100, 100)});
    memory_ref bars = shape({rect_of(10, 0, 20, 100), rect_of(50, 30, 70, 100)});
    gal_diff_shape(bars, columns, result);
    // The two columns cover 4000 each. The first bar takes 10 * 40 from both, the second 20 * 10
    // from the left column and 20 * 40 from the right, which leaves 6200.
    EXPECT_EQ(area(result), 8000 - 400 - 400 - 200 - 800);
    EXPECT_TRUE(disjoint(result));
    EXPECT_EQ(gal_sect_shape(result, bars, nullptr), 0);

    // An empty cutter leaves the source as it was.
    gal_diff_shape(shape(), square, result);
    EXPECT_TRUE(gal_equal_shape(result, square));
}

TEST_F(GalShapesTest, SectionOfShapesMergesThePairwiseParts)
{
    memory_ref a = shape({rect_of(0, 0, 10, 10), rect_of(0, 20, 10, 30)});
    memory_ref b = shape({rect_of(5, 0, 15, 30)});
    // Starts out with an unrelated rectangle, which must be gone after the call.
    memory_ref result = shape({rect_of(100, 100, 200, 200)});
    EXPECT_EQ(gal_sect_shape(a, b, result), 1);
    EXPECT_EQ(rects_of(result), (std::vector<tlbr>{{5, 0, 10, 10}, {5, 20, 10, 30}}));
    memory_ref far = shape({rect_of(50, 50, 60, 60)});
    // Without a common part the call answers 0 and still empties the result.
    EXPECT_EQ(gal_sect_shape(a, far, result), 0);
    EXPECT_TRUE(gal_empty_shape(result));
}

// Just the uncovered part of a new rectangle is added. The first overlap is 5 * 5 = 25, so 100 +
// 100 - 25 = 175; a rectangle inside the covered area adds nothing, and one standing apart adds
// its full 5 * 10.
TEST_F(GalShapesTest, DisjointAdditionLeavesNoOverlaps)
{
    memory_ref target = shape({rect_of(0, 0, 10, 10)});
    const rectangle across = rect_of(5, 5, 15, 15);
    gal_add_rect_disjoint(target, &across);
    EXPECT_TRUE(disjoint(target));
    EXPECT_EQ(area(target), 100 + 100 - 25);
    const rectangle inside = rect_of(1, 1, 2, 2);
    gal_add_rect_disjoint(target, &inside);
    EXPECT_EQ(area(target), 175);
    const rectangle apart = rect_of(0, 20, 5, 30);
    gal_add_rect_disjoint(target, &apart);
    EXPECT_EQ(area(target), 225);
    EXPECT_TRUE(disjoint(target));
}

TEST_F(GalShapesTest, KindDescribesTheColumns)
{
    EXPECT_EQ(gal_shape_kind(shape({rect_of(0, 0, 10, 10)})), 0);
    // Two columns side by side of one width: the second starts above the first one's bottom.
    EXPECT_EQ(gal_shape_kind(shape({rect_of(0, 0, 100, 40), rect_of(0, 60, 100, 100)})), 0x01 | 0x04);
    // Unlike the pair above, these columns meet at h 10 without a gap, are 10 and 20 wide, and
    // start and end at different heights. That adds the bits 0x02 and 0x10 to the answer.
    memory_ref touching = raw_shape({rect_of(0, 0, 20, 30), rect_of(0, 0, 10, 10), rect_of(5, 10, 20, 30)});
    EXPECT_EQ(gal_shape_kind(touching), 0x01 | 0x02 | 0x04 | 0x10);
}

// The horizontal inset comes first: left and right move in by 2, the outer top and bottom by 1.
// The edge at v 10 lies between the two rectangles and must stay, or a gap would open there. The
// records are written directly because adding them would merge them into one.
TEST_F(GalShapesTest, OuterEdgesMoveInAndSharedEdgesStay)
{
    memory_ref stacked = raw_shape({rect_of(0, 0, 20, 100), rect_of(0, 0, 10, 100), rect_of(10, 0, 20, 100)});
    gal_inset_shape_edges(stacked, 2, 1);
    EXPECT_EQ(rects_of(stacked), (std::vector<tlbr>{{1, 2, 10, 98}, {10, 2, 19, 98}}));
}

// The hit functions answer with the record number of the rectangle, counted from 1 since record 0
// is the bounds, and with 0 for no hit or a null shape.
TEST_F(GalShapesTest, HitsPointsOffsetsAndScaling)
{
    memory_ref columns = shape({rect_of(0, 0, 100, 40), rect_of(0, 60, 100, 100)});
    const co_ordinate in_second{50, 70}, between{50, 50};
    EXPECT_EQ(gal_point_in_shape(columns, &in_second, nullptr, nullptr, nullptr), 2);
    EXPECT_EQ(gal_point_in_shape(columns, &between, nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(gal_point_in_shape(nullptr, &in_second, nullptr, nullptr, nullptr), 0);
    const co_ordinate shift{0, 20};
    // The shift moves the shape and not the point: the first column then spans 20 to 60 and
    // contains 50. Shifting the point to 70 would have hit the second column.
    EXPECT_EQ(gal_point_in_shape(columns, &between, &shift, nullptr, nullptr), 1);

    rectangle out;
    const rectangle probe = rect_of(90, 30, 110, 70);
    // The probe crosses both columns, and the first one in the list is answered, with the common
    // part in out.
    EXPECT_EQ(gal_shape_rect_sect(columns, &probe, &out), 1);
    EXPECT_EQ(of(out), (tlbr{90, 30, 100, 40}));
    const co_ordinate right{0, 35};
    EXPECT_EQ(gal_shape_rect_hit(columns, &probe, &right, &out), 2);
    const rectangle edge = rect_of(10, 40, 20, 50);
    // The probe begins exactly at the right edge of the first column, which is a touch but no
    // section.
    EXPECT_EQ(gal_shape_rect_sect(columns, &edge, nullptr), 0);
    EXPECT_EQ(gal_shape_rect_touching(columns, &edge, &out), 1);

    // Horizontal before vertical again: 10 goes to left and right, 5 to top and bottom. The
    // scaling below doubles these moved values about 0, 0.
    gal_offset_shape(columns, 10, 5);
    EXPECT_EQ(bounds_of(columns), (tlbr{5, 10, 105, 110}));
    const scale_record twice{{0, 0}, 0x20001};
    gal_scale_shape(columns, &twice);
    EXPECT_EQ(bounds_of(columns), (tlbr{10, 20, 210, 220}));
}

} // namespace

/*
 * Checks that a region of half-open integer ranges stays sorted and merged through Normalize and
 * AddRange. Ranges that only touch are joined when added, but do not count as intersecting.
 */
#include "core/text/SVRangeRegion.h"

#include <gtest/gtest.h>

#include <vector>

using Range = SVGenericRange<int>;
using Ranges = std::vector<Range>;

namespace {
Ranges Of(const SVRangeRegion& region) { return Ranges(region.begin(), region.end()); }
} // namespace

TEST(SVRangeRegion, NormalizeDropsEmptyRangesAndMergesNeighbours) {
    SVRangeRegion region({{5, 5}, {1, 4}, {4, 9}, {12, 20}});
    region.Normalize();
    EXPECT_EQ(Of(region), Ranges({{1, 9}, {12, 20}}));

    // The reversed range {9, 7} is dropped like an empty one.
    SVRangeRegion flagged({{1, 3, true}, {2, 8, true}, {9, 7}});
    flagged.Normalize();
    EXPECT_EQ(Of(flagged), Ranges({{1, 8, false}}));
}

TEST(SVRangeRegion, AddRangeKeepsTheOrder) {
    SVRangeRegion region;
    region.AddRange({10, 12});
    region.AddRange({1, 3});
    region.AddRange({1, 3});
    region.AddRange({20, 25});
    EXPECT_EQ(Of(region), Ranges({{1, 3}, {10, 12}, {20, 25}}));
    // Touches {1, 3} at 3 and {10, 12} at 10, so all three become {1, 12}.
    region.AddRange({3, 10});
    EXPECT_EQ(Of(region), Ranges({{1, 12}, {20, 25}}));
    // An empty range changes nothing, even inside another.
    EXPECT_EQ(region.AddRange({22, 22}), Ranges({{1, 12}, {20, 25}}));
}

TEST(SVRangeRegion, IntersectsAndIntersection) {
    const SVRangeRegion region({{1, 4}, {6, 10}, {12, 20}});
    EXPECT_FALSE(region.Intersects({4, 6}));
    EXPECT_FALSE(region.Intersects({20, 30}));
    EXPECT_TRUE(region.Intersects({3, 5}));
    EXPECT_EQ(Of(region.Intersection({3, 14})), Ranges({{3, 4}, {6, 10}, {12, 14}}));
    EXPECT_TRUE(region.Intersection({4, 6}).empty());
}

/*
 * These tests pin how a region of integer ranges stays sorted, merged and free of empty ranges,
 * and how it survives storage. Ranges go in through the constructor, AddRange or Read, and the
 * resulting list is copied out through Of for comparison. The constructor takes the list as given,
 * so Normalize is a separate step, while AddRange keeps the order by itself. The flag belongs to
 * the region as a whole: it is stored with the ranges, and it also chooses how AdjustForInsertion
 * treats the range at the position.
 */
#include "core/text/regions/SVRangeRegion.h"

#include "core/kernel/SVException.h"
#include "core/streams/StreamBytes.h"

#include "support/recording/SVTextPrinters.h"

#include <gtest/gtest.h>

#include <vector>

using Range = SVGenericRange<int>;
using Ranges = std::vector<Range>;

namespace {
Ranges Of(const SVRangeRegion& region) { return Ranges(region.begin(), region.end()); }
} // namespace

TEST(SVRangeRegion, NormalizeDropsEmptyRangesAndMergesNeighbours) {
    // {5, 5} is empty and goes; {1, 4} and {4, 9} merely touch at 4, which is enough to merge them
    // into {1, 9}.
    SVRangeRegion region({{5, 5}, {1, 4}, {4, 9}, {12, 20}});
    region.Normalize();
    EXPECT_EQ(Of(region), Ranges({{1, 9}, {12, 20}}));

    // An inverted range such as {9, 7} counts as empty, and a merged range comes out with its own
    // flag cleared.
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
    // {3, 10} touches a neighbour on both sides, so {1, 3}, {3, 10} and {10, 12} become one range.
    region.AddRange({3, 10});
    EXPECT_EQ(Of(region), Ranges({{1, 12}, {20, 25}}));
    EXPECT_EQ(region.AddRange({22, 22}), Ranges({{1, 12}, {20, 25}}));
}

TEST(SVRangeRegion, IntersectsAndIntersection) {
    const SVRangeRegion region({{1, 4}, {6, 10}, {12, 20}});
    // Ends are exclusive: {4, 6} fills the gap between two ranges exactly and meets neither.
    EXPECT_FALSE(region.Intersects({4, 6}));
    EXPECT_FALSE(region.Intersects({20, 30}));
    EXPECT_TRUE(region.Intersects({3, 5}));
    EXPECT_EQ(Of(region.Intersection({3, 14})), Ranges({{3, 4}, {6, 10}, {12, 14}}));
    EXPECT_TRUE(region.Intersection({4, 6}).empty());
}

TEST(SVRangeRegion, StoredAsFlagCountAndRanges) {
    SVRangeRegion region({{1, 4, true}, {300, 0x10000}});
    region.SetFlag(true);
    const std::string bytes = streamtest::Written([&](SVOStream& s) { region.Write(s); });
    // Two bytes of flag, four of count, then four each for start and end, high byte first: 300 is
    // 00 00 01 2C. A range's own flag has no place in this layout, so {1, 4, true} reads back as
    // false.
    EXPECT_EQ(bytes, "00 01 00 00 00 02 00 00 00 01 00 00 00 04 00 00 01 2C 00 01 00 00");

    SVMemObject block = streamtest::Block(bytes);
    SVIStream in(block);
    SVRangeRegion read({{7, 8}});
    read.Read(in);
    EXPECT_TRUE(read.GetFlag());
    EXPECT_EQ(Of(read), Ranges({{1, 4, false}, {300, 0x10000, false}}));

    // Inside an object block, as the regions of other stored objects are.
    SVMemObject nested(0, 256);
    {
        SVOStream out(nested);
        out.WriteObject(region);
        // The trailing 99 shows that reading the object leaves the stream exactly at its end.
        out.WriteInt(99);
    }
    nested.SetPosition(0);
    SVIStream nestedIn(nested);
    SVRangeRegion again;
    nestedIn.ReadObject(again);
    int after = 0;
    nestedIn.ReadInt(after);
    EXPECT_EQ(Of(again), Of(read));
    EXPECT_EQ(after, 99);
}

TEST(SVRangeRegion, DamagedDataLosesNothing) {
    struct Case {
        const char* hex;
        const char* what;
    };
    const Case corrupt[] = {
        {"00 00 7F FF FF FF 00 00 00 01", "a count far beyond the data"},
        {"00 00 00 00 00 02 00 00 00 01 00 00 00 02", "one range short"},
        {"00 00 FF FF FF FF", "a negative count"},
        {"00 00 00 00 00 01 00 00 00 01 00 00", "a range cut short"},
    };
    for (const Case& c : corrupt) {
        SVMemObject block = streamtest::Block(c.hex);
        SVIStream in(block);
        // The region starts with a range of its own so that a failed read can be seen to leave it
        // untouched.
        SVRangeRegion region({{5, 6}});
        EXPECT_THROW(region.Read(in), SVException) << c.what;
        EXPECT_EQ(Of(region), Ranges({{5, 6}})) << c.what;
    }

    // Data ending right after the flag is no error: it reads as an empty region and replaces the
    // old ranges.
    SVMemObject flagOnly = streamtest::Block("00 01");
    SVIStream in(flagOnly);
    SVRangeRegion region({{5, 6}});
    region.Read(in);
    EXPECT_TRUE(region.empty());
    EXPECT_TRUE(region.GetFlag());
}

// An insertion grows the range it falls in (at either end too) and moves every later range; with
// the collapse flag the range it falls in shrinks to its start and is coalesced away.
TEST(SVRangeRegion, AdjustForInsertionGrowsOrCollapsesTheRangeHoldingThePosition) {
    struct Case {
        int position;
        int length;
        bool collapse;
        Ranges expected;
    };
    const Case cases[] = {
        {15, 3, false, {{10, 23}, {33, 43}}}, // inside the first
        {10, 3, false, {{10, 23}, {33, 43}}}, // at its start
        {20, 3, false, {{10, 23}, {33, 43}}}, // at its end
        {25, 3, false, {{10, 20}, {33, 43}}}, // between: only the later range moves
        {45, 3, false, {{10, 20}, {30, 40}}}, // after all
        {5, 3, false, {{13, 23}, {33, 43}}},  // before all
        {15, 3, true, {{33, 43}}},            // collapsed to {10, 10} and dropped
        {20, 0, true, {{30, 40}}},            // a caret at the end collapses it too
        {25, 0, true, {{10, 20}, {30, 40}}},  // nothing holds the position
    };
    for (const Case& c : cases) {
        SVRangeRegion region(Ranges{{10, 20}, {30, 40}});
        region.SetFlag(c.collapse);
        region.AdjustForInsertion(c.position, c.length);
        EXPECT_EQ(Ranges(region.begin(), region.end()), c.expected)
            << "at " << c.position << " +" << c.length << (c.collapse ? " collapsing" : "");
    }
}

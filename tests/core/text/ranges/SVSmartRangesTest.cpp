#include "core/text/ranges/SVSmartRanges.h"

#include "core/kernel/SVException.h"
#include "core/streams/StreamBytes.h"

#include "support/recording/SVTextPrinters.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using SmartRange = SVGenericRange<int>;
using SmartRangeList = std::vector<SmartRange>;
using SmartRanges = SVSmartRanges<SmartRange>;

SmartRangeList ListOf(const SmartRanges& ranges) { return SmartRangeList(ranges.begin(), ranges.end()); }

} // namespace

// Stored in list order, unsorted and with empty ranges as they are; range flags are not stored.
TEST(SVSmartRanges, WriteThenReadGivesTheListBackInItsOrder) {
    SmartRanges ranges({{3, 7, true}, {10, 10}, {-2, 0x12345678}, {9, 4}});
    ranges.SetFlag(true);
    const std::string bytes = streamtest::Written([&](SVOStream& s) { ranges.Write(s); });
    EXPECT_EQ(bytes, "00 01 00 00 00 04 00 00 00 03 00 00 00 07 00 00 00 0A 00 00 00 0A FF FF FF FE 12 34 56 78 "
                     "00 00 00 09 00 00 00 04");

    SVMemObject block = streamtest::Block(bytes);
    SVIStream in(block);
    SmartRanges read({{1, 2}});
    read.Read(in);
    EXPECT_TRUE(in.IsAtEnd());
    EXPECT_TRUE(read.GetFlag());
    EXPECT_EQ(ListOf(read), SmartRangeList({{3, 7}, {10, 10}, {-2, 0x12345678}, {9, 4}}));
    EXPECT_EQ(streamtest::Written([&](SVOStream& s) { read.Write(s); }), bytes);

    read.Normalize();
    EXPECT_EQ(ListOf(read), SmartRangeList({{3, 7}, {-2, 0x12345678}}));

    // Any non-zero flag value reads as set; a stream that ends after the flag gives an empty list.
    SVMemObject flagOnly = streamtest::Block("00 02");
    SVIStream flagIn(flagOnly);
    SmartRanges fromFlag({{5, 6}});
    fromFlag.Read(flagIn);
    EXPECT_TRUE(fromFlag.GetFlag());
    EXPECT_TRUE(fromFlag.empty());

    SVMemObject nothing = streamtest::Block("");
    SVIStream nothingIn(nothing);
    SmartRanges fromNothing({{5, 6}});
    fromNothing.Read(nothingIn);
    EXPECT_TRUE(fromNothing.empty());
    EXPECT_FALSE(fromNothing.GetFlag());
}

// A count the bytes left cannot hold, or a value cut short, raises "Corrupted file" before
// anything is reserved and leaves the list and its flag as they were. Inside an object block the
// bytes left end at the block's end, even when the data goes on after it.
TEST(SVSmartRanges, HostileBytesLeaveTheListAsItWas) {
    struct Case {
        const char* hex;
        bool inObject; // read through an object block of the hex's length
        const char* what;
    };
    const Case cases[] = {
        {"00 01 7F FF FF FF 00 00 00 01", false, "a count of 2^31 - 1"},
        {"00 01 FF FF FF FF", false, "a negative count"},
        {"00 01 80 00 00 00 00 00 00 01 00 00 00 02", false, "the most negative count"},
        {"00 01 00 00 00 02 00 00 00 01 00 00 00 02", false, "one range short"},
        {"00 01 00 00 00 01 00 00 00 01 00 00", false, "a range cut short"},
        {"00 01 00 00 00 01 00 00 00", false, "a range start cut short"},
        {"00 01 00 00", false, "a count cut short"},
        {"00", false, "a flag cut short"},
        {"00 01 00 00 00 01 00 00", true, "a range beyond its object block, data after it"},
        {"00 01 10 00 00 00", true, "a huge count inside an object block"},
    };
    for (const Case& c : cases) {
        SVMemObject block(0, 256);
        const SVMemObject body = streamtest::Block(c.hex);
        if (c.inObject) {
            SVOStream out(block);
            out.WriteInt(body.GetSize());
            block.Write(body.GetData(), body.GetSize());
            // What follows the block would complete the count: the read must not take it.
            for (int i = 0; i < 64; ++i)
                out.WriteInt(i);
        } else {
            block.Write(body.GetData(), body.GetSize());
        }
        block.SetPosition(0);
        SVIStream in(block);
        SmartRanges ranges({{5, 6}, {1, 2}});
        if (c.inObject)
            EXPECT_THROW(in.ReadObject(ranges), SVException) << c.what;
        else
            EXPECT_THROW(ranges.Read(in), SVException) << c.what;
        EXPECT_EQ(ListOf(ranges), SmartRangeList({{5, 6}, {1, 2}})) << c.what;
        EXPECT_FALSE(ranges.GetFlag()) << c.what;
    }
}

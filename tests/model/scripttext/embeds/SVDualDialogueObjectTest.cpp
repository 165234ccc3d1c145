/*
 * Sends positions through a memory block and back, checking the exact bytes in between, and then
 * checks that changing a copy leaves its source alone.
 */
#include "model/scripttext/embeds/SVDualDialogueObject.h"

#include "core/streams/SVIStream.h"
#include "core/streams/SVOStream.h"
#include "core/streams/objects/SVMemObject.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

// Each position is written as four bytes, most significant first, and read back whole; a copy
// keeps the position and is changed on its own.
TEST(SVDualDialogueObjectTest, APositionRoundTripsThroughAMemoryStreamAndCopiesStandAlone) {
    // Negative positions are stored in two's complement: 70000 is 0x00011170, so -70000 becomes FF
    // FE EE 90.
    const struct {
        std::int32_t position;
        std::vector<unsigned char> bytes;
    } cases[] = {
        {0, {0, 0, 0, 0}},
        {1234, {0x00, 0x00, 0x04, 0xD2}},
        {-1, {0xFF, 0xFF, 0xFF, 0xFF}},
        {-70000, {0xFF, 0xFE, 0xEE, 0x90}},
        {std::numeric_limits<std::int32_t>::min(), {0x80, 0, 0, 0}},
        {std::numeric_limits<std::int32_t>::max(), {0x7F, 0xFF, 0xFF, 0xFF}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.position);
        SVMemObject block;
        {
            SVOStream out(block);
            SVDualDialogueObject(c.position).Write(out);
        }
        // Stops the test unless four bytes exist, since the next line reads exactly that many
        // through a raw pointer.
        ASSERT_EQ(block.GetSize(), 4);
        EXPECT_EQ(std::vector<unsigned char>(block.GetData(), block.GetData() + 4), c.bytes);
        SVIStream in(block);
        // 99 is none of the positions in the table, so a Read that changed nothing would fail.
        SVDualDialogueObject read(99);
        read.Read(in);
        EXPECT_EQ(read.GetPosition(), c.position);

        SVDualDialogueObject copy = read;
        EXPECT_EQ(copy.GetPosition(), c.position);
        // Flipping the lowest bit gives a different value without overflow, even at the maximum.
        copy.SetPosition(c.position ^ 1);
        EXPECT_EQ(read.GetPosition(), c.position);
        EXPECT_EQ(copy.GetPosition(), c.position ^ 1);
    }
}

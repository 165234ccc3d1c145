/*
 * Writes two integers to a memory block and reads them back through chained field readers, which
 * take the values in stored order since the data holds no names.
 */
#include "core/streams/objects/ReadNamedIntField.h"

#include "core/streams/SVIStream.h"
#include "core/streams/objects/SVMemObject.h"
#include "core/streams/SVOStream.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

TEST(ReadNamedIntField, ReadsBigEndianIntegersInTurnAndLeavesTheTargetWithoutData)
{
    SVMemObject block;
    SVOStream out(block);
    out.WriteInt(-555).WriteInt(7);
    const unsigned char* bytes = block.GetData();
    // -555 is FF FF FD D5 in two's complement, so with the high byte first D5 sits at offset 3.
    EXPECT_EQ(bytes[0], 0xFF);
    EXPECT_EQ(bytes[3], 0xD5);

    SVIStream in(block);
    std::int32_t start = 0;
    std::int32_t level = 0;
    std::int32_t untouched = 42;
    in >> ReadNamedIntField{&start, "Start"} >> ReadNamedIntField{&level, "Level"}
       >> ReadNamedIntField{&untouched, "Index"};
    EXPECT_EQ(start, -555);
    EXPECT_EQ(level, 7);
    EXPECT_EQ(untouched, 42) << "no data left";

    // A null target reads past the value.
    SVIStream again(block);
    std::int32_t second = 0;
    again >> ReadNamedIntField{nullptr, "Start"} >> ReadNamedIntField{&second, "Level"};
    EXPECT_EQ(second, 7);
}

} // namespace

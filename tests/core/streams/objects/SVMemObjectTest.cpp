/*
 * Exercises a growable byte block with one position shared by reads and writes, and the stream
 * storage that forwards to it. Many cases fill a block from a text, set the position, run one
 * operation and compare the whole contents with the expected bytes. Size, position and allocation
 * are separate: writing moves the position, shrinking pulls it back, and the allocation may exceed
 * the size. Rejected calls must throw and leave the block as it was.
 */
#include "core/streams/objects/SVMemObject.h"
#include "core/streams/SVMemStreamIMP.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Takes exactly GetSize() bytes, so embedded zeros count and the current position plays no part.
std::string Contents(const SVMemObject& block) {
    return std::string(reinterpret_cast<const char*>(block.GetData()), static_cast<std::size_t>(block.GetSize()));
}

// The position is left at the end after the write, so a test that wants to read or edit inside the
// text must call SetPosition first.
SVMemObject BlockOf(const std::string& text) {
    SVMemObject block(0, 256);
    block.Write(text.data(), static_cast<int>(text.size()));
    return block;
}

} // namespace

TEST(SVMemObject, StartsEmptyWithAtLeastOneByteAllocated) {
    SVMemObject block(0, 256);
    EXPECT_EQ(block.GetAllocatedSize(), 1);
    EXPECT_EQ(block.GetSize(), 0);
    EXPECT_EQ(block.GetPosition(), 0);
    EXPECT_TRUE(block.IsAtEnd());
    EXPECT_THROW(SVMemObject(-1, 256), std::length_error);
    EXPECT_THROW(SVMemObject(0, -1), std::length_error);
}

TEST(SVMemObject, ReadsStopAtTheEndAndAnswerWhatTheyCopied) {
    SVMemObject block = BlockOf("ABCDEF");
    EXPECT_TRUE(block.IsAtEnd());
    block.SetPosition(4);
    char out[8];
    std::memset(out, 'x', sizeof out);
    // Eight bytes are asked for but only offsets 4 and 5 remain: two are copied and the other six
    // bytes of the buffer keep their x.
    EXPECT_EQ(block.Read(out, 8), 2);
    EXPECT_EQ(std::string(out, 8), "EFxxxxxx");
    EXPECT_EQ(block.GetPosition(), 6);
    EXPECT_EQ(block.Read(out, 8), 0);
    EXPECT_EQ(block.GetPosition(), 6);
    block.SetPosition(0);
    EXPECT_EQ(block.Read(out, 0), 0);
    EXPECT_EQ(block.Read(out, -3), 0);
    EXPECT_EQ(block.GetPosition(), 0);
}

TEST(SVMemObject, PositionIsClampedToTheSizeAndNeverNegative) {
    SVMemObject block = BlockOf("0123456789");
    EXPECT_EQ(block.SetPosition(1000), 10);
    EXPECT_EQ(block.GetPosition(), 10);
    // The answer is not the new position: it is 10 here, while the position becomes 3.
    EXPECT_EQ(block.SetPosition(3), 10);
    EXPECT_EQ(block.GetPosition(), 3);
    EXPECT_THROW(block.SetPosition(-1), std::out_of_range);
    EXPECT_EQ(block.GetPosition(), 3);
}

TEST(SVMemObject, WritingInsideOverwritesAndPastTheEndExtends) {
    SVMemObject block = BlockOf("abcdef");
    block.SetPosition(4);
    block.Write("XYZ", 3);
    EXPECT_EQ(Contents(block), "abcdXYZ");
    EXPECT_EQ(block.GetPosition(), 7);
    block.SetPosition(1);
    block.Write("-", 1);
    EXPECT_EQ(Contents(block), "a-cdXYZ");
    EXPECT_EQ(block.GetSize(), 7);
    block.Write(nullptr, 0);
    EXPECT_EQ(block.GetPosition(), 2);
}

TEST(SVMemObject, GrowingTheSizeGivesZerosNotEarlierContent) {
    SVMemObject block = BlockOf("secret!!");
    block.SetSize(2);
    EXPECT_EQ(block.GetPosition(), 2);
    // The bytes cut off may still sit in the allocation, so growth has to clear the range it
    // brings back into the size.
    block.SetSize(8);
    EXPECT_EQ(Contents(block), std::string("se\0\0\0\0\0\0", 8));
    block.SetPosition(3);
    block.Remove(10);
    EXPECT_EQ(block.GetSize(), 3);
    block.SetSize(6);
    EXPECT_EQ(Contents(block), std::string("se\0\0\0\0", 6));
    EXPECT_THROW(block.SetSize(-1), std::length_error);
    EXPECT_EQ(block.GetSize(), 6);
}

TEST(SVMemObject, TruncateCutsAtThePosition) {
    SVMemObject block = BlockOf("0123456789");
    block.SetPosition(4);
    EXPECT_EQ(block.TruncateAtPosition(), 4);
    EXPECT_EQ(Contents(block), "0123");
    EXPECT_TRUE(block.IsAtEnd());
}

TEST(SVMemObject, RemoveTakesBytesAtThePosition) {
    struct Case {
        int position;
        int count;
        std::string expected;
    };
    const Case cases[] = {
        {8, 5, "01234567"},   // fewer bytes follow than asked: cut at the position
        {2, 3, "0156789"},    // the tail moves down
        {0, 10, ""},
        {4, 0, "0123456789"},
        {4, -2, "0123456789"},
        {10, 3, "0123456789"}, // at the end: nothing
    };
    for (const Case& c : cases) {
        SVMemObject block = BlockOf("0123456789");
        block.SetPosition(c.position);
        block.Remove(c.count);
        EXPECT_EQ(Contents(block), c.expected) << c.position << " " << c.count;
        EXPECT_EQ(block.GetPosition(), std::min(c.position, block.GetSize()));
    }
}

TEST(SVMemObject, InsertMakesRoomAtThePosition) {
    SVMemObject block(0, 256);
    const unsigned char start[] = {1, 2, 3, 4};
    block.Write(start, 4);
    block.SetPosition(2);
    const unsigned char added[] = {'x', 'y', 'z'};
    block.Insert(added, 3);
    // x is no hexadecimal digit, so the escape \x02 ends before it; a letter from a to f here
    // would be swallowed into the escape.
    EXPECT_EQ(Contents(block), std::string("\x01\x02xyz\x03\x04", 7));
    EXPECT_EQ(block.GetPosition(), 5);
    block.Insert(added, 0);
    EXPECT_EQ(block.GetSize(), 7);
    EXPECT_THROW(block.Insert(added, -1), std::length_error);
}

TEST(SVMemObject, CopiesOfItsOwnBytesSurviveTheGrowth) {
    SVMemObject block(0, 0);
    block.Write("abcd", 4);
    // Each pass appends the block to itself, so the source pointer lies in the buffer that growth
    // may replace; the bytes must be copied before the old buffer goes. Six doublings of 4 give
    // 256.
    for (int i = 0; i < 6; ++i)
        block.Write(block.GetData(), block.GetSize()); // doubles, reallocating on the way
    EXPECT_EQ(block.GetSize(), 4 << 6);
    EXPECT_EQ(Contents(block).substr(0, 12), "abcdabcdabcd");
    EXPECT_EQ(Contents(block).substr(248), "abcdabcd");

    SVMemObject small = BlockOf("abcd");
    small.SetPosition(1);
    // The source overlaps the tail that moves: b, c and d shift from offsets 1 to 3 up to 5 to 7,
    // yet the inserted text must still read abcd as it was before the shift.
    small.Insert(small.GetData(), 4);
    EXPECT_EQ(Contents(small), "aabcdbcd");
}

TEST(SVMemObject, RefusesCountsAndSizesBeyond32Bits) {
    const int largest = std::numeric_limits<int>::max();
    SVMemObject block = BlockOf("ab");
    EXPECT_THROW(block.Write("x", -1), std::length_error);
    EXPECT_THROW(block.Write("x", largest), std::length_error);
    // Size 2 plus the largest int minus 1 is one past the largest int, so the sum must be checked
    // without overflowing and before the short source is read.
    EXPECT_THROW(block.Insert("x", largest - 1), std::length_error);
    EXPECT_THROW(block.Reserve(-5), std::length_error);
    EXPECT_EQ(Contents(block), "ab");
    EXPECT_EQ(block.GetPosition(), 2);
}

TEST(SVMemObject, GrowsGeometricallyAndByAtLeastItsStep) {
    SVMemObject block(0, 256);
    block.Write("a", 1);
    block.Write("b", 1);
    EXPECT_GE(block.GetAllocatedSize(), 257); // never by single bytes

    SVMemObject big(0, 256);
    const char chunk[16] = {};
    int reallocations = 0;
    int allocated = big.GetAllocatedSize();
    for (int i = 0; i < (1 << 20) / 16; ++i) {
        big.Write(chunk, 16);
        if (big.GetAllocatedSize() != allocated) {
            ++reallocations;
            allocated = big.GetAllocatedSize();
        }
    }
    EXPECT_EQ(big.GetSize(), 1 << 20);
    // Growing by 256 bytes at a time would need about 4096 reallocations for this 1 MiB; the limit
    // of 16 holds only if the allocation grows by a factor.
    EXPECT_LE(reallocations, 16);
    EXPECT_LE(big.GetAllocatedSize(), 2 << 20);
}

TEST(SVMemObject, CopiesAreDeepAndMovesEmptyTheSource) {
    SVMemObject original = BlockOf("abc");
    SVMemObject copy(original);
    copy.SetPosition(0);
    copy.Write("X", 1);
    EXPECT_EQ(Contents(original), "abc");
    EXPECT_EQ(Contents(copy), "Xbc");
    EXPECT_EQ(original.GetPosition(), 3);

    SVMemObject moved(std::move(copy));
    EXPECT_EQ(Contents(moved), "Xbc");
    EXPECT_EQ(copy.GetSize(), 0); // NOLINT(bugprone-use-after-move): a moved-from block is empty and usable
    copy.Write("again", 5);
    EXPECT_EQ(Contents(copy), "again");

    original = moved;
    EXPECT_EQ(Contents(original), "Xbc");
}

TEST(SVMemStreamIMP, ForwardsToTheBlockItDoesNotOwn) {
    SVMemObject block(0, 256);
    {
        SVMemStreamIMP storage(&block);
        storage.Write("hello", 5);
        EXPECT_EQ(storage.GetPosition(), 5);
        EXPECT_EQ(storage.GetSize(), 5);
        storage.SetPosition(3);
        char out[4] = {'-', '-', '-', '-'};
        EXPECT_EQ(storage.Read(out, 4), 2);
        EXPECT_EQ(std::string(out, 4), "lo--");
        storage.SetSize(2);
        EXPECT_EQ(storage.GetPosition(), 2);
    }
    // The block outlives the storage object and keeps the edits made through it.
    EXPECT_EQ(Contents(block), "he");
}

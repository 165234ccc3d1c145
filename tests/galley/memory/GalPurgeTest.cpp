/*
 * Checks how memory blocks are purged to a scratch file and read back, and how allocation behaves
 * once storage runs out. The purge tests share a fixture that attaches a temporary file to a fresh
 * manager. They fill blocks with a byte pattern, purge them, and compare the pattern after a lock
 * has brought the contents back. The out-of-memory tests use no scratch file: they make requests
 * fail on demand, then look at the reserve, the byte counts and the kind of exception raised.
 */
#include "galley/GalleyTestEngine.h"
#include "galley/memory/gal_error.h"
#include "galley/memory/gal_frame.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <memory>

namespace {

// Deleter for the unique_ptr below, which calls it only for a non-null pointer, so fclose never
// receives null.
struct file_closer {
    void operator()(FILE* file) const { std::fclose(file); }
};

// Byte i is seed + i modulo 256. With seed 3, byte 252 is 255 and byte 253 wraps to 0, so
// misplaced contents show up as well as lost ones.
memory_ref filled(memory_manager* manager, int64_t bytes, unsigned char seed)
{
    memory_ref ref = gal_alloc_memory(manager, 1, bytes, 0, false);
    auto* data = static_cast<unsigned char*>(gal_get_memory_record(ref, 0, false));
    for (int64_t i = 0; i < bytes; ++i)
        data[i] = static_cast<unsigned char>(seed + i);
    return ref;
}

// The lock is what brings a purged block back, so calling this changes the state that purged()
// reports.
bool holds(memory_ref ref, int64_t bytes, unsigned char seed)
{
    const auto* data = static_cast<const unsigned char*>(gal_lock_memory(ref));
    // Comparing the size first keeps the loop from reading past the end of a block that came back
    // too short.
    bool same = gal_get_memory_size(ref) == bytes;
    for (int64_t i = 0; same && i < bytes; ++i)
        same = data[i] == static_cast<unsigned char>(seed + i);
    gal_unlock_memory(ref);
    return same;
}

// Reads the flags without locking, so asking does not bring the contents back.
bool purged(memory_ref ref) { return gal_get_memory_flags(ref) & gal_purge_purged; }

class GalPurgeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        scratch.reset(std::tmpfile());
        // A fatal failure in SetUp skips the test body, so no test runs without its scratch file.
        ASSERT_TRUE(scratch);
        gal_set_purge_proc(manager, nullptr, scratch.get());
        ASSERT_NE(manager->scratch_free_list, nullptr);
    }

    GalleyTestMemory memory;
    memory_manager* manager = memory.get();
    std::unique_ptr<FILE, file_closer> scratch;
};

TEST_F(GalPurgeTest, PurgedContentsComeBackOnTheNextLock)
{
    memory_ref ref = filled(manager, 1000, 3);
    const int64_t bytes = manager->bytes_in_use;
    // Asking for 500 bytes purges the whole block of 1000; blocks are not split.
    EXPECT_EQ(gal_purge_memory(manager, 500, nullptr), 0);
    ASSERT_TRUE(purged(ref));
    // More than 900 of the 1000 bytes must go; the slack allows for what stays allocated while the
    // reference is purged.
    EXPECT_LT(manager->bytes_in_use, bytes - 900);
    EXPECT_EQ(gal_get_memory_size(ref), 1000);
    EXPECT_TRUE(holds(ref, 1000, 3));
    EXPECT_FALSE(purged(ref));
    EXPECT_EQ(manager->bytes_in_use, bytes);
    gal_dispose_memory(ref);
}

TEST_F(GalPurgeTest, ResizingAPurgedReferenceTakesEffectWhenItComesBack)
{
    memory_ref ref = filled(manager, 600, 1);
    ASSERT_EQ(gal_purge_memory_id(manager, 0), 0);
    ASSERT_TRUE(purged(ref));
    gal_set_memory_size(ref, 300);
    EXPECT_TRUE(purged(ref));
    // Only the first 300 of the 600 saved bytes are expected, and the block's own size then counts
    // its header too.
    EXPECT_TRUE(holds(ref, 300, 1));
    EXPECT_EQ(ref->size, int64_t(sizeof(gal_memory_header)) + 300);
    gal_dispose_memory(ref);
}

TEST_F(GalPurgeTest, DisposingAPurgedReferenceGivesItsFileRangeBack)
{
    memory_ref a = filled(manager, 400, 0);
    memory_ref b = filled(manager, 400, 50);
    ASSERT_EQ(gal_purge_memory_id(manager, 0), 0);
    // Block a is disposed of while still purged, block b only after being read back, so both ways
    // of giving up a file range are covered.
    gal_dispose_memory(a);
    EXPECT_TRUE(holds(b, 400, 50));
    gal_dispose_memory(b);
    // Both ranges are free again and merged into the one range the list started with.
    ASSERT_EQ(gal_get_memory_size(manager->scratch_free_list), 1);
    // The list's size counts records, not bytes: its single record is read here as two 64-bit
    // values.
    const auto* range = static_cast<const int64_t*>(gal_get_memory_record(manager->scratch_free_list, 0, false));
    EXPECT_EQ(range[0], 0);
    EXPECT_EQ(range[1], 0x7FFFFFFF);
}

TEST_F(GalPurgeTest, LockedSmallAndNeverPurgedReferencesStay)
{
    memory_ref locked = filled(manager, 1000, 0);
    memory_ref small = filled(manager, 100, 0);
    memory_ref never = filled(manager, 1000, 0);
    memory_ref above = filled(manager, 1000, 0);
    gal_lock_memory(locked);
    // The level decides here, not the size: both blocks are as large as those the other tests
    // purge.
    gal_set_memory_purge(never, 255, false);
    gal_set_memory_purge(above, 225, false);
    // Nothing can be purged: the walk ends with "fell short" instead of running for ever.
    EXPECT_EQ(gal_purge_memory(manager, 1 << 20, nullptr), gal_err_purge_short);
    for (memory_ref ref : {locked, small, never, above})
        EXPECT_FALSE(purged(ref));
    gal_unlock_memory(locked);
    gal_dispose_memory_id(manager, 0);
}

TEST_F(GalPurgeTest, LowerPurgeLevelsGoFirst)
{
    // The block that should stay is allocated first, so allocation order alone is not what selects
    // early. Purging early already covers the 500 bytes asked for.
    memory_ref late = filled(manager, 1000, 0);
    memory_ref early = filled(manager, 1000, 0);
    gal_set_memory_purge(early, 32, false);
    EXPECT_EQ(gal_purge_memory(manager, 500, nullptr), 0);
    EXPECT_TRUE(purged(early));
    EXPECT_FALSE(purged(late));
    gal_dispose_memory_id(manager, 0);
}

TEST_F(GalPurgeTest, NoSaveContentsAreDropped)
{
    memory_ref ref = filled(manager, 1000, 9);
    // A level of -1 reads back as 128.
    gal_set_memory_purge(ref, -1, true);
    EXPECT_EQ(gal_get_memory_flags(ref) & gal_purge_level_mask, 128);
    ASSERT_EQ(gal_purge_memory_id(manager, 0), 0);
    ASSERT_TRUE(purged(ref));
    const auto* data = static_cast<const unsigned char*>(gal_lock_memory(ref));
    EXPECT_EQ(gal_get_memory_size(ref), 1000);
    // Byte 999 was filled with (9 + 999) modulo 256 = 240, so a zero shows that the old contents
    // were not restored although the size was.
    EXPECT_EQ(data[999], 0);
    gal_unlock_memory(ref);
    gal_dispose_memory(ref);
}

TEST(GalOutOfMemoryTest, AFailedAllocationSpendsTheReserveOnceAndTheNextRemakesIt)
{
    GalleyTestMemory memory;
    memory_manager* manager = memory.get();
    const int64_t before = manager->bytes_in_use;
    memory.failing(1, 1);
    memory_ref first = gal_alloc_memory(manager, 1, 100, 0, false);
    EXPECT_EQ(memory.requests(), 3); // failed, retried, then the reserve made again
    EXPECT_NE(manager->reserve, nullptr);
    // The reserve is counted again once it is made again.
    EXPECT_EQ(manager->bytes_in_use, before + first->size);
    memory.not_failing();
    gal_dispose_memory(first);
    EXPECT_EQ(manager->bytes_in_use, before);
}

TEST(GalOutOfMemoryTest, RunningOutWithTheReserveSpentRaises108)
{
    GalleyTestMemory memory;
    memory_manager* manager = memory.get();
    const int64_t bytes = memory.bytes_with_reserve();
    // Without a second argument the failures do not stop, so the retry after spending the reserve
    // fails as well.
    memory.failing(1);
    try {
        gal_alloc_memory(manager, 1, 100, 0, false);
        FAIL() << "no storage can be had";
    } catch (const SVGalleyFatalException& error) {
        // No frame was pushed by the caller: the process goes on all the same.
        EXPECT_EQ(error.GetCode(), 522);
        EXPECT_EQ(error.GetErrorCode(), -108);
    }
    EXPECT_EQ(manager->last_error, -108);
    EXPECT_EQ(manager->frame_stack, nullptr);
    EXPECT_EQ(memory.live_refs(), 0);
    EXPECT_EQ(memory.bytes_with_reserve(), bytes);
}

TEST(GalOutOfMemoryTest, GrowingFailsWithoutLosingTheContents)
{
    GalleyTestMemory memory;
    memory_manager* manager = memory.get();
    memory_ref ref = gal_alloc_memory(manager, 1, 4, 0, true);
    std::memcpy(gal_get_memory_record(ref, 0, false), "abcd", 4);
    memory.failing(1);
    {
        // With a frame open the failure arrives as gal_error; the test above has none and gets
        // SVGalleyFatalException.
        gal_frame frame(manager);
        EXPECT_THROW(gal_set_memory_size(ref, 5000), gal_error);
    }
    memory.not_failing();
    EXPECT_EQ(gal_get_memory_size(ref), 4);
    EXPECT_EQ(std::memcmp(gal_get_memory_record(ref, 0, false), "abcd", 4), 0);
    gal_dispose_memory(ref);
}

} // namespace

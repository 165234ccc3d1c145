#include "galley/GalleyTestEngine.h"
#include "galley/memory/gal_block_pool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define POOL_TEST_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define POOL_TEST_ASAN 1
#endif
#endif

#ifdef POOL_TEST_ASAN
#include <sanitizer/asan_interface.h>
#endif

namespace pool_test {

constexpr int64_t pooled_header_bytes = sizeof(gal_memory_header);

const unsigned char* bytes_of(memory_ref ref) { return static_cast<const unsigned char*>(ref->storage) + pooled_header_bytes; }

// Writes the same pattern into the records of both references from `from` records on.
void fill(memory_ref a, memory_ref b, int64_t from, uint32_t seed)
{
    const int64_t record_size = gal_get_record_size(a);
    const int64_t begin = from * record_size;
    const int64_t end = gal_get_byte_size(a);
    auto* pa = static_cast<unsigned char*>(a->storage) + pooled_header_bytes;
    auto* pb = static_cast<unsigned char*>(b->storage) + pooled_header_bytes;
    for (int64_t i = begin; i < end; ++i)
        pa[i] = pb[i] = static_cast<unsigned char>(seed + uint32_t(i) * 31u);
}

bool all_zero(memory_ref ref)
{
    const unsigned char* p = bytes_of(ref);
    for (int64_t i = 0; i < gal_get_byte_size(ref); ++i) {
        if (p[i] != 0)
            return false;
    }
    return true;
}

constexpr size_t KiB = size_t(1) << 10;
constexpr size_t MiB = size_t(1) << 20;

unsigned char pattern(size_t i, uint32_t seed) { return static_cast<unsigned char>(seed + uint32_t(i) * 131u + uint32_t(i >> 12)); }

void write_pattern(gal_block* block, uint32_t seed)
{
    auto* p = static_cast<unsigned char*>(block->storage);
    for (size_t i = 0; i < size_t(block->size); ++i)
        p[i] = pattern(i, seed);
}

// The first byte of `bytes` that is not the pattern, or bytes when all are.
size_t pattern_kept(const gal_block* block, size_t bytes, uint32_t seed)
{
    const auto* p = static_cast<const unsigned char*>(block->storage);
    for (size_t i = 0; i < bytes; ++i)
        if (p[i] != pattern(i, seed))
            return i;
    return bytes;
}

bool zero(const gal_block* block)
{
    const auto* p = static_cast<const unsigned char*>(block->storage);
    for (size_t i = 0; i < size_t(block->size); ++i)
        if (p[i] != 0)
            return false;
    return true;
}

// Whether the sanitizer lets the block's own bytes be read and keeps the rest of its storage out
// of bounds, as for an allocation of the block's exact size; true where there is no sanitizer.
bool bounds_as_its_size(const gal_block* block)
{
#ifdef POOL_TEST_ASAN
    const auto* p = static_cast<const char*>(block->storage);
    const size_t bytes = size_t(std::max<int64_t>(block->size, 1));
    const size_t made = gal_block_pool::class_bytes(bytes);
    if (__asan_region_is_poisoned(const_cast<char*>(p), bytes) != nullptr)
        return false;
    // Storage of a class's exact size ends where the allocator's chunk ends: what follows is the
    // allocator's, and a chunk at the very end of its region has nothing poisoned after it.
    if (made == bytes && bytes < gal_block_pool::mapped_from_bytes)
        return true;
    return __asan_address_is_poisoned(p + bytes) && __asan_address_is_poisoned(p + made - 1 + (made == bytes ? 1 : 0));
#else
    (void)block;
    return true;
#endif
}

} // namespace pool_test

using namespace pool_test;

// Every request of up to the largest class falls in one class whose storage holds it, the classes
// keep to request order, the class's size is its largest request, and rounding up wastes at most
// a quarter past the fine classes; larger requests are made as they are.
TEST(GalBlockPoolTest, SizeClassesHoldTheirRequestsInOrder)
{
    size_t previous = 0;
    for (size_t bytes = 1; bytes <= gal_block_pool::largest_class_bytes + 100; ++bytes) {
        const size_t c = gal_block_pool::class_of(bytes);
        const size_t made = gal_block_pool::class_bytes(bytes);
        ASSERT_GE(made, bytes) << bytes;
        ASSERT_GE(c, previous) << bytes;
        previous = c;
        if (bytes > gal_block_pool::largest_class_bytes) {
            ASSERT_EQ(c, gal_block_pool::class_count) << bytes;
            ASSERT_EQ(made, bytes) << bytes;
            continue;
        }
        ASSERT_LT(c, gal_block_pool::class_count) << bytes;
        ASSERT_EQ(gal_block_pool::class_of(made), c) << bytes;
        ASSERT_EQ(gal_block_pool::class_bytes(made), made) << bytes;
        ASSERT_NE(gal_block_pool::class_of(made + 1), c) << bytes;
        if (bytes > 256) {
            ASSERT_LE(made - bytes, bytes / 4) << bytes;
        }
    }
    EXPECT_EQ(gal_block_pool::class_of(gal_block_pool::largest_class_bytes), gal_block_pool::class_count - 1);
}

// A manager that reuses its blocks answers every question as one that gives each block back to
// the platform: the same slots, ids, counts, bytes in use and contents, through allocations of
// every size (past the largest class too), zeroed allocations on reused storage, resizes,
// appends, duplicates, compactions, id changes, single disposals and disposals of whole ids.
TEST(GalBlockPoolTest, ReusingBlocksAnswersAsFreshBlocksDo)
{
    GalleyTestMemory pooledMemory;
    GalleyTestMemory plainMemory;
    memory_manager* pooled = pooledMemory.get();
    memory_manager* plain = plainMemory.get();
    ASSERT_NE(pooled->block_pool, nullptr);
    delete plain->block_pool;
    plain->block_pool = nullptr;
    const int64_t baseline = pooledMemory.live_refs();

    struct Pair {
        memory_ref pooled;
        memory_ref plain;
    };
    std::vector<Pair> live;
    std::mt19937 rng(56);
    const int64_t record_sizes[] = {1, 2, 4, 8, 12, 40};
    auto pick = [&] { return live[rng() % live.size()]; };
    auto drop = [&](size_t at) {
        live[at] = live.back();
        live.pop_back();
    };
    auto compare_all = [&] {
        for (const Pair& p : live) {
            ASSERT_EQ(gal_memory_slot(p.pooled), gal_memory_slot(p.plain));
            ASSERT_EQ(gal_get_memory_id(p.pooled), gal_get_memory_id(p.plain));
            ASSERT_EQ(gal_get_memory_size(p.pooled), gal_get_memory_size(p.plain));
            ASSERT_EQ(p.pooled->size, p.plain->size);
            ASSERT_EQ(std::memcmp(bytes_of(p.pooled), bytes_of(p.plain), size_t(gal_get_byte_size(p.plain))), 0);
        }
        for (int64_t id = 1; id <= 5; ++id) {
            // The id's own list against a count over every live reference.
            int64_t bytes = 0;
            for (const Pair& p : live)
                bytes += gal_get_memory_id(p.plain) == id ? gal_get_byte_size(p.plain) : 0;
            ASSERT_EQ(gal_memory_id_total(plain, id, true), bytes) << "id " << id;
            ASSERT_EQ(gal_memory_id_total(pooled, id, true), bytes) << "id " << id;
            ASSERT_EQ(gal_memory_id_total(pooled, id, false), gal_memory_id_total(plain, id, false));
        }
    };

    int zeroedOnReuse = 0;
    for (int step = 0; step < 4000; ++step) {
        const uint32_t op = live.empty() ? 0 : rng() % 14;
        if (op <= 3) {
            const int64_t record_size = record_sizes[rng() % 6];
            const int64_t count = rng() % 4 == 0 ? int64_t(rng() % 400) : int64_t(rng() % 24);
            const int64_t extra = rng() % 4;
            const int64_t id = 1 + rng() % 5;
            const bool zero = rng() % 2 == 0;
            const size_t kept = pooled->block_pool->kept_storage();
            Pair p{zero ? gal_alloc_zero_memory_id(pooled, record_size, count, extra, id)
                        : gal_alloc_memory_id(pooled, record_size, count, extra, id),
                   zero ? gal_alloc_zero_memory_id(plain, record_size, count, extra, id)
                        : gal_alloc_memory_id(plain, record_size, count, extra, id)};
            if (zero) {
                ASSERT_TRUE(all_zero(p.pooled)) << step;
                ASSERT_TRUE(all_zero(p.plain)) << step;
                zeroedOnReuse += pooled->block_pool->kept_storage() < kept ? 1 : 0;
            } else {
                fill(p.pooled, p.plain, 0, uint32_t(step));
            }
            live.push_back(p);
        } else if (op <= 5) {
            const Pair p = pick();
            const int64_t old = gal_get_memory_size(p.plain);
            const int64_t count = rng() % 3 == 0 ? int64_t(rng() % 500) : int64_t(rng() % 30);
            gal_set_memory_size(p.pooled, count);
            gal_set_memory_size(p.plain, count);
            if (count > old)
                fill(p.pooled, p.plain, old, uint32_t(step));
        } else if (op == 6) {
            const Pair p = pick();
            ASSERT_EQ(gal_append_record(p.pooled), gal_append_record(p.plain));
        } else if (op <= 8) {
            const size_t at = rng() % live.size();
            gal_dispose_memory(live[at].pooled);
            gal_dispose_memory(live[at].plain);
            drop(at);
        } else if (op == 9) {
            const int64_t id = 1 + rng() % 5;
            for (size_t at = live.size(); at-- > 0;) {
                if (gal_get_memory_id(live[at].plain) == id)
                    drop(at);
            }
            gal_dispose_memory_id(pooled, id);
            gal_dispose_memory_id(plain, id);
        } else if (op == 10) {
            const Pair p = pick();
            const int64_t id = 1 + rng() % 5;
            live.push_back({gal_duplicate_memory_id(p.pooled, id), gal_duplicate_memory_id(p.plain, id)});
        } else if (op == 11) {
            const Pair p = pick();
            gal_compact_memory(p.pooled);
            gal_compact_memory(p.plain);
        } else if (op == 12) {
            const Pair p = pick();
            const int64_t id = 1 + rng() % 5;
            gal_set_memory_id(p.pooled, id);
            gal_set_memory_id(p.plain, id);
        } else {
            const int64_t from = 1 + rng() % 5;
            const int64_t to = 1 + rng() % 5;
            gal_change_memory_id(pooled, from, to);
            gal_change_memory_id(plain, from, to);
        }
        ASSERT_EQ(pooled->bytes_in_use, plain->bytes_in_use) << step;
        ASSERT_EQ(pooledMemory.live_refs(), plainMemory.live_refs()) << step;
        ASSERT_EQ(pooledMemory.live_refs(), baseline + int64_t(live.size())) << step;
        if (step % 97 == 0) {
            ASSERT_NO_FATAL_FAILURE(compare_all()) << step;
        }
    }
    ASSERT_NO_FATAL_FAILURE(compare_all());
    EXPECT_GT(zeroedOnReuse, 0);

    gal_dispose_memory_id(pooled, 0);
    gal_dispose_memory_id(plain, 0);
    EXPECT_EQ(pooled->bytes_in_use, plain->bytes_in_use);
    EXPECT_EQ(pooledMemory.live_refs(), baseline);
    EXPECT_GT(pooled->block_pool->kept_storage(), 0u);
    EXPECT_LE(pooled->block_pool->kept_storage(), gal_block_pool::class_count * gal_block_pool::kept_per_class);
    EXPECT_LE(pooled->block_pool->kept_handle_count(), gal_block_pool::kept_handles);
}

// Resizes across the classes both ways, growing and shrinking, within a class, past the largest
// class and far past it: the contents up to the smaller size are kept byte for byte, the whole new
// size can be written, and only the block's own bytes are in bounds, as for an allocation of its
// exact size.
TEST(GalBlockPoolTest, ResizesAcrossClassesKeepTheContents)
{
    struct Resize {
        size_t from;
        size_t to;
    };
    const Resize resizes[] = {
        {1, 16},                   // within the first fine class
        {17, 255},                 // across the fine classes
        {100, 8 * KiB},            // into the largest class
        {300, 310},                // within a class
        {310, 300},                // shrinking within it
        {8 * KiB, 8 * KiB + 1},    // out of the classes
        {8 * KiB + 1, 9 * KiB},    // past them
        {9 * KiB + 1, 8 * KiB - 1}, // back into the classes
        {10 * KiB + 7, 100},       // down to a fine class
        {MiB, MiB + 1},            // far past the classes
        {MiB + 1, 3 * MiB},
        {3 * MiB, MiB + 1},
        {40, 17 * MiB + 3},        // up at once
        {17 * MiB + 3, 40},        // and down at once
        {2 * MiB - 1, 2 * MiB},    // into a mapping of its own
        {3 * MiB, 3 * MiB + 100},  // within its mapping
        {2 * MiB, 9 * MiB},        // a mapping remapped longer
        {9 * MiB, 2 * MiB},        // and shorter
        {5 * MiB, 4 * MiB},        // shorter, the mapping as it is
    };
    gal_block_pool pool;
    uint32_t seed = 1;
    for (const Resize& r : resizes) {
        SCOPED_TRACE(testing::Message() << r.from << " -> " << r.to);
        gal_block* block = pool.new_block(int64_t(r.from), false);
        ASSERT_NE(block, nullptr);
        ASSERT_TRUE(bounds_as_its_size(block));
        write_pattern(block, seed);
        pool.resize_block(block, int64_t(r.to));
        ASSERT_EQ(block->size, int64_t(r.to));
        EXPECT_EQ(pattern_kept(block, std::min(r.from, r.to), seed), std::min(r.from, r.to));
        EXPECT_TRUE(bounds_as_its_size(block));
        // And back: the contents survive a second resize the other way.
        write_pattern(block, ++seed);
        pool.resize_block(block, int64_t(r.from));
        ASSERT_EQ(block->size, int64_t(r.from));
        EXPECT_EQ(pattern_kept(block, std::min(r.from, r.to), seed), std::min(r.from, r.to));
        EXPECT_TRUE(bounds_as_its_size(block));
        write_pattern(block, ++seed);
        pool.free_block(block);
    }
}

// Blocks made, dirtied and freed again and again, of sizes from the fine classes to far past the
// largest: every block asked for cleared is zero, whether its storage is new or kept from a
// block before it.
TEST(GalBlockPoolTest, BlocksMadeAgainAfterFreesAreClearedWhenAsked)
{
    const size_t sizes[] = {1, 16, 17, 300, 4 * KiB, 8 * KiB, 8 * KiB + 1, 12 * KiB, 200 * KiB, 3 * MiB, 17 * MiB + 5};
    gal_block_pool pool;
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE(round);
        std::vector<gal_block*> blocks;
        for (int copy = 0; copy < 3; ++copy) {
            for (size_t bytes : sizes) {
                // Large storage is made once a round: the rest of the table fills the kept lists.
                if (copy > 0 && bytes >= MiB)
                    continue;
                gal_block* block = pool.new_block(int64_t(bytes), true);
                ASSERT_NE(block, nullptr) << bytes;
                ASSERT_TRUE(zero(block)) << bytes;
                ASSERT_TRUE(bounds_as_its_size(block)) << bytes;
                write_pattern(block, uint32_t(round * 7 + copy));
                blocks.push_back(block);
            }
        }
        // Half are grown or shrunk across a class before they go.
        for (size_t i = 0; i < blocks.size(); i += 2) {
            const size_t bytes = size_t(blocks[i]->size);
            pool.resize_block(blocks[i], int64_t(i % 4 == 0 ? bytes + bytes / 4 + 1 : bytes / 2 + 1));
            write_pattern(blocks[i], 3);
        }
        for (gal_block* block : blocks)
            pool.free_block(block);
        EXPECT_GT(pool.kept_storage(), 0u);
        EXPECT_GT(pool.kept_handle_count(), 0u);
    }
}

// Freed large storage keeps its mapping for the next large block, up to the pool's bounds: the
// next block, shorter or longer, takes it and holds what is written to it, cleared when asked; a
// kept mapping is out of bounds to the address sanitizer until it is taken again; the pool gives
// every kept mapping back when it is done.
TEST(GalBlockPoolTest, FreedLargeStorageServesTheNextLargeBlock)
{
    gal_block_pool pool;
    gal_block* first = pool.new_block(int64_t(6 * MiB), false);
    ASSERT_NE(first, nullptr);
    write_pattern(first, 9);
    [[maybe_unused]] const void* kept = first->storage;
    pool.free_block(first);
    ASSERT_EQ(pool.kept_mapping_count(), 1u);
#ifdef POOL_TEST_ASAN
    EXPECT_TRUE(__asan_address_is_poisoned(kept));
#endif

    struct Next {
        size_t bytes;
        bool clear;
    };
    for (const Next next : {Next{2 * MiB, true}, Next{20 * MiB, true}, Next{3 * MiB, false}}) {
        SCOPED_TRACE(next.bytes);
        ASSERT_EQ(pool.kept_mapping_count(), 1u);
        gal_block* block = pool.new_block(int64_t(next.bytes), next.clear);
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(pool.kept_mapping_count(), 0u);
        if (next.clear) {
            EXPECT_TRUE(zero(block));
        }
        EXPECT_TRUE(bounds_as_its_size(block));
        write_pattern(block, uint32_t(next.bytes));
        EXPECT_EQ(pattern_kept(block, next.bytes, uint32_t(next.bytes)), next.bytes);
        pool.free_block(block);
    }

    std::vector<gal_block*> blocks;
    for (int i = 0; i < 8; ++i)
        blocks.push_back(pool.new_block(int64_t(MiB + size_t(i) * 3 * MiB), false));
    for (gal_block* block : blocks)
        pool.free_block(block);
    EXPECT_GT(pool.kept_mapping_count(), 0u);
    EXPECT_LE(pool.kept_mapping_count(), gal_block_pool::kept_mappings);
    EXPECT_LE(pool.kept_mapping_bytes(), gal_block_pool::kept_mapped_bytes);
    pool.release();
    EXPECT_EQ(pool.kept_mapping_count(), 0u);
}

// A list grown a record at a time far past the size mapped on its own, shrunk, compacted and
// grown again, holds the same records and counts the same bytes as one whose manager gives every
// block back to the platform.
TEST(GalBlockPoolTest, LongListsGrowAsOnThePlatformsBlocks)
{
    GalleyTestMemory pooledMemory;
    GalleyTestMemory plainMemory;
    memory_manager* pooled = pooledMemory.get();
    memory_manager* plain = plainMemory.get();
    delete plain->block_pool;
    plain->block_pool = nullptr;
    constexpr int64_t record_size = 1376;
    memory_ref lists[] = {gal_alloc_memory(pooled, record_size, 0, 0, false), gal_alloc_memory(plain, record_size, 0, 0, false)};
    const auto append = [&](int64_t records) {
        for (memory_ref list : lists) {
            for (int64_t i = 0; i < records; ++i) {
                const int64_t at = gal_get_memory_size(list);
                gal_set_memory_extra(list, std::min<int64_t>(at / 4, INT16_MAX));
                auto* added = static_cast<unsigned char*>(gal_append_memory(list, 1, false));
                gal_unlock_memory(list);
                for (int64_t b = 0; b < record_size; ++b)
                    added[b] = static_cast<unsigned char>(at * 7 + b);
            }
        }
    };
    const auto same = [&] {
        ASSERT_EQ(gal_get_memory_size(lists[0]), gal_get_memory_size(lists[1]));
        ASSERT_EQ(lists[0]->size, lists[1]->size);
        ASSERT_EQ(pooled->bytes_in_use, plain->bytes_in_use);
        ASSERT_EQ(std::memcmp(bytes_of(lists[0]), bytes_of(lists[1]), size_t(gal_get_byte_size(lists[0]))), 0);
    };
    append(12000);
    ASSERT_NO_FATAL_FAILURE(same());
    for (memory_ref list : lists) {
        gal_set_memory_size(list, 300);
        gal_compact_memory(list);
    }
    ASSERT_NO_FATAL_FAILURE(same());
    append(3000);
    ASSERT_NO_FATAL_FAILURE(same());
    for (memory_ref list : lists)
        gal_dispose_memory(list);
    EXPECT_EQ(pooled->bytes_in_use, plain->bytes_in_use);
}

// References of storage mapped on its own leave their manager as platform blocks, which the
// platform's own calls resize and free, and a manager disposed with such references still live
// frees them through its pool.
TEST(GalBlockPoolTest, LargeReferencesLeaveTheirManagerAsPlatformBlocks)
{
    constexpr int64_t count = int64_t(3 * MiB / 4);
    memory_ref detached = nullptr;
    {
        GalleyTestMemory memory;
        memory_manager* manager = memory.get();
        memory_ref ref = gal_alloc_memory(manager, 4, count, 0, false);
        auto* ints = static_cast<int32_t*>(gal_lock_memory(ref));
        for (int64_t i = 0; i < count; ++i)
            ints[i] = int32_t(i * 3);
        gal_unlock_memory(ref);
        detached = gal_detach_memory(ref);
        ASSERT_EQ(detached, ref);
        gal_alloc_memory(manager, 4, 2 * count, 0, true);
        gal_alloc_memory(manager, 1, int64_t(5 * MiB), 0, false);
    }
    gal_resize_block(detached, detached->size + int64_t(MiB));
    ASSERT_GT(detached->size, int64_t(4 * MiB));
    const auto* ints = reinterpret_cast<const int32_t*>(bytes_of(detached));
    int64_t differing = 0;
    for (int64_t i = 0; i < count; ++i)
        differing += ints[i] == int32_t(i * 3) ? 0 : 1;
    EXPECT_EQ(differing, 0);
    gal_free_block(detached);
}

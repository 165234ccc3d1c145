#include "galley/GalleyTestEngine.h"
#include "galley/memory/gal_block_pool.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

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

// The memory manager's kept blocks: handles and small storage reused across references.

#include "galley/memory/gal_block_pool.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>

#include <sys/mman.h>

#if defined(__SANITIZE_ADDRESS__)
#define GAL_POOL_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define GAL_POOL_ASAN 1
#endif
#endif

#ifdef GAL_POOL_ASAN
#include <sanitizer/asan_interface.h>
#endif

namespace {

// Kept storage is out of bounds to the address sanitizer until it is handed out again, so that a
// pointer kept past a disposal or a resize still shows up.
void hide(void* storage, size_t bytes)
{
#ifdef GAL_POOL_ASAN
    ASAN_POISON_MEMORY_REGION(storage, bytes);
#else
    (void)storage;
    (void)bytes;
#endif
}

void show(void* storage, size_t bytes)
{
#ifdef GAL_POOL_ASAN
    ASAN_UNPOISON_MEMORY_REGION(storage, bytes);
#else
    (void)storage;
    (void)bytes;
#endif
}

// Storage made at `made` bytes and handed out for `bytes`: the rest past the request stays out of
// bounds, as the end of an allocation of its exact size would be.
void show_only(void* storage, size_t bytes, size_t made)
{
    show(storage, bytes);
    hide(static_cast<char*>(storage) + bytes, made - bytes);
}

constexpr size_t fine_step = 16;
constexpr size_t fine_limit = 256;
constexpr size_t fine_classes = fine_limit / fine_step;
// Past the fine classes, 2^shift steps per doubling: (2^(p-1), 2^p] in steps of 2^(p-1-shift).
// The classes take four; larger storage takes eight, so that a block growing a record at a time
// moves once a step rather than on every record, and wastes at most an eighth.
constexpr int class_step_shift = 2;
constexpr int large_step_shift = 3;
constexpr size_t steps_per_doubling = size_t(1) << class_step_shift;

size_t step_of(size_t bytes, int shift) { return size_t(1) << (std::bit_width(bytes - 1) - 1 - shift); }

size_t round_up(size_t bytes, size_t step) { return (bytes + step - 1) / step * step; }

// Mapped storage, zeroed by the system, asked for in 2 MiB pages where the system has them: a
// few faults fill a long list instead of one per 4 KiB, and walks over it miss the address cache
// less. Its length is whole such pages (see mapped_from_bytes).
void* map_storage(size_t length)
{
    void* storage = ::mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (storage == MAP_FAILED)
        return nullptr;
    ::madvise(storage, length, MADV_HUGEPAGE);
    return storage;
}

void unmap_storage(void* storage, size_t length)
{
    // The sanitizer's view of the range goes with it: whatever is mapped there next starts clear.
    show(storage, length);
    ::munmap(storage, length);
}

static_assert(std::has_single_bit(gal_block_pool::mapped_from_bytes) && gal_block_pool::mapped_from_bytes >= (size_t(16) << 20),
    "from 16 MiB on, eight steps to a doubling are whole 2 MiB pages");

} // namespace

size_t gal_block_pool::class_of(size_t bytes)
{
    if (bytes <= fine_limit)
        return (std::max<size_t>(bytes, 1) + fine_step - 1) / fine_step - 1;
    if (bytes > largest_class_bytes)
        return class_count;
    // The k-th step of the doubling below 2^p, k from steps_per_doubling + 1 on.
    const int p = std::bit_width(bytes - 1);
    const size_t step = step_of(bytes, class_step_shift);
    const size_t k = round_up(bytes, step) / step;
    return fine_classes + size_t(p - 9) * steps_per_doubling + (k - steps_per_doubling - 1);
}

size_t gal_block_pool::class_bytes(size_t bytes)
{
    if (bytes <= fine_limit)
        return round_up(std::max<size_t>(bytes, 1), fine_step);
    return round_up(bytes, step_of(bytes, bytes > largest_class_bytes ? large_step_shift : class_step_shift));
}

gal_block_pool::gal_block_pool()
{
    // Room for every kept pointer up front: keeping a block never allocates.
    for (auto& kept : storage_)
        kept.reserve(kept_per_class);
    handles_.reserve(kept_handles);
}

gal_block_pool::~gal_block_pool() { release(); }

void gal_block_pool::release()
{
    for (size_t c = 0; c < class_count; ++c) {
        for (void* storage : storage_[c])
            std::free(storage);
        storage_[c].clear();
    }
    for (gal_block* handle : handles_)
        std::free(handle);
    handles_.clear();
}

size_t gal_block_pool::kept_storage() const
{
    size_t kept = 0;
    for (const auto& c : storage_)
        kept += c.size();
    return kept;
}

void* gal_block_pool::take_storage(size_t bytes)
{
    if (is_mapped(bytes)) {
        void* storage = map_storage(class_bytes(bytes));
        if (storage)
            show_only(storage, bytes, class_bytes(bytes));
        return storage;
    }
    const size_t c = class_of(bytes);
    if (c < class_count && !storage_[c].empty()) {
        void* storage = storage_[c].back();
        storage_[c].pop_back();
        show(storage, bytes);
        return storage;
    }
    void* storage = std::malloc(class_bytes(bytes));
    if (storage)
        show_only(storage, bytes, class_bytes(bytes));
    return storage;
}

void gal_block_pool::keep_storage(void* storage, size_t bytes)
{
    if (is_mapped(bytes)) {
        unmap_storage(storage, class_bytes(bytes));
        return;
    }
    const size_t c = class_of(bytes);
    if (c < class_count && storage_[c].size() < kept_per_class) {
        hide(storage, class_bytes(bytes));
        storage_[c].push_back(storage);
        return;
    }
    std::free(storage);
}

gal_block* gal_block_pool::new_block(int64_t size, bool clear)
{
    if (size < 0)
        return nullptr;
    gal_block* block = nullptr;
    if (!handles_.empty()) {
        block = handles_.back();
        handles_.pop_back();
        show(block, sizeof(gal_block));
    } else {
        block = static_cast<gal_block*>(std::malloc(sizeof(gal_block)));
        if (!block)
            return nullptr;
    }
    const size_t bytes = static_cast<size_t>(std::max<int64_t>(size, 1));
    block->storage = take_storage(bytes);
    if (!block->storage) {
        std::free(block);
        return nullptr;
    }
    // Mapped storage comes zeroed, untouched: clearing it would fault in every page for nothing.
    if (clear && !is_mapped(bytes))
        std::memset(block->storage, 0, bytes);
    block->size = size;
    return block;
}

void gal_block_pool::move_storage(gal_block* block, int64_t size)
{
    const size_t bytes = static_cast<size_t>(std::max<int64_t>(size, 1));
    void* moved = take_storage(bytes);
    if (!moved) {
        block->size = 0;
        return;
    }
    std::memcpy(moved, block->storage, static_cast<size_t>(std::min(block->size, size)));
    keep_storage(block->storage, static_cast<size_t>(std::max<int64_t>(block->size, 1)));
    block->storage = moved;
    block->size = size;
}

void gal_block_pool::resize_block(gal_block* block, int64_t size)
{
    if (size < 0) {
        block->size = 0;
        return;
    }
#ifndef NDEBUG
    // Debug builds move the storage on every resize, so that a pointer kept across a resize of
    // its reference shows up at once.
    move_storage(block, size);
#else
    const size_t bytes = static_cast<size_t>(std::max<int64_t>(size, 1));
    const size_t old_bytes = static_cast<size_t>(std::max<int64_t>(block->size, 1));
    if (is_mapped(bytes) != is_mapped(old_bytes)) {
        // Between the heap and a mapping of its own the contents are copied, once.
        move_storage(block, size);
        return;
    }
    // Storage is made at the size its request rounds up to, a pure function of the request: a
    // new size rounding up to the same holds in it as it is.
    const size_t made = class_bytes(bytes);
    const size_t old_made = class_bytes(old_bytes);
    if (made != old_made) {
        void* moved = nullptr;
        if (is_mapped(bytes)) {
            // The pages move with the mapping, or it grows where it is: nothing is copied.
            show(block->storage, old_made);
            moved = ::mremap(block->storage, old_made, made, MREMAP_MAYMOVE);
            if (moved == MAP_FAILED) {
                show_only(block->storage, old_bytes, old_made);
                moved = nullptr;
            }
        } else {
            moved = std::realloc(block->storage, made);
        }
        if (!moved) {
            block->size = 0;
            return;
        }
        block->storage = moved;
    }
    show_only(block->storage, bytes, made);
    block->size = size;
#endif
}

void gal_block_pool::free_block(gal_block* block)
{
    if (!block)
        return;
    keep_storage(block->storage, static_cast<size_t>(std::max<int64_t>(block->size, 1)));
    if (handles_.size() < kept_handles) {
        hide(block, sizeof(gal_block));
        handles_.push_back(block);
        return;
    }
    std::free(block);
}

bool gal_block_pool::hand_over(gal_block* block)
{
    const size_t bytes = static_cast<size_t>(std::max<int64_t>(block->size, 1));
    if (!is_mapped(bytes))
        return true;
    void* moved = std::malloc(bytes);
    if (!moved)
        return false;
    std::memcpy(moved, block->storage, bytes);
    keep_storage(block->storage, bytes);
    block->storage = moved;
    return true;
}

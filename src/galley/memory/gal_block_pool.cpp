// The memory manager's kept blocks: handles and small storage reused across references.

#include "galley/memory/gal_block_pool.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>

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

constexpr size_t fine_step = 16;
constexpr size_t fine_limit = 256;
constexpr size_t fine_classes = fine_limit / fine_step;
constexpr size_t steps_per_doubling = 4;

// Storage made for a request of `bytes`, handed out for it: the rest of the storage past the
// request stays out of bounds, as the end of an allocation of its exact size would be.
void fit(void* storage, size_t bytes)
{
#ifdef GAL_POOL_ASAN
    show(storage, bytes);
    hide(static_cast<char*>(storage) + bytes, gal_block_pool::class_bytes(bytes) - bytes);
#else
    (void)storage;
    (void)bytes;
#endif
}

} // namespace

size_t gal_block_pool::class_of(size_t bytes)
{
    if (bytes <= fine_limit)
        return (std::max<size_t>(bytes, 1) + fine_step - 1) / fine_step - 1;
    if (bytes > largest_class_bytes)
        return class_count;
    // Four classes per doubling: (2^(p-1), 2^p] in steps of 2^(p-3).
    const int p = std::bit_width(bytes - 1);
    const size_t step = size_t(1) << (p - 3);
    const size_t k = (bytes + step - 1) / step;
    return fine_classes + size_t(p - 9) * steps_per_doubling + (k - 5);
}

size_t gal_block_pool::class_bytes(size_t bytes)
{
    if (bytes <= fine_limit)
        return (std::max<size_t>(bytes, 1) + fine_step - 1) / fine_step * fine_step;
    if (bytes > largest_class_bytes)
        return bytes;
    const size_t step = size_t(1) << (std::bit_width(bytes - 1) - 3);
    return (bytes + step - 1) / step * step;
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
    const size_t c = class_of(bytes);
    if (c < class_count && !storage_[c].empty()) {
        void* storage = storage_[c].back();
        storage_[c].pop_back();
        show(storage, bytes);
        return storage;
    }
    void* storage = std::malloc(class_bytes(bytes));
    if (storage)
        fit(storage, bytes);
    return storage;
}

void gal_block_pool::keep_storage(void* storage, size_t bytes)
{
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
    if (clear)
        std::memset(block->storage, 0, bytes);
    block->size = size;
    return block;
}

void gal_block_pool::resize_block(gal_block* block, int64_t size)
{
    if (size < 0) {
        block->size = 0;
        return;
    }
    const size_t bytes = static_cast<size_t>(std::max<int64_t>(size, 1));
    const size_t old_bytes = static_cast<size_t>(std::max<int64_t>(block->size, 1));
#ifndef NDEBUG
    // Debug builds move the storage on every resize, so that a pointer kept across a resize of
    // its reference shows up at once.
    void* moved = take_storage(bytes);
    if (!moved) {
        block->size = 0;
        return;
    }
    std::memcpy(moved, block->storage, static_cast<size_t>(std::min(block->size, size)));
    keep_storage(block->storage, old_bytes);
    block->storage = moved;
#else
    const size_t c = class_of(bytes);
    if (c == class_of(old_bytes) && c < class_count) {
        // The storage was made at the class's size: it holds the new size as it is.
        fit(block->storage, bytes);
        block->size = size;
        return;
    }
    void* moved = std::realloc(block->storage, class_bytes(bytes));
    if (!moved) {
        block->size = 0;
        return;
    }
    block->storage = moved;
    fit(moved, bytes);
#endif
    block->size = size;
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

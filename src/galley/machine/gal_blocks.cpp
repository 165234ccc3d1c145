// Platform blocks: the storage behind every memory reference.

#include "galley/records/gal_engine.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

gal_block* gal_new_block(int64_t size, bool clear)
{
    if (size < 0)
        return nullptr;
    auto* block = static_cast<gal_block*>(std::malloc(sizeof(gal_block)));
    if (!block)
        return nullptr;
    const size_t bytes = static_cast<size_t>(std::max<int64_t>(size, 1));
    block->storage = clear ? std::calloc(1, bytes) : std::malloc(bytes);
    if (!block->storage) {
        std::free(block);
        return nullptr;
    }
    block->size = size;
    return block;
}

void gal_resize_block(gal_block* block, int64_t size)
{
    if (size < 0) {
        block->size = 0;
        return;
    }
    const size_t bytes = static_cast<size_t>(std::max<int64_t>(size, 1));
#ifndef NDEBUG
    // Debug builds move the storage on every resize, so that a pointer kept across a resize of
    // its reference shows up at once.
    void* moved = std::malloc(bytes);
    if (!moved) {
        block->size = 0;
        return;
    }
    std::memcpy(moved, block->storage, static_cast<size_t>(std::min(block->size, size)));
    std::free(block->storage);
    block->storage = moved;
#else
    void* moved = std::realloc(block->storage, bytes);
    if (!moved) {
        block->size = 0;
        return;
    }
    block->storage = moved;
#endif
    block->size = size;
}

void gal_free_block(gal_block* block)
{
    if (!block)
        return;
    std::free(block->storage);
    std::free(block);
}

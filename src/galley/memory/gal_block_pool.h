#pragma once

#include "galley/records/gal_engine.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

// The blocks a memory manager gives up, kept for its next requests: handles on one free list,
// small storage in size classes (each storage is allocated at its class's size, so any storage
// of a class serves any request of that class). Engine documents make and drop the same small
// references again and again; taking them from here spares two allocations and two frees each.
// Storage past the largest class, and everything beyond a class's bound, goes back to the
// platform at once.
class gal_block_pool {
public:
    static constexpr size_t class_count = 36;
    static constexpr size_t largest_class_bytes = 8192;
    static constexpr size_t kept_per_class = 64;
    static constexpr size_t kept_handles = 256;

    gal_block_pool();
    gal_block_pool(const gal_block_pool&) = delete;
    gal_block_pool& operator=(const gal_block_pool&) = delete;
    ~gal_block_pool();

    // As gal_new_block, gal_resize_block and gal_free_block, for blocks made here.
    gal_block* new_block(int64_t size, bool clear);
    void resize_block(gal_block* block, int64_t size);
    void free_block(gal_block* block);

    // Gives every kept handle and storage back to the platform.
    void release();

    // The bytes an allocation of `bytes` (at least 1) is made with, and its class (class_count
    // past the largest class).
    static size_t class_bytes(size_t bytes);
    static size_t class_of(size_t bytes);

    size_t kept_storage() const;
    size_t kept_handle_count() const { return handles_.size(); }

private:
    void* take_storage(size_t bytes);
    void keep_storage(void* storage, size_t bytes);

    std::array<std::vector<void*>, class_count> storage_;
    std::vector<gal_block*> handles_;
};

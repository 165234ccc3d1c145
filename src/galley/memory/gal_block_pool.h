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
//
// Storage of mapped_from_bytes and more (a long script's paragraph list) is mapped on its own,
// in 2 MiB pages where the system has them, and grows by remapping its pages, never by copying
// them: on the heap, the next block the document makes lands after the list, which must then
// move whole, and the heap's peak passes the point where the allocator gives memory back, so a
// large document faults its memory in twice. A few freed mappings are kept, with their pages,
// for the next large block.
class gal_block_pool {
public:
    static constexpr size_t class_count = 36;
    static constexpr size_t largest_class_bytes = 8192;
    static constexpr size_t kept_per_class = 64;
    static constexpr size_t kept_handles = 256;
    static constexpr size_t mapped_from_bytes = size_t(2) << 20;
    static constexpr size_t kept_mappings = 4;
    static constexpr size_t kept_mapped_bytes = size_t(64) << 20;

    gal_block_pool();
    gal_block_pool(const gal_block_pool&) = delete;
    gal_block_pool& operator=(const gal_block_pool&) = delete;
    ~gal_block_pool();

    // As gal_new_block, gal_resize_block and gal_free_block, for blocks made here.
    gal_block* new_block(int64_t size, bool clear);
    void resize_block(gal_block* block, int64_t size);
    void free_block(gal_block* block);

    // Gives the block storage of the platform's own (gal_resize_block and gal_free_block take it
    // from here on), with its contents; false when there was no memory for it, the block as it was.
    bool hand_over(gal_block* block);

    // Gives every kept handle and storage back to the platform.
    void release();

    // The bytes an allocation of `bytes` (at least 1) is made with, and its class (class_count
    // past the largest class).
    static size_t class_bytes(size_t bytes);
    static size_t class_of(size_t bytes);

    size_t kept_storage() const;
    size_t kept_handle_count() const { return handles_.size(); }
    size_t kept_mapping_count() const { return mappings_.size(); }
    size_t kept_mapping_bytes() const;

private:
    // `fresh`, when given, says whether the storage is new from the system (and so zero).
    void* take_storage(size_t bytes, bool* fresh = nullptr);
    void keep_storage(void* storage, size_t bytes);
    // Moves the block's contents into storage of `size` bytes; false, the block as it was, when
    // there is none.
    bool move_storage(gal_block* block, int64_t size);
    void* take_mapping(size_t bytes, bool* fresh);
    void keep_mapping(void* storage);
    // Fits mapped storage to `bytes`, remapping it when its mapping is too short or the block
    // shrinks to under half of it; false, the storage as it was, when the system has no room.
    bool refit_mapping(gal_block* block, size_t bytes);

    std::array<std::vector<void*>, class_count> storage_;
    std::vector<gal_block*> handles_;
    std::vector<void*> mappings_; // kept mapped storage
};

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

// Mapped storage follows a head that holds its mapping's length; the head stays in bounds.
constexpr size_t mapping_head_bytes = 64;

bool is_mapped(size_t bytes) { return bytes >= gal_block_pool::mapped_from_bytes; }

char* mapping_of(void* storage) { return static_cast<char*>(storage) - mapping_head_bytes; }

size_t length_of(void* storage)
{
    size_t length = 0;
    std::memcpy(&length, mapping_of(storage), sizeof(length));
    return length;
}

void* storage_in(void* mapping, size_t length)
{
    std::memcpy(mapping, &length, sizeof(length));
    return static_cast<char*>(mapping) + mapping_head_bytes;
}

// Mappings are whole 2 MiB pages, asked for as such where the system has them: each page of a
// fresh list is a fault that zeroes it, and one fault per 2 MiB costs a fifth of one per 4 KiB.
constexpr size_t large_page_bytes = size_t(2) << 20;
static_assert(gal_block_pool::mapped_from_bytes >= large_page_bytes && gal_block_pool::mapped_from_bytes > gal_block_pool::largest_class_bytes);

void* map_storage(size_t length)
{
    void* mapping = ::mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapping == MAP_FAILED)
        return nullptr;
    ::madvise(mapping, length, MADV_HUGEPAGE);
    return storage_in(mapping, length);
}

void unmap_storage(void* storage)
{
    const size_t length = length_of(storage);
    // The sanitizer's view of the range goes with it: whatever is mapped there next starts clear.
    show(mapping_of(storage), length);
    ::munmap(mapping_of(storage), length);
}

// Mapped storage handed out for `bytes`: the rest of its mapping stays out of bounds.
void fit_mapped(void* storage, size_t bytes)
{
#ifdef GAL_POOL_ASAN
    show(storage, bytes);
    hide(static_cast<char*>(storage) + bytes, length_of(storage) - mapping_head_bytes - bytes);
#else
    (void)storage;
    (void)bytes;
#endif
}

// The bytes a mapping for storage of `bytes` is made with: eight steps to a doubling, of whole
// large pages, so that a block growing a record at a time is remapped once a step.
size_t mapping_length(size_t bytes)
{
    const size_t total = bytes + mapping_head_bytes;
    const size_t step = std::max(size_t(1) << (std::bit_width(total - 1) - 4), large_page_bytes);
    return (total + step - 1) / step * step;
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
    mappings_.reserve(kept_mappings);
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
    for (void* storage : mappings_)
        unmap_storage(storage);
    mappings_.clear();
}

size_t gal_block_pool::kept_mapping_bytes() const
{
    size_t kept = 0;
    for (void* storage : mappings_)
        kept += length_of(storage);
    return kept;
}

void* gal_block_pool::take_mapping(size_t bytes, bool* fresh)
{
    const size_t length = mapping_length(bytes);
    // The shortest kept mapping that holds the storage, else the longest, remapped to hold it:
    // its pages are in memory already.
    size_t pick = mappings_.size();
    for (size_t i = 0; i < mappings_.size(); ++i) {
        const size_t have = length_of(mappings_[i]);
        if (pick == mappings_.size()) {
            pick = i;
            continue;
        }
        const size_t best = length_of(mappings_[pick]);
        const bool holds = have >= length;
        const bool best_holds = best >= length;
        if ((holds && (!best_holds || have < best)) || (!holds && !best_holds && have > best))
            pick = i;
    }
    if (pick < mappings_.size()) {
        void* storage = mappings_[pick];
        mappings_[pick] = mappings_.back();
        mappings_.pop_back();
        const size_t have = length_of(storage);
        if (have < length) {
            show(mapping_of(storage), have);
            void* moved = ::mremap(mapping_of(storage), have, length, MREMAP_MAYMOVE);
            if (moved == MAP_FAILED) {
                unmap_storage(storage);
                storage = nullptr;
            } else {
                storage = storage_in(moved, length);
            }
        }
        if (storage) {
            *fresh = false;
            fit_mapped(storage, bytes);
            return storage;
        }
    }
    void* storage = map_storage(length);
    if (storage)
        fit_mapped(storage, bytes);
    *fresh = true;
    return storage;
}

void gal_block_pool::keep_mapping(void* storage)
{
    const size_t length = length_of(storage);
    if (mappings_.size() < kept_mappings && kept_mapping_bytes() + length <= kept_mapped_bytes) {
        hide(storage, length - mapping_head_bytes);
        mappings_.push_back(storage);
        return;
    }
    unmap_storage(storage);
}

bool gal_block_pool::refit_mapping(gal_block* block, size_t bytes)
{
    void* storage = block->storage;
    const size_t have = length_of(storage);
    const size_t length = mapping_length(bytes);
    // A block that shrinks to under half its mapping gives the rest back; one that grows keeps the
    // pages of a longer mapping it was given.
    const bool shrinks = bytes < static_cast<size_t>(block->size) && length < have / 2;
    if (length > have || shrinks) {
        show(mapping_of(storage), have);
        void* moved = ::mremap(mapping_of(storage), have, length, MREMAP_MAYMOVE);
        if (moved == MAP_FAILED) {
            fit_mapped(storage, static_cast<size_t>(std::max<int64_t>(block->size, 1)));
            return false;
        }
        storage = storage_in(moved, length);
    }
    block->storage = storage;
    fit_mapped(storage, bytes);
    return true;
}

bool gal_block_pool::hand_over(gal_block* block)
{
    const size_t bytes = static_cast<size_t>(std::max<int64_t>(block->size, 1));
    // Heap storage is the platform's already.
    if (!is_mapped(bytes))
        return true;
    void* storage = std::malloc(bytes);
    if (!storage)
        return false;
    std::memcpy(storage, block->storage, bytes);
    keep_mapping(block->storage);
    block->storage = storage;
    return true;
}

size_t gal_block_pool::kept_storage() const
{
    size_t kept = 0;
    for (const auto& c : storage_)
        kept += c.size();
    return kept;
}

void* gal_block_pool::take_storage(size_t bytes, bool* fresh)
{
    bool mapped_fresh = false;
    if (fresh)
        *fresh = false;
    if (is_mapped(bytes))
        return take_mapping(bytes, fresh ? fresh : &mapped_fresh);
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
    if (is_mapped(bytes)) {
        keep_mapping(storage);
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
    bool fresh = false;
    block->storage = take_storage(bytes, &fresh);
    if (!block->storage) {
        std::free(block);
        return nullptr;
    }
    // A new mapping comes zeroed and untouched: clearing it would fault in every page for nothing.
    if (clear && !fresh)
        std::memset(block->storage, 0, bytes);
    block->size = size;
    return block;
}

bool gal_block_pool::move_storage(gal_block* block, int64_t size)
{
    void* moved = take_storage(static_cast<size_t>(std::max<int64_t>(size, 1)));
    if (!moved)
        return false;
    std::memcpy(moved, block->storage, static_cast<size_t>(std::min(block->size, size)));
    keep_storage(block->storage, static_cast<size_t>(std::max<int64_t>(block->size, 1)));
    block->storage = moved;
    return true;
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
    if (!move_storage(block, size)) {
        block->size = 0;
        return;
    }
#else
    const size_t bytes = static_cast<size_t>(std::max<int64_t>(size, 1));
    const size_t old_bytes = static_cast<size_t>(std::max<int64_t>(block->size, 1));
    if (is_mapped(bytes) && is_mapped(old_bytes)) {
        if (!refit_mapping(block, bytes)) {
            block->size = 0;
            return;
        }
        block->size = size;
        return;
    }
    if (is_mapped(bytes) || is_mapped(old_bytes)) {
        // Into a mapping or out of one: the contents move once.
        block->size = move_storage(block, size) ? size : 0;
        return;
    }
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

#pragma once

#include "galley/records/gal_engine.h"

// Storage helpers shared by the memory manager's own files.
namespace gal_memory_internal {

inline constexpr int64_t header_bytes = sizeof(gal_memory_header);

inline gal_memory_header* header(memory_ref ref) { return static_cast<gal_memory_header*>(ref->storage); }
inline char* records(memory_ref ref) { return static_cast<char*>(ref->storage) + header_bytes; }

// record size x count.
inline int64_t record_bytes(int64_t record_size, int64_t count) { return record_size * count; }

// A new platform block, failing when the manager's fault seam says so.
gal_block* new_storage(memory_manager* manager, int64_t bytes, bool clear);
// Resizes the storage of a reference and keeps the manager's byte count; false when it failed.
bool resize_storage(memory_manager* manager, memory_ref ref, int64_t bytes);
// Frees a block made by new_storage for the same manager.
void free_storage(memory_manager* manager, gal_block* block);

// Frees the reserve and purges toward `wanted` bytes, or raises -108 when the reserve is gone.
void make_room(memory_manager* manager, int64_t wanted, memory_ref except);
// Makes the reserve again after it was spent.
void remake_reserve(memory_manager* manager);
// Purges when the bytes in use exceed the limit, sparing `except`; the result is ignored.
void purge_if_over_limit(memory_manager* manager, memory_ref except);

// Brings purged contents back.
void restore(memory_ref ref);
inline void ensure_present(memory_ref ref)
{
    if (header(ref)->purge_flags & gal_purge_purged)
        restore(ref);
}
// Drops the saved copy of purged contents (purge verb 3) and clears the purged bit.
void discard_purged(memory_ref ref);

} // namespace gal_memory_internal

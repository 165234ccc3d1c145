// Purging unlocked references under memory pressure and bringing them back on the next access,
// with the scratch-file purge procedure.

#include "galley/memory/gal_frame.h"
#include "galley/memory/gal_memory_internal.h"
#include "galley/records/gal_engine.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

using namespace gal_memory_internal;

namespace {

// A half-open piece of the scratch file, from `start` up to but not including `end`. The same
// record serves two purposes: an entry in the manager's sorted free list, and the note left in a
// purged reference's storage saying where its contents went. Equal ends mean that nothing was
// saved.
struct scratch_range {
    int64_t start;
    int64_t end;
};
static_assert(sizeof(scratch_range) == 16);

constexpr int64_t scratch_file_end = 0x7FFFFFFF;

memory_ref* purge_table_entries(memory_manager* manager) { return static_cast<memory_ref*>(manager->block_table->storage); }
int64_t purge_table_size(memory_manager* manager) { return manager->block_table->size / int64_t(sizeof(memory_ref)); }

// Passes references at or below `level`, so with rising levels the lowest go first: one at level
// 64 is skipped in the walks for 0 and 32 and first qualifies in the third. Locked references are
// refused, as are those already purged or in the middle of a restore.
bool is_candidate(memory_ref ref, memory_ref except, int64_t level)
{
    const gal_memory_header* h = header(ref);
    return ref != except && ref->size >= 256 && (h->purge_flags & (gal_purge_purged | gal_purge_restoring)) == 0 &&
           h->lock_count == 0 && (h->purge_flags & gal_purge_level_mask) <= level;
}

// Storage size the reference has with its contents present. It also works while purged, because
// the header stays in memory and keeps the record size and `allocated`.
int64_t full_bytes(memory_ref ref) { return header_bytes + record_bytes(header(ref)->record_size, header(ref)->allocated); }

// Seeks the scratch file and moves `length` bytes; raises the mapped error or -36.
void scratch_transfer(memory_manager* manager, FILE* file, int64_t position, int64_t length, void* buffer, bool write)
{
    if (std::fseek(file, static_cast<long>(position), SEEK_SET) != 0)
        gal_raise_error(manager, gal_file_error(gal_errno_result(errno)), nullptr);
    const int64_t result = write ? gal_file_write(file, length, buffer) : gal_file_read(file, length, buffer);
    if (result != 0)
        gal_raise_error(manager, gal_err_io, nullptr);
}

// Gives a range back to the free list: inserted before the first range that starts at or after
// it, then touching ranges are merged.
void free_range(memory_manager* manager, scratch_range range)
{
    memory_ref list = manager->scratch_free_list;
    // An empty range is ignored, so callers can pass the {0, 0} of an unsaved purge without
    // checking it first.
    if (!list || range.end <= range.start)
        return;
    const int64_t count = gal_get_memory_size(list);
    auto* ranges = static_cast<scratch_range*>(gal_lock_memory(list));
    int64_t at = 0;
    while (at < count && ranges[at].start < range.start)
        ++at;
    gal_unlock_memory(list);
    auto* opened = static_cast<scratch_range*>(gal_insert_memory(list, at, 1));
    *opened = range;
    ranges = static_cast<scratch_range*>(gal_get_memory_record(list, 0, false));
    // `i` stays put after a merge, so the grown range is tested against its next neighbour too.
    // Freeing {100, 300} into {0, 100}, {300, 400} gives {0, 300} first and then the single range
    // {0, 400}.
    for (int64_t i = 0; i + 1 < gal_get_memory_size(list);) {
        if (ranges[i].end >= ranges[i + 1].start) {
            if (ranges[i + 1].end > ranges[i].end)
                ranges[i].end = ranges[i + 1].end;
            gal_delete_memory(list, i + 1, 1);
            // Fetched again because the deletion may have moved the list's storage.
            ranges = static_cast<scratch_range*>(gal_get_memory_record(list, 0, false));
        } else {
            ++i;
        }
    }
    gal_unlock_memory(list);
}

// Cuts `length` bytes from the front of the first free range that holds them.
int64_t take_range(memory_manager* manager, int64_t length)
{
    memory_ref list = manager->scratch_free_list;
    const int64_t count = list ? gal_get_memory_size(list) : 0;
    for (int64_t i = 0; i < count; ++i) {
        auto* range = static_cast<scratch_range*>(gal_get_memory_record(list, i, false));
        if (range->end - range->start >= length) {
            const int64_t position = range->start;
            range->start += length;
            // A used-up range is removed, so the list holds no empty entries.
            if (range->start == range->end)
                gal_delete_memory(list, i, 1);
            return position;
        }
    }
    gal_raise_error(manager, gal_err_disk_full, nullptr);
}

// Saves the contents, then shrinks the storage to the header plus one scratch_range. The write
// comes first, so a failed write leaves the contents in memory and only the range has to be given
// back.
int64_t scratch_purge(memory_ref ref, memory_manager* manager, FILE* file)
{
    gal_memory_header* h = header(ref);
    const int64_t bytes = gal_get_byte_size(ref);
    scratch_range stored{0, 0};
    if (!(h->purge_flags & gal_purge_no_save) && bytes > 0) {
        stored.start = take_range(manager, bytes);
        stored.end = stored.start + bytes;
        try {
            scratch_transfer(manager, file, stored.start, bytes, records(ref), true);
        } catch (...) {
            free_range(manager, stored);
            throw;
        }
    }
    if (!resize_storage(manager, ref, header_bytes + int64_t(sizeof(scratch_range)))) {
        free_range(manager, stored);
        return gal_err_out_of_memory;
    }
    // The resize may have moved the storage, so the header pointer is taken anew.
    h = header(ref);
    std::memcpy(records(ref), &stored, sizeof stored);
    // Spare capacity is dropped here, so a later restore allocates room for just the records in
    // use.
    h->allocated = h->count;
    h->purge_flags |= gal_purge_purged;
    return 0;
}

int64_t scratch_restore(memory_ref ref, memory_manager* manager, FILE* file)
{
    scratch_range stored;
    // Copied out before the storage is resized and cleared, since the note lies where the records
    // will go.
    std::memcpy(&stored, records(ref), sizeof stored);
    const int64_t full = full_bytes(ref);
    if (!resize_storage(manager, ref, full))
        return gal_err_out_of_memory;
    gal_memory_header* h = header(ref);
    h->purge_flags &= static_cast<uint16_t>(~gal_purge_purged);
    const int64_t bytes = gal_get_byte_size(ref);
    // Whatever the file does not supply reads as zero. A reference purged without saving comes
    // back with the same count, all zeros.
    std::memset(records(ref), 0, full - header_bytes);
    if (stored.end > stored.start) {
        const int64_t length = stored.end - stored.start < bytes ? stored.end - stored.start : bytes;
        try {
            scratch_transfer(manager, file, stored.start, length, records(ref), false);
        } catch (...) {
            free_range(manager, stored);
            throw;
        }
        free_range(manager, stored);
    }
    return 0;
}

} // namespace

namespace gal_memory_internal {

// Runs the purge procedure's restore verb until it succeeds. Only an out-of-memory result is
// retried, after make_room; any other error is raised, and make_room ends the loop by raising once
// the reserve is gone.
void restore(memory_ref ref)
{
    memory_manager* manager = header(ref)->manager;
    if (!manager || !manager->purge_proc)
        gal_raise_error(manager, gal_err_no_scratch_file, ref);
    // Added rather than set as a bit, so nested restores of one reference each undo their own
    // step. The destructor does this on errors too, and looks the header up again because the
    // restore resizes the storage.
    header(ref)->purge_flags += 0x100;
    struct nesting_mark {
        memory_ref ref;
        ~nesting_mark() { header(ref)->purge_flags -= 0x100; }
    } mark{ref};
    gal_with_frame(manager, ref, [&] {
        int64_t result = manager->purge_proc(ref, manager, gal_purge_restore, nullptr);
        while (result != 0) {
            if (result != gal_err_out_of_memory)
                gal_raise_error(manager, result, ref);
            make_room(manager, full_bytes(ref) + manager->purge_slack, ref);
            result = manager->purge_proc(ref, manager, gal_purge_restore, nullptr);
        }
    });
    remake_reserve(manager);
    // The restored contents may have pushed usage over the limit; `ref` is spared so that it isn't
    // purged again at once.
    purge_if_over_limit(manager, ref);
}

// Leaves the reference empty but usable in its shrunken storage, without reading anything back.
// With 16 bytes after the header and 4-byte records, `allocated` becomes 4.
void discard_purged(memory_ref ref)
{
    memory_manager* manager = header(ref)->manager;
    if (manager && manager->purge_proc)
        manager->purge_proc(ref, manager, gal_purge_discard, nullptr);
    gal_memory_header* h = header(ref);
    h->purge_flags &= static_cast<uint16_t>(~gal_purge_purged);
    h->count = 0;
    h->allocated = (ref->size - header_bytes) / h->record_size;
}

} // namespace gal_memory_internal

void gal_set_purge_proc(memory_manager* manager, gal_purge_proc proc, void* purge_ref)
{
    manager->purge_proc = proc ? proc : gal_scratch_purge_proc;
    manager->purge_ref = purge_ref;
    // Both fields must be set before this call, because setup reads `purge_ref`. Setup is called
    // with a null reference, so a procedure must not touch it for that verb.
    manager->purge_proc(nullptr, manager, gal_purge_setup, nullptr);
}

// Returns 0 once `wanted` bytes are released, counting what the free-memory procedure gave: if it
// frees 300 of 1000, the walks need 700 more. An error from the purge procedure ends the walk at
// once, though earlier purges stand.
int64_t gal_purge_memory(memory_manager* manager, int64_t wanted, memory_ref except)
{
    int64_t released = 0;
    if (manager->free_memory_proc) {
        // The procedure frees through gal_dispose_memory, which already lowers the bytes in use.
        released = manager->free_memory_proc(manager, except, wanted);
        if (released >= wanted)
            return 0;
    }
    if (!manager->purge_proc)
        return released > 0 ? gal_err_purge_short : 0;
    // One walk of the table per level: a level whose walk purges nothing is done with.
    for (int64_t level = 0; level <= 224; level += 32) {
        for (int64_t i = 0; i < purge_table_size(manager); ++i) {
            // Size and entry are read from the manager on each pass, so no table pointer is held
            // across a purge.
            memory_ref ref = purge_table_entries(manager)[i];
            if (!ref || !is_candidate(ref, except, level))
                continue;
            // The gain is measured as the drop in bytes in use, since the procedure's result
            // reports only success or an error.
            const int64_t before = manager->bytes_in_use;
            if (const int64_t result = manager->purge_proc(ref, manager, gal_purge_out, except))
                return result;
            released += before - manager->bytes_in_use;
            if (released >= wanted)
                return 0;
        }
    }
    return gal_err_purge_short;
}

int64_t gal_scratch_purge_proc(memory_ref ref, memory_manager* manager, int64_t verb, memory_ref /*except*/)
{
    auto* file = static_cast<FILE*>(manager->purge_ref);
    if (verb == gal_purge_setup) {
        if (file && !manager->scratch_free_list) {
            memory_ref list = gal_alloc_memory(manager, sizeof(scratch_range), 1, 4, true);
            // Saving and restoring other references depends on this list, which is itself the
            // manager's memory, so it is given the level that keeps it from being purged.
            gal_set_memory_purge(list, gal_purge_level_never, false);
            auto* range = static_cast<scratch_range*>(gal_get_memory_record(list, 0, false));
            *range = scratch_range{0, scratch_file_end};
            manager->scratch_free_list = list;
        }
        return 0;
    }
    if (!file)
        return gal_err_no_scratch_file;
    gal_frame frame(manager);
    try {
        int64_t result = 0;
        switch (verb) {
        case gal_purge_out:
            result = scratch_purge(ref, manager, file);
            break;
        case gal_purge_restore:
            result = scratch_restore(ref, manager, file);
            break;
        // Only the file space is released here; discard_purged resets the flag and the counts
        // afterwards.
        case gal_purge_discard: {
            scratch_range stored;
            std::memcpy(&stored, records(ref), sizeof stored);
            free_range(manager, stored);
            break;
        }
        default:
            break;
        }
        frame.pop();
        return result;
    } catch (const gal_error& error) {
        return error.code();
    }
}

// Memory references and the memory manager: handles to movable, resizable arrays of fixed-size
// records, counted in one manager with a block table, a reserve and memory ids.

#include "galley/memory/gal_block_pool.h"
#include "galley/memory/gal_frame.h"
#include "galley/memory/gal_memory_internal.h"
#include "galley/records/gal_engine.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <unordered_map>
#include <vector>

using namespace gal_memory_internal;

// The registered references of each memory id, as a list through their table slots, so that the
// references of one id (one document's) are found without walking the whole block table, which
// grows with every document open; and which slots hold a reference, so that the next free slot
// is found without walking the entries either.
struct gal_id_lists {
    // Both markers are negative, so `slot >= 0` tests for a real slot. `unlinked` means the slot
    // is on no list; `none` ends a list in either direction, so a slot linked alone holds it
    // twice.
    static constexpr int64_t unlinked = -2;
    static constexpr int64_t none = -1;
    std::unordered_map<int64_t, int64_t> first; // id -> slot of its most recently linked reference
    std::vector<int64_t> next;                  // per slot: the next slot of the same id
    std::vector<int64_t> previous;              // per slot: the previous slot, none at the head
    std::vector<uint64_t> used;                 // one bit per slot, set while it holds a reference
    // The head of the id last linked or unlinked: references come and go by documents, so the
    // next one nearly always has the same id and is linked without a lookup.
    int64_t cached_id = 0;
    // Points at the value inside `first`. An unordered_map keeps its elements in place when it
    // rehashes, so the pointer lasts until that id's entry is erased, and unlink_id clears it
    // before erasing.
    int64_t* cached_head = nullptr;

    int64_t* cached(int64_t id) const { return cached_head && cached_id == id ? cached_head : nullptr; }
    void cache(int64_t id, int64_t* head)
    {
        cached_id = id;
        cached_head = head;
    }
};

namespace gal_memory_internal {

// A true answer from block_fault counts as a failed allocation, and the caller sees the same null
// as for a real shortage. Blocks come from the manager's pool when it has one; free_storage makes
// the same choice.
gal_block* new_storage(memory_manager* manager, int64_t bytes, bool clear)
{
    if (manager && manager->block_fault && manager->block_fault(manager, bytes))
        return nullptr;
    if (manager && manager->block_pool)
        return manager->block_pool->new_block(bytes, clear);
    return gal_new_block(bytes, clear);
}

// Fits the storage to `bytes`, header included, and keeps bytes_in_use in step. After a false
// result the reference has its old size again, so a caller can make room and retry.
bool resize_storage(memory_manager* manager, memory_ref ref, int64_t bytes)
{
    const int64_t old = ref->size;
    if (bytes > old && manager && manager->block_fault && manager->block_fault(manager, bytes))
        return false;
    if (manager && manager->block_pool)
        manager->block_pool->resize_block(ref, bytes);
    else
        gal_resize_block(ref, bytes);
    // A resize reports failure by setting the size to 0. The old size goes back, so that the block
    // again describes the storage it holds.
    if (ref->size == 0 && bytes != 0) {
        ref->size = old;
        return false;
    }
    // A slot of -1 marks a reference outside the table, such as a detached one, whose bytes the
    // manager does not count.
    if (manager && header(ref)->table_slot >= 0)
        manager->bytes_in_use += ref->size - old;
    return true;
}

void free_storage(memory_manager* manager, gal_block* block)
{
    if (manager && manager->block_pool)
        manager->block_pool->free_block(block);
    else
        gal_free_block(block);
}

// Failing to get the reserve back is no error: the pointer stays null, and the next make_room
// raises at once.
void remake_reserve(memory_manager* manager)
{
    if (manager->reserve)
        return;
    manager->reserve = new_storage(manager, gal_reserve_bytes, false);
    if (manager->reserve)
        manager->bytes_in_use += gal_reserve_bytes;
}

// Gives up the reserve, asks for a purge of `wanted` bytes, and returns only when the caller may
// try again. The reserve can be spent once: until remake_reserve brings it back, a further call
// raises gal_err_out_of_memory, which is what ends the callers' retry loops.
void make_room(memory_manager* manager, int64_t wanted, memory_ref except)
{
    if (!manager->reserve)
        gal_raise_error(manager, gal_err_out_of_memory, except);
    gal_free_block(manager->reserve);
    manager->reserve = nullptr;
    manager->bytes_in_use -= gal_reserve_bytes;
    const int64_t result = gal_purge_memory(manager, wanted, except);
    if (result != 0)
        gal_raise_error(manager, result, except);
    manager->last_error = 0;
}

// Asks for the excess plus the slack: with 1000 bytes in use, a limit of 900 and a slack of 50,
// that is 150. The result is dropped, so staying over the limit is no error here.
void purge_if_over_limit(memory_manager* manager, memory_ref except)
{
    if (manager->bytes_in_use > manager->byte_limit)
        gal_purge_memory(manager, manager->bytes_in_use + manager->purge_slack - manager->byte_limit, except);
}

} // namespace gal_memory_internal

namespace {

// The table can move when it grows, so this pointer must be fetched again after a step that may
// register a reference.
memory_ref* table_entries(memory_manager* manager) { return static_cast<memory_ref*>(manager->block_table->storage); }
int64_t table_size(memory_manager* manager) { return manager->block_table->size / int64_t(sizeof(memory_ref)); }

// Adds the reference in the slot to the list of its memory id.
void link_id(memory_manager* manager, int64_t slot, int64_t id)
{
    gal_id_lists* lists = manager->id_lists;
    if (!lists || slot < 0)
        return;
    // The arrays take the whole table's size at once instead of growing slot by slot. New entries
    // start as unlinked, which lets unlink_id pass over a slot that was registered but not yet
    // linked.
    if (slot >= int64_t(lists->next.size())) {
        const size_t size = size_t(std::max(table_size(manager), slot + 1));
        lists->next.resize(size, gal_id_lists::unlinked);
        lists->previous.resize(size, gal_id_lists::unlinked);
    }
    int64_t old_first = gal_id_lists::none;
    if (int64_t* head = lists->cached(id)) {
        old_first = *head;
        *head = slot;
    } else {
        // One lookup serves both cases: a new id gets the slot as its head, a known id hands over
        // its old head as the successor. With slot 3 at the head, linking slot 7 gives the list 7,
        // 3.
        const auto [found, added] = lists->first.try_emplace(id, slot);
        old_first = added ? gal_id_lists::none : found->second;
        found->second = slot;
        lists->cache(id, &found->second);
    }
    lists->next[size_t(slot)] = old_first;
    lists->previous[size_t(slot)] = gal_id_lists::none;
    if (old_first >= 0)
        lists->previous[size_t(old_first)] = slot;
}

// Takes the reference in the slot off the list of its memory id; a slot never linked is left.
void unlink_id(memory_manager* manager, int64_t slot, int64_t id)
{
    gal_id_lists* lists = manager->id_lists;
    if (!lists || slot < 0 || slot >= int64_t(lists->next.size()) || lists->next[size_t(slot)] == gal_id_lists::unlinked)
        return;
    const int64_t next = lists->next[size_t(slot)];
    const int64_t previous = lists->previous[size_t(slot)];
    // Three cases: a slot with a predecessor is bridged over, the head of a longer list passes the
    // head on to its successor, and the only slot of an id takes the id's map entry with it.
    if (previous >= 0) {
        lists->next[size_t(previous)] = next;
    } else if (next >= 0) {
        if (int64_t* head = lists->cached(id)) {
            *head = next;
        } else {
            int64_t& found = lists->first[id];
            found = next;
            lists->cache(id, &found);
        }
    } else {
        // The cached pointer would dangle once the entry is erased.
        if (lists->cached(id))
            lists->cache(0, nullptr);
        lists->first.erase(id);
    }
    if (next >= 0)
        lists->previous[size_t(next)] = previous;
    lists->next[size_t(slot)] = gal_id_lists::unlinked;
    lists->previous[size_t(slot)] = gal_id_lists::unlinked;
}

// The table slots of the references of an id (not 0), in table order: the order a walk of the
// whole table would meet them in.
std::vector<int64_t> slots_of_id(memory_manager* manager, int64_t id)
{
    // The result is a copy of the list, so a visitor may relink or dispose of references while it
    // is walked.
    std::vector<int64_t> slots;
    const gal_id_lists* lists = manager->id_lists;
    const auto head = lists->first.find(id);
    for (int64_t slot = head == lists->first.end() ? gal_id_lists::none : head->second; slot >= 0;
         slot = lists->next[size_t(slot)])
        slots.push_back(slot);
    // The list holds the newest first, mostly the slots taken last: backwards it is most often
    // in order already.
    std::reverse(slots.begin(), slots.end());
    if (!std::is_sorted(slots.begin(), slots.end()))
        std::sort(slots.begin(), slots.end());
    return slots;
}

// Adds gal_block_table_step free slots. register_ref calls this when no slot is free, so the first
// added slot is the next one to use. The loop ends with a grown table or with a raise from
// make_room.
void grow_table(memory_manager* manager)
{
    const int64_t old_size = table_size(manager);
    const int64_t grow_bytes = gal_block_table_step * int64_t(sizeof(memory_ref));
    for (;;) {
        if (!(manager->block_fault && manager->block_fault(manager, manager->block_table->size + grow_bytes))) {
            const int64_t old_bytes = manager->block_table->size;
            gal_resize_block(manager->block_table, old_bytes + grow_bytes);
            if (manager->block_table->size != 0) {
                // A null entry is what marks a slot as free, so the added part has to be zeroed.
                std::memset(static_cast<char*>(manager->block_table->storage) + old_bytes, 0, grow_bytes);
                manager->bytes_in_use += grow_bytes;
                manager->free_slot = old_size;
                return;
            }
            // table_size works from this field, so the real size must be back before make_room
            // runs.
            manager->block_table->size = old_bytes;
        }
        make_room(manager, grow_bytes + manager->purge_slack, nullptr);
    }
}

// Marks the slot as holding a reference or as free.
void mark_slot(memory_manager* manager, int64_t slot, bool used)
{
    gal_id_lists* lists = manager->id_lists;
    if (!lists || slot < 0)
        return;
    // Slot 70 is bit 6 of word 1. The bits grow on demand, and next_free_slot takes a word not
    // reached yet as 64 free slots.
    const size_t word = size_t(slot) / 64;
    if (word >= lists->used.size())
        lists->used.resize(word + 1, 0);
    const uint64_t bit = uint64_t(1) << (slot % 64);
    if (used)
        lists->used[word] |= bit;
    else
        lists->used[word] &= ~bit;
}

// The first free slot at or after `from`, -1 when the table is full from there on.
int64_t next_free_slot(memory_manager* manager, int64_t from)
{
    const int64_t size = table_size(manager);
    const gal_id_lists* lists = manager->id_lists;
    if (!lists) {
        const memory_ref* entries = table_entries(manager);
        for (int64_t i = from; i < size; ++i) {
            if (!entries[i])
                return i;
        }
        return -1;
    }
    for (int64_t slot = from; slot < size;) {
        const size_t word = size_t(slot) / 64;
        if (word >= lists->used.size())
            return slot;
        // Inverts the word so that free slots are 1 bits, and drops those below `slot`: starting
        // at 70, bits 0 to 5 of word 1 are masked off, and countr_zero finds the lowest one left.
        const uint64_t free = ~lists->used[word] & (~uint64_t(0) << (slot % 64));
        if (free) {
            const int64_t found = int64_t(word) * 64 + std::countr_zero(free);
            // The last word can reach past the end of the table, where a clear bit is not a slot.
            return found < size ? found : -1;
        }
        slot = int64_t(word + 1) * 64;
    }
    return -1;
}

// Stores the reference in the slot free_slot names and moves free_slot to the next free one, or to
// -1 when none lies ahead, which makes the next call grow the table. The id list is left to
// alloc_ref, which links the slot afterwards.
void register_ref(memory_manager* manager, memory_ref ref)
{
    if (manager->free_slot < 0)
        grow_table(manager);
    memory_ref* entries = table_entries(manager);
    const int64_t slot = manager->free_slot;
    SV_ASSERT(!entries[slot]);
    mark_slot(manager, slot, true);
    entries[slot] = ref;
    header(ref)->table_slot = slot;
    manager->free_slot = next_free_slot(manager, slot + 1);
}

// Empties the slot but leaves the reference's header as it is, so the caller must then free the
// storage or reset table_slot, as gal_detach_memory does. Adjusting bytes_in_use is the caller's
// part too.
void unregister_ref(memory_manager* manager, memory_ref ref)
{
    const int64_t slot = header(ref)->table_slot;
    if (slot < 0 || slot >= table_size(manager))
        return;
    unlink_id(manager, slot, header(ref)->memory_id);
    table_entries(manager)[slot] = nullptr;
    mark_slot(manager, slot, false);
    // register_ref searches forward only, so a slot freed below free_slot pulls it back: with
    // free_slot at 12, freeing slot 5 sets it to 5. Otherwise the table could grow while slot 5
    // stood empty.
    if (manager->free_slot < 0 || slot < manager->free_slot)
        manager->free_slot = slot;
    // The manager's own pointers to this reference would dangle once it is disposed of, so they
    // are cleared with the slot.
    if (manager->error_ref == ref)
        manager->error_ref = nullptr;
    if (manager->scratch_free_list == ref)
        manager->scratch_free_list = nullptr;
    if (manager->document_list == ref)
        manager->document_list = nullptr;
}

// The allocation functions share this body. It gets storage for the header and count + extra
// records, making room until that succeeds or make_room raises, then registers the block and links
// it to its id. The record size and the extra must fit 16-bit header fields.
memory_ref alloc_ref(memory_manager* manager, int64_t record_size, int64_t count, int64_t extra, bool zero, int64_t id)
{
    SV_ASSERT(record_size > 0 && record_size <= INT16_MAX && count >= 0 && extra >= 0 && extra <= INT16_MAX);
    const int64_t bytes = record_bytes(record_size, count + extra) + header_bytes;
    memory_ref made = nullptr;
    try {
        return gal_with_frame(manager, nullptr, [&] {
            gal_block* block = new_storage(manager, bytes, zero);
            while (!block) {
                make_room(manager, manager->purge_slack + bytes, nullptr);
                block = new_storage(manager, bytes, zero);
            }
            // From here until it is cleared again, `made` tells the handler below that a
            // half-built block has to be undone.
            made = block;
            manager->bytes_in_use += block->size;
            gal_memory_header* h = header(block);
            *h = gal_memory_header{};
            // Growing the table in register_ref can raise, and -1 then tells the handler that no
            // slot was taken.
            h->table_slot = -1;
            register_ref(manager, block);
            h = header(block);
            h->record_size = static_cast<int16_t>(record_size);
            h->extra = static_cast<int16_t>(extra);
            h->count = count;
            h->allocated = count + extra;
            h->purge_flags = gal_purge_level_default;
            h->memory_id = id;
            h->manager = manager;
            link_id(manager, h->table_slot, id);
            // The block is complete by now, so the reserve can be refilled and the limit enforced,
            // with the new block named as the one to spare.
            remake_reserve(manager);
            purge_if_over_limit(manager, block);
            made = nullptr;
            return block;
        });
    } catch (...) {
        if (made) {
            // The bytes were counted before the block was registered, so they come off in either
            // case, while the slot is given up only if one was taken.
            if (header(made)->table_slot >= 0)
                unregister_ref(manager, made);
            manager->bytes_in_use -= made->size;
            free_storage(manager, made);
        }
        throw;
    }
}

// Raises `code` through the reference's manager (the fatal path for a detached reference).
[[noreturn]] void raise_for(memory_ref ref, int64_t code)
{
    gal_raise_error(ref ? header(ref)->manager : nullptr, code, ref);
}

// Sets the record count, growing the storage past the allocated count when needed.
void set_count(memory_ref ref, int64_t count)
{
    // Growth allocates count + extra records, so the next few additions need no resize: with 10
    // allocated and an extra of 4, a count of 11 allocates 15. A smaller count keeps the storage,
    // and new records are not cleared.
    gal_memory_header* h = header(ref);
    memory_manager* manager = h->manager;
    if (manager)
        manager->last_error = 0;
    if (count == h->count)
        return;
    // For purged contents only the counts are noted; the storage is left alone.
    if (h->purge_flags & gal_purge_purged) {
        h->allocated = count;
        h->count = count;
        return;
    }
    if (count > h->allocated) {
        const int64_t allocated = count + h->extra;
        const int64_t bytes = header_bytes + record_bytes(h->record_size, allocated);
        // Without a manager there is no reserve to give up and nothing to purge, so one failed
        // attempt is final.
        if (!manager) {
            if (!resize_storage(nullptr, ref, bytes))
                raise_for(ref, gal_err_out_of_memory);
        } else {
            // Each round asks for the missing bytes plus the slack. A raise from make_room leaves
            // through gal_with_frame, which raises it again with this reference.
            gal_with_frame(manager, ref, [&] {
                while (!resize_storage(manager, ref, bytes))
                    make_room(manager, bytes - ref->size + manager->purge_slack, ref);
            });
        }
        // The header lies in the storage, which the resize may have moved.
        h = header(ref);
        h->allocated = allocated;
        if (manager) {
            remake_reserve(manager);
            purge_if_over_limit(manager, ref);
        }
    }
    header(ref)->count = count;
}

// Takes one lock off a locked reference before a resize that locks it again.
void unlock_one(memory_ref ref)
{
    gal_memory_header* h = header(ref);
    if (h->lock_count > 0)
        --h->lock_count;
}

// Table size and entry are read afresh at each step, so a visitor may dispose of references or
// cause the table to move.
template <class Pred>
void for_each_ref(memory_manager* manager, Pred pred)
{
    if (!manager->block_table)
        return;
    for (int64_t i = 0; i < table_size(manager); ++i) {
        memory_ref ref = table_entries(manager)[i];
        if (ref)
            pred(ref);
    }
}

// Id 0 stands for every reference in the visiting functions, not for an id of its own.
bool has_id(memory_ref ref, int64_t id) { return id == 0 || header(ref)->memory_id == id; }

// Visits the references of an id in table order until the procedure answers false; id 0 visits
// every reference. A slot emptied or given to another id while visiting is passed over.
template <class Proc>
void for_each_ref_of_id(memory_manager* manager, int64_t id, Proc proc)
{
    if (!manager->block_table)
        return;
    if (id == 0 || !manager->id_lists) {
        for (int64_t i = 0; i < table_size(manager); ++i) {
            memory_ref ref = table_entries(manager)[i];
            if (ref && has_id(ref, id) && !proc(ref))
                return;
        }
        return;
    }
    for (const int64_t slot : slots_of_id(manager, id)) {
        if (slot >= table_size(manager))
            continue;
        memory_ref ref = table_entries(manager)[slot];
        if (ref && has_id(ref, id) && !proc(ref))
            return;
    }
}

} // namespace

// ---- Manager -------------------------------------------------------------------------------

void gal_init_memory_manager(memory_manager* manager, int64_t byte_limit)
{
    *manager = memory_manager{};
    manager->signature = gal_manager_signature;
    manager->second_constant = 143;
    manager->fatal_proc = gal_default_fatal_proc;
    manager->free_slot = 0;
    // The table is made cleared because null entries are its free slots.
    manager->block_table = gal_new_block(gal_block_table_step * int64_t(sizeof(memory_ref)), true);
    manager->reserve = gal_new_block(gal_reserve_bytes, false);
    manager->id_counter = 1;
    manager->current_id = 1;
    manager->purge_slack = gal_default_purge_slack;
    // The table and the reserve count as memory in use from the start, so they weigh against the
    // byte limit too.
    manager->bytes_in_use = gal_block_table_step * int64_t(sizeof(memory_ref)) + gal_reserve_bytes;
    manager->byte_limit = byte_limit ? byte_limit : gal_no_byte_limit;
    manager->id_lists = new gal_id_lists;
    manager->block_pool = new gal_block_pool;
    // What was made is freed and its pointers cleared before the raise. The manager has just been
    // reset and has no error frame, so the raise takes the fatal path.
    if (!manager->block_table || !manager->reserve) {
        gal_free_block(manager->block_table);
        gal_free_block(manager->reserve);
        manager->block_table = nullptr;
        manager->reserve = nullptr;
        delete manager->id_lists;
        manager->id_lists = nullptr;
        delete manager->block_pool;
        manager->block_pool = nullptr;
        gal_raise_error(manager, gal_err_out_of_memory, nullptr);
    }
}

// Frees the references still in the table along with the manager, locked or not, so pointers to
// them are dead afterwards. They go without unregister_ref, since the table and the id lists are
// dropped whole.
void gal_dispose_memory_manager(memory_manager* manager)
{
    if (manager->scratch_free_list)
        gal_force_dispose_memory(manager->scratch_free_list);
    gal_free_block(manager->reserve);
    manager->reserve = nullptr;
    if (manager->block_table) {
        for (int64_t i = 0; i < table_size(manager); ++i) {
            if (memory_ref ref = table_entries(manager)[i]) {
                table_entries(manager)[i] = nullptr;
                free_storage(manager, ref);
            }
        }
        gal_free_block(manager->block_table);
        manager->block_table = nullptr;
    }
    delete manager->id_lists;
    manager->id_lists = nullptr;
    // The pool must outlive the loop above: free_storage hands it the blocks, and its destructor
    // gives the kept ones back to the platform.
    delete manager->block_pool;
    manager->block_pool = nullptr;
    manager->scratch_free_list = nullptr;
    manager->document_list = nullptr;
    manager->error_ref = nullptr;
    manager->bytes_in_use = 0;
    manager->free_slot = -1;
}

// The counter starts at 1, so the first id made here is 2. It also becomes the current id, which
// gal_alloc_memory gives to what it makes next.
int64_t gal_new_memory_id(memory_manager* manager)
{
    manager->current_id = ++manager->id_counter;
    return manager->current_id;
}

void gal_set_manager_values(memory_manager* manager, int64_t a, int64_t b)
{
    manager->caller_value1 = a;
    manager->caller_value2 = b;
}

// ---- Allocation and disposal --------------------------------------------------------------

memory_ref gal_alloc_memory(memory_manager* manager, int64_t record_size, int64_t count, int64_t extra, bool zero)
{
    return alloc_ref(manager, record_size, count, extra, zero, manager->current_id);
}

// The records are left uncleared; gal_alloc_zero_memory_id is the cleared form.
memory_ref gal_alloc_memory_id(memory_manager* manager, int64_t record_size, int64_t count, int64_t extra, int64_t id)
{
    return alloc_ref(manager, record_size, count, extra, false, id);
}

memory_ref gal_alloc_zero_memory_id(memory_manager* manager, int64_t record_size, int64_t count, int64_t extra, int64_t id)
{
    return alloc_ref(manager, record_size, count, extra, true, id);
}

// A null source still gives a reference of `count` records, with their contents unset. No extra is
// reserved, so the first append has to resize.
memory_ref gal_new_memory_from(memory_manager* manager, const void* source, int64_t record_size, int64_t count)
{
    memory_ref ref = gal_alloc_memory(manager, record_size, count, 0, false);
    if (count > 0 && source)
        std::memcpy(records(ref), source, record_bytes(record_size, count));
    return ref;
}

// Null is accepted. The lock count is not consulted here, so a locked reference goes too and
// pointers into it die with it. For a detached reference, which has no manager or slot, the table
// and the byte count are skipped.
void gal_dispose_memory(memory_ref ref)
{
    if (!ref)
        return;
    memory_manager* manager = header(ref)->manager;
    if (header(ref)->purge_flags & gal_purge_purged)
        discard_purged(ref);
    if (manager && header(ref)->table_slot >= 0) {
        manager->bytes_in_use -= ref->size;
        unregister_ref(manager, ref);
    }
    free_storage(manager, ref);
}

void gal_dispose_locked_memory(memory_ref ref)
{
    if (!ref)
        return;
    unlock_one(ref);
    gal_dispose_memory(ref);
}

void gal_force_dispose_memory(memory_ref ref)
{
    if (!ref)
        return;
    header(ref)->lock_count = 0;
    gal_dispose_memory(ref);
}

// Takes the reference out of the manager's table and byte count, leaving it to the caller. It
// keeps its records but has no lock, slot or manager afterwards.
memory_ref gal_detach_memory(memory_ref ref)
{
    // The contents are brought back first, which also gives up their saved copy.
    ensure_present(ref);
    memory_manager* manager = header(ref)->manager;
    // A detached reference is a platform block from here on, whoever made its storage.
    if (manager && manager->block_pool && !manager->block_pool->hand_over(ref))
        raise_for(ref, gal_err_out_of_memory);
    // The hand-over comes before the bookkeeping, so a failure raises with the reference still
    // registered. It can also replace the storage, so the header is looked up only now.
    gal_memory_header* h = header(ref);
    h->lock_count = 0;
    if (manager && h->table_slot >= 0) {
        manager->bytes_in_use -= ref->size;
        unregister_ref(manager, ref);
    }
    h = header(ref);
    h->table_slot = -1;
    h->manager = nullptr;
    return ref;
}

// ---- Access ---------------------------------------------------------------------------------

void gal_restore_purged_memory(memory_ref ref) { restore(ref); }

// The buffer must hold one whole record. An index out of range reads record 0: with 3 records,
// both -1 and 3 give the first.
void gal_copy_memory_record(memory_ref ref, int64_t index, void* buffer)
{
    ensure_present(ref);
    const gal_memory_header* h = header(ref);
    if (h->count == 0) {
        // No record 0 to fall back on.
        std::memset(buffer, 0, h->record_size);
        return;
    }
    if (index < 0 || index >= h->count)
        index = 0;
    std::memcpy(buffer, records(ref) + record_bytes(h->record_size, index), h->record_size);
}

// Counts the records in use, without the header and the spare records.
int64_t gal_get_byte_size(memory_ref ref) { return record_bytes(header(ref)->record_size, header(ref)->count); }

void gal_set_memory_size(memory_ref ref, int64_t count)
{
    if (count < 0)
        count = 0;
    set_count(ref, count);
}

// Returns the first new record with the reference locked. A lock the caller holds is taken off and
// taken again, so a reference locked once or not at all ends up locked once. A null result changes
// no lock. Without `zero` the new records hold leftover bytes.
void* gal_append_memory(memory_ref ref, int64_t count, bool zero)
{
    if (!ref || count <= 0)
        return nullptr;
    const int64_t old = header(ref)->count;
    unlock_one(ref);
    set_count(ref, old + count);
    char* first = static_cast<char*>(gal_lock_memory(ref)) + record_bytes(header(ref)->record_size, old);
    if (zero)
        std::memset(first, 0, record_bytes(header(ref)->record_size, count));
    return first;
}

// An index equal to the count inserts at the end. The result is locked as in gal_append_memory,
// and the opened records are not cleared.
void* gal_insert_memory(memory_ref ref, int64_t index, int64_t count)
{
    if (!ref || index < 0 || count <= 0 || index > header(ref)->count)
        return nullptr;
    const int64_t old = header(ref)->count;
    unlock_one(ref);
    set_count(ref, old + count);
    char* base = static_cast<char*>(gal_lock_memory(ref));
    const int64_t rs = header(ref)->record_size;
    char* at = base + record_bytes(rs, index);
    // Inserting 2 records at index 1 of 5 moves records 1 to 4 up to 3 to 6. The ranges overlap,
    // which memmove allows for.
    std::memmove(at + record_bytes(rs, count), at, record_bytes(rs, old - index));
    return at;
}

// Closes the gap in place and keeps the storage at its size, so the records behind the gap change
// address while the array itself is not resized.
void gal_delete_memory(memory_ref ref, int64_t index, int64_t count)
{
    if (!ref || count <= 0)
        return;
    ensure_present(ref);
    gal_memory_header* h = header(ref);
    if (index < 0 || index >= h->count)
        return;
    // Asking for 5 records from index 8 of 10 deletes the 2 that are there.
    count = std::min(count, h->count - index);
    char* at = records(ref) + record_bytes(h->record_size, index);
    std::memmove(at, at + record_bytes(h->record_size, count), record_bytes(h->record_size, h->count - index - count));
    h->count -= count;
}

// Gives back the spare records, the extra included, so the next growth resizes again. A failed
// resize leaves the allocated count as it was.
void gal_compact_memory(memory_ref ref)
{
    gal_memory_header* h = header(ref);
    if (h->purge_flags & gal_purge_purged || h->allocated == h->count)
        return;
    const int64_t bytes = header_bytes + record_bytes(h->record_size, h->count);
    if (resize_storage(h->manager, ref, bytes))
        header(ref)->allocated = header(ref)->count;
}

// Empties the reference and gives it a new record size and extra, while its slot and memory id
// stay.
void gal_reset_memory(memory_ref ref, int64_t record_size, int64_t extra)
{
    SV_ASSERT(record_size > 0 && record_size <= INT16_MAX && extra >= 0 && extra <= INT16_MAX);
    if (header(ref)->purge_flags & gal_purge_purged)
        discard_purged(ref);
    memory_manager* manager = header(ref)->manager;
    const int64_t bytes = header_bytes + record_bytes(record_size, extra);
    if (bytes > ref->size) {
        gal_with_frame(manager, ref, [&] {
            while (!resize_storage(manager, ref, bytes)) {
                if (!manager)
                    raise_for(ref, gal_err_out_of_memory);
                make_room(manager, bytes - ref->size + manager->purge_slack, ref);
            }
        });
    } else {
        // The result can be dropped: a failed shrink leaves the larger size in place, and the
        // allocated count below is worked out from that size.
        resize_storage(manager, ref, bytes);
    }
    gal_memory_header* h = header(ref);
    h->record_size = static_cast<int16_t>(record_size);
    h->extra = static_cast<int16_t>(extra);
    h->count = 0;
    // Rounded down from the real size: 100 bytes after the header hold 8 records of 12 bytes.
    h->allocated = (ref->size - header_bytes) / record_size;
}

// Takes the current id from the manager, so the reference must not be a detached one.
memory_ref gal_duplicate_memory(memory_ref ref)
{
    return gal_duplicate_memory_id(ref, header(ref)->manager->current_id);
}

// The copy gets the same record size, count and extra, but a slot of its own and the default purge
// level.
memory_ref gal_duplicate_memory_id(memory_ref ref, int64_t id)
{
    ensure_present(ref);
    const gal_memory_header* h = header(ref);
    memory_ref copy = alloc_ref(h->manager, h->record_size, h->count, h->extra, false, id);
    h = header(ref);
    std::memcpy(records(copy), records(ref), record_bytes(h->record_size, h->count));
    return copy;
}

// The target takes the source's record size and count and keeps its own extra and id. Passing one
// reference twice must return early, as the reset would empty it before the copy.
void gal_copy_memory(memory_ref source, memory_ref target)
{
    if (source == target)
        return;
    ensure_present(source);
    const int64_t record_size = header(source)->record_size;
    const int64_t count = header(source)->count;
    gal_reset_memory(target, record_size, header(target)->extra);
    set_count(target, count);
    std::memcpy(records(target), records(source), record_bytes(record_size, count));
}

void gal_copy_memory_changes(memory_ref source, memory_ref target)
{
    if (source == target)
        return;
    ensure_present(source);
    const int64_t record_size = header(source)->record_size;
    // Without records of the same size in place there is nothing to compare, so this becomes a
    // plain copy.
    if ((header(target)->purge_flags & gal_purge_purged) || header(target)->record_size != record_size) {
        gal_copy_memory(source, target);
        return;
    }
    const int64_t count = header(source)->count;
    // Only records both sides hold can be compared: with 5 in the target and 8 in the source, 5
    // are compared and the last 3 are copied outright.
    const int64_t held = std::min(count, header(target)->count);
    set_count(target, count);
    // Growing the target may have made room by purging the source.
    ensure_present(source);
    const char* from = records(source);
    char* to = records(target);
    // Records that differ mostly differ in their last words (a format's use count and
    // maintenance bits): those are looked at first, and a record whose last word differs is
    // written without comparing the rest. The records between two such are compared as one
    // stretch, which mostly holds equal records only; a short stretch that differs is written
    // whole, a longer one is gone over record by record.
    constexpr int64_t short_stretch_bytes = 512;
    const auto copy_differing = [&](int64_t first, int64_t end) {
        if (first == end)
            return;
        const int64_t at = record_bytes(record_size, first);
        const int64_t bytes = record_bytes(record_size, end - first);
        if (std::memcmp(to + at, from + at, static_cast<size_t>(bytes)) == 0)
            return;
        if (bytes <= short_stretch_bytes || end - first == 1) {
            std::memcpy(to + at, from + at, static_cast<size_t>(bytes));
            return;
        }
        for (int64_t i = first; i < end; ++i) {
            const int64_t record_at = record_bytes(record_size, i);
            if (std::memcmp(to + record_at, from + record_at, static_cast<size_t>(record_size)) != 0)
                std::memcpy(to + record_at, from + record_at, static_cast<size_t>(record_size));
        }
    };
    constexpr int64_t word = int64_t(sizeof(uint64_t));
    int64_t stretch = 0;
    // Records shorter than a word skip this scan and go to copy_differing as one stretch.
    if (record_size >= word) {
        for (int64_t i = 0; i < held; ++i) {
            // With 24-byte records the last word of record 2 starts at byte 64. It need not be
            // aligned, so it is read through memcpy.
            const int64_t last = record_bytes(record_size, i) + record_size - word;
            uint64_t last_to = 0;
            uint64_t last_from = 0;
            std::memcpy(&last_to, to + last, sizeof(last_to));
            std::memcpy(&last_from, from + last, sizeof(last_from));
            if (last_to == last_from)
                continue;
            // When record 2 of 5 is the only one with a differing last word, this call compares
            // records 0 and 1, record 2 is written, and the call after the loop compares 3 and 4.
            copy_differing(stretch, i);
            const int64_t at = record_bytes(record_size, i);
            std::memcpy(to + at, from + at, static_cast<size_t>(record_size));
            stretch = i + 1;
        }
    }
    copy_differing(stretch, held);
    if (count > held) {
        const int64_t at = record_bytes(record_size, held);
        std::memcpy(to + at, from + at, record_bytes(record_size, count - held));
    }
}

// Compares bytes, not record sizes: four 2-byte records equal two 4-byte ones with the same bytes,
// and two empty references are equal. Differing sizes answer 0 before purged contents are brought
// back.
int64_t gal_equal_memory(memory_ref a, memory_ref b)
{
    if (gal_get_byte_size(a) != gal_get_byte_size(b))
        return 0;
    ensure_present(a);
    ensure_present(b);
    // Every byte takes part, the last of an odd size too.
    return std::memcmp(records(a), records(b), gal_get_byte_size(a)) == 0 ? 1 : 0;
}

// ---- Flags, ids, locks ----------------------------------------------------------------------

void gal_set_memory_purge(memory_ref ref, int64_t level, bool no_save)
{
    // A level of -1 keeps the present level, but no_save is applied on each call, so passing false
    // clears a flag set earlier.
    gal_memory_header* h = header(ref);
    if (level != -1)
        h->purge_flags = static_cast<uint16_t>((h->purge_flags & ~gal_purge_level_mask) | (level & gal_purge_level_mask));
    if (no_save)
        h->purge_flags |= gal_purge_no_save;
    else
        h->purge_flags &= static_cast<uint16_t>(~gal_purge_no_save);
}

uint16_t gal_get_memory_flags(memory_ref ref) { return header(ref)->purge_flags; }
void gal_set_memory_extra(memory_ref ref, int64_t extra)
{
    // Clamped to what the 16-bit field holds. The storage stays as it is; set_count uses the new
    // extra the next time it grows.
    header(ref)->extra = static_cast<int16_t>(std::clamp<int64_t>(extra, 0, INT16_MAX));
}
int64_t gal_get_memory_id(memory_ref ref) { return header(ref)->memory_id; }
void gal_set_memory_id(memory_ref ref, int64_t id)
{
    // A registered reference moves from the old id's list to the head of the new one's; outside
    // the table only the header changes.
    gal_memory_header* h = header(ref);
    if (h->memory_id == id)
        return;
    if (h->manager && h->table_slot >= 0) {
        unlink_id(h->manager, h->table_slot, h->memory_id);
        link_id(h->manager, h->table_slot, id);
    }
    h->memory_id = id;
}
memory_manager* gal_get_memory_manager(memory_ref ref) { return header(ref)->manager; }
int64_t gal_get_lock_count(memory_ref ref) { return header(ref)->lock_count; }
void gal_clear_lock_count(memory_ref ref) { header(ref)->lock_count = 0; }
int64_t gal_memory_slot(memory_ref ref) { return header(ref)->table_slot; }

void gal_change_memory_id(memory_manager* manager, int64_t old_id, int64_t new_id)
{
    if (old_id == new_id)
        return;
    if (old_id == 0 || !manager->id_lists) {
        // Here 0 means references whose id really is 0, while for_each_ref_of_id would take it as
        // every reference, so the whole table is walked and each id compared.
        for_each_ref(manager, [&](memory_ref ref) {
            if (header(ref)->memory_id == old_id)
                gal_set_memory_id(ref, new_id);
        });
        return;
    }
    for_each_ref_of_id(manager, old_id, [&](memory_ref ref) {
        gal_set_memory_id(ref, new_id);
        return true;
    });
}

// Disposes of locked references too. For id 0 this is every reference in the table, in a single
// walk.
void gal_dispose_memory_id(memory_manager* manager, int64_t id)
{
    // A disposal that makes room may free or make references of the id: the walk is repeated
    // until the id holds none.
    for (bool disposed = true; disposed;) {
        disposed = false;
        for_each_ref_of_id(manager, id, [&](memory_ref ref) {
            gal_force_dispose_memory(ref);
            disposed = true;
            return true;
        });
        if (id == 0 || !manager->id_lists)
            return;
    }
}

void gal_unlock_memory_id(memory_manager* manager, int64_t id)
{
    for_each_ref_of_id(manager, id, [&](memory_ref ref) {
        if (header(ref)->lock_count > 0)
            --header(ref)->lock_count;
        return true;
    });
}

void gal_clear_memory_locks_id(memory_manager* manager, int64_t id)
{
    for_each_ref_of_id(manager, id, [&](memory_ref ref) {
        header(ref)->lock_count = 0;
        return true;
    });
}

// Sums the bytes or the record counts of an id, or of the whole table for id 0. Purged references
// count as well, since the header still tells their size.
int64_t gal_memory_id_total(memory_manager* manager, int64_t id, bool bytes)
{
    int64_t total = 0;
    for_each_ref_of_id(manager, id, [&](memory_ref ref) {
        total += bytes ? gal_get_byte_size(ref) : header(ref)->count;
        return true;
    });
    return total;
}

int64_t gal_purge_memory_id(memory_manager* manager, int64_t id)
{
    if (!manager->purge_proc)
        return 0;
    int64_t result = 0;
    for_each_ref_of_id(manager, id, [&](memory_ref ref) {
        const gal_memory_header* h = header(ref);
        // Passes over small blocks, contents that are already out or on their way back, and locked
        // references, whose pointers may be in use.
        if (ref->size < 256 || (h->purge_flags & (gal_purge_purged | gal_purge_restoring)) || h->lock_count != 0)
            return true;
        // The first nonzero result ends the walk and is what the caller gets.
        result = manager->purge_proc(ref, manager, gal_purge_out, nullptr);
        return result == 0;
    });
    return result;
}

// ---- Record conveniences --------------------------------------------------------------------

int64_t gal_append_record(memory_ref ref)
{
    const int64_t index = header(ref)->count;
    // Growing may move the storage, so the new record's address is worked out after this. Its
    // index is the old count.
    set_count(ref, index + 1);
    std::memset(records(ref) + record_bytes(header(ref)->record_size, index), 0, header(ref)->record_size);
    return index;
}

int64_t gal_delete_last_record(memory_ref ref)
{
    const int64_t count = header(ref)->count;
    if (count > 0)
        gal_delete_memory(ref, count - 1, 1);
    // The index of the last record left: 1 after deleting one of 3, and -1 when none remains.
    return header(ref)->count - 1;
}

int64_t gal_delete_first_record(memory_ref ref)
{
    if (header(ref)->count > 0)
        gal_delete_memory(ref, 0, 1);
    return header(ref)->count - 1;
}

int64_t gal_unlock_delete_last_record(memory_ref ref)
{
    unlock_one(ref);
    return gal_delete_last_record(ref);
}

int64_t gal_unlock_delete_first_record(memory_ref ref)
{
    unlock_one(ref);
    return gal_delete_first_record(ref);
}

// The storage stays allocated, so refilling up to the old allocated count needs no resize.
void gal_unlock_clear_memory(memory_ref ref)
{
    unlock_one(ref);
    set_count(ref, 0);
}

// The pointer is to the start of the array, not to the record just added.
void* gal_append_record_locked(memory_ref ref)
{
    gal_append_record(ref);
    return gal_lock_memory(ref);
}

// The null result lets a caller clear its variable in the same statement.
memory_ref gal_dispose_if(memory_ref ref)
{
    if (ref)
        gal_dispose_memory(ref);
    return nullptr;
}

memory_ref gal_duplicate_if(memory_ref ref) { return ref ? gal_duplicate_memory(ref) : nullptr; }

// ---- Counted text ---------------------------------------------------------------------------

int64_t gal_prefix_length(memory_ref ref)
{
    // Puts the length in front of the text and returns it without counting the prefix: 5 units
    // become 6 records, the first holding 5. A second call would add a second prefix. Longer text
    // and other record sizes are left unchanged.
    const int64_t count = header(ref)->count;
    // One threshold for the prefix and the reader: up to 255 units fit the 8-bit length.
    if (header(ref)->record_size == 2 && count <= 255) {
        const bool was_locked = header(ref)->lock_count > 0;
        auto* first = static_cast<char16_t*>(gal_insert_memory(ref, 0, 1));
        *first = static_cast<char16_t>(count);
        // gal_insert_memory leaves the reference locked; when the caller held no lock, that one is
        // taken off again.
        if (!was_locked)
            unlock_one(ref);
    }
    return count;
}

// Text of 256 units or more has been given no prefix, so it raises instead of returning text that
// lacks its length.
char16_t* gal_lock_counted_text(memory_ref ref)
{
    if (gal_prefix_length(ref) >= 256)
        raise_for(ref, gal_err_text_too_long);
    return static_cast<char16_t*>(gal_lock_memory(ref));
}

// ---- Byte helpers ---------------------------------------------------------------------------

void gal_block_move(const void* source, void* target, int64_t length)
{
    // The sign gives the direction. With -3, the bytes at source[-1], source[-2] and source[-3] go
    // to the same offsets from target, in that order.
    if (length > 0) {
        std::memmove(target, source, static_cast<size_t>(length));
        return;
    }
    if (length == 0)
        return;
    // Back to front, ending at the given addresses.
    int64_t left = -length;
    auto* from = static_cast<const unsigned char*>(source);
    auto* to = static_cast<unsigned char*>(target);
    // Eight bytes go at a time only when both addresses are even; the remainder, or the whole run
    // otherwise, goes byte by byte.
    if (((reinterpret_cast<uintptr_t>(from) | reinterpret_cast<uintptr_t>(to)) & 1) == 0) {
        while (left >= 8) {
            from -= 8;
            to -= 8;
            // Going through a local copy allows the two 8-byte pieces to overlap, which a direct
            // memcpy would not.
            unsigned char chunk[8];
            std::memcpy(chunk, from, 8);
            std::memcpy(to, chunk, 8);
            left -= 8;
        }
    }
    while (left-- > 0)
        *--to = *--from;
}

void gal_fill_memory(void* buffer, int64_t length, uint8_t byte)
{
    if (length > 0)
        std::memset(buffer, byte, static_cast<size_t>(length));
}

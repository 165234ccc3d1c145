// The find-or-add indexes of a document's style and paragraph lists: open-addressed tables from a
// hash of a record's format part to its position, so that adding thousands of distinct formats
// (one paragraph identity per paragraph) costs linear time instead of a compare with every record.
//
// An index covers the first `count` records of one list. Records appended by others (a document
// that shares the lists, a file reader) are taken in when the count has grown; a new list, a
// shorter list or gal_forget_format_index rebuild it from scratch. A hit is always confirmed by
// comparing the whole format part, so a stale entry can never answer with a different format.

#include "galley/formats/gal_formats_internal.h"
#include "galley/memory/gal_frame.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <initializer_list>
#include <vector>

using namespace gal_formats_internal;

namespace {

constexpr uint64_t hash_multiplier = 0xFF51AFD7ED558CCDull;

uint64_t hash_mix(uint64_t h, uint64_t word)
{
    h = (h ^ word) * hash_multiplier;
    return h ^ (h >> 29);
}

// The four lanes a format's words are mixed into, word i into lane i % 4.
struct hash_lanes {
    uint64_t lanes[4];
    int next = 0;

    explicit hash_lanes(int64_t length)
        : lanes{0x9E3779B97F4A7C15ull ^ uint64_t(length), 0xC2B2AE3D27D4EB4Full, 0x165667B19E3779F9ull,
              0x27D4EB2F165667C5ull}
    {
    }
    void add(const unsigned char* bytes, int64_t length)
    {
        for (int64_t i = 0; i + 8 <= length; i += 8) {
            uint64_t word;
            std::memcpy(&word, bytes + i, sizeof(word));
            lanes[next] = hash_mix(lanes[next], word);
            next = (next + 1) & 3;
        }
    }
    // add() of whole blocks of four words from lane 0 on, one word into each lane in turn.
    int64_t add_blocks(const unsigned char* bytes, int64_t length)
    {
        uint64_t a = lanes[0], b = lanes[1], c = lanes[2], d = lanes[3];
        int64_t i = 0;
        for (; i + 32 <= length; i += 32) {
            uint64_t words[4];
            std::memcpy(words, bytes + i, sizeof(words));
            a = hash_mix(a, words[0]);
            b = hash_mix(b, words[1]);
            c = hash_mix(c, words[2]);
            d = hash_mix(d, words[3]);
        }
        lanes[0] = a;
        lanes[1] = b;
        lanes[2] = c;
        lanes[3] = d;
        return i;
    }
    uint64_t finish() const
    {
        uint64_t h = lanes[0];
        for (int lane = 1; lane < 4; ++lane)
            h = hash_mix(h, lanes[lane]);
        return h ^ (h >> 32);
    }
};

uint64_t hash_format(const void* record, int64_t length)
{
    // 64-bit words mixed with a multiply-rotate in four independent lanes; the format parts are
    // multiples of 8 bytes.
    const auto* bytes = static_cast<const unsigned char*>(record);
    hash_lanes hash(length);
    if (length == gal_par_format_bytes) {
        // A paragraph format part (170 words, hashed for every new paragraph of a file being
        // read) without its tab slots past the format's tab count, most of the part: formats
        // equal in the whole part are equal in what is left, so they still hash alike.
        const auto* par = static_cast<const par_info*>(record);
        const int64_t tabs = std::clamp<int64_t>(par->num_tabs, 0, gal_max_tabs);
        constexpr int64_t tabs_at = offsetof(par_info, tabs);
        constexpr int64_t after_tabs = offsetof(par_info, tabs) + sizeof(par_info::tabs);
        // The three parts are gathered into one row of words first, so that they are mixed four
        // at a time as the other formats are, to the same hash as mixing them part by part.
        uint64_t words[gal_par_format_bytes / 8];
        auto* row = reinterpret_cast<unsigned char*>(words);
        const int64_t tab_bytes = tabs * int64_t(sizeof(tab_rec));
        std::memcpy(row, bytes, size_t(tabs_at));
        std::memcpy(row + tabs_at, bytes + tabs_at, size_t(tab_bytes));
        std::memcpy(row + tabs_at + tab_bytes, bytes + after_tabs, size_t(length - after_tabs));
        const int64_t used = tabs_at + tab_bytes + (length - after_tabs);
        const int64_t mixed = hash.add_blocks(row, used);
        hash.add(row + mixed, used - mixed);
        return hash.finish();
    }
    const int64_t i = hash.add_blocks(bytes, length);
    hash.add(bytes + i, length - i);
    return hash.finish();
}

// The hashes of the style formats looked up last, for the thread: a text's runs look a few
// formats up again and again (a run as it is appended, restyled and taken as the typing format,
// the paragraph's and the one before), and comparing a format's bytes costs a tenth of hashing
// them. An entry is looked at only when a key made of a few words of the format matches; the
// whole format part decides. Paragraph formats, each paragraph's own in a file being read, are
// hashed every time.
constexpr int recalled_styles = 16;

uint64_t sampled_key(const unsigned char* bytes)
{
    // Words where style formats mostly differ: the font and attribute slots, the colours, the
    // classes, the sheet, the size and the fields of a user or an embedded object.
    static constexpr size_t words[] = {0, 8, 16, 24, 32, 40, 48, 56, 64, offsetof(style_info, fg_color),
        offsetof(style_info, class_bits), offsetof(style_info, style_sheet_id), offsetof(style_info, point),
        offsetof(style_info, user_id), offsetof(style_info, embed_id), offsetof(style_info, embed_object)};
    uint64_t key = 0;
    for (const size_t at : words) {
        uint64_t word;
        std::memcpy(&word, bytes + at, sizeof(word));
        key = (key ^ word) * hash_multiplier;
    }
    return key ^ (key >> 29);
}

uint64_t recalled_hash(const void* record, int64_t length)
{
    if (length != gal_style_format_bytes)
        return hash_format(record, length);
    struct hashed_style {
        uint64_t key = 0;
        uint64_t hash = 0;
        unsigned char bytes[gal_style_format_bytes];
    };
    struct recalled {
        hashed_style entries[recalled_styles];
        int filled = 0;
        int next = 0;
    };
    thread_local recalled last;
    const auto* bytes = static_cast<const unsigned char*>(record);
    const uint64_t key = sampled_key(bytes);
    for (int i = 0; i < last.filled; ++i) {
        const hashed_style& entry = last.entries[i];
        if (entry.key == key && std::memcmp(entry.bytes, bytes, size_t(length)) == 0)
            return entry.hash;
    }
    hashed_style& entry = last.entries[last.next];
    last.next = (last.next + 1) % recalled_styles;
    last.filled = std::max(last.filled, last.next == 0 ? recalled_styles : last.next);
    entry.key = key;
    entry.hash = hash_format(record, length);
    std::memcpy(entry.bytes, bytes, size_t(length));
    return entry.hash;
}

const void* list_record(memory_ref list, int64_t position) { return gal_get_memory_record(list, position, false); }

// The slots' memory holds the table and after it the hash of every record the index covers, by
// position: a table of n slots takes fewer than n / 2 records.
int64_t capacity_of(const gal_format_index* index) { return index->slots ? gal_get_memory_size(index->slots) / 2 : 0; }
uint32_t* slots_of(gal_format_index* index) { return static_cast<uint32_t*>(gal_get_memory_record(index->slots, 0, false)); }

uint64_t stored_hash(gal_format_index* index, int64_t position)
{
    uint64_t hash = 0;
    std::memcpy(&hash, slots_of(index) + capacity_of(index) + 2 * position, sizeof(hash));
    return hash;
}

void store_hash(gal_format_index* index, int64_t position, uint64_t hash)
{
    std::memcpy(slots_of(index) + capacity_of(index) + 2 * position, &hash, sizeof(hash));
}

// Puts a record position into the table unless an equal record is there already (the first of
// equal records is the one found, as a linear search would find it).
void place(gal_format_index* index, memory_ref list, int64_t position, int64_t length, uint64_t hash)
{
    const void* record = list_record(list, position);
    const uint64_t mask = uint64_t(capacity_of(index)) - 1;
    uint32_t* slots = slots_of(index);
    store_hash(index, position, hash);
    for (uint64_t at = hash & mask;; at = (at + 1) & mask) {
        if (slots[at] == 0) {
            slots[at] = static_cast<uint32_t>(position + 1);
            return;
        }
        if (std::memcmp(list_record(list, slots[at] - 1), record, size_t(length)) == 0)
            return;
    }
}

void place(gal_format_index* index, memory_ref list, int64_t position, int64_t length)
{
    place(index, list, position, length, hash_format(list_record(list, position), length));
}

void rebuild(galley_rec* doc, gal_format_index* index, memory_ref list, int64_t length)
{
    const int64_t count = gal_get_memory_size(list);
    // Room for the records the list keeps room for too: a list reserved for a file's paragraphs
    // is indexed once, not again each time it doubles.
    const int64_t expected = count + std::max<int64_t>(gal_get_memory_extra(list), 0);
    int64_t capacity = 16;
    while (capacity < 2 * (expected + 1))
        capacity *= 2;
    // An index outgrown by its own list keeps the hashes of the records it covers (a record changed
    // in place, or a list replaced, makes it forget the list; a list shorter than the index lost
    // records it was not told of): they are placed again unhashed.
    const int64_t known = index->slots && index->list == list && index->count <= count ? index->count : 0;
    if (!index->slots || capacity_of(index) < capacity || capacity_of(index) > 4 * capacity) {
        memory_manager* manager = doc->globals->manager;
        gal_memory_id_scope scope(manager, doc->memory_id);
        gal_owned_ref made(gal_alloc_memory(manager, sizeof(uint32_t), 2 * capacity, 0, true));
        if (known > 0) {
            auto* kept = static_cast<uint32_t*>(gal_get_memory_record(made.get(), 0, false));
            std::memcpy(kept + capacity, slots_of(index) + capacity_of(index), size_t(known) * sizeof(uint64_t));
        }
        index->slots = gal_dispose_if(index->slots);
        index->slots = made.release();
    } else {
        std::memset(slots_of(index), 0, size_t(capacity_of(index)) * sizeof(uint32_t));
    }
    index->list = list;
    index->count = 0;
    for (int64_t i = 0; i < known; ++i)
        place(index, list, i, length, stored_hash(index, i));
    for (int64_t i = known; i < count; ++i)
        place(index, list, i, length);
    index->count = count;
}

// Brings the index up to the list as it is now.
void sync(galley_rec* doc, gal_format_index* index, memory_ref list, int64_t length)
{
    const int64_t count = gal_get_memory_size(list);
    if (!index->slots || index->list != list || index->count > count || 2 * (count + 1) > capacity_of(index)) {
        rebuild(doc, index, list, length);
        return;
    }
    for (int64_t i = index->count; i < count; ++i)
        place(index, list, i, length);
    index->count = count;
}

void forget(gal_format_index* index)
{
    index->list = nullptr;
    index->count = 0;
}

// Counts the occupied slots of an index, or answers -1 when one names a record past a list of
// `count` records. The entries are positions of a list far shorter than 2^31: read as signed
// numbers, one loop of compares without branches does it. With `Shift`, the same pass moves every
// entry after `hole` down by one (the record at `hole` left the list).
template <bool Shift>
int64_t count_entries(uint32_t* slots, int64_t capacity, int64_t count, int64_t hole)
{
    auto* entries = reinterpret_cast<int32_t*>(slots);
    const auto limit = static_cast<int32_t>(count);
    [[maybe_unused]] const auto after = static_cast<int32_t>(hole);
    int32_t filled = 0;
    int32_t past = 0;
    for (int64_t at = 0; at < capacity; ++at) {
        const int32_t entry = entries[at];
        filled += entry != 0 ? 1 : 0;
        past |= (entry > limit ? 1 : 0) | (entry < 0 ? 1 : 0);
        if constexpr (Shift)
            entries[at] = entry - (entry > after ? 1 : 0);
    }
    return past != 0 ? -1 : filled;
}

} // namespace

namespace gal_formats_internal {

int64_t index_find(galley_rec* doc, gal_format_index* index, memory_ref list, const void* record, int64_t length,
    index_probe* probe)
{
    // A short list is searched record by record: comparing a few records costs less than hashing
    // the one looked for, and the index of a small document is not built at all.
    const int64_t count = gal_get_memory_size(list);
    if (count <= scanned_records) {
        for (int64_t i = 0; i < count; ++i)
            if (std::memcmp(list_record(list, i), record, size_t(length)) == 0)
                return i;
        return -1;
    }
    sync(doc, index, list, length);
    const uint64_t hash = recalled_hash(record, length);
    if (probe)
        *probe = index_probe{hash, true};
    const uint64_t mask = uint64_t(capacity_of(index)) - 1;
    const uint32_t* slots = slots_of(index);
    for (uint64_t at = hash & mask; slots[at] != 0; at = (at + 1) & mask)
        if (std::memcmp(list_record(list, slots[at] - 1), record, size_t(length)) == 0)
            return slots[at] - 1;
    return -1;
}

void index_note_added(galley_rec* doc, gal_format_index* index, memory_ref list, int64_t length,
    const void* searched, const index_probe& probe, bool known_equal)
{
    // A list still short enough to be searched record by record leaves its index as it is: the
    // records it does not cover yet are taken in once the list is searched through it.
    const int64_t count = gal_get_memory_size(list);
    if (count <= scanned_records)
        return;
    // The record just appended, as it was searched for: its hash is known, and the index takes it
    // in without hashing it again.
    const uint64_t hash = probe.hash;
    if (searched && probe.hashed && index->slots && index->list == list && index->count == count - 1 && 2 * (count + 1) <= capacity_of(index)
        && (known_equal || std::memcmp(list_record(list, count - 1), searched, size_t(length)) == 0)) {
        place(index, list, count - 1, length, hash);
        index->count = count;
        return;
    }
    sync(doc, index, list, length);
}

std::vector<int64_t> index_slots_from(gal_format_index* index, memory_ref list, int64_t first, bool one_gone)
{
    const int64_t count = gal_get_memory_size(list);
    if (!index->slots || index->list != list || index->count != count || first < 0 || first >= count)
        return {};
    // One record that goes is found from its hash, and the others' entries all move by one in a
    // pass without branches; where several go, a record is found from its hash, kept since it was
    // placed, in a few dozen instructions, and the pass over every slot that renumbers them takes
    // a few dozen for each.
    const int64_t capacity = capacity_of(index);
    if (!one_gone && (count - first) * 32 > capacity)
        return {};
    const int64_t last = one_gone ? first + 1 : count;
    const uint64_t mask = uint64_t(capacity) - 1;
    const uint32_t* slots = slots_of(index);
    std::vector<int64_t> found;
    found.reserve(size_t(last - first));
    for (int64_t position = first; position < last; ++position) {
        int64_t slot = -1;
        const uint32_t entry = static_cast<uint32_t>(position + 1);
        for (uint64_t at = stored_hash(index, position) & mask; slots[at] != 0; at = (at + 1) & mask)
            if (slots[at] == entry) {
                slot = int64_t(at);
                break;
            }
        // An entry not where its record's hash leads (a record changed in place) is left to the
        // pass over every slot.
        if (slot < 0)
            return {};
        found.push_back(slot);
    }
    return found;
}

void index_note_removed(gal_format_index* index, memory_ref list, const std::vector<uint8_t>& gone,
    const record_moves& moved, int64_t length, int64_t first, const std::vector<int64_t>& slots_from)
{
    const int64_t old_count = int64_t(gone.size());
    if (!index->slots || index->list != list || index->count != old_count || moved.size() != old_count) {
        forget(index);
        return;
    }
    const int64_t capacity = capacity_of(index);
    const uint64_t mask = uint64_t(capacity) - 1;
    uint32_t* slots = slots_of(index);
    // One pass: the entries of removed records leave, the others take their new positions (one
    // removed record, the usual case, moves every later one down by one).
    std::vector<int64_t> cleared;
    int64_t occupied = 0;
    const auto gone_count = std::count(gone.begin(), gone.end(), uint8_t(1));
    const bool one_near = gone_count == 1 && slots_from.size() == 1 && first >= 0 && first < old_count && gone[size_t(first)]
        && slots_from[0] >= 0 && slots_from[0] < capacity && slots[slots_from[0]] == uint32_t(first + 1);
    bool near = !one_near && gone_count > 1 && first >= 0 && int64_t(slots_from.size()) == old_count - first;
    for (size_t k = 0; near && k < slots_from.size(); ++k)
        near = slots_from[k] >= 0 && slots_from[k] < capacity && slots[slots_from[k]] == uint32_t(first + int64_t(k) + 1);
    if (one_near) {
        // The removed record's slot is known: the pass also moves every later entry down by one.
        occupied = count_entries<true>(slots, capacity, old_count, first + 1);
        if (occupied < 0) {
            forget(index);
            return;
        }
        slots[slots_from[0]] = 0;
        cleared.push_back(slots_from[0]);
    } else if (near) {
        // Only the records from the first removed one on change: their slots, found from their
        // hashes before they moved, take their new positions or are cleared, in the order of the
        // slots as the pass over every slot clears them. What that pass checks of the others
        // (every record has a slot of its own, none names a record past the list) is counted
        // without looking at the records.
        occupied = count_entries<false>(slots, capacity, old_count, 0);
        if (occupied < 0) {
            forget(index);
            return;
        }
        for (size_t k = 0; k < slots_from.size(); ++k) {
            const auto position = size_t(first) + k;
            if (gone[position]) {
                slots[slots_from[k]] = 0;
                cleared.push_back(slots_from[k]);
            } else {
                slots[slots_from[k]] = static_cast<uint32_t>(moved[int64_t(position)] + 1);
            }
        }
        std::sort(cleared.begin(), cleared.end());
    } else if (gone_count == 1) {
        const auto hole = static_cast<uint32_t>(std::find(gone.begin(), gone.end(), uint8_t(1)) - gone.begin() + 1);
        // One loop without branches on the slots' contents (about half of them are empty)
        // renumbers the others and notes the removed record's slot, the only one that holds the
        // hole's number before the loop; a later one may hold it after, renumbered.
        int64_t found = -1;
        uint32_t highest = 0;
        uint32_t filled = 0;
        for (int64_t at = 0; at < capacity; ++at) {
            const uint32_t entry = slots[at];
            filled += entry != 0 ? 1u : 0u;
            highest = std::max(highest, entry);
            found = entry == hole && found < 0 ? at : found;
            slots[at] = entry - (entry > hole ? 1u : 0u);
        }
        occupied = filled;
        if (highest > uint32_t(old_count)) {
            forget(index);
            return;
        }
        if (found >= 0) {
            slots[found] = 0;
            cleared.push_back(found);
        }
    } else {
        for (int64_t at = 0; at < capacity; ++at) {
            const uint32_t entry = slots[at];
            if (entry == 0)
                continue;
            ++occupied;
            const auto position = size_t(entry - 1);
            if (position >= gone.size()) {
                forget(index);
                return;
            }
            if (gone[position]) {
                slots[at] = 0;
                cleared.push_back(at);
            } else {
                slots[at] = static_cast<uint32_t>(moved[int64_t(position)] + 1);
            }
        }
    }
    // Every record of a list without equal records has a slot of its own; where some share one,
    // a removed record may have stood for a kept one that has none, and the index is rebuilt.
    if (occupied != old_count) {
        forget(index);
        return;
    }
    // The records probed past a cleared slot are put again from their hash, so that every record
    // is reached before an empty slot.
    for (const int64_t hole : cleared) {
        for (uint64_t at = (uint64_t(hole) + 1) & mask; slots[at] != 0; at = (at + 1) & mask) {
            const uint32_t entry = slots[at];
            slots[at] = 0;
            uint64_t to = hash_format(list_record(list, entry - 1), length) & mask;
            while (slots[to] != 0)
                to = (to + 1) & mask;
            slots[to] = entry;
        }
    }
    // The hashes of the records kept follow them, from the first that moved (moved.first or
    // later: none before it went).
    for (int64_t i = std::max<int64_t>(moved.first, 0); i < old_count; ++i) {
        if (!gone[size_t(i)] && moved[i] != i)
            store_hash(index, moved[i], stored_hash(index, i));
    }
    index->count = gal_get_memory_size(list);
}

void index_forget(gal_format_index* index) { forget(index); }

void index_take_equal(galley_rec* doc, gal_format_index* index, memory_ref list, galley_rec* source,
    gal_format_index* source_index, memory_ref source_list, int64_t length, bool known_equal)
{
    // The records of lists equal byte for byte have the same hashes and the same first records of
    // equal formats: the other's index, brought up to its list, serves this one as built over it.
    const int64_t count = gal_get_memory_size(list);
    if (count <= scanned_records || list == source_list || gal_get_memory_size(source_list) != count
        || (!known_equal && !gal_equal_memory(list, source_list)))
        return;
    sync(source, source_index, source_list, length);
    const int64_t units = gal_get_memory_size(source_index->slots);
    if (!index->slots || gal_get_memory_size(index->slots) != units) {
        memory_manager* manager = doc->globals->manager;
        gal_memory_id_scope scope(manager, doc->memory_id);
        gal_owned_ref made(gal_alloc_memory(manager, sizeof(uint32_t), units, 0, false));
        index->slots = gal_dispose_if(index->slots);
        index->slots = made.release();
    }
    std::memcpy(slots_of(index), slots_of(source_index), size_t(units) * sizeof(uint32_t));
    index->list = list;
    index->count = count;
}

} // namespace gal_formats_internal

void gal_forget_format_index(galley_rec* doc)
{
    forget(&doc->style_index);
    forget(&doc->par_index);
    doc->par_summary.known = 0;
}

int64_t gal_format_index_misses(galley_rec* doc)
{
    struct side {
        gal_format_index* index;
        memory_ref list;
        int64_t length;
    };
    int64_t misses = 0;
    for (const side& s : {side{&doc->style_index, doc->styles, gal_style_format_bytes},
             side{&doc->par_index, doc->pars, gal_par_format_bytes}}) {
        // An index that does not claim to cover the list is rebuilt before it is used.
        if (!s.index->slots || s.index->list != s.list || s.index->count != gal_get_memory_size(s.list))
            continue;
        const uint64_t mask = uint64_t(capacity_of(s.index)) - 1;
        const uint32_t* slots = slots_of(s.index);
        for (int64_t i = 0; i < s.index->count; ++i) {
            const void* record = list_record(s.list, i);
            bool found = false;
            for (uint64_t at = hash_format(record, s.length) & mask; slots[at] != 0 && !found; at = (at + 1) & mask)
                found = std::memcmp(list_record(s.list, slots[at] - 1), record, size_t(s.length)) == 0;
            misses += found ? 0 : 1;
        }
    }
    return misses;
}

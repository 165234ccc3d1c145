// The data of the keys whose values come back unchanged in the documents written one after
// another (the signature and end blocks, the header, the document info, the engine defaults, the
// character formats, the fonts, the named styles and the areas), kept with the bytes they were packed from: a key whose inputs
// are byte-equal to those of a key written before takes that key's data without packing it
// again. Equal bytes are equal fields, so the data is what packing the key would give. The
// paragraph formats are not among them: each holds the identity of its paragraph.

#include "galley/keys/gal_key_pack.h"

#include "galley/container/gal_file_internal.h"

#include "galley/memory/gal_frame.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <vector>

namespace gal_keys {

namespace {

// The keys whose data depends on nothing but the bytes kept_inputs gives for them.
constexpr int64_t kept_key_list[] = {gal_signature_key, gal_end_key, 0, 6, 8, 9, 10, 11, 15, 19, 23};
constexpr int kept_key_count = int(std::size(kept_key_list));

// Whether the key's procedure sets the extra value; the others leave it as they get it.
bool sets_extra(int64_t key) { return key != 0 && key != 15 && key != 19; }

// The slot of each key from the lowest kept key to the highest, -1 for the keys not kept, so
// that the keys not kept, as many as the kept ones in a write, are told at one look.
constexpr int64_t lowest_kept_key = *std::min_element(std::begin(kept_key_list), std::end(kept_key_list));
constexpr int64_t highest_kept_key = *std::max_element(std::begin(kept_key_list), std::end(kept_key_list));
struct key_slots {
    int8_t slots[highest_kept_key - lowest_kept_key + 1];
    constexpr key_slots() : slots{}
    {
        for (int8_t& slot : slots)
            slot = -1;
        for (int i = 0; i < kept_key_count; ++i)
            slots[kept_key_list[i] - lowest_kept_key] = int8_t(i);
    }
};
constexpr key_slots kept_key_slots;

int slot_of(int64_t key)
{
    if (key < lowest_kept_key || key > highest_kept_key)
        return -1;
    return kept_key_slots.slots[key - lowest_kept_key];
}

// Whether two spans of bytes are equal. Most spans of a key's inputs are a field of a few bytes
// (flags, a version, a typing format, a character): those are compared as one or two words,
// which costs less than the call; longer ones as memcmp compares them.
bool same_bytes(const uint8_t* a, const uint8_t* b, std::size_t size)
{
    const auto equal_ends = [a, b, size]<class Word>(Word) {
        Word a0, a1, b0, b1;
        std::memcpy(&a0, a, sizeof a0);
        std::memcpy(&b0, b, sizeof b0);
        std::memcpy(&a1, a + size - sizeof a1, sizeof a1);
        std::memcpy(&b1, b + size - sizeof b1, sizeof b1);
        return ((a0 ^ b0) | (a1 ^ b1)) == 0;
    };
    if (size > 16)
        return std::memcmp(a, b, size) == 0;
    if (size >= 8)
        return equal_ends(uint64_t{});
    if (size >= 4)
        return equal_ends(uint32_t{});
    if (size >= 2)
        return equal_ends(uint16_t{});
    return size == 0 || *a == *b;
}

// The bytes a key is packed from, as a few spans of the document's records, with the lists they
// lie in locked while they are looked at.
class key_inputs {
public:
    key_inputs() = default;
    ~key_inputs()
    {
        for (int i = 0; i < mLockCount; ++i)
            gal_unlock_memory(mLocks[i]);
    }
    key_inputs(const key_inputs&) = delete;
    key_inputs& operator=(const key_inputs&) = delete;

    void add(const void* data, std::size_t size)
    {
        if (mCount == max_spans) {
            mOverflowed = true;
            return;
        }
        mSpans[mCount++] = span{static_cast<const uint8_t*>(data), size};
        mSize += size;
    }
    // The first `count` records of a list, locked until the inputs go.
    template <class T>
    const T* add_list(memory_ref list, int64_t count)
    {
        if (!list || count <= 0) {
            add(nullptr, 0);
            return nullptr;
        }
        if (mLockCount == max_spans) {
            mOverflowed = true;
            return nullptr;
        }
        const T* records = static_cast<const T*>(gal_lock_memory(list));
        mLocks[mLockCount++] = list;
        add(records, std::size_t(count) * sizeof(T));
        return records;
    }

    std::size_t size() const { return mSize; }
    // Whether more spans were given than the inputs hold: they then stand for no key.
    bool overflowed() const { return mOverflowed; }
    bool equals(const std::vector<uint8_t>& bytes) const
    {
        if (bytes.size() != mSize)
            return false;
        const uint8_t* at = bytes.data();
        for (int i = 0; i < mCount; ++i) {
            if (!same_bytes(at, mSpans[i].data, mSpans[i].size))
                return false;
            at += mSpans[i].size;
        }
        return true;
    }
    void copy_to(std::vector<uint8_t>& bytes) const
    {
        bytes.clear();
        bytes.reserve(mSize);
        for (int i = 0; i < mCount; ++i)
            if (mSpans[i].size > 0)
                bytes.insert(bytes.end(), mSpans[i].data, mSpans[i].data + mSpans[i].size);
    }

private:
    // Room for the spans of every kept key at once, as a run of them gathers; each slot is set
    // before it is read.
    static constexpr int max_spans = 24;
    struct span {
        const uint8_t* data;
        std::size_t size;
    };
    span mSpans[max_spans];
    int mCount = 0;
    std::size_t mSize = 0;
    memory_ref mLocks[max_spans];
    int mLockCount = 0;
    bool mOverflowed = false;
};

// Gathers what the key's data is packed from; false when it depends on more than those bytes
// (a save procedure of the program's, an object's file number, the contents of a data
// reference). `header` holds the header's values, which are gathered rather than lying together.
bool kept_inputs(const galley_rec* doc, int64_t key, key_inputs& inputs, value_list<header_value_count>& header)
{
    switch (key) {
    case gal_signature_key:
    case gal_end_key:
        // The signature's extra value is the document's version or the current one.
        inputs.add(&doc->disposal_bits, sizeof doc->disposal_bits);
        inputs.add(&doc->version, sizeof doc->version);
        return true;
    case 0:
        header_values(doc, header);
        inputs.add(header.data(), std::size_t(header.size()) * sizeof(gal_packed_value));
        return true;
    case 6: {
        inputs.add(&doc->insert_style, sizeof doc->insert_style);
        const int64_t count = list_size(doc->styles);
        const style_info* styles = inputs.add_list<style_info>(doc->styles, count);
        if (!styles && count > 0)
            return false;
        for (int64_t i = 0; i < count; ++i) {
            const style_info& style = styles[i];
            if (style.class_bits & style_class_unsaved)
                continue;
            if ((style.procs.save_style && style.procs.save_style != gal_default_save_style) || style.embed_object)
                return false;
        }
        return true;
    }
    case 8: inputs.add_list<font_rec>(doc->fonts, list_size(doc->fonts)); return true;
    case 9: inputs.add_list<rectangle>(doc->visible_area, list_size(doc->visible_area)); return true;
    case 10: inputs.add_list<rectangle>(doc->page_area, list_size(doc->page_area)); return true;
    case 11: inputs.add_list<rectangle>(doc->exclusion_area, list_size(doc->exclusion_area)); return true;
    case 15: {
        const gal_doc_info& info = doc->doc_info;
        for (memory_ref ref : info.info_refs34)
            if (ref)
                return false;
        if (info.info_ref41)
            return false;
        inputs.add(&info, sizeof info);
        return true;
    }
    case 19: {
        const engine_globals* globals = doc->globals;
        inputs.add(&globals->controls, sizeof globals->controls);
        inputs.add(&globals->null_char, sizeof globals->null_char);
        inputs.add(globals->special_chars, sizeof globals->special_chars);
        inputs.add(globals->machine_values1, sizeof globals->machine_values1);
        inputs.add(globals->machine_values2, sizeof globals->machine_values2);
        return true;
    }
    case 23: inputs.add_list<named_style_rec>(doc->named_styles, list_size(doc->named_styles)); return true;
    default: return false;
    }
}

// The last few entries kept for one slot, the newest found first and the oldest replaced.
template <class Entry>
class recent_entries {
public:
    template <class Matches>
    const Entry* find(const Matches& matches) const
    {
        for (int k = 0; k < mFilled; ++k) {
            const Entry& candidate = mEntries[(mNext + count - 1 - k) % count];
            if (matches(candidate))
                return &candidate;
        }
        return nullptr;
    }

    // The oldest entry, which becomes the newest: the caller sets it.
    Entry& replace()
    {
        Entry& added = mEntries[mNext];
        mNext = (mNext + 1) % count;
        mFilled = std::min(mFilled + 1, count);
        return added;
    }

    void forget()
    {
        mFilled = 0;
        mNext = 0;
    }

private:
    static constexpr int count = 4;
    Entry mEntries[count];
    int mFilled = 0;
    int mNext = 0;
};

// The last few data of each key, each with its inputs and its extra value: the columns of a
// dual dialogue alternate, so a key comes back from a document or two before.
class kept_keys {
public:
    struct entry {
        std::vector<uint8_t> inputs;
        std::vector<uint8_t> data;
        int64_t extra = 0;
    };

    const entry* find(int slot, const key_inputs& inputs) const
    {
        return mSlots[slot].find([&inputs](const entry& candidate) { return inputs.equals(candidate.inputs); });
    }

    void keep(int slot, const key_inputs& inputs, memory_ref output, int64_t extra)
    {
        entry& added = mSlots[slot].replace();
        inputs.copy_to(added.inputs);
        added.extra = extra;
        const int64_t bytes = gal_get_byte_size(output);
        added.data.clear();
        if (bytes > 0) {
            gal_locked<uint8_t> data(output);
            added.data.assign(data.get(), data.get() + bytes);
        }
    }

    void forget()
    {
        for (recent_entries<entry>& kept : mSlots)
            kept.forget();
    }

private:
    recent_entries<entry> mSlots[kept_key_count];
};

kept_keys& kept()
{
    thread_local kept_keys keys;
    return keys;
}

// The blocks of the last few runs of keys written one after another that start with each key,
// each with its keys and extra values and the inputs of its kept keys: a document's kept keys lie
// in a few runs among the others, and the columns of a dual dialogue alternate.
class kept_runs {
public:
    struct entry {
        std::vector<int64_t> keys;     // each key followed by the extra value it is written with
        std::vector<uint8_t> inputs;
        std::vector<uint8_t> blocks;
    };

    const entry* find(const int64_t* keys, std::size_t key_values, const key_inputs& inputs) const
    {
        // The sizes first: they tell most runs apart without a look at their bytes.
        return mGroups[group_of(keys[0])].find([&](const entry& candidate) {
            return candidate.keys.size() == key_values && candidate.inputs.size() == inputs.size() &&
                   std::equal(candidate.keys.begin(), candidate.keys.end(), keys) && inputs.equals(candidate.inputs);
        });
    }

    // The oldest entry of the runs that start with `first_key`, emptied so that it matches no
    // run until its keys are set.
    entry& replace(int64_t first_key)
    {
        entry& added = mGroups[group_of(first_key)].replace();
        added.keys.clear();
        return added;
    }

    void forget()
    {
        for (recent_entries<entry>& kept : mGroups)
            kept.forget();
    }

private:
    // A group for each key from the end block's to 28, and one for all others.
    static constexpr int group_count = 32;
    static int group_of(int64_t first_key)
    {
        return first_key >= gal_end_key && first_key < gal_end_key + group_count - 1 ? int(first_key - gal_end_key)
                                                                                      : group_count - 1;
    }
    recent_entries<entry> mGroups[group_count];
};

kept_runs& runs()
{
    thread_local kept_runs kept;
    return kept;
}

// The most keys a run holds: the signature and every key the standard registry has.
constexpr int64_t most_run_keys = 32;

} // namespace

bool write_kept(galley_rec* doc, int64_t key, memory_ref output, int64_t* extra,
    void (*write)(galley_rec*, int64_t, key_writer&, int64_t*))
{
    const int slot = slot_of(key);
    // The data is kept byte for byte: an output of wider records would round its size up.
    if (slot < 0 || gal_get_record_size(output) != 1)
        return false;
    key_inputs inputs;
    value_list<header_value_count> header;
    if (!kept_inputs(doc, key, inputs, header))
        return false;
    if (const kept_keys::entry* found = kept().find(slot, inputs)) {
        if (sets_extra(key))
            *extra = found->extra;
        const auto bytes = int64_t(found->data.size());
        gal_set_memory_size(output, bytes);
        if (bytes > 0) {
            gal_locked<uint8_t> data(output);
            std::memcpy(data.get(), found->data.data(), found->data.size());
        }
        return true;
    }
    {
        key_writer out(output);
        write(doc, key, out, extra);
        out.finish();
    }
    kept().keep(slot, inputs, output, *extra);
    return true;
}

void forget_kept_keys()
{
    kept().forget();
    runs().forget();
}

} // namespace gal_keys

bool gal_file_internal::key_in_kept_run(const galley_rec* doc, int64_t key)
{
    using gal_keys::list_size;
    switch (key) {
    // The lists whose keys write no block while they are empty.
    case 14: return list_size(doc->highlight_pairs) == 0;
    case 16: return list_size(doc->long_lists[0]) == 0;
    case 17: return list_size(doc->long_lists[1]) == 0;
    case 26: return list_size(doc->offset_list) == 0;
    // A link list holds its end record.
    case 296: return list_size(doc->source_links) <= 1;
    case 297: return list_size(doc->target_links) <= 1;
    default: return gal_keys::slot_of(key) >= 0 || key == gal_key_error_filter || !gal_keys::has_content(key);
    }
}

const uint8_t* gal_file_internal::kept_run_blocks(galley_rec* doc, const int64_t* keys, const int64_t* extras, int64_t count,
    memory_ref output, int64_t* sizes, int64_t* byte_count)
{
    using namespace gal_keys;
    *byte_count = 0;
    // The data is kept byte for byte: an output of wider records would round its size up.
    if (count <= 0 || count > most_run_keys || (output && gal_get_record_size(output) != 1))
        return nullptr;
    int64_t key_values[2 * most_run_keys];
    // A document that shares no list and leaves no key out writes every key.
    const bool none_skipped = doc->file_exclusions == 0 && doc->disposal_bits == 0;
    key_inputs inputs;
    value_list<header_value_count> header;
    for (int64_t i = 0; i < count; ++i) {
        const int64_t key = keys[i];
        key_values[2 * i] = key;
        key_values[2 * i + 1] = extras[i];
        // The keys the standard procedure packs nothing for add no block to the run; those of
        // empty lists count the list.
        if (slot_of(key) < 0) {
            if (sizes)
                sizes[i] = has_content(key) && (none_skipped || !write_skipped(doc, key)) ? content_size(doc, key) : 0;
            continue;
        }
        // The header's values are gathered once: a list that names the key twice goes key by key.
        if (key == gal_key_header && header.size() > 0)
            return nullptr;
        if ((!none_skipped && write_skipped(doc, key)) || !kept_inputs(doc, key, inputs, header))
            return nullptr;
        if (sizes)
            sizes[i] = content_size(doc, key);
    }
    if (inputs.overflowed())
        return nullptr;
    const auto values = std::size_t(2 * count);
    if (const kept_runs::entry* found = runs().find(key_values, values, inputs)) {
        *byte_count = int64_t(found->blocks.size());
        return found->blocks.data();
    }
    if (!output)
        return nullptr;
    kept_runs::entry& added = runs().replace(keys[0]);
    added.blocks.clear();
    for (int64_t i = 0; i < count; ++i) {
        const int64_t key = keys[i];
        if (slot_of(key) < 0)
            continue;
        int64_t extra = extras[i];
        int64_t size = 0;
        gal_set_memory_size(output, 0);
        gal_write_key(doc, key, output, &extra, nullptr, &size);
        const int64_t bytes = gal_get_byte_size(output);
        if (bytes <= 0)
            continue;
        uint8_t block_header[gal_block_header_size];
        gal_file_internal::format_header(block_header, key, bytes, extra);
        added.blocks.insert(added.blocks.end(), block_header, block_header + gal_block_header_size);
        gal_locked<uint8_t> data(output);
        added.blocks.insert(added.blocks.end(), data.get(), data.get() + bytes);
    }
    inputs.copy_to(added.inputs);
    added.keys.assign(key_values, key_values + values);
    *byte_count = int64_t(added.blocks.size());
    return added.blocks.data();
}

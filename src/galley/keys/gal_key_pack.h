#pragma once

// What the key procedures share: a packer over a key's output, an unpacker over a block's data
// bounded by its bytes, the version thresholds of older files and the per-key procedures.

#include "galley/records/gal_engine.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cstddef>

namespace gal_keys {

// Version stamps at which the layout of a key changes (the first value of key 0).
inline constexpr int64_t stamp_wide_slots = 0x100;
inline constexpr int64_t stamp_tab_space = 8;
inline constexpr int64_t stamp_secondary_h = 0xA;
inline constexpr int64_t stamp_small_caps = 0x10000;
inline constexpr int64_t stamp_last_machine_var = 0x1000A;
inline constexpr int64_t stamp_byte_values = 0x1000B;
inline constexpr int64_t stamp_par_flags = 0x1000C;
inline constexpr int64_t stamp_alt_font_name = 0x1000E;
inline constexpr int64_t stamp_time_stamp = 0x1000F;
inline constexpr int64_t stamp_extended = 0x10010;
inline constexpr int64_t stamp_info_blocks = 0x10011;
inline constexpr int64_t stamp_block_tail = 0x10012;
inline constexpr int64_t stamp_named_styles = 0x10013;
inline constexpr int64_t stamp_last_header_spare = 0x10016;
inline constexpr int64_t stamp_offset_list = 0x10017;
inline constexpr int64_t stamp_tracked = 0x20000;
inline constexpr int64_t stamp_par_identity = 0x30002;

inline constexpr int64_t state_wide_names = 0x4000;
inline constexpr int64_t state_append_styles = 0x200;
inline constexpr int64_t state_append_pars = 0x400;
inline constexpr int64_t state_append_fonts = 0x800;
inline constexpr int64_t style_class_unsaved = 0x80000;
inline constexpr int64_t style_class_connected = 0x200000;
inline constexpr int16_t par_flag_unsaved = 0x200;
inline constexpr int16_t font_flag_unsaved = 0x80;
inline constexpr int16_t font_flag_second_charset = 0x100;
// Bytes of a name in the file: 64 units, without the field's last unit.
inline constexpr int64_t name_bytes = 128;

template <std::size_t Capacity>
class value_list;

// Packs the values of one key into its output reference. The output's size becomes what was
// packed, or 0 when nothing was (so that no block is written). Values given one by one wait in
// the writer and are packed a row at a time, as they would be one by one, before anything else
// goes in.
class key_writer {
public:
    explicit key_writer(memory_ref output) : mOutput(output) { gal_unpack_init(&mState, output, 0); }
    ~key_writer();
    key_writer(const key_writer&) = delete;
    key_writer& operator=(const key_writer&) = delete;

    void s(int64_t value) { wait(gal_pack_short, value); }
    void l(int64_t value) { wait(gal_pack_long, value); }
    void point(const co_ordinate& point) { l(point.v); l(point.h); }
    void rect(const rectangle& rect)
    {
        point(rect.top_left);
        point(rect.bot_right);
    }
    // The values gathered, packed as s() and l() pack them one by one.
    template <std::size_t Capacity>
    void values(const value_list<Capacity>& list);
    void bytes(const void* data, int64_t length);
    void text(const char16_t* units, int64_t byte_length);
    void memory(memory_ref ref);
    // Ends the run; nothing packed leaves the output empty.
    void finish();
    // For packers of other folders that pack into this state: `packed` says whether they did.
    gal_pack_state* state()
    {
        pack_waiting();
        return &mState;
    }
    void packed(bool any) { mPacked = mPacked || any; }

private:
    void wait(int64_t kind, int64_t value)
    {
        if (mWaitingCount == mWaiting.size())
            pack_waiting();
        mWaiting[mWaitingCount++] = gal_packed_value{kind, value};
        mPacked = true;
    }
    void pack_waiting();

    memory_ref mOutput;
    gal_pack_state mState{};
    bool mPacked = false;
    bool mFinished = false;
    std::array<gal_packed_value, 64> mWaiting;
    std::size_t mWaitingCount = 0;
};

// Values gathered for a key_writer to pack in one go, each of its kind: the fields of a record
// are gathered in the order s() and l() would pack them.
template <std::size_t Capacity>
class value_list {
public:
    void s(int64_t value) { add(gal_pack_short, value); }
    void l(int64_t value) { add(gal_pack_long, value); }
    // As key_writer's point() and rect() pack them.
    void point(const co_ordinate& point) { l(point.v); l(point.h); }
    void rect(const rectangle& rect)
    {
        point(rect.top_left);
        point(rect.bot_right);
    }
    const gal_packed_value* data() const { return mValues.data(); }
    int64_t size() const { return int64_t(mCount); }

private:
    void add(int64_t kind, int64_t value)
    {
        // A list is sized for its record's fields.
        assert(mCount < Capacity);
        mValues[mCount++] = gal_packed_value{kind, value};
    }

    std::array<gal_packed_value, Capacity> mValues;
    std::size_t mCount = 0;
};

template <std::size_t Capacity>
void key_writer::values(const value_list<Capacity>& list)
{
    if (list.size() == 0)
        return;
    pack_waiting();
    gal_pack_value_list(&mState, list.data(), list.size());
    mPacked = true;
}

// Unpacks the values of one block. Reading past the data gives zeros.
class key_reader {
public:
    key_reader(galley_rec* doc, memory_ref data) : mDoc(doc) { gal_unpack_init(&mState, data, 0); }
    ~key_reader();
    key_reader(const key_reader&) = delete;
    key_reader& operator=(const key_reader&) = delete;

    int64_t v() { return gal_unpack_value(&mState); }
    int16_t s() { return int16_t(v()); }
    co_ordinate point() { co_ordinate p; p.v = v(); p.h = v(); return p; }
    rectangle rect() { rectangle r; gal_unpack_long_rect(&mState, &r); return r; }
    // A value that older files hold as a byte block (files of exactly `stamp_byte_values`).
    int64_t user_value();
    // Copies the next byte block into `target` (at most `capacity` bytes); its length.
    int64_t bytes(void* target, int64_t capacity) { return gal_unpack_bytes(&mState, target, capacity); }
    int64_t new_memory(memory_ref* out) { return gal_unpack_new_memory(&mState, out); }
    // A name field: 16-bit text with its byte-order mark, or 8-bit text in older files; at most
    // `units - 1` units are kept and the field stays terminated.
    void name(char16_t* field, int64_t units);
    // Whether the next item is a byte block (and no repeated value is still to be handed out).
    bool at_bytes() const;
    // Whether the run still holds values (the end byte, the end of the data and an item that the
    // last question's loop could not take end it).
    bool more() const;
    int64_t unpacked() const { return gal_unpacked_size(&mState); }
    int64_t bytes_left() const { return mState.bytes_left; }
    bool since(int64_t stamp) const { return mDoc->version >= stamp; }
    bool before(int64_t stamp) const { return mDoc->version < stamp; }
    gal_pack_state* state() { return &mState; }

private:
    galley_rec* mDoc;
    gal_pack_state mState{};
    // Where the run stood when more() was last asked (-1: never asked).
    mutable int64_t mAskedPosition = -1;
    mutable int64_t mAskedRepeat = -1;
};

// A record of a list reached while the list is not resized.
template <class T>
T* record_at(memory_ref ref, int64_t index)
{
    return static_cast<T*>(gal_get_memory_record(ref, index, false));
}

inline int64_t list_size(memory_ref ref) { return ref ? gal_get_memory_size(ref) : 0; }

// Whether the standard write procedure packs anything for the key: keys 13, 18, 20, 21, 24, 25
// and unknown keys have no standard content.
inline bool has_content(int64_t key)
{
    if (key >= 0 && key <= 26)
        return key != 13 && key != 18 && key != 20 && key != 21 && key != 24 && key != 25;
    return key == gal_signature_key || key == gal_end_key || key == 296 || key == 297;
}
// What the document holds in memory for the key's content, as the progress reports count it
// (0 for keys the reports do not count).
int64_t content_size(const galley_rec* doc, int64_t key);

// Whether the writer leaves the key out for the document's disposal and file-exclusion bits.
bool write_skipped(const galley_rec* doc, int64_t key);
bool read_skipped(const galley_rec* doc, int64_t key);
// Whether the handler list (the document's own while a driver runs, else the globals') has a
// record for the key.
bool has_handler(const galley_rec* doc, memory_ref handlers, int64_t key);

// The values of the header, gathered as write_header packs them.
inline constexpr std::size_t header_value_count = 44;
void header_values(const galley_rec* doc, value_list<header_value_count>& values);

// Writes a key whose data depends only on bytes of the document and the engine globals (the
// signature and end blocks, the header, the document info, the engine defaults, the character formats, the fonts, the named
// styles and the areas): when those bytes equal the ones a key written before on this thread was packed
// from, its data and extra value are taken; otherwise `write` packs the key, which is kept. False,
// with nothing written, for the other keys and for those whose data depends on more (a save
// procedure of the program's, an object, a data reference), or an output of records wider than
// a byte.
bool write_kept(galley_rec* doc, int64_t key, memory_ref output, int64_t* extra,
    void (*write)(galley_rec*, int64_t, key_writer&, int64_t*));
// Forgets the data kept by write_kept: the next keys are packed afresh.
void forget_kept_keys();

// The per-key procedures.
void write_header(galley_rec* doc, key_writer& out);
void read_header(galley_rec* doc, key_reader& in);
void write_doc_info(galley_rec* doc, key_writer& out);
void read_doc_info(galley_rec* doc, key_reader& in);
void write_defaults(galley_rec* doc, key_writer& out);
void read_defaults(key_reader& in, engine_globals* copy);
void write_blocks(galley_rec* doc, key_writer& out, int64_t* extra);
void read_blocks(galley_rec* doc, key_reader& in, int64_t count);
void write_block_text(galley_rec* doc, key_writer& out, int64_t begin);
void read_block_text(galley_rec* doc, memory_ref data, int64_t begin);
// A block whose text stays in the file: `range` holds its text bytes, the mark first.
void read_block_range(galley_rec* doc, int64_t begin, const gal_file_range* range);
void write_lines(galley_rec* doc, key_writer& out, int64_t begin);
void read_lines(galley_rec* doc, key_reader& in, int64_t begin);
void write_styles(galley_rec* doc, key_writer& out, int64_t* extra);
void read_styles(galley_rec* doc, key_reader& in, int64_t count);
void write_pars(galley_rec* doc, key_writer& out, int64_t* extra);
void read_pars(galley_rec* doc, key_reader& in, int64_t count);
void write_fonts(galley_rec* doc, key_writer& out, int64_t* extra);
void read_fonts(galley_rec* doc, key_reader& in, int64_t count);
void write_named_styles(galley_rec* doc, key_writer& out, int64_t* extra);
void read_named_styles(galley_rec* doc, key_reader& in, int64_t count);
void write_runs(memory_ref runs, key_writer& out, int64_t* extra);
void read_runs(memory_ref runs, key_reader& in, int64_t count);
void write_shape(memory_ref shape, key_writer& out, int64_t* extra);
void read_shape(memory_ref shape, key_reader& in, int64_t count);
void write_selection(galley_rec* doc, key_writer& out, int64_t* extra);
void read_selection(galley_rec* doc, key_reader& in, int64_t count);
void write_pairs(galley_rec* doc, key_writer& out, int64_t* extra);
void read_pairs(galley_rec* doc, key_reader& in, int64_t count);
void write_longs(memory_ref list, key_writer& out, int64_t* extra);
void read_longs(memory_ref list, key_reader& in, int64_t count);
void write_offsets(galley_rec* doc, key_writer& out, int64_t* extra);
void read_offsets(galley_rec* doc, key_reader& in, int64_t count);
void write_links(memory_ref list, key_writer& out, int64_t* extra);
void read_links(memory_ref list, key_reader& in, int64_t count, gal_link_proc procedure);

} // namespace gal_keys

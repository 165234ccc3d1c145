// Writing packed runs: values, byte blocks and the repeat compression of same-as-previous runs.

#include "galley/container/gal_pack_internal.h"
#include "galley/memory/gal_frame.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <vector>

namespace {

constexpr int64_t value_room = 10;      // kind byte, '-' and 8 digits
constexpr int64_t value_growth = 300;
constexpr int64_t block_room = 11;      // kind byte, 8 digits, comma and one spare
constexpr int64_t block_growth = 311;

uint8_t* buffer_bytes(memory_ref ref) { return static_cast<uint8_t*>(gal_get_memory_record(ref, 0, false)); }

// Makes sure `needed` bytes are free, growing the buffer by `growth` bytes when they are not.
void make_room(gal_pack_state* state, int64_t needed, int64_t growth)
{
    if (state->bytes_left >= needed)
        return;
    gal_set_pack_bytes(state->buffer, state->position + state->bytes_left + growth);
    state->bytes_left = gal_get_byte_size(state->buffer) - state->position;
    state->cursor = buffer_bytes(state->buffer) + state->position;
}

void put(gal_pack_state* state, const void* bytes, int64_t count)
{
    std::memcpy(state->cursor, bytes, size_t(count));
    state->cursor += count;
    state->position += count;
    state->bytes_left -= count;
}

void put_byte(gal_pack_state* state, uint8_t byte) { put(state, &byte, 1); }

// Writes the digits of a 32-bit magnitude at `at`, upper-case hex without leading zeros ("0"
// for zero), and answers how many it wrote.
int64_t write_digits(uint8_t* at, uint32_t magnitude)
{
    static constexpr char digits[] = "0123456789ABCDEF";
    const int count = magnitude == 0 ? 1 : (std::bit_width(magnitude) + 3) / 4;
    for (int i = count - 1; i >= 0; --i) {
        at[i] = uint8_t(digits[magnitude & 0xF]);
        magnitude >>= 4;
    }
    return count;
}

void put_digits(gal_pack_state* state, uint32_t magnitude)
{
    const int64_t count = write_digits(state->cursor, magnitude);
    state->cursor += count;
    state->position += count;
    state->bytes_left -= count;
}

// The width byte a value of the kind is packed with: short, or long for any other kind.
uint8_t width_of(int64_t kind) { return kind == gal_pack_short ? gal_pack_short : gal_pack_long; }

// The packing of values, with the state's cursor and its memory of the values before held in
// locals while values are packed (a byte stored through the cursor could otherwise alias the
// state, which would be read again after every byte). The room for the values is made before.
class value_packer {
public:
    explicit value_packer(const gal_pack_state& state)
        : mCursor(state.cursor), mPosition(state.position), mLastKind(state.last_kind),
          mLastValue(state.last_value), mSameStart(state.same_start), mSameCount(state.same_count),
          mSameByte(state.same_byte)
    {
    }

    void pack(int64_t kind, int64_t value)
    {
        const uint8_t width = width_of(kind);
        if (mLastKind != 0 && value == mLastValue) {
            put_same(uint8_t(width | gal_pack_same));
        } else {
            int64_t written = 0;
            mCursor[written++] = width;
            const uint32_t magnitude = uint32_t(value < 0 ? 0 - uint64_t(value) : uint64_t(value));
            if (value < 0 && magnitude != 0)
                mCursor[written++] = '-';
            written += write_digits(mCursor + written, magnitude);
            mCursor += written;
            mPosition += written;
        }
        mLastKind = width;
        mLastValue = value;
    }

    // The values in turn, as pack() packs each: a run of values equal to the one before, of one
    // width, goes in as that many same-as-previous bytes would, its repeat count set once.
    void pack_list(const gal_packed_value* values, int64_t count)
    {
        for (int64_t i = 0; i < count;) {
            const int64_t value = values[i].value;
            const uint8_t width = width_of(values[i].kind);
            if (mLastKind == 0 || value != mLastValue) {
                pack(values[i].kind, value);
                ++i;
                continue;
            }
            int64_t run = 1;
            while (i + run < count && values[i + run].value == value && width_of(values[i + run].kind) == width)
                ++run;
            put_same_run(uint8_t(width | gal_pack_same), run);
            mLastKind = width;
            i += run;
        }
    }

    void store(gal_pack_state& state) const
    {
        state.bytes_left -= mPosition - state.position;
        state.cursor = mCursor;
        state.position = mPosition;
        state.last_kind = mLastKind;
        state.last_value = mLastValue;
        state.same_start = mSameStart;
        state.same_count = mSameCount;
        state.same_byte = mSameByte;
    }

private:
    // One more same-as-previous byte: it lengthens the run just written when it follows it with
    // the same byte, else it starts a run. A run of three or more is a repeat byte and its count
    // (at most 127 a time), as shorter runs stay single bytes: the compressed form the run ends in.
    void put_same(uint8_t same)
    {
        const int64_t run_end = mSameStart + (mSameCount == 1 ? 1 : 2);
        if (mSameCount > 0 && mSameCount < gal_pack_max_repeat && mSameByte == same && mPosition == run_end) {
            const int64_t count = ++mSameCount;
            if (count == 2) {
                *mCursor++ = same;
                ++mPosition;
            } else {
                mCursor[-2] = uint8_t(same | gal_pack_repeat);
                mCursor[-1] = uint8_t(count);
            }
            return;
        }
        mSameStart = mPosition;
        mSameCount = 1;
        mSameByte = same;
        *mCursor++ = same;
        ++mPosition;
    }

    // `count` same-as-previous bytes, as put_same one by one leaves them: each run grows to the
    // largest count a repeat byte holds before the next starts.
    void put_same_run(uint8_t same, int64_t count)
    {
        while (count > 0) {
            const int64_t run_end = mSameStart + (mSameCount == 1 ? 1 : 2);
            if (mSameCount > 0 && mSameCount < gal_pack_max_repeat && mSameByte == same && mPosition == run_end) {
                const int64_t grown = mSameCount + std::min(count, gal_pack_max_repeat - mSameCount);
                count -= grown - mSameCount;
                if (grown == 2) {
                    *mCursor++ = same;
                    ++mPosition;
                } else if (mSameCount == 1) {
                    // One same byte becomes the repeat byte and its count.
                    mCursor[-1] = uint8_t(same | gal_pack_repeat);
                    *mCursor++ = uint8_t(grown);
                    ++mPosition;
                } else {
                    mCursor[-2] = uint8_t(same | gal_pack_repeat);
                    mCursor[-1] = uint8_t(grown);
                }
                mSameCount = grown;
                continue;
            }
            put_same(same);
            --count;
        }
    }

    uint8_t* mCursor;
    int64_t mPosition;
    int16_t mLastKind;
    int64_t mLastValue;
    int64_t mSameStart;
    int64_t mSameCount;
    uint8_t mSameByte;
};

// The bytes lists of values were packed to, for lists packed where their first value is written
// in full: there the bytes and the state after them are the list's alone, as no same-as-previous
// byte reaches back to what came before. A document's format records and header come back list
// for list in the next document written, so most lists are packed once.
class packed_lists {
public:
    // Lists this short are packed each time.
    static constexpr int64_t least_count = 8;

    // Whether the list packs as a list packed before; if so its bytes went in.
    bool pack_kept(gal_pack_state* state, const gal_packed_value* values, int64_t count, uint64_t key)
    {
        // Lists come back in the order they were kept: the look starts after the last one found
        // and goes round to it.
        const int start = mFound + 1 < mFilled ? mFound + 1 : 0;
        for (int i = start; i < mFilled; ++i)
            if (mKeys[i] == key && take(state, values, count, i))
                return true;
        for (int i = 0; i < start; ++i)
            if (mKeys[i] == key && take(state, values, count, i))
                return true;
        return false;
    }

    // Keeps what the list was just packed to, from `start` on.
    void keep(const gal_pack_state& state, const gal_packed_value* values, int64_t count, uint64_t key, int64_t start)
    {
        entry& kept = mEntries[mNext];
        mKeys[mNext] = key;
        mNext = (mNext + 1) % capacity;
        mFilled = std::max(mFilled, mNext == 0 ? capacity : mNext);
        kept.values.assign(values, values + count);
        kept.bytes.assign(state.cursor - (state.position - start), state.cursor);
        const bool run = state.same_count > 0 && state.same_start >= start;
        kept.run_start = run ? state.same_start - start : 0;
        kept.run_count = run ? state.same_count : 0;
        kept.run_byte = run ? state.same_byte : 0;
        kept.last_kind = state.last_kind;
        kept.last_value = state.last_value;
    }

    // A key of the list's length and a few of its values, which the whole list confirms.
    static uint64_t key_of(const gal_packed_value* values, int64_t count)
    {
        uint64_t key = uint64_t(count);
        for (const int64_t at : {int64_t(0), int64_t(1), count / 4, count / 2, count - count / 4, count - 2, count - 1})
            key = (key ^ uint64_t(values[at].value)) * 0x9E3779B97F4A7C15ull;
        return key ^ (key >> 31);
    }

    void forget()
    {
        mFilled = 0;
        mNext = 0;
        mFound = -1;
    }

private:
    // Whether entry `i` holds the list; if so its bytes went in.
    bool take(gal_pack_state* state, const gal_packed_value* values, int64_t count, int i)
    {
        const entry& kept = mEntries[i];
        if (int64_t(kept.values.size()) != count
            || std::memcmp(kept.values.data(), values, size_t(count) * sizeof(gal_packed_value)) != 0)
            return false;
        const int64_t length = int64_t(kept.bytes.size());
        make_room(state, length, length + value_growth);
        std::memcpy(state->cursor, kept.bytes.data(), size_t(length));
        if (kept.run_count > 0) {
            state->same_start = state->position + kept.run_start;
            state->same_count = kept.run_count;
            state->same_byte = kept.run_byte;
        }
        state->cursor += length;
        state->position += length;
        state->bytes_left -= length;
        state->last_kind = kept.last_kind;
        state->last_value = kept.last_value;
        mFound = i;
        return true;
    }

    static constexpr int capacity = 48;
    struct entry {
        std::vector<gal_packed_value> values;
        std::vector<uint8_t> bytes;
        int64_t run_start = 0;   // the last run of same bytes, from the list's first byte
        int64_t run_count = 0;   // 0: the list holds none
        uint8_t run_byte = 0;
        int16_t last_kind = 0;
        int64_t last_value = 0;
    };
    uint64_t mKeys[capacity] = {};
    entry mEntries[capacity];
    int mFilled = 0;
    int mNext = 0;
    int mFound = -1;
};

packed_lists& kept_lists()
{
    thread_local packed_lists lists;
    return lists;
}

// The values packed in turn into room made for them.
void pack_row(gal_pack_state* state, const gal_packed_value* values, int64_t count)
{
    // Room for them all at once: the buffer grows to other sizes than one value at a time would
    // grow it, and its packed bytes are the same.
    make_room(state, count * value_room, count * value_room + value_growth);
    value_packer packer(*state);
    packer.pack_list(values, count);
    packer.store(*state);
}

void put_block_header(gal_pack_state* state, int64_t length)
{
    put_byte(state, gal_pack_block);
    put_digits(state, uint32_t(length));
    put_byte(state, ',');
}

} // namespace

void gal_set_pack_bytes(memory_ref ref, int64_t bytes)
{
    const int64_t record = gal_get_record_size(ref);
    gal_set_memory_size(ref, record > 0 ? (bytes + record - 1) / record : bytes);
}

void gal_unpack_init(gal_pack_state* state, memory_ref buffer, int64_t start_offset)
{
    *state = gal_pack_state{};
    state->buffer = buffer;
    if (!buffer)
        return;
    const int64_t size = gal_get_byte_size(buffer);
    if (start_offset < 0)
        start_offset = 0;
    if (start_offset > size)
        start_offset = size;
    state->start_offset = start_offset;
    state->position = start_offset;
    state->bytes_left = size - start_offset;
    state->cursor = static_cast<uint8_t*>(gal_lock_memory(buffer)) + start_offset;
}

void gal_pack_value(gal_pack_state* state, int64_t kind, int64_t value)
{
    if (!state->buffer)
        return;
    make_room(state, value_room, value_growth);
    value_packer packer(*state);
    packer.pack(kind, value);
    packer.store(*state);
}

void gal_pack_value_list(gal_pack_state* state, const gal_packed_value* values, int64_t count)
{
    if (!state->buffer || count <= 0)
        return;
    // The values equal to the last one packed go in as same-as-previous bytes; from the first
    // other value on, the bytes are the list's alone.
    int64_t lead = 0;
    if (state->last_kind != 0)
        while (lead < count && values[lead].value == state->last_value)
            ++lead;
    if (count - lead < packed_lists::least_count) {
        pack_row(state, values, count);
        return;
    }
    if (lead > 0)
        pack_row(state, values, lead);
    const gal_packed_value* own = values + lead;
    const int64_t own_count = count - lead;
    const uint64_t key = packed_lists::key_of(own, own_count);
    if (kept_lists().pack_kept(state, own, own_count, key))
        return;
    const int64_t start = state->position;
    pack_row(state, own, own_count);
    kept_lists().keep(*state, own, own_count, key, start);
}

void gal_forget_packed_lists() { kept_lists().forget(); }

void gal_pack_long_pair(gal_pack_state* state, int64_t first, int64_t second)
{
    gal_pack_value(state, gal_pack_long, first);
    gal_pack_value(state, gal_pack_long, second);
}

void gal_pack_long_rect(gal_pack_state* state, const rectangle* rect)
{
    gal_pack_long_pair(state, rect->top_left.v, rect->top_left.h);
    gal_pack_long_pair(state, rect->bot_right.v, rect->bot_right.h);
}

void gal_pack_short_rect(gal_pack_state* state, const short_rect* rect)
{
    for (int16_t value : {rect->top, rect->left, rect->bottom, rect->right})
        gal_pack_value(state, gal_pack_short, value);
}

void gal_pack_values(gal_pack_state* state, const void* values, int64_t count, int64_t width)
{
    for (int64_t i = 0; i < count; ++i) {
        if (width == 1) {
            int16_t value;
            std::memcpy(&value, static_cast<const int16_t*>(values) + i, sizeof value);
            gal_pack_value(state, gal_pack_short, value);
        } else {
            int64_t value;
            std::memcpy(&value, static_cast<const int64_t*>(values) + i, sizeof value);
            gal_pack_value(state, gal_pack_long, value);
        }
    }
}

void gal_pack_bytes(gal_pack_state* state, const void* bytes, int64_t length)
{
    if (!state->buffer || length <= 0)
        return;
    make_room(state, length + block_room, length + block_growth);
    put_block_header(state, length);
    put(state, bytes, length);
}

void gal_pack_text_bytes(gal_pack_state* state, const char16_t* text, int64_t byte_length)
{
    if (!state->buffer)
        return;
    if (byte_length < 0)
        byte_length = 0;
    make_room(state, byte_length + block_room + 2, byte_length + block_growth + 2);
    put_block_header(state, byte_length + 2);
    const char16_t mark = 0xFFFE;
    put(state, &mark, sizeof mark);
    if (byte_length > 0)
        put(state, text, byte_length);
}

void gal_pack_memory_bytes(gal_pack_state* state, memory_ref ref)
{
    if (!ref)
        return;
    // Locked so that growing the buffer cannot purge the bytes being copied.
    gal_locked<uint8_t> bytes(ref);
    gal_pack_bytes(state, bytes.get(), gal_get_byte_size(ref));
}

memory_ref gal_pack_end(gal_pack_state* state)
{
    if (!state->buffer)
        return nullptr;
    make_room(state, 1, value_growth);
    put_byte(state, gal_pack_run_end);
    // The runs of same bytes were compressed as they were written.
    const int64_t end = state->position;
    state->bytes_left = 0;
    gal_unlock_memory(state->buffer);
    gal_set_pack_bytes(state->buffer, end);
    return state->buffer;
}

void gal_pack_memory_values(memory_ref source, memory_ref target, int64_t width)
{
    gal_pack_state state;
    gal_unpack_init(&state, target, gal_get_byte_size(target));
    if (width == 0) {
        gal_pack_memory_bytes(&state, source);
    } else if (source) {
        gal_locked<uint8_t> values(source);
        gal_pack_values(&state, values.get(), gal_get_byte_size(source) / gal_pack_width_bytes(width), width);
    }
    gal_pack_end(&state);
}

// Reading packed runs. Every read is bounded by the bytes left in the buffer.

#include "galley/container/gal_pack_internal.h"
#include "galley/memory/gal_frame.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace {

// Unpacks values and byte blocks through a gal_pack_state, whose cursor, position and bytes_left
// have to move together. The pair, rectangle and array readers all rest on gal_unpack_value; the
// block readers share next_block and differ in where the bytes go. When size_limit is not zero,
// unpacked bytes are counted and new items are refused once the limit is reached. An item that
// fails its scan in these readers sends the cursor to the end of the buffer, so later reads give
// zero. gal_peek_bytes and gal_unpacked_size look ahead without changing the state.
bool limit_reached(const gal_pack_state* state)
{
    return state->size_limit != 0 && state->unpacked_count >= state->size_limit;
}

void count_unpacked(gal_pack_state* state, int64_t bytes)
{
    if (state->size_limit != 0)
        state->unpacked_count += bytes;
}

// The byte block at the cursor, if the next item is one. A malformed item ends the run.
bool next_block(gal_pack_state* state, gal_pack_item* item)
{
    // An item of another kind is left at the cursor for a value reader to take.
    if (state->bytes_left <= 0 || limit_reached(state) || state->cursor[0] != gal_pack_block)
        return false;
    if (!gal_scan_pack_item(state->cursor, state->bytes_left, item)) {
        gal_pack_stop(state);
        return false;
    }
    return true;
}

// Moves past the end byte of the run being read (or to the end of the buffer).
void skip_to_run_end(gal_pack_state* state)
{
    gal_pack_item item{};
    // Goes item by item instead of searching for the end byte, because the bytes of a block may
    // hold that same value.
    while (state->bytes_left > 0) {
        if (!gal_scan_pack_item(state->cursor, state->bytes_left, &item)) {
            gal_pack_stop(state);
            return;
        }
        gal_pack_advance(state, item.size);
        if (item.kind == gal_pack_item::form::end)
            return;
    }
}

// The value of each byte as an upper-case hex digit, -1 for the bytes that are none.
constexpr std::array<int8_t, 256> digit_values = [] {
    std::array<int8_t, 256> values{};
    // Zero is a real digit, so bytes that are no digit need a mark of their own.
    values.fill(-1);
    for (int c = '0'; c <= '9'; ++c)
        values[size_t(c)] = int8_t(c - '0');
    for (int c = 'A'; c <= 'F'; ++c)
        values[size_t(c)] = int8_t(c - 'A' + 10);
    return values;
}();

// The value item at `bytes`, whose kind byte is a width's, as gal_scan_pack_item reads it (false
// where it finds the item malformed), without the scan of the other kinds: a same byte, a repeat
// byte and its count, or a number of 1 to 8 hex digits, with a sign, that some byte follows.
bool scan_value(const uint8_t* bytes, int64_t left, gal_pack_item* item)
{
    const uint8_t kind = bytes[0];
    if (kind & gal_pack_same)
        return gal_scan_pack_same(bytes, left, item);
    const bool negative = left > 1 && bytes[1] == '-';
    const int64_t first = negative ? 2 : 1;
    int64_t at = first;
    uint64_t magnitude = 0;
    for (int digit; at < left && (digit = digit_values[bytes[at]]) >= 0; ++at)
        magnitude = (magnitude << 4) | uint64_t(digit);
    const int64_t digits = at - first;
    // For "-1F" and a following byte, first is 2 and at stops at 4: two digits, value -31, size 4.
    // A longer number is scanned to its last digit and then refused.
    if (digits < 1 || digits > 8 || at >= left)
        return false;
    const auto value = int64_t(magnitude & 0xFFFFFFFFu);
    item->kind = gal_pack_item::form::number;
    item->value = negative ? -value : value;
    item->size = at;
    return true;
}

} // namespace

void gal_pack_advance(gal_pack_state* state, int64_t count)
{
    // Clamping keeps the cursor inside the buffer, and a zero or negative count moves nothing.
    count = std::min(count, state->bytes_left);
    if (count <= 0)
        return;
    state->cursor += count;
    state->position += count;
    state->bytes_left -= count;
}

void gal_pack_stop(gal_pack_state* state)
{
    gal_pack_advance(state, state->bytes_left);
    // Without this, repeats still pending from an earlier item would be handed out after the run
    // has ended.
    state->repeat_count = 0;
}

int64_t gal_unpack_value(gal_pack_state* state)
{
    // Pending repeats come before the tests for bytes left and for the limit, so a repeat item
    // that was accepted is delivered in full, though still counted.
    if (state->repeat_count > 0) {
        --state->repeat_count;
        count_unpacked(state, gal_pack_width_bytes(state->last_kind));
        return state->last_value;
    }
    if (state->bytes_left <= 0 || limit_reached(state))
        return 0;
    const int width = state->cursor[0] & 0x0F;
    // A kind byte of neither width gives 0 and stays at the cursor, so asking again gives 0 again.
    if (width != gal_pack_short && width != gal_pack_long)
        return 0;
    gal_pack_item item{};
    if (!scan_value(state->cursor, state->bytes_left, &item)) {
        gal_pack_stop(state);
        return 0;
    }
    // The item lies within the bytes left.
    state->cursor += item.size;
    state->position += item.size;
    state->bytes_left -= item.size;
    // A same byte returns the last value unchanged. A repeat count of 3 returns it now and leaves
    // 2 pending; counts of 0 and 1 both give a single value, as gal_unpacked_size also reckons.
    int64_t value = state->last_value;
    if (item.kind == gal_pack_item::form::number)
        value = item.value;
    else if (item.kind == gal_pack_item::form::repeat && item.value > 1)
        state->repeat_count = int16_t(item.value - 1);
    state->last_kind = int16_t(width);
    state->last_value = value;
    count_unpacked(state, gal_pack_width_bytes(width));
    return value;
}

// Separate statements fix the order of the two reads, which arguments of one call would not.
void gal_unpack_long_pair(gal_pack_state* state, int64_t* first, int64_t* second)
{
    *first = gal_unpack_value(state);
    *second = gal_unpack_value(state);
}

void gal_unpack_long_rect(gal_pack_state* state, rectangle* rect)
{
    gal_unpack_long_pair(state, &rect->top_left.v, &rect->top_left.h);
    gal_unpack_long_pair(state, &rect->bot_right.v, &rect->bot_right.h);
}

void gal_unpack_short_rect(gal_pack_state* state, short_rect* rect)
{
    // The braced list is walked in order, so the fields are read as top, left, bottom, right. Each
    // value is cut to 16 bits.
    for (int16_t* field : {&rect->top, &rect->left, &rect->bottom, &rect->right})
        *field = int16_t(gal_unpack_value(state));
}

// The width sets the size of the target elements, 2 bytes for 1 and 8 otherwise, whatever width
// each value was packed with. A run that is too short fills the rest with zeros.
void gal_unpack_values(gal_pack_state* state, void* values, int64_t count, int64_t width)
{
    for (int64_t i = 0; i < count; ++i) {
        const int64_t value = gal_unpack_value(state);
        if (width == 1) {
            const auto item = int16_t(value);
            std::memcpy(static_cast<int16_t*>(values) + i, &item, sizeof item);
        } else {
            std::memcpy(static_cast<int64_t*>(values) + i, &value, sizeof value);
        }
    }
}

int64_t gal_unpack_bytes(gal_pack_state* state, void* buffer, int64_t capacity)
{
    gal_pack_item item{};
    if (!next_block(state, &item))
        return 0;
    // A capacity of 10 for a block of 25 copies 10, yet the whole block is passed and 25 is
    // returned, which tells the caller that bytes were dropped. A negative capacity copies
    // nothing.
    const int64_t copied = std::clamp<int64_t>(capacity, 0, item.value);
    if (copied > 0)
        std::memcpy(buffer, state->cursor + item.data, size_t(copied));
    gal_pack_advance(state, item.size);
    count_unpacked(state, item.value);
    return item.value;
}

int64_t gal_unpack_memory(gal_pack_state* state, memory_ref ref)
{
    gal_pack_item item{};
    if (!next_block(state, &item)) {
        if (ref)
            gal_set_memory_size(ref, 0);
        return 0;
    }
    // A null ref skips the block and still returns its length.
    if (ref) {
        gal_set_pack_bytes(ref, item.value);
        gal_locked<uint8_t> target(ref);
        const int64_t room = gal_get_byte_size(ref);
        std::memcpy(target.get(), state->cursor + item.data, size_t(item.value));
        // The target holds whole records, so it can be larger than the block; the tail is cleared
        // to keep old bytes from showing.
        std::memset(target.get() + item.value, 0, size_t(room - item.value));
    }
    gal_pack_advance(state, item.size);
    count_unpacked(state, item.value);
    return item.value;
}

int64_t gal_unpack_new_memory(gal_pack_state* state, memory_ref* out)
{
    *out = nullptr;
    gal_pack_item item{};
    if (!next_block(state, &item))
        return 0;
    // An empty block leaves *out null and returns 0, just as a missing one does, but the cursor
    // still moves past it.
    if (item.value > 0)
        *out = gal_new_memory_from(gal_get_memory_manager(state->buffer), state->cursor + item.data, 1, item.value);
    gal_pack_advance(state, item.size);
    count_unpacked(state, item.value);
    return item.value;
}

const uint8_t* gal_peek_bytes(const gal_pack_state* state, int64_t* length)
{
    *length = 0;
    gal_pack_item item{};
    if (state->bytes_left <= 0 || limit_reached(state) || state->cursor[0] != gal_pack_block
        || !gal_scan_pack_item(state->cursor, state->bytes_left, &item))
        return nullptr;
    *length = item.value;
    // The pointer leads into the packed buffer itself and holds only while that buffer stays in
    // place. An empty block gives a non-null pointer with length 0.
    return state->cursor + item.data;
}

int64_t gal_unpacked_size(const gal_pack_state* state)
{
    // Starts with the repeats still owed. A short number followed by a short repeat of 3 then adds
    // 2 + 6 = 8 bytes; size_limit plays no part.
    int64_t total = state->repeat_count > 0 ? state->repeat_count * gal_pack_width_bytes(state->last_kind) : 0;
    const uint8_t* cursor = state->cursor;
    int64_t left = state->bytes_left;
    gal_pack_item item{};
    // The walk stops at the end byte, at a kind byte it does not know and at malformed data.
    while (left > 0 && gal_scan_pack_item(cursor, left, &item) && item.kind != gal_pack_item::form::end) {
        const int64_t width_bytes = gal_pack_width_bytes(item.kind_byte & 0x0F);
        switch (item.kind) {
        case gal_pack_item::form::block: total += item.value; break;
        case gal_pack_item::form::repeat: total += std::max<int64_t>(item.value, 1) * width_bytes; break;
        default: total += width_bytes; break;
        }
        cursor += item.size;
        left -= item.size;
    }
    return total;
}

void gal_unpack_memory_values(memory_ref packed, memory_ref target, int64_t* offset, int64_t width)
{
    gal_pack_state state;
    gal_unpack_init(&state, packed, *offset);
    struct unlock_buffer {
        memory_ref ref;
        ~unlock_buffer() { gal_unlock_memory(ref); }
    } unlock{packed};
    if (state.bytes_left <= 0 || state.cursor[0] == gal_pack_run_end) {
        gal_set_memory_size(target, 0);
    } else if (width == 0) {
        gal_unpack_memory(&state, target);
    } else {
        const int64_t unit = gal_pack_width_bytes(width);
        // The count comes from the unpacked size: 10 bytes at width 1 make 5 values.
        const int64_t count = gal_unpacked_size(&state) / unit;
        gal_set_pack_bytes(target, count * unit);
        gal_locked<uint8_t> values(target);
        std::memset(values.get(), 0, size_t(gal_get_byte_size(target)));
        gal_unpack_values(&state, values.get(), count, width);
    }
    // Runs for each of the three cases, so *offset ends up after this run's end byte, where a
    // following run would start, even if values were left unread.
    skip_to_run_end(&state);
    *offset = state.position;
}

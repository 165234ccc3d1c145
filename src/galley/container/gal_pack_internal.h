#pragma once

#include "galley/records/gal_engine.h"

// One item of a packed run as it lies in the buffer.
struct gal_pack_item {
    enum class form { end, number, same, repeat, block };

    form kind;
    uint8_t kind_byte;
    int64_t size;    // bytes the item takes in the run
    int64_t value;   // number: its value; block: its length; repeat: its count
    int64_t data;    // block: offset of its bytes from the kind byte
};

// Reads the item at `bytes` without going past `left` bytes. False for an unknown kind byte,
// a truncated item, a number of more than 8 digits or one that runs to the end of the bytes, a
// byte block without its comma or longer than the bytes that follow.
bool gal_scan_pack_item(const uint8_t* bytes, int64_t left, gal_pack_item* item);

// Reads the same or repeat item at `bytes`, whose kind byte carries gal_pack_same, without going
// past `left` bytes: false for a repeat byte without its count.
inline bool gal_scan_pack_same(const uint8_t* bytes, int64_t left, gal_pack_item* item)
{
    if (!(bytes[0] & gal_pack_repeat)) {
        item->kind = gal_pack_item::form::same;
        item->size = 1;
        return true;
    }
    if (left < 2)
        return false;
    item->kind = gal_pack_item::form::repeat;
    item->value = bytes[1];
    item->size = 2;
    return true;
}

// Bytes one value of the given width unpacks to.
inline int64_t gal_pack_width_bytes(int64_t width) { return width == 1 ? 2 : 8; }

// Moves the reading state past `count` bytes.
void gal_pack_advance(gal_pack_state* state, int64_t count);

// Ends the run being read: the cursor moves to the end of the buffer.
void gal_pack_stop(gal_pack_state* state);

// Sets a reference to hold `bytes` bytes (whole records).
void gal_set_pack_bytes(memory_ref ref, int64_t bytes);

// Forgets the bytes lists of values were packed to, which gal_pack_value_list gives again for the
// values of an equal list after those equal to the last value packed: the next lists are packed
// afresh.
void gal_forget_packed_lists();

// The packer and unpacker of one key, the skip rules of the disposal and file-exclusion bits, and
// the handler lists.

#include "galley/keys/gal_key_pack.h"

#include "galley/container/gal_pack_internal.h"
#include "galley/memory/gal_frame.h"

#include <cstring>

namespace gal_keys {

key_writer::~key_writer()
{
    if (!mFinished && mState.buffer)
        gal_unlock_memory(mState.buffer);
}

void key_writer::pack_waiting()
{
    if (mWaitingCount == 0)
        return;
    gal_pack_value_list(&mState, mWaiting.data(), int64_t(mWaitingCount));
    mWaitingCount = 0;
}

void key_writer::bytes(const void* data, int64_t length)
{
    if (length <= 0)
        return;
    pack_waiting();
    gal_pack_bytes(&mState, data, length);
    mPacked = true;
}

void key_writer::text(const char16_t* units, int64_t byte_length)
{
    pack_waiting();
    gal_pack_text_bytes(&mState, units, byte_length);
    mPacked = true;
}

void key_writer::memory(memory_ref ref)
{
    if (!ref || gal_get_byte_size(ref) == 0)
        return;
    pack_waiting();
    gal_pack_memory_bytes(&mState, ref);
    mPacked = true;
}

void key_writer::finish()
{
    if (mFinished || !mOutput)
        return;
    pack_waiting();
    mFinished = true;
    if (mPacked) {
        gal_pack_end(&mState);
    } else {
        gal_unlock_memory(mOutput);
        gal_set_memory_size(mOutput, 0);
    }
}

key_reader::~key_reader()
{
    if (mState.buffer)
        gal_unlock_memory(mState.buffer);
}

int64_t key_reader::user_value()
{
    if (mDoc->version != stamp_byte_values)
        return v();
    int64_t value = 0;
    bytes(&value, sizeof value);
    return value;
}

void key_reader::name(char16_t* field, int64_t units)
{
    std::memset(field, 0, size_t(units) * sizeof(char16_t));
    if (mState.repeat_count > 0) {
        // A value stands where the name should be: it is read past.
        v();
        return;
    }
    int64_t length = 0;
    const uint8_t* data = gal_peek_bytes(&mState, &length);
    if (!data)
        return;
    const int64_t keep = units - 1;
    if (mDoc->state & state_wide_names) {
        bool swap = false;
        int64_t skip = 0;
        if (length >= 2) {
            char16_t mark;
            std::memcpy(&mark, data, sizeof mark);
            if (mark == 0xFFFE || mark == 0xFEFF) {
                swap = mark == 0xFEFF;
                skip = 2;
            }
        }
        // An odd last byte is no unit of the name.
        const int64_t count = std::min((length - skip) / 2, keep);
        std::memcpy(field, data + skip, size_t(count) * sizeof(char16_t));
        if (swap)
            for (int64_t i = 0; i < count; ++i)
                field[i] = char16_t((field[i] >> 8) | (field[i] << 8));
    } else {
        const int64_t count = std::min(length, keep);
        for (int64_t i = 0; i < count; ++i)
            field[i] = data[i];
    }
    bytes(nullptr, 0);
}

bool key_reader::at_bytes() const
{
    int64_t length = 0;
    return mState.repeat_count == 0 && gal_peek_bytes(&mState, &length) != nullptr;
}

bool key_reader::more() const
{
    // A record loop that read nothing since the last question is stuck on an item it cannot
    // take (a byte block or an unknown kind where values belong): the run is over for it, or a
    // count from the block header would be served as that many empty records.
    const bool moved = mState.position != mAskedPosition || mState.repeat_count != mAskedRepeat;
    mAskedPosition = mState.position;
    mAskedRepeat = mState.repeat_count;
    if (!moved)
        return false;
    if (mState.repeat_count > 0)
        return true;
    return mState.bytes_left > 0 && mState.cursor[0] != gal_pack_run_end;
}

namespace {

// The file-exclusion bits leave the same keys out of writing and reading.
bool excluded(int64_t bits, int64_t key)
{
    switch (key) {
    case 1:
    case 2:
    case 3: return bits & 0x1;
    case 4:
    case 6:
    case 8: return bits & 0x2;
    case 5:
    case 7: return bits & 0x4;
    case 10: return bits & 0x18;
    case 15: return bits & 0x8;
    case 16: return bits & 0x10;
    case 23: return bits & 0x400;
    default: return false;
    }
}

// The areas another document lends: bit 2 the visible, bit 3 the page, bit 4 the exclusion area.
bool lent_area(int64_t disposal, int64_t key)
{
    return (key == 9 && (disposal & 0x4)) || (key == 10 && (disposal & 0x8)) || (key == 11 && (disposal & 0x10));
}

} // namespace

bool write_skipped(const galley_rec* doc, int64_t key)
{
    // A document that shares its lists with another writes none of what it shares.
    const bool shared = key == 0 || key == 6 || key == 7 || key == 8 || key == 15 || key == 19 || key == 23;
    return excluded(doc->file_exclusions, key) || lent_area(doc->disposal_bits, key)
        || (shared && doc->disposal_bits != 0);
}

bool read_skipped(const galley_rec* doc, int64_t key)
{
    // A document that shares its format lists keeps them as they are.
    const bool formats = key == 6 || key == 7 || key == 8 || key == 23;
    return excluded(doc->file_exclusions, key) || (key != 9 && lent_area(doc->disposal_bits, key))
        || (formats && (doc->disposal_bits & 0x1));
}

bool has_handler(const galley_rec* doc, memory_ref handlers, int64_t key)
{
    memory_ref list = handlers ? handlers : doc->reading_handlers ? doc->reading_handlers : doc->globals->file_handlers;
    if (!list)
        // The default registry, made by the first driver call, has every key but 3, 20 and 24.
        return (key >= 0 && key <= 26 && key != 3 && key != 20 && key != 24) || key == 296 || key == 297;
    const int64_t count = gal_get_memory_size(list);
    gal_locked<gal_file_handler> records(list);
    for (int64_t i = 0; i < count; ++i)
        if (records[i].key == key)
            return true;
    return false;
}

} // namespace gal_keys

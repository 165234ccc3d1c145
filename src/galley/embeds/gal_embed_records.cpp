// Object records: creation by type, borders, chains, freeing and duplicating their data.

#include "galley/embeds/gal_embeds_internal.h"
#include "galley/memory/gal_frame.h"

#include <algorithm>
#include <cmath>
#include <cstring>

using namespace gal_embeds_internal;

namespace {

// Makes and tears down the records of embedded objects. gal_new_embed_ref allocates a zeroed
// record, fills its flags and counts, then lets take_data store or copy the creation data by type
// and answer the size from which width, height and descent are set. Disposal goes through the
// default callback's dispose verb, which frees what the record holds, before the record itself is
// released. Freeing and duplicating both ask shared_data_type whether the data reference belongs
// to the record, and both follow next_object through chain_of.
struct data_size {
    int64_t width = 0;
    int64_t height = 0;
};

rectangle read_rect(const void* data)
{
    rectangle rect{};
    std::memcpy(&rect, data, sizeof(rect));
    return rect;
}

data_size size_of_rect(const rectangle& rect)
{
    return {rect.bot_right.h - rect.top_left.h, rect.bot_right.v - rect.top_left.v};
}

// The first two 16-bit values of a reference: the width and height of polygons and shape lists.
data_size size_of_list(memory_ref ref)
{
    // A missing reference or a block under four bytes gives 0 by 0, which gal_new_embed_ref takes
    // as no size at all.
    if (!ref || gal_get_byte_size(ref) < 4)
        return {};
    int16_t values[2] = {0, 0};
    std::memcpy(values, gal_lock_memory(ref), sizeof(values));
    gal_unlock_memory(ref);
    return {values[0], values[1]};
}

memory_ref bytes_ref(memory_manager* manager, const void* data, int64_t length, int64_t id)
{
    // The records are one byte each, so length is the byte count. The block is returned unlocked
    // and belongs to the record that stores it.
    memory_ref ref = gal_alloc_memory_id(manager, 1, length, 0, id);
    std::memcpy(gal_lock_memory(ref), data, size_t(length));
    gal_unlock_memory(ref);
    return ref;
}

// Pixel maps: the header's width, height and row bytes.
struct pixel_header {
    int64_t width;
    int64_t height;
    int64_t row_bytes;
};

pixel_header read_pixel_header(const uint8_t* data)
{
    int16_t width = 0;
    int16_t height = 0;
    int32_t row_bytes = 0;
    std::memcpy(&width, data + 32, 2);
    std::memcpy(&height, data + 34, 2);
    std::memcpy(&row_bytes, data + 38, 4);
    // Negative fields become 0, so the block size that take_data works out from them never falls
    // below the header.
    return {std::max<int64_t>(width, 0), std::max<int64_t>(height, 0), std::max<int64_t>(row_bytes, 0)};
}

// Takes in the creation data by type; answers the size the data gives.
data_size take_data(memory_manager* manager, gal_embed_rec* object, int64_t type, const void* data, int64_t id)
{
    switch (type) {
    case 0:
    case 1:
    case 2:
    case 14:
        if (!data)
            return {};
        std::memcpy(object->label_area, data, sizeof(rectangle));
        return size_of_rect(read_rect(data));
    case 5: {
        if (!data)
            return {};
        const auto* bytes = static_cast<const uint8_t*>(data);
        const pixel_header header = read_pixel_header(bytes);
        // Header and rows are copied into one block, so the caller keeps its own. With 3 rows of
        // 12 bytes the copy is the header plus 36 bytes.
        object->data = bytes_ref(manager, bytes, gal_pixel_map_header_bytes + header.height * header.row_bytes, id);
        return {header.width, header.height};
    }
    case 6:
    case 10:
        // The caller's reference is stored without a copy, and free_one later disposes of it,
        // since types 6 and 10 are not shared.
        object->data = as_ref(as_number(static_cast<memory_ref>(const_cast<void*>(data))));
        return size_of_list(object->data);
    case 9: {
        if (!data)
            return {};
        struct {
            memory_ref ref;
            int64_t value;
            int16_t shorts[2];
            int32_t pad0;
            rectangle frame;
        } given{};
        std::memcpy(&given, data, sizeof(given));
        object->data = given.ref;
        gal_picture_descriptor descriptor{};
        descriptor.values2[0] = given.value;
        descriptor.values1[0] = given.shorts[0];
        descriptor.values1[1] = given.shorts[1];
        std::memcpy(object->label_area, &descriptor, sizeof(descriptor));
        data_size size = size_of_rect(given.frame);
        // Unless both sides are positive the whole size is replaced: a frame of 50 by 0 becomes 32
        // by 32, not 50 by 32.
        if (size.width <= 0 || size.height <= 0)
            size = {32, 32};
        return size;
    }
    case 12:
        // The byte count comes from data_value, which must therefore be set before take_data runs.
        if (data && object->data_value > 0)
            object->data = bytes_ref(manager, data, object->data_value, id);
        return {};
    case 36:
        object->data = as_ref(as_number(static_cast<memory_ref>(const_cast<void*>(data))));
        // The count is taken from the block itself and replaces the data_value the caller gave.
        object->data_value = object->data ? gal_get_memory_size(object->data) : 0;
        return {};
    default:
        // Kept as given: a reference for the data types, a plain value for the others.
        object->data = as_ref(static_cast<uint64_t>(reinterpret_cast<uintptr_t>(data)));
        return {};
    }
}

void free_one(gal_embed_rec* record)
{
    const int64_t type = type_of(record);
    // A shared block is left alone and only the field is cleared. With both fields null
    // afterwards, a second call finds nothing to free.
    if (record->data && !shared_data_type(type))
        gal_dispose_memory(record->data);
    record->data = nullptr;
    if (record->second_data)
        gal_dispose_memory(record->second_data);
    record->second_data = nullptr;
}

} // namespace

namespace gal_embeds_internal {

std::vector<memory_ref> chain_of(memory_ref object)
{
    std::vector<memory_ref> chain;
    for (memory_ref at = object; at; at = static_cast<const gal_embed_rec*>(gal_get_memory_record(at, 0, false))->next_object) {
        // Each object is looked up among those already taken, so links running A, B, C, B give A,
        // B, C instead of looping forever.
        if (std::find(chain.begin(), chain.end(), at) != chain.end())
            break;
        chain.push_back(at);
    }
    return chain;
}

void free_object_data(gal_embed_rec* object)
{
    free_one(object);
    // The references are gathered before anything is freed, because each next_object lies in a
    // record this loop disposes of. The first record itself is not released here, only emptied.
    for (memory_ref link : chain_of(object->next_object)) {
        auto* record = static_cast<gal_embed_rec*>(gal_get_memory_record(link, 0, false));
        // A chain that leads back to its first object ends there.
        if (record == object)
            break;
        free_one(record);
        gal_dispose_memory(link);
    }
    object->next_object = nullptr;
}

// Expects a record whose fields were copied from another and so still hold that one's references;
// each owned one is replaced in place by a duplicate. Shared data stays as it is, matching what
// free_one leaves alone.
void copy_object_data(gal_embed_rec* object)
{
    const int64_t type = type_of(object);
    if (object->data && !shared_data_type(type))
        object->data = gal_duplicate_memory(object->data);
    if (object->second_data)
        object->second_data = gal_duplicate_memory(object->second_data);
    // The copy gets a chain of its own, so that the two records never free one object twice.
    if (object->next_object) {
        const std::vector<memory_ref> chain = chain_of(object->next_object);
        memory_ref previous = nullptr;
        for (memory_ref link : chain) {
            memory_ref copy = gal_duplicate_memory(link);
            auto* record = static_cast<gal_embed_rec*>(gal_get_memory_record(copy, 0, false));
            // The duplicate still points at the original's next object. Cleared here, it ends the
            // new chain unless the next pass links it on: links B and C become copy of B, copy of
            // C, null.
            record->next_object = nullptr;
            record->use_count = 0;
            if (record->data && !shared_data_type(type_of(record)))
                record->data = gal_duplicate_memory(record->data);
            if (record->second_data)
                record->second_data = gal_duplicate_memory(record->second_data);
            if (previous)
                static_cast<gal_embed_rec*>(gal_get_memory_record(previous, 0, false))->next_object = copy;
            else
                object->next_object = copy;
            previous = copy;
        }
    }
}

} // namespace gal_embeds_internal

// A spec of 0 or more is a percentage of the height in 16.16, a negative one a fixed descent in
// 16.16. Height 40 with 25 * 65536 gives 10; a spec of -3 * 65536 gives 3 at any height.
int64_t gal_embed_descent(int64_t height, int64_t spec)
{
    if (spec >= 0)
        return std::llround(double(height) * double(spec) / (100.0 * 65536.0));
    return std::llround(double(-spec) / 65536.0);
}

memory_ref gal_new_embed_ref(memory_manager* manager, int64_t type, const void* data, int64_t data_value,
    int64_t flags, int64_t descent_spec, int64_t refcon, bool keep)
{
    // The record and what it makes carry a memory id of their own.
    id_scope scope(manager);
    const int64_t id = gal_new_memory_id(manager);
    memory_ref object = gal_alloc_zero_memory_id(manager, sizeof(gal_embed_rec), 1, 0, id);
    try {
        // This lock ends with the try block, also when an error is thrown, so the handler below
        // takes its own.
        object_lock record(object);
        type &= gal_embed_type_mask;
        record->record_version = gal_embed_record_version;
        // Type bits in flags are masked off, so the type argument alone decides the type.
        record->type_flags = type | (flags & ~gal_embed_type_mask);
        if (keep)
            record->type_flags |= gal_embed_keep;
        // Tests the flag rather than keep, because flags may carry gal_embed_keep as well.
        if (record->type_flags & gal_embed_keep)
            record->use_count = 1;
        if (text_like_type(type) || (type >= 23 && type <= 26))
            record->type_flags |= gal_embed_line_sized;
        record->refcon = refcon;
        record->data_value = (type == 2 && data_value == 0) ? 16 : data_value;
        for (int16_t& extra : record->extras)
            extra = 1;
        // Must follow type_flags and data_value: type 12 reads its byte count from the record, and
        // freeing after an error needs the type to tell shared data from owned.
        const data_size size = take_data(manager, record.get(), type, data, id);
        if (size.width != 0 || size.height != 0) {
            record->width = size.width;
            record->height = size.height;
            record->descent = gal_embed_descent(size.height, descent_spec);
        }
    } catch (const gal_error& error) {
        // The record began as zeros, so references not yet made are null and are skipped. The
        // error is raised again once the record is gone.
        gal_default_embed_callback(nullptr, static_cast<gal_embed_rec*>(gal_lock_memory(object)),
            type & gal_embed_type_mask, gal_embed_dispose_data, 0, 0, 0);
        gal_unlock_memory(object);
        gal_dispose_memory(object);
        gal_raise_error(manager, error.code(), error.reference());
    }
    return object;
}

void gal_dispose_embed_ref(memory_ref object)
{
    if (!object)
        return;
    gal_embed_rec* record = static_cast<gal_embed_rec*>(gal_lock_memory(object));
    // The data goes first, while the record still holds the references to it; releasing the record
    // alone would leave those blocks allocated.
    gal_default_embed_callback(nullptr, record, type_of(record), gal_embed_dispose_data, 0, 0, 0);
    gal_unlock_memory(object);
    gal_dispose_memory(object);
}

// Stores the border in the record and widens the extras of the sides it touches: kind 1 all four,
// kinds 2 to 5 only extras 0 to 3 in that order. Other kinds are stored without widening.
void gal_set_embed_border(memory_ref object, int64_t kind, int64_t sub_kind, const int64_t* value, int64_t pen_size)
{
    object_lock record(object);
    gal_embed_border border{};
    border.kind = static_cast<int16_t>(kind);
    border.sub_kind = static_cast<int16_t>(sub_kind);
    // Sub-kind 1 stores four times the pen size, yet the extras below grow by the plain pen_size.
    border.pen_size = gal_pin_short(sub_kind == 1 ? pen_size * 4 : pen_size);
    border.value = value ? *value : 0;
    std::memcpy(record->border, &border, sizeof(border));
    auto widen = [&](int index, int64_t by) { record->extras[index] = gal_pin_short(record->extras[index] + by); };
    switch (kind) {
    case 1:
        for (int i = 0; i < 4; ++i)
            widen(i, pen_size);
        // Extras start at 1 on creation, so kind 1 with pen size 2 makes them 3, and sub-kind 4
        // then raises extras 1 and 3 to 5.
        if (sub_kind == 4) {
            widen(1, 2);
            widen(3, 2);
        }
        break;
    case 2:
        widen(0, pen_size);
        break;
    case 3:
        widen(1, pen_size);
        break;
    case 4:
        widen(2, pen_size);
        break;
    case 5:
        widen(3, pen_size);
        break;
    default:
        break;
    }
}

// Takes the whole type_flags, not just the type, because type 9 chooses its label by the
// gal_embed_obj_label flag. Null means the type has no label; the strings are literals and are not
// to be freed.
const char16_t* gal_embed_type_label(int64_t type_flags)
{
    switch (type_flags & gal_embed_type_mask) {
    case 0:
    case 1:
    case 2:
    case 4:
    case 5:
    case 6:
    case 8:
    case 10:
    case 11:
    case 12:
    case 13:
    case 14:
    case 20:
    case 32:
    case 35:
        return nullptr;
    case 7:
    case 36:
        return u"Obj";
    case 9:
        return (type_flags & gal_embed_obj_label) ? u"Obj" : u"Meta";
    case 15:
        return u"Meta";
    case 16:
        return u"bmp";
    case 17:
        return u"ddbmp";
    default:
        return u"Unkn";
    }
}

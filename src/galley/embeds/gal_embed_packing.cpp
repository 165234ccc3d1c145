// The packed form of one object in a key-20 block: its fields and the data of its type, written
// and read back. Reading trusts nothing of the block: counts and lengths are bounded by the bytes
// left, and a data reference in the file is a marker only.

#include "galley/embeds/gal_embed_packing.h"
#include "galley/embeds/gal_embeds_internal.h"
#include "galley/memory/gal_frame.h"

#include <algorithm>
#include <cstring>
#include <vector>

using namespace gal_embeds_internal;

namespace {

constexpr int64_t kind_short = 1;
constexpr int64_t kind_long = 2;
constexpr int64_t label_bytes = 88;
constexpr int64_t border_bytes = 16;
constexpr int64_t point_bytes = 16;    // a co_ordinate as two unpacked longs
constexpr int64_t shape_bytes = 2 + 2 + 8 + 8 + 32;
constexpr int64_t packing_stamp_versions = 0x1000C;
constexpr int64_t stamp_second_data = 0x1FFFF;
constexpr int64_t stamp_border = 0x1000B;
constexpr int64_t state_wide_names = 0x4000;

gal_picture_descriptor descriptor_of(const gal_embed_rec* object)
{
    gal_picture_descriptor descriptor{};
    std::memcpy(&descriptor, object->label_area, sizeof(descriptor));
    return descriptor;
}

void pack_descriptor(gal_pack_state* state, const gal_embed_rec* object)
{
    const gal_picture_descriptor d = descriptor_of(object);
    gal_pack_values(state, d.values1, 2, kind_short);
    gal_pack_values(state, d.values2, 2, kind_long);
    gal_pack_long_rect(state, &d.frame);
    gal_pack_value(state, kind_long, d.value3);
    gal_pack_values(state, d.values4, 5, kind_short);
    gal_pack_value(state, kind_short, d.value5);
}

void pack_bytes_of(gal_pack_state* state, memory_ref ref)
{
    if (ref && gal_get_byte_size(ref) > 0)
        gal_pack_memory_bytes(state, ref);
}

// A polygon held as bytes: its header and its points.
void pack_polygon_bytes(gal_pack_state* state, const uint8_t* bytes, int64_t size)
{
    gal_polygon_header header{};
    if (size >= int64_t(sizeof(header)))
        std::memcpy(&header, bytes, sizeof(header));
    const int64_t room = std::max<int64_t>(size - int64_t(sizeof(header)), 0) / int64_t(sizeof(co_ordinate));
    const int64_t count = std::clamp<int64_t>(header.count, 0, room);
    gal_pack_value(state, kind_short, header.width);
    gal_pack_value(state, kind_short, header.height);
    gal_pack_value(state, kind_short, header.value);
    gal_pack_value(state, kind_short, count);
    for (int64_t i = 0; i < count; ++i) {
        co_ordinate point{};
        std::memcpy(&point, bytes + sizeof(header) + size_t(i) * sizeof(point), sizeof(point));
        gal_pack_long_pair(state, point.v, point.h);
    }
}

void pack_polygon(gal_pack_state* state, memory_ref ref)
{
    gal_locked<uint8_t> bytes(ref);
    pack_polygon_bytes(state, bytes.get(), gal_get_byte_size(ref));
}

// The extra data of a shape of the list by its kind.
void pack_shape_extra(gal_pack_state* state, int16_t kind, const uint8_t* extra, int64_t length)
{
    auto value_at = [&](int64_t at, size_t width) {
        int64_t value = 0;
        if (at + int64_t(width) <= length) {
            if (width == 2) {
                int16_t v = 0;
                std::memcpy(&v, extra + at, 2);
                value = v;
            } else {
                std::memcpy(&value, extra + at, 8);
            }
        }
        return value;
    };
    switch (kind) {
    case 4:
        pack_polygon_bytes(state, extra, length);
        break;
    case 6:
    case 13:
        break;
    case 7:
    case 10:
        gal_pack_value(state, kind_long, value_at(0, 8));
        break;
    case 9:
    case 11:
    case 12:
        for (int64_t i = 0; i < 4; ++i)
            gal_pack_value(state, kind_short, value_at(i * 2, 2));
        break;
    case 14:
        gal_pack_value(state, kind_short, value_at(0, 2));
        if (length > 2)
            gal_pack_bytes(state, extra + 2, length - 2);
        break;
    default:
        if (length > 0)
            gal_pack_bytes(state, extra, length);
        break;
    }
}

void pack_shape_list(gal_pack_state* state, memory_ref ref)
{
    const int64_t size = gal_get_byte_size(ref);
    gal_shape_list_header header{};
    gal_locked<uint8_t> bytes(ref);
    if (size >= int64_t(sizeof(header)))
        std::memcpy(&header, bytes.get(), sizeof(header));
    std::vector<int64_t> starts;
    for (int64_t at = sizeof(header), i = 0; i < header.count && at + int64_t(sizeof(gal_shape_header)) <= size; ++i) {
        gal_shape_header shape{};
        std::memcpy(&shape, bytes.get() + at, sizeof(shape));
        starts.push_back(at);
        at += std::clamp<int64_t>(shape.length, sizeof(shape), size - at);
    }
    gal_pack_value(state, kind_short, header.width);
    gal_pack_value(state, kind_short, header.height);
    gal_pack_values(state, header.values, 2, kind_short);
    gal_pack_value(state, kind_short, int64_t(starts.size()));
    for (const int64_t at : starts) {
        gal_shape_header shape{};
        std::memcpy(&shape, bytes.get() + at, sizeof(shape));
        const int64_t length = std::clamp<int64_t>(shape.length, sizeof(shape), size - at);
        gal_pack_value(state, kind_short, shape.kind);
        gal_pack_value(state, kind_short, shape.flags);
        gal_pack_value(state, kind_long, shape.value);
        gal_pack_value(state, kind_long, length);
        gal_pack_long_rect(state, &shape.rect);
        pack_shape_extra(state, shape.kind, bytes.get() + at + sizeof(shape), length - int64_t(sizeof(shape)));
    }
}

void pack_label_values(gal_pack_state* state, const gal_embed_rec* object, bool long_first)
{
    int64_t value = 0;
    int16_t shorts[4] = {};
    if (long_first) {
        std::memcpy(&value, object->label_area, 8);
        std::memcpy(shorts, object->label_area + 8, 4);
        gal_pack_value(state, kind_long, value);
        gal_pack_values(state, shorts, 2, kind_short);
    } else {
        std::memcpy(shorts, object->label_area, 8);
        std::memcpy(&value, object->label_area + 8, 8);
        gal_pack_values(state, shorts, 4, kind_short);
        gal_pack_value(state, kind_long, value);
    }
}

void pack_type_data(gal_pack_state* state, const gal_embed_rec* object)
{
    const int64_t type = type_of(object);
    switch (type) {
    case 5:
        pack_descriptor(state, object);
        gal_pack_value(state, kind_long, object->data ? gal_get_memory_size(object->data) : 0);
        pack_bytes_of(state, object->data);
        gal_pack_value(state, kind_long, 0);
        break;
    case 6:
        pack_polygon(state, object->data);
        break;
    case 7:
        gal_pack_value(state, kind_long, int64_t(as_number(object->data)));
        break;
    case 8:
        pack_descriptor(state, object);
        pack_bytes_of(state, object->data);
        break;
    case 9:
        pack_bytes_of(state, object->data);
        break;
    case 10:
        pack_descriptor(state, object);
        pack_shape_list(state, object->data);
        break;
    case 11:
    case 12:
    case 13:
    case 28:
    case 29:
    case 36:
        pack_bytes_of(state, object->data);
        pack_bytes_of(state, object->second_data);
        break;
    case 15:
    case 16:
    case 17:
    case 18:
    case 19:
    case 20:
        pack_descriptor(state, object);
        pack_bytes_of(state, object->data);
        pack_bytes_of(state, object->second_data);
        break;
    case 21:
    case 22:
        pack_descriptor(state, object);
        break;
    case 23:
    case 24:
        pack_label_values(state, object, true);
        break;
    case 35:
        pack_label_values(state, object, false);
        break;
    default:
        break;
    }
}

// ---- Reading ----------------------------------------------------------------------------------

int64_t left_bytes(const gal_pack_state* state) { return gal_unpacked_size(state); }

void unpack_descriptor(gal_pack_state* state, gal_embed_rec* object, int64_t record_version)
{
    gal_picture_descriptor d = descriptor_of(object);
    if (record_version >= 3) {
        gal_unpack_values(state, d.values1, 2, kind_short);
        gal_unpack_values(state, d.values2, 2, kind_long);
        gal_unpack_long_rect(state, &d.frame);
    }
    if (record_version >= 4) {
        d.value3 = gal_unpack_value(state);
        gal_unpack_values(state, d.values4, 4, kind_short);
    }
    if (record_version >= 5) {
        d.values4[4] = static_cast<int16_t>(gal_unpack_value(state));
        d.value5 = static_cast<int16_t>(gal_unpack_value(state));
    }
    std::memcpy(object->label_area, &d, sizeof(d));
}

memory_ref new_block(gal_pack_state* state)
{
    memory_ref ref = nullptr;
    gal_unpack_new_memory(state, &ref);
    return ref;
}

void skip_block(gal_pack_state* state) { gal_unpack_bytes(state, nullptr, 0); }

void append_bytes(std::vector<uint8_t>* out, const void* data, size_t length)
{
    if (length == 0)
        return;
    const size_t at = out->size();
    out->resize(at + length);
    std::memcpy(out->data() + at, data, length);
}

// A polygon as bytes, its point count bounded by the values the block still holds.
std::vector<uint8_t> unpack_polygon_bytes(gal_pack_state* state)
{
    gal_polygon_header header{};
    header.width = static_cast<int16_t>(gal_unpack_value(state));
    header.height = static_cast<int16_t>(gal_unpack_value(state));
    header.value = static_cast<int16_t>(gal_unpack_value(state));
    const int64_t count = std::clamp<int64_t>(gal_unpack_value(state), 0, left_bytes(state) / point_bytes);
    header.count = static_cast<int16_t>(std::min<int64_t>(count, INT16_MAX));
    std::vector<uint8_t> out(sizeof(header) + size_t(header.count) * sizeof(co_ordinate));
    std::memcpy(out.data(), &header, sizeof(header));
    for (int64_t i = 0; i < header.count; ++i) {
        co_ordinate point{};
        gal_unpack_long_pair(state, &point.v, &point.h);
        std::memcpy(out.data() + sizeof(header) + size_t(i) * sizeof(point), &point, sizeof(point));
    }
    return out;
}

memory_ref unpack_polygon(gal_pack_state* state, memory_manager* manager)
{
    const std::vector<uint8_t> bytes = unpack_polygon_bytes(state);
    return gal_new_memory_from(manager, bytes.data(), 1, int64_t(bytes.size()));
}

void unpack_shape_extra(gal_pack_state* state, int16_t kind, int64_t length, std::vector<uint8_t>* out)
{
    auto put_short = [&] {
        const int16_t value = static_cast<int16_t>(gal_unpack_value(state));
        append_bytes(out, &value, 2);
    };
    switch (kind) {
    case 4: {
        const std::vector<uint8_t> polygon = unpack_polygon_bytes(state);
        out->insert(out->end(), polygon.begin(), polygon.end());
        break;
    }
    case 6:
    case 13:
        break;
    case 7:
    case 10: {
        const int64_t value = gal_unpack_value(state);
        append_bytes(out, &value, 8);
        break;
    }
    case 9:
    case 11:
    case 12:
        for (int i = 0; i < 4; ++i)
            put_short();
        break;
    case 14: {
        put_short();
        int64_t block = 0;
        const uint8_t* bytes = gal_peek_bytes(state, &block);
        if (bytes && block > 0)
            append_bytes(out, bytes, size_t(block));
        skip_block(state);
        break;
    }
    default: {
        int64_t block = 0;
        const uint8_t* bytes = gal_peek_bytes(state, &block);
        if (bytes && block > 0 && length > 0)
            append_bytes(out, bytes, size_t(std::min(block, length)));
        if (bytes)
            skip_block(state);
        break;
    }
    }
}

memory_ref unpack_shape_list(gal_pack_state* state, memory_manager* manager)
{
    gal_shape_list_header header{};
    header.width = static_cast<int16_t>(gal_unpack_value(state));
    header.height = static_cast<int16_t>(gal_unpack_value(state));
    gal_unpack_values(state, header.values, 2, kind_short);
    const int64_t count = std::clamp<int64_t>(gal_unpack_value(state), 0, left_bytes(state) / shape_bytes);
    std::vector<uint8_t> bytes;
    int16_t kept = 0;
    for (int64_t i = 0; i < count && kept < INT16_MAX && left_bytes(state) >= shape_bytes; ++i) {
        gal_shape_header shape{};
        shape.kind = static_cast<int16_t>(gal_unpack_value(state));
        shape.flags = static_cast<int16_t>(gal_unpack_value(state));
        shape.value = gal_unpack_value(state);
        const int64_t length = gal_unpack_value(state);
        gal_unpack_long_rect(state, &shape.rect);
        std::vector<uint8_t> extra;
        unpack_shape_extra(state, shape.kind, std::max<int64_t>(length - int64_t(sizeof(shape)), 0), &extra);
        shape.length = int64_t(sizeof(shape)) + int64_t(extra.size());
        append_bytes(&bytes, &shape, sizeof(shape));
        bytes.insert(bytes.end(), extra.begin(), extra.end());
        ++kept;
    }
    header.count = kept;
    memory_ref ref = gal_alloc_memory(manager, 1, int64_t(sizeof(header) + bytes.size()), 0, true);
    gal_locked<uint8_t> target(ref);
    std::memcpy(target.get(), &header, sizeof(header));
    if (!bytes.empty())
        std::memcpy(target.get() + sizeof(header), bytes.data(), bytes.size());
    return ref;
}

void unpack_label_values(gal_pack_state* state, gal_embed_rec* object, bool long_first)
{
    int64_t value = 0;
    int16_t shorts[4] = {};
    if (long_first) {
        value = gal_unpack_value(state);
        gal_unpack_values(state, shorts, 2, kind_short);
        std::memcpy(object->label_area, &value, 8);
        std::memcpy(object->label_area + 8, shorts, 4);
    } else {
        gal_unpack_values(state, shorts, 4, kind_short);
        value = gal_unpack_value(state);
        std::memcpy(object->label_area, shorts, 8);
        std::memcpy(object->label_area + 8, &value, 8);
    }
}

// The label: 16-bit text with its mark, or 8-bit text of 44 characters from older writers.
void unpack_label(gal_pack_state* state, galley_rec* doc, gal_embed_rec* object)
{
    int64_t length = 0;
    const uint8_t* bytes = gal_peek_bytes(state, &length);
    if (!bytes) {
        skip_block(state);
        return;
    }
    std::memset(object->label_area, 0, sizeof(object->label_area));
    char16_t mark = 0;
    if (length >= 2)
        std::memcpy(&mark, bytes, 2);
    const bool wide = (doc->state & state_wide_names) || (length == label_bytes + 2 && (mark == 0xFFFE || mark == 0xFEFF));
    if (wide) {
        const bool marked = mark == 0xFFFE || mark == 0xFEFF;
        const int64_t skip = marked ? 2 : 0;
        const int64_t copied = std::clamp<int64_t>(length - skip, 0, label_bytes) & ~int64_t(1);
        std::memcpy(object->label_area, bytes + skip, size_t(copied));
        if (mark == 0xFEFF) {
            auto* units = reinterpret_cast<char16_t*>(object->label_area);
            for (int64_t i = 0; i < copied / 2; ++i)
                units[i] = char16_t((units[i] >> 8) | (units[i] << 8));
        }
    } else {
        char16_t units[gal_embed_label_units] = {};
        const int64_t count = std::min<int64_t>(length, gal_embed_label_units);
        for (int64_t i = 0; i < count; ++i)
            gal_byte_to_unicode_char(bytes[i], 2, &units[i]);
        std::memcpy(object->label_area, units, sizeof(units));
    }
    skip_block(state);
}

} // namespace

namespace gal_embed_packing {

void pack_object(gal_pack_state* state, memory_ref ref, int64_t identity)
{
    object_lock locked(ref);
    const gal_embed_rec* object = locked.get();
    const int64_t type = type_of(object);
    gal_pack_value(state, kind_long, identity);
    gal_pack_value(state, kind_short, gal_embed_record_version);
    gal_pack_value(state, kind_long, object->type_flags);
    gal_pack_value(state, kind_long, object->width);
    gal_pack_value(state, kind_long, object->height);
    gal_pack_value(state, kind_long, object->descent);
    gal_pack_value(state, kind_long, object->reserved_value);
    gal_pack_value(state, kind_long, object->data_value);
    gal_pack_value(state, kind_long, object->refcon);
    // A data reference is written as a marker; a plain value is written as itself.
    const int64_t data_number = plain_value_type(type) ? int64_t(as_number(object->data)) : (object->data ? 1 : 0);
    gal_pack_value(state, kind_long, data_number);
    gal_pack_value(state, kind_long, object->second_data ? 1 : 0);
    gal_pack_values(state, object->extras, 4, kind_short);
    gal_pack_text_bytes(state, reinterpret_cast<const char16_t*>(object->label_area), label_bytes);
    gal_pack_bytes(state, object->border, border_bytes);
    if (object->data)
        pack_type_data(state, object);
}

unpacked_object unpack_object(gal_pack_state* state, galley_rec* doc, gal_embed_rec* object)
{
    unpacked_object out{};
    memory_manager* manager = doc->globals->manager;
    const int64_t stamp = doc->version;
    object->width = gal_unpack_value(state);
    object->height = gal_unpack_value(state);
    object->descent = gal_unpack_value(state);
    object->reserved_value = gal_unpack_value(state);
    object->data_value = gal_unpack_value(state);
    object->refcon = gal_unpack_value(state);
    const int64_t data_number = gal_unpack_value(state);
    const int64_t second_number = stamp > stamp_second_data ? gal_unpack_value(state) : 0;
    gal_unpack_values(state, object->extras, 4, kind_short);
    unpack_label(state, doc, object);
    if (stamp > stamp_border)
        gal_unpack_bytes(state, object->border, border_bytes);

    const int64_t type = type_of(object);
    const int64_t version = object->record_version;
    object->data = nullptr;
    object->second_data = nullptr;
    object->next_object = nullptr;
    if (data_number != 0) {
        switch (type) {
        case 5: {
            unpack_descriptor(state, object, version);
            // The pixel map is not restored; its values are passed over so that the object's own
            // data after them is found.
            gal_unpack_value(state);
            skip_block(state);
            if (gal_unpack_value(state) > 0)
                skip_block(state);
            break;
        }
        case 21:
        case 22:
            unpack_descriptor(state, object, version);
            break;
        case 6: {
            object->data = unpack_polygon(state, manager);
            break;
        }
        case 7:
            object->data = as_ref(static_cast<uint64_t>(gal_unpack_value(state)));
            break;
        case 8:
            unpack_descriptor(state, object, version);
            object->data = new_block(state);
            break;
        case 9:
        case 15:
        case 16:
        case 17:
        case 18:
        case 19:
        case 20: {
            if (type != 9)
                unpack_descriptor(state, object, version);
            object->data = new_block(state);
            if (type != 9 && second_number != 0)
                object->second_data = new_block(state);
            break;
        }
        case 10: {
            unpack_descriptor(state, object, version);
            object->data = unpack_shape_list(state, manager);
            break;
        }
        case 11:
        case 12:
        case 13:
        case 28:
        case 29:
        case 36: {
            object->data = new_block(state);
            if (second_number != 0)
                object->second_data = new_block(state);
            // The data size is what the block holds, whatever the file said.
            if (type == gal_embed_data_block)
                object->data_value = object->data ? gal_get_byte_size(object->data) : 0;
            break;
        }
        case 23:
        case 24:
            unpack_label_values(state, object, true);
            break;
        case 35:
            unpack_label_values(state, object, false);
            break;
        default:
            break;
        }
        if (type >= 23 && type <= 26)
            object->data = as_ref(static_cast<uint64_t>(data_number));
    }
    if (type == gal_embed_data_block && !object->data)
        object->data_value = 0;
    out.own_data = gal_peek_bytes(state, &out.own_length);
    return out;
}

} // namespace gal_embed_packing

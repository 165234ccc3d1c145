// The port drawing of objects: frames and segments (recorded when the port records shapes), the
// label routines, polygons, shape lists, borders, and the shape and region recording lists.

#include "galley/embeds/gal_embeds_internal.h"
#include "galley/fonts/gal_run_drawing.h"
#include "galley/glue/gal_context.h"
#include "galley/memory/gal_frame.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <utility>

using namespace gal_embeds_internal;

namespace {

constexpr int64_t recording_header = 8;

// Shape flags of shape lists.
constexpr int16_t keep_size = 0x4000;
constexpr int16_t keep_position = 0x2000;
constexpr int16_t right_edge = 0x1000;
constexpr int16_t left_edge = 0x800;
constexpr int16_t top_edge = 0x400;
constexpr int16_t bottom_edge = 0x200;

gal_port* current_port(galley_rec* doc)
{
    if (doc && doc->globals && doc->globals->current_port)
        return doc->globals->current_port;
    return doc ? &doc->port : nullptr;
}

void begin_recording(memory_manager* manager, const rectangle* rect, memory_ref* list)
{
    if (*list)
        gal_dispose_memory(*list);
    *list = gal_alloc_memory(manager, 1, recording_header, 64, true);
    const int64_t width = rect ? rect->bot_right.h - rect->top_left.h : 0;
    const int64_t height = rect ? rect->bot_right.v - rect->top_left.v : 0;
    const uint32_t packed = (uint32_t(uint16_t(width)) << 16) | uint16_t(height);
    std::memcpy(gal_lock_memory(*list), &packed, sizeof(packed));
    gal_unlock_memory(*list);
}

void recorded_size(memory_ref list, int64_t* width, int64_t* height)
{
    uint32_t packed = 0;
    if (list && gal_get_byte_size(list) >= 4) {
        std::memcpy(&packed, gal_lock_memory(list), sizeof(packed));
        gal_unlock_memory(list);
    }
    if (width)
        *width = int16_t(packed >> 16);
    if (height)
        *height = int16_t(packed & 0xFFFF);
}

void record_pair(memory_ref list, const co_ordinate& from, const co_ordinate& to)
{
    const co_ordinate pair[2] = {from, to};
    const int64_t at = gal_get_memory_size(list);
    gal_append_memory(list, sizeof(pair), false);
    auto* bytes = static_cast<uint8_t*>(gal_lock_memory(list));
    std::memcpy(bytes + at, pair, sizeof(pair));
    int16_t count = 0;
    std::memcpy(&count, bytes + 6, 2);
    count = static_cast<int16_t>(count + 2);
    std::memcpy(bytes + 6, &count, 2);
    gal_unlock_memory(list);
}

void stroke(gal_context* context, std::initializer_list<co_ordinate> points)
{
    context->save_state();
    context->set_line_width(1);
    bool first = true;
    for (const co_ordinate& point : points) {
        if (first)
            context->move_to(double(point.h), double(point.v));
        else
            context->add_line_to(double(point.h), double(point.v));
        first = false;
    }
    context->stroke_path();
    context->restore_state();
}

// A point of a list of the given size placed in the object rectangle.
co_ordinate place(const co_ordinate& point, int64_t width, int64_t height, const rectangle& rect)
{
    const int64_t w = rect.bot_right.h - rect.top_left.h;
    const int64_t h = rect.bot_right.v - rect.top_left.v;
    co_ordinate out{rect.top_left.v + point.v, rect.top_left.h + point.h};
    if (width > 0)
        out.h = rect.top_left.h + point.h * w / width;
    if (height > 0)
        out.v = rect.top_left.v + point.v * h / height;
    return out;
}

// Draws the segments of a polygon of `bytes` bytes placed in the rectangle.
void draw_polygon(galley_rec* doc, const uint8_t* bytes, int64_t size, const rectangle& rect)
{
    if (size < int64_t(sizeof(gal_polygon_header)))
        return;
    gal_polygon_header header{};
    std::memcpy(&header, bytes, sizeof(header));
    const int64_t room = (size - int64_t(sizeof(header))) / int64_t(sizeof(co_ordinate));
    const int64_t count = std::clamp<int64_t>(header.count, 0, room);
    co_ordinate previous{};
    for (int64_t i = 0; i < count; ++i) {
        co_ordinate point{};
        std::memcpy(&point, bytes + sizeof(header) + size_t(i) * sizeof(co_ordinate), sizeof(point));
        point = place(point, header.width, header.height, rect);
        if (i > 0)
            gal_port_segment(doc, &previous, &point);
        previous = point;
    }
}

rectangle shape_rect(const gal_shape_header& shape, int64_t width, int64_t height, const rectangle& rect)
{
    rectangle out{};
    if (shape.flags & keep_position) {
        out = shape.rect;
        gal_offset_rect(&out, rect.top_left.h, rect.top_left.v);
    } else {
        out.top_left = place(shape.rect.top_left, width, height, rect);
        out.bot_right = place(shape.rect.bot_right, width, height, rect);
    }
    if (shape.flags & keep_size) {
        out.bot_right.h = out.top_left.h + (shape.rect.bot_right.h - shape.rect.top_left.h);
        out.bot_right.v = out.top_left.v + (shape.rect.bot_right.v - shape.rect.top_left.v);
    }
    if (shape.flags & right_edge)
        out.bot_right.h = rect.bot_right.h;
    if (shape.flags & left_edge)
        out.top_left.h = rect.top_left.h;
    if (shape.flags & bottom_edge)
        out.bot_right.v = rect.bot_right.v;
    if (shape.flags & top_edge)
        out.top_left.v = rect.top_left.v;
    return out;
}

void draw_shape_list(galley_rec* doc, memory_ref list, const rectangle& rect)
{
    const int64_t size = gal_get_byte_size(list);
    if (size < int64_t(sizeof(gal_shape_list_header)))
        return;
    gal_locked<uint8_t> bytes(list);
    gal_shape_list_header header{};
    std::memcpy(&header, bytes.get(), sizeof(header));
    int64_t at = sizeof(header);
    for (int64_t i = 0; i < header.count && at + int64_t(sizeof(gal_shape_header)) <= size; ++i) {
        gal_shape_header shape{};
        std::memcpy(&shape, bytes.get() + at, sizeof(shape));
        const int64_t length = std::clamp<int64_t>(shape.length, sizeof(shape), size - at);
        const rectangle placed = shape_rect(shape, header.width, header.height, rect);
        switch (shape.kind) {
        case 0:
        case 1:
        case 2:
        case 3:
            frame_rect(doc, placed);
            break;
        case 4:
            draw_polygon(doc, bytes.get() + at + sizeof(shape), length - int64_t(sizeof(shape)), placed);
            break;
        case 5:
            gal_port_segment(doc, &placed.top_left, &placed.bot_right);
            break;
        case 10:
            if (gal_context* context = gal_current_context(doc))
                context->set_line_width(double(std::max<int64_t>(shape.value, 0)));
            break;
        default:
            break;
        }
        at += length;
    }
}

void draw_label_text(galley_rec* doc, const gal_embed_rec* object, const rectangle& rect)
{
    char16_t label[gal_embed_label_units + 1] = {};
    std::memcpy(label, object->label_area, sizeof(object->label_area));
    draw_label(doc, label, rect);
}

} // namespace

namespace gal_embeds_internal {

void frame_rect(galley_rec* doc, const rectangle& rect)
{
    const co_ordinate top_right{rect.top_left.v, rect.bot_right.h};
    const co_ordinate bottom_left{rect.bot_right.v, rect.top_left.h};
    gal_port* port = current_port(doc);
    if (port && port->shape_recording) {
        record_pair(port->shape_recording, rect.top_left, top_right);
        record_pair(port->shape_recording, top_right, rect.bot_right);
        record_pair(port->shape_recording, rect.bot_right, bottom_left);
        record_pair(port->shape_recording, bottom_left, rect.top_left);
        return;
    }
    if (gal_context* context = gal_current_context(doc))
        stroke(context, {rect.top_left, top_right, rect.bot_right, bottom_left, rect.top_left});
}

// The port's label routines measure 0 and draw nothing here: the label is centred on its
// measured width, which places nothing.
void draw_label(galley_rec*, const char16_t*, const rectangle&) {}

} // namespace gal_embeds_internal

void gal_port_frame_rect(galley_rec* doc, const rectangle* rect)
{
    if (rect)
        frame_rect(doc, *rect);
}

void gal_port_segment(galley_rec* doc, const co_ordinate* from, const co_ordinate* to)
{
    gal_port* port = current_port(doc);
    if (port && port->shape_recording) {
        record_pair(port->shape_recording, *from, *to);
        return;
    }
    if (gal_context* context = gal_current_context(doc))
        stroke(context, {*from, *to});
}

void gal_begin_shape_recording(memory_manager* manager, const rectangle* rect, gal_port* port)
{
    begin_recording(manager, rect, &port->shape_recording);
}

memory_ref gal_end_shape_recording(gal_port* port) { return std::exchange(port->shape_recording, nullptr); }

void gal_recording_size(memory_ref list, int64_t* width, int64_t* height) { recorded_size(list, width, height); }

void gal_begin_region_recording(memory_manager* manager, const rectangle* rect, gal_port* port)
{
    begin_recording(manager, rect, &port->region_recording);
}

memory_ref gal_end_region_recording(gal_port* port) { return std::exchange(port->region_recording, nullptr); }

void gal_region_size(memory_ref list, int64_t* width, int64_t* height) { recorded_size(list, width, height); }

void gal_draw_embed_border(galley_rec* doc, const gal_embed_rec* object, const rectangle* rect)
{
    gal_embed_border border{};
    std::memcpy(&border, object->border, sizeof(border));
    const rectangle& r = *rect;
    switch (border.kind) {
    case 1:
        frame_rect(doc, r);
        if (border.sub_kind == 4) {
            rectangle inner = r;
            gal_inset_rect(&inner, 2, 2);
            frame_rect(doc, inner);
        }
        break;
    case 2: {
        const co_ordinate to{r.top_left.v, r.bot_right.h};
        gal_port_segment(doc, &r.top_left, &to);
        break;
    }
    case 3: {
        const co_ordinate from{r.bot_right.v, r.top_left.h};
        gal_port_segment(doc, &from, &r.bot_right);
        break;
    }
    case 4: {
        const co_ordinate to{r.bot_right.v, r.top_left.h};
        gal_port_segment(doc, &r.top_left, &to);
        break;
    }
    case 5: {
        const co_ordinate from{r.top_left.v, r.bot_right.h};
        gal_port_segment(doc, &from, &r.bot_right);
        break;
    }
    default:
        break;
    }
}

namespace gal_embeds_internal {

// The default drawing of verb 1 by type, then the border.
void draw_default(galley_rec* doc, const gal_embed_rec* object, const rectangle& rect)
{
    const int64_t type = type_of(object);
    switch (type) {
    case 6:
        if (object->data) {
            gal_port* port = current_port(doc);
            if (port && port->shape_recording) {
                gal_locked<uint8_t> bytes(object->data);
                draw_polygon(doc, bytes.get(), gal_get_byte_size(object->data), rect);
            }
        }
        break;
    case 10:
        if (object->data)
            draw_shape_list(doc, object->data, rect);
        break;
    case 11:
    case 13:
        draw_label_text(doc, object, rect);
        break;
    default:
        if (const char16_t* label = gal_embed_type_label(object->type_flags)) {
            frame_rect(doc, rect);
            draw_label(doc, label, rect);
        } else if (type == 0 || type == 1 || type == 2 || type == 14) {
            frame_rect(doc, rect);
        }
        break;
    }
    gal_draw_embed_border(doc, object, &rect);
}

} // namespace gal_embeds_internal

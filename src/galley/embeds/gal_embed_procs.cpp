// The procedures of object formats: metrics, measuring, drawing, copying, deleting, mouse
// tracking, the typing format after an object, character classes and activation.

#include "galley/embeds/gal_embed_mask.h"
#include "galley/embeds/gal_embeds_internal.h"
#include "galley/memory/gal_frame.h"
#include "galley/selection/gal_select_internal.h"

#include <algorithm>
#include <cstring>
#include <vector>

using namespace gal_embeds_internal;

namespace {

constexpr int64_t class_closing = 4150;
constexpr int64_t class_object_char = 2054;
constexpr int16_t procs_overlay_slot = 21;

int64_t units_of(const style_info* style) { return std::max<int64_t>(style->char_bytes, 0) + 1; }

int64_t scaled(const galley_rec* doc, int64_t value)
{
    if (doc && doc->scale.scale != 0)
        gal_scale_value(doc->scale.scale, 0, &value);
    return value;
}

// The label of a text-like object: its label area, or for type 13 its data block as text of the
// length the callback gives.
std::u16string label_text(galley_rec* doc, memory_ref ref, const style_info* format)
{
    const gal_embed_rec* object = static_cast<const gal_embed_rec*>(gal_get_memory_record(ref, 0, false));
    if (type_of(object) == 13 && object->data) {
        const int64_t units = gal_get_byte_size(object->data) / 2;
        std::u16string text(size_t(units), u'\0');
        std::memcpy(text.data(), gal_lock_memory(object->data), size_t(units) * 2);
        gal_unlock_memory(object->data);
        const int64_t limit = std::clamp<int64_t>(object->data_value, 0, units);
        const int64_t length = call(doc, ref, callback_of(format), format, gal_embed_text_length,
            reinterpret_cast<intptr_t>(text.c_str()), limit);
        text.resize(size_t(std::clamp<int64_t>(length, 0, limit)));
        return text;
    }
    char16_t label[gal_embed_label_units + 1] = {};
    std::memcpy(label, object->label_area, sizeof(object->label_area));
    return std::u16string(label);
}

// A walk over a plain copy of the object's format, for the text procedures of the globals.
struct plain_walk {
    style_walk walk;
    style_info style;
    plain_walk(galley_rec* doc, const style_walk* from)
    {
        walk = *from;
        style = *from->style;
        style.procs = doc->globals->default_style.procs;
        style.embed_object = 0;
        style.embed_entry = nullptr;
        style.char_bytes = 0;
        walk.style = &style;
    }
};

int64_t measure_label(galley_rec* doc, style_walk* walk, const std::u16string& label, int64_t scale_verb)
{
    const gal_style_measure_fn measure = doc->globals->default_style.procs.measure;
    if (label.empty() || !measure || measure == gal_embed_measure_proc)
        return 0;
    plain_walk plain(doc, walk);
    std::vector<float> positions(label.size() + 1, 0.0f);
    measure(doc, &plain.walk, label.c_str(), int64_t(label.size()), 0, positions.data(), nullptr, 1, -1, scale_verb, 0);
    return int64_t(positions.back() - positions.front() + 0.5f);
}

// The object rectangle of the draw points' pen position.
gal_embed_draw draw_rect(galley_rec* doc, const gal_embed_rec* object, const draw_points* points, int64_t pen)
{
    gal_embed_draw out{};
    out.width = scaled(doc, std::max(object->width, object->min_width));
    out.height = scaled(doc, object->height);
    out.descent = scaled(doc, object->descent);
    rectangle& rect = out.rect;
    rect.top_left.h = pen + scaled(doc, object->extras[2]);
    rect.bot_right.h = rect.top_left.h + out.width;
    if (object->type_flags & gal_embed_line_sized) {
        rect.top_left.v = points->start.v - points->ascent;
        rect.bot_right.v = points->start.v + points->descent;
    } else {
        rect.bot_right.v = points->start.v + out.descent;
        rect.top_left.v = rect.bot_right.v - out.height;
    }
    return out;
}

void mark_selection(galley_rec* doc, bool tracking)
{
    t_select* list = gal_select_internal::points(doc);
    for (int64_t i = 0; i < gal_select_internal::point_count(doc); ++i) {
        if (tracking)
            list[i].flags |= gal_select_tracking;
        else
            list[i].flags = static_cast<uint16_t>(list[i].flags & ~gal_select_tracking);
    }
}

} // namespace

memory_ref gal_format_embed(const style_info* format)
{
    if (!format || format->embed_object == 0 || format->procs.init != gal_embed_init_proc)
        return nullptr;
    return as_ref(format->embed_object);
}

namespace gal_embeds_internal {

void install_object_procs(galley_rec* doc, style_info* format, const gal_embed_rec* object, bool classify)
{
    const engine_globals* globals = doc->globals;
    const int64_t type = type_of(object);
    const bool text_like = text_like_type(type);
    format->procs.init = gal_embed_init_proc;
    format->procs.measure = gal_embed_measure_proc;
    format->procs.draw = gal_embed_draw_proc;
    format->procs.duplicate = gal_embed_duplicate_proc;
    format->procs.delete_style = gal_embed_delete_proc;
    format->procs.track_ctl = gal_embed_track_proc;
    format->procs.activate_proc = gal_embed_activate_proc;
    if (text_like && !(object->type_flags & gal_embed_like_picture))
        format->procs.char_info = globals->default_style.procs.char_info;
    else if (classify)
        format->procs.char_info = gal_embed_char_info_proc;
    if (object->type_flags & gal_embed_activates)
        format->class_bits |= class_activates;
    if (!text_like || (object->type_flags & gal_embed_like_picture))
        format->class_bits |= class_picture;
    else if (object->type_flags & gal_embed_text_class)
        format->class_bits |= class_text;
}

void make_object_format(galley_rec* doc, style_info* format, memory_ref object, int64_t slot21,
    gal_embed_callback callback, int64_t style_refcon)
{
    const gal_embed_rec* record = static_cast<const gal_embed_rec*>(gal_get_memory_record(object, 0, false));
    format->embed_entry = callback ? callback : gal_default_embed_callback;
    format->embed_object = as_number(object);
    format->embed_refcon = record->refcon;
    format->embed_style_refcon = style_refcon;
    format->embed_id = gal_next_embed_id(doc->own_ref);
    format->styles[procs_overlay_slot] = static_cast<int16_t>(slot21);
    format->char_bytes = 1;
    format->class_bits &= ~class_sized;
    install_object_procs(doc, format, record, true);
    format->procs.insert_proc = gal_embed_first_insert_proc;
}

void clear_object_format(const engine_globals* globals, style_info* format)
{
    format->class_bits &= ~class_object_bits;
    format->char_bytes = 0;
    format->styles[procs_overlay_slot] = 0;
    format->embed_entry = nullptr;
    format->embed_style_refcon = 0;
    format->embed_refcon = 0;
    format->embed_id = 0;
    format->embed_object = 0;
    format->procs = globals->default_style.procs;
}

int64_t object_start(galley_rec* doc, int64_t offset)
{
    offset = std::clamp<int64_t>(offset, 0, std::max<int64_t>(doc->text_size - 1, 0));
    const style_run* run = gal_find_run(doc->style_runs, offset, nullptr);
    int64_t index = run->index;
    if (index >= gal_get_memory_size(doc->styles))
        index = 0;
    const int64_t units = units_of(static_cast<const style_info*>(gal_get_memory_record(doc->styles, index, false)));
    return run->offset + (offset - run->offset) / units * units;
}

bool object_rect(galley_rec* doc, const gal_embed_rec* object, int64_t offset, rectangle* out)
{
    if (offset < 0 || offset >= doc->text_size)
        return false;
    const style_run* run = gal_find_run(doc->style_runs, offset, nullptr);
    const int64_t index = run->index < gal_get_memory_size(doc->styles) ? run->index : 0;
    const int64_t units = units_of(static_cast<const style_info*>(gal_get_memory_record(doc->styles, index, false)));
    const int64_t last = std::min(offset + units - 1, doc->text_size - 1);
    rectangle first{};
    rectangle end{};
    const int64_t line_descent = gal_char_rect(doc->own_ref, offset, false, false, &first);
    gal_char_rect(doc->own_ref, last, false, false, &end);
    rectangle rect{};
    rect.top_left.h = first.top_left.h;
    rect.bot_right.h = end.bot_right.h;
    if (object->type_flags & gal_embed_line_sized) {
        rect.top_left.v = first.top_left.v;
        rect.bot_right.v = first.bot_right.v;
    } else {
        rect.bot_right.v = first.bot_right.v + object->descent - line_descent;
        rect.top_left.v = rect.bot_right.v - object->height;
    }
    rect.top_left.h += object->extras[2];
    rect.top_left.v += object->extras[0];
    rect.bot_right.h -= object->extras[3];
    rect.bot_right.v -= object->extras[1];
    gal_offset_rect(&rect, doc->port.origin.h, doc->port.origin.v);
    gal_scale_rect(&doc->scale, nullptr, &rect);
    *out = rect;
    return true;
}

} // namespace gal_embeds_internal

void gal_embed_init_proc(galley_rec* doc, style_info* style, font_rec* font)
{
    memory_ref ref = gal_format_embed(style);
    if (!ref || !doc)
        return;
    object_lock object(ref);
    const bool line_sized = (object->type_flags & gal_embed_line_sized) != 0;
    if ((style->class_bits & class_sized) && !line_sized)
        return;
    const gal_style_init_fn plain_init = doc->globals->default_style.procs.init;
    if (plain_init && plain_init != gal_embed_init_proc)
        plain_init(doc, style, font);
    if (!line_sized) {
        style->ascent = gal_pin_short(object->height + object->extras[0] - object->descent);
        style->descent = gal_pin_short(object->descent + object->extras[1] - style->leading);
    }
    style->class_bits |= class_sized;
}

int64_t gal_embed_measure_proc(galley_rec* doc, style_walk* walk, const char16_t* text, int64_t length, int64_t,
    float* positions, uint16_t* types, int64_t, int64_t, int64_t scale_verb, int64_t)
{
    style_info* format = walk ? walk->style : nullptr;
    memory_ref ref = gal_format_embed(format);
    if (!ref) {
        gal_zero_widths(positions, types, length);
        return 0;
    }
    const int64_t type = type_of(static_cast<const gal_embed_rec*>(gal_get_memory_record(ref, 0, false)));
    if (text_like_type(type)) {
        const int64_t width = measure_label(doc, walk, label_text(doc, ref, format), scale_verb);
        static_cast<gal_embed_rec*>(gal_get_memory_record(ref, 0, false))->width = width;
    }
    gal_embed_measure request{text, length, positions, types};
    call(doc, ref, callback_of(format), format, gal_embed_measure_verb, reinterpret_cast<intptr_t>(&request), 0);

    object_lock object(ref);
    int64_t width = object->width;
    if (data_block_type(type) && width == 0 && (!object->data || gal_get_byte_size(object->data) == 0))
        width = std::max(width, object->empty_width);
    width = std::max(width, object->min_width) + object->extras[2] + object->extras[3];
    const int64_t units = units_of(format);
    const float step = float(width) / float(units);
    for (int64_t i = 0; i < length; ++i) {
        positions[i + 1] = positions[i] + step;
        if (types)
            types[i] = 0;
    }
    return length > 0 ? int64_t(positions[length] - positions[0] + 0.5f) : 0;
}

void gal_embed_draw_proc(galley_rec* doc, style_walk* walk, const char16_t*, int64_t, int64_t length,
    draw_points* points, int64_t, int16_t draw_mode)
{
    style_info* format = walk ? walk->style : nullptr;
    memory_ref ref = gal_format_embed(format);
    if (!ref || !points || draw_mode == gal_draw_none || length <= 0)
        return;
    const int64_t units = units_of(format);
    const int64_t objects = std::max<int64_t>(1, length / units);
    int64_t pen = points->start.h;
    for (int64_t k = 0; k < objects; ++k) {
        gal_embed_draw place{};
        int64_t advance = 0;
        int64_t type = 0;
        {
            object_lock object(ref);
            place = draw_rect(doc, object.get(), points, pen);
            advance = place.width + scaled(doc, object->extras[2] + object->extras[3]);
            type = type_of(object.get());
        }
        if (text_like_type(type)) {
            const std::u16string label = label_text(doc, ref, format);
            const gal_style_draw_fn draw = doc->globals->default_style.procs.draw;
            if (!label.empty() && draw && draw != gal_embed_draw_proc) {
                plain_walk plain(doc, walk);
                draw_points at = *points;
                at.start.h = place.rect.top_left.h;
                draw(doc, &plain.walk, label.c_str(), 0, int64_t(label.size()), &at, 0, draw_mode);
            }
        } else {
            call(doc, ref, callback_of(format), format, gal_embed_draw_verb, reinterpret_cast<intptr_t>(&place),
                reinterpret_cast<intptr_t>(points));
        }
        pen += advance;
    }
}

void gal_embed_duplicate_proc(galley_rec* source, galley_rec* target, int64_t reason, memory_ref, style_info* record)
{
    if (!record || record->embed_object == 0 || reason == 8)
        return;
    memory_ref ref = as_ref(record->embed_object);
    if (target && source != target)
        record->embed_id = gal_next_embed_id(target->own_ref);
    auto* object = static_cast<gal_embed_rec*>(gal_get_memory_record(ref, 0, false));
    if ((reason == 5 || reason == 6) && (object->type_flags & gal_embed_copy_record)) {
        memory_manager* manager = gal_get_memory_manager(ref);
        id_scope scope(manager);
        memory_ref copy = gal_duplicate_memory_id(ref, gal_new_memory_id(manager));
        auto* duplicate = static_cast<gal_embed_rec*>(gal_get_memory_record(copy, 0, false));
        duplicate->use_count = 0;
        duplicate->current_format = nullptr;
        record->embed_object = as_number(copy);
        call(target, copy, callback_of(record), record, gal_embed_copy_data, 0, 0);
        ref = copy;
    }
    ++static_cast<gal_embed_rec*>(gal_get_memory_record(ref, 0, false))->use_count;
}

void gal_embed_delete_proc(galley_rec* doc, engine_globals*, int64_t, memory_ref, style_info* record)
{
    memory_ref ref = gal_format_embed(record);
    if (!ref)
        return;
    auto* object = static_cast<gal_embed_rec*>(gal_get_memory_record(ref, 0, false));
    if (object->use_count > 0)
        --object->use_count;
    if (object->use_count == 0) {
        const style_info format = *record;
        record->embed_object = 0;
        dispose_object(doc, ref, callback_of(&format), &format);
    }
}

int64_t gal_embed_track_proc(galley_rec* doc, style_info* style, const co_ordinate* point, int64_t verb)
{
    memory_ref ref = gal_format_embed(style);
    if (!ref || !doc || !point)
        return 0;
    t_select* list = gal_select_internal::points(doc);
    const int64_t count = gal_select_internal::point_count(doc);
    gal_embed_click click{};
    click.first_point = &list[0];
    click.current_point = &list[count - 1];
    click.mouse_point = co_ordinate{point->v + doc->port.origin.v - doc->scroll_pos.v,
        point->h + doc->port.origin.h - doc->scroll_pos.h};
    gal_scale_point(&doc->scale, nullptr, &click.mouse_point);
    click.modifiers = doc->click_modifiers;
    click.object_offset = object_start(doc, click.current_point->offset);
    {
        object_lock object(ref);
        object_rect(doc, object.get(), click.object_offset, &click.object_rect);
    }
    int64_t object_verb = gal_embed_mouse_still;
    if (verb == gal_mouse_down) {
        if (!gal_point_in_rect(&click.mouse_point, &click.object_rect) || (click.modifiers & ~0x2))
            return 0;
        object_verb = (click.modifiers & 0x2) ? gal_embed_double_click : gal_embed_mouse_down;
    } else if (verb == gal_mouse_up) {
        object_verb = gal_embed_mouse_up;
    }
    const int64_t result = call(doc, ref, callback_of(style), style, object_verb, reinterpret_cast<intptr_t>(&click), 0);
    mark_selection(doc, result != 0);
    return result;
}

int64_t gal_embed_first_insert_proc(galley_rec*, style_info* style)
{
    style->procs.insert_proc = gal_embed_clear_insert_proc;
    return 0;
}

int64_t gal_embed_clear_insert_proc(galley_rec* doc, style_info* style)
{
    if (!doc || style->embed_object == 0)
        return 0;
    clear_object_format(doc->globals, style);
    return 1;
}

void gal_embed_object_mask(style_info* mask)
{
    *mask = style_info{};
    const auto whole = [](auto& field) { std::memset(static_cast<void*>(&field), 0xFF, sizeof field); };
    mask->class_bits = class_object_bits;
    whole(mask->char_bytes);
    whole(mask->styles[procs_overlay_slot]);
    whole(mask->embed_entry);
    whole(mask->embed_style_refcon);
    whole(mask->embed_refcon);
    whole(mask->embed_id);
    whole(mask->embed_object);
    whole(mask->procs);
}

int64_t gal_embed_char_info_proc(galley_rec*, style_walk*, const char16_t* text, int64_t, int64_t, int64_t,
    int64_t index, int64_t mask)
{
    return ((text && text[index] == u']') ? class_closing : class_object_char) & mask;
}

void gal_embed_activate_proc(galley_rec* doc, style_info* style, int64_t activate)
{
    memory_ref ref = gal_format_embed(style);
    if (!ref)
        return;
    if (!(static_cast<const gal_embed_rec*>(gal_get_memory_record(ref, 0, false))->type_flags & gal_embed_activates))
        return;
    call(doc, ref, callback_of(style), style, activate ? gal_embed_activate : gal_embed_deactivate,
        reinterpret_cast<intptr_t>(style), 0);
}

// Finding objects in the text (by number, refcon, id, point), their rectangles, and changing
// their size.

#include "galley/embeds/gal_embeds_internal.h"
#include "galley/formats/gal_formats_internal.h"
#include "galley/memory/gal_frame.h"
#include "galley/selection/gal_select_internal.h"

#include <algorithm>

using namespace gal_embeds_internal;

namespace {

struct found_object {
    memory_ref object = nullptr;
    int64_t offset = -1;
    int64_t style_index = -1;
};

// The format a run names, the first one for an index past the list's `formats` records.
int64_t style_index_of(const style_run* run, int64_t formats) { return run->index < formats ? run->index : 0; }

int64_t style_index_of(galley_rec* doc, const style_run* run)
{
    return style_index_of(run, gal_get_memory_size(doc->styles));
}

const style_info* style_of(galley_rec* doc, int64_t index) { return gal_formats_internal::style_record(doc, index); }

// The range a query walks: the given one, the selected range, or the whole text.
gal_select_pair query_range(galley_rec* doc, const gal_select_pair* range)
{
    if (range)
        return {gal_fix_offset(doc, std::min(range->start, range->end)), gal_fix_offset(doc, std::max(range->start, range->end))};
    if (doc->select_count > 0) {
        gal_select_pair pair{};
        gal_get_selection_range(doc->own_ref, &pair.start, &pair.end);
        return pair;
    }
    return {0, doc->text_size};
}

// Calls visit(object, offset, style index) for every object that starts in [start, end), in text
// order, until it answers true. The visitor is called directly: a query about one character (the
// object at an offset) makes no function object of its own.
template <class Visit>
bool each_object(galley_rec* doc, int64_t start, int64_t end, Visit&& visit)
{
    int64_t position = 0;
    gal_find_run(doc->style_runs, start, &position);
    const int64_t runs = gal_get_memory_size(doc->style_runs);
    // The run and format lists stay where they lie for the walk, as a visitor only looks: their
    // records are reached from the lists' first records, and a run whose format holds no object
    // is passed over on one look at the format.
    const auto* run_bytes = static_cast<const char*>(gal_get_memory_record(doc->style_runs, 0, false));
    const int64_t run_size = gal_get_record_size(doc->style_runs);
    const auto* format_bytes = static_cast<const char*>(gal_get_memory_record(doc->styles, 0, false));
    const int64_t format_size = gal_get_record_size(doc->styles);
    const int64_t formats = gal_get_memory_size(doc->styles);
    const int64_t last = std::min(end, doc->text_size);
    for (; position + 1 < runs; ++position) {
        const auto* run = reinterpret_cast<const style_run*>(run_bytes + run_size * position);
        if (run->offset >= last)
            break;
        const int64_t index = style_index_of(run, formats);
        const auto* format = reinterpret_cast<const style_info*>(format_bytes + format_size * index);
        if (format->embed_object == 0)
            continue;
        memory_ref object = gal_format_embed(format);
        if (!object)
            continue;
        const int64_t next = reinterpret_cast<const style_run*>(run_bytes + run_size * (position + 1))->offset;
        const int64_t run_end = std::min(next, doc->text_size);
        const int64_t units = std::max<int64_t>(format->char_bytes, 0) + 1;
        for (int64_t at = run->offset; at < run_end; at += units) {
            if (at + units <= start || at >= end)
                continue;
            if (visit(found_object{object, at, index}))
                return true;
        }
    }
    return false;
}

found_object nth_object(galley_rec* doc, const gal_select_pair* range, int64_t n)
{
    found_object found;
    if (n < 1)
        return found;
    const gal_select_pair pair = query_range(doc, range);
    if (pair.start == pair.end && !range && doc->select_count == 0) {
        // An insertion point: the object at the caret, or the one just before it.
        const int64_t caret = gal_select_internal::points(doc)[0].offset;
        if (n != 1)
            return found;
        for (const int64_t at : {caret, caret - 1}) {
            if (at < 0 || at >= doc->text_size)
                continue;
            const int64_t index = style_index_of(doc, gal_find_run(doc->style_runs, at, nullptr));
            if (memory_ref object = gal_format_embed(style_of(doc, index)))
                return found_object{object, object_start(doc, at), index};
        }
        return found;
    }
    int64_t count = 0;
    each_object(doc, pair.start, pair.end, [&](const found_object& object) {
        if (++count != n)
            return false;
        found = object;
        return true;
    });
    return found;
}

void give_found(galley_rec* doc, const found_object& found, int64_t* offset_out, style_info* format_out)
{
    if (offset_out)
        *offset_out = found.offset;
    if (format_out && found.style_index >= 0)
        *format_out = *style_of(doc, found.style_index);
}

// The record of the first object format of the list whose field has the value.
memory_ref object_by(galley_rec* doc, int64_t style_info::*field, int64_t value)
{
    for (int64_t i = 0; i < gal_get_memory_size(doc->styles); ++i) {
        const style_info* format = style_of(doc, i);
        memory_ref object = gal_format_embed(format);
        if (object && format->*field == value)
            return object;
    }
    return nullptr;
}

void set_bounds(galley_rec* doc, memory_ref object, int64_t offset, const rectangle* size, const int64_t* descent,
    int16_t draw_mode)
{
    if (!object || offset < 0 || offset >= doc->text_size)
        return;
    gal_embed_rec* record = static_cast<gal_embed_rec*>(gal_get_memory_record(object, 0, false));
    const int64_t width = size ? size->bot_right.h - size->top_left.h : record->width;
    const int64_t height = size ? size->bot_right.v - size->top_left.v : record->height;
    const int64_t new_descent = descent ? *descent : record->descent;
    if (width == record->width && height == record->height && new_descent == record->descent)
        return;
    const int64_t index = style_index_of(doc, gal_find_run(doc->style_runs, offset, nullptr));
    style_info* format = gal_formats_internal::style_record(doc, index);
    const int64_t units = std::max<int64_t>(format->char_bytes, 0) + 1;
    record->width = width;
    record->height = height;
    record->descent = new_descent;
    if (gal_format_embed(format) == object) {
        format->descent = gal_pin_short(new_descent);
        format->ascent = gal_pin_short(height - new_descent);
        gal_forget_format_index(doc);
    }
    gal_clear_cache_range(doc, offset, offset + units);
    gal_invalidate_range(doc->own_ref, offset, std::min(offset + units, doc->text_size));
    if (draw_mode != gal_draw_none && gal_select_internal::port_set(doc)) {
        const int16_t mode = draw_mode == gal_draw_choose ? gal_draw_erase : draw_mode;
        gal_draw_range(doc->own_ref, nullptr, offset, -1, nullptr, nullptr, mode, true);
    }
}

} // namespace

int64_t gal_count_embeds(memory_ref doc_ref, const gal_select_pair* range)
{
    gal_locked<galley_rec> lock(doc_ref);
    galley_rec* doc = lock.get();
    const gal_select_pair pair = query_range(doc, range);
    if (pair.end <= pair.start) {
        int64_t index = doc->insert_style;
        if (index == gal_no_style || index >= gal_get_memory_size(doc->styles))
            index = style_index_of(doc, gal_find_run(doc->style_runs, pair.start, nullptr));
        return gal_format_embed(style_of(doc, index)) ? 1 : 0;
    }
    int64_t count = 0;
    each_object(doc, pair.start, pair.end, [&](const found_object&) {
        ++count;
        return false;
    });
    return count;
}

memory_ref gal_get_embed_ref(memory_ref doc_ref, const gal_select_pair* range, int64_t n, int64_t* offset_out,
    style_info* format_out)
{
    gal_locked<galley_rec> lock(doc_ref);
    const found_object found = nth_object(lock.get(), range, n);
    give_found(lock.get(), found, offset_out, format_out);
    return found.object;
}

memory_ref gal_first_embed_ref(memory_ref doc_ref, const gal_select_pair* range, int64_t from, int64_t* offset_out,
    style_info* format_out)
{
    gal_locked<galley_rec> lock(doc_ref);
    galley_rec* doc = lock.get();
    const gal_select_pair pair = query_range(doc, range);
    found_object found;
    each_object(doc, pair.start, pair.end, [&](const found_object& object) {
        if (object.offset < from)
            return false;
        found = object;
        return true;
    });
    give_found(doc, found, offset_out, format_out);
    return found.object;
}

memory_ref gal_find_embed_ref(memory_ref doc_ref, int64_t* offset, int64_t refcon, int64_t refcon_mask)
{
    gal_locked<galley_rec> lock(doc_ref);
    galley_rec* doc = lock.get();
    int64_t from = offset ? *offset : -1;
    if (from < 0)
        from = gal_selection_start(doc_ref);
    from = gal_fix_offset(doc, from);
    found_object found;
    each_object(doc, from, doc->text_size, [&](const found_object& object) {
        const int64_t value = style_of(doc, object.style_index)->embed_style_refcon;
        if (refcon_mask != 0 && (value & refcon_mask) != refcon)
            return false;
        found = object;
        return true;
    });
    if (!found.object)
        return nullptr;
    auto* record = static_cast<gal_embed_rec*>(gal_get_memory_record(found.object, 0, false));
    record->style_refcon = style_of(doc, found.style_index)->embed_style_refcon;
    record->style_index = found.style_index;
    if (offset)
        *offset = found.offset;
    return found.object;
}

memory_ref gal_embed_at_point(memory_ref doc_ref, const co_ordinate* point, int64_t* offset_out,
    style_info* format_out, bool notify)
{
    const int64_t hit = gal_style_at_point(doc_ref, point, 0, nullptr, nullptr);
    gal_locked<galley_rec> lock(doc_ref);
    galley_rec* doc = lock.get();
    for (const int64_t at : {hit, hit - 1}) {
        if (at < 0 || at >= doc->text_size)
            continue;
        const int64_t index = style_index_of(doc, gal_find_run(doc->style_runs, at, nullptr));
        const style_info format = *style_of(doc, index);
        memory_ref object = gal_format_embed(&format);
        if (!object)
            continue;
        const int64_t start = object_start(doc, at);
        rectangle rect{};
        bool inside = false;
        {
            object_lock record(object);
            inside = object_rect(doc, record.get(), start, &rect) && gal_point_in_rect(point, &rect);
        }
        if (!inside)
            continue;
        if (notify)
            call(doc, object, callback_of(&format), &format, gal_embed_clicked, reinterpret_cast<intptr_t>(point),
                reinterpret_cast<intptr_t>(&rect));
        give_found(doc, found_object{object, start, index}, offset_out, format_out);
        return object;
    }
    return nullptr;
}

int64_t gal_embed_index(memory_ref doc_ref, const style_info* format)
{
    if (!format)
        return 0;
    gal_locked<galley_rec> lock(doc_ref);
    galley_rec* doc = lock.get();
    int64_t position = 0;
    for (int64_t i = 0; i < gal_get_memory_size(doc->styles); ++i) {
        const style_info* candidate = style_of(doc, i);
        if (!gal_format_embed(candidate))
            continue;
        ++position;
        if (candidate->embed_id == format->embed_id)
            return position;
    }
    return 0;
}

memory_ref gal_embed_by_id(memory_ref doc_ref, int64_t embed_id)
{
    gal_locked<galley_rec> lock(doc_ref);
    return object_by(lock.get(), &style_info::embed_id, embed_id);
}

memory_ref gal_embed_by_refcon(memory_ref doc_ref, int64_t embed_refcon)
{
    gal_locked<galley_rec> lock(doc_ref);
    return object_by(lock.get(), &style_info::embed_refcon, embed_refcon);
}

int64_t gal_embed_info(memory_ref doc_ref, int64_t n, const gal_select_pair* range, rectangle* rect_out,
    int16_t* descent_out, co_ordinate* drawing_offset_out)
{
    gal_locked<galley_rec> lock(doc_ref);
    galley_rec* doc = lock.get();
    const found_object found = nth_object(doc, range, n);
    if (!found.object)
        return -1;
    object_lock record(found.object);
    if (rect_out && !object_rect(doc, record.get(), found.offset, rect_out))
        *rect_out = rectangle{};
    if (descent_out)
        *descent_out = gal_pin_short(record->descent);
    if (drawing_offset_out)
        *drawing_offset_out = co_ordinate{doc->port.origin.v - doc->scroll_pos.v, doc->port.origin.h - doc->scroll_pos.h};
    return found.offset;
}

void gal_set_embed_bounds(memory_ref doc_ref, memory_ref object, int64_t offset, const rectangle* size,
    const int64_t* descent, int16_t draw_mode)
{
    gal_locked<galley_rec> lock(doc_ref);
    galley_rec* doc = lock.get();
    gal_with_frame(doc->globals->manager, doc_ref,
        [&] { set_bounds(doc, object, object_start(doc, gal_fix_offset(doc, offset)), size, descent, draw_mode); });
}

void gal_set_nth_embed_bounds(memory_ref doc_ref, int64_t n, const gal_select_pair* range, const rectangle* size,
    const int64_t* descent, int16_t draw_mode)
{
    gal_locked<galley_rec> lock(doc_ref);
    galley_rec* doc = lock.get();
    const found_object found = nth_object(doc, range, n);
    gal_with_frame(doc->globals->manager, doc_ref,
        [&] { set_bounds(doc, found.object, found.offset, size, descent, draw_mode); });
}

int64_t gal_get_char_rect(memory_ref doc_ref, memory_ref object, int64_t offset, rectangle* out)
{
    gal_locked<galley_rec> lock(doc_ref);
    galley_rec* doc = lock.get();
    *out = rectangle{};
    offset = gal_fix_offset(doc, offset);
    if (offset >= doc->text_size)
        return 0;
    if (!object)
        object = gal_format_embed(style_of(doc, style_index_of(doc, gal_find_run(doc->style_runs, offset, nullptr))));
    if (!object)
        return 0;
    object_lock record(object);
    return object_rect(doc, record.get(), object_start(doc, offset), out) ? 1 : 0;
}

// Inserting an object as the two characters '[' ']' with its format, and applying an object
// format over characters already in the text.

#include "galley/embeds/gal_embeds_internal.h"
#include "galley/formats/gal_formats_internal.h"
#include "galley/memory/gal_frame.h"
#include "galley/selection/gal_select_internal.h"

#include <algorithm>
#include <cstring>

using namespace gal_embeds_internal;

namespace {

constexpr int16_t overlay_slot = 21;

style_info full_mask()
{
    style_info mask;
    gal_fill_style_info(&mask, 0xFF);
    return mask;
}

// A copy of the format at the caret, ready to become an object format.
style_info caret_format(galley_rec* doc)
{
    int64_t index = doc->insert_style;
    if (index == gal_no_style || index >= gal_get_memory_size(doc->styles))
        index = gal_typing_style_at_caret(doc);
    if (index < 0 || index >= gal_get_memory_size(doc->styles))
        index = 0;
    style_info format = *gal_formats_internal::style_record(doc, index);
    format.maintenance = 0;
    format.used_ctr = 0;
    format.style_sheet_id = 0;
    return format;
}

bool same_object(const gal_embed_rec* a, const gal_embed_rec* b)
{
    if (type_of(a) != type_of(b) || a->refcon != b->refcon || a->data_value != b->data_value)
        return false;
    if (text_like_type(type_of(a)))
        return std::memcmp(a->label_area, b->label_area, sizeof(a->label_area)) == 0;
    return a->width == b->width && a->height == b->height;
}

// A format of the document that already holds an object equal to the new one, for sharing.
bool find_shared(galley_rec* doc, memory_ref object, int64_t slot21, style_info* found)
{
    const auto* wanted = static_cast<const gal_embed_rec*>(gal_get_memory_record(object, 0, false));
    for (int64_t i = 0; i < gal_get_memory_size(doc->styles); ++i) {
        const style_info* format = gal_formats_internal::style_record(doc, i);
        memory_ref held = gal_format_embed(format);
        if (!held || held == object || format->styles[overlay_slot] != slot21)
            continue;
        if (same_object(static_cast<const gal_embed_rec*>(gal_get_memory_record(held, 0, false)), wanted)) {
            *found = *format;
            found->maintenance = 0;
            found->used_ctr = 0;
            return true;
        }
    }
    return false;
}

} // namespace

int64_t gal_insert_embed_ref(memory_ref doc_ref, memory_ref object, int64_t position, int64_t slot21,
    gal_embed_callback callback, int64_t style_refcon, int16_t draw_mode)
{
    if (!object)
        return 0;
    gal_locked<galley_rec> lock(doc_ref);
    galley_rec* doc = lock.get();
    return gal_with_frame(doc->globals->manager, doc_ref, [&]() -> int64_t {
        if (position < 0) {
            if (doc->select_count > 0)
                gal_delete(doc_ref, nullptr, draw_mode);
            position = gal_selection_start(doc_ref);
        }
        position = gal_fix_offset(doc, position);
        gal_select_internal::set_selection(doc, position, position, 0, gal_draw_none);

        style_info format = caret_format(doc);
        make_object_format(doc, &format, object, slot21, callback, style_refcon);
        call(doc, object, callback_of(&format), &format, gal_embed_inserted, reinterpret_cast<intptr_t>(&format), 0);
        const auto* record = static_cast<const gal_embed_rec*>(gal_get_memory_record(object, 0, false));
        style_info shared{};
        if ((record->type_flags & gal_embed_share) && find_shared(doc, object, slot21, &shared)) {
            // The format that holds the equal object is used, and the new record is given up.
            dispose_object(doc, object, callback_of(&format), &format);
            format = shared;
            format.procs.insert_proc = gal_embed_first_insert_proc;
        }
        const style_info mask = full_mask();
        gal_set_style_info(doc_ref, nullptr, &format, &mask, gal_draw_none);
        gal_clear_cache_range(doc, position, position + 2);
        const char16_t brackets[2] = {u'[', u']'};
        const int64_t result = gal_insert(doc_ref, brackets, 2, -1, gal_insert_data, 0, draw_mode);
        // Typing after the object is text again: the typing format is offered to its clearing
        // procedure.
        gal_refresh_typing_style(doc);
        return result;
    });
}

int64_t gal_set_embed_style(memory_ref doc_ref, const gal_select_pair* range, memory_ref object, int64_t slot21,
    gal_embed_callback callback, int64_t style_refcon, int16_t draw_mode)
{
    if (!object)
        return 0;
    gal_locked<galley_rec> lock(doc_ref);
    galley_rec* doc = lock.get();
    return gal_with_frame(doc->globals->manager, doc_ref, [&]() -> int64_t {
        gal_select_pair pair{};
        if (range)
            pair = {gal_fix_offset(doc, std::min(range->start, range->end)), gal_fix_offset(doc, std::max(range->start, range->end))};
        else
            gal_get_selection_range(doc_ref, &pair.start, &pair.end);
        style_info format = caret_format(doc);
        if (pair.end > pair.start) {
            format = *gal_formats_internal::style_record(doc, gal_find_run(doc->style_runs, pair.start, nullptr)->index);
            format.maintenance = 0;
            format.used_ctr = 0;
            format.style_sheet_id = 0;
        }
        make_object_format(doc, &format, object, slot21, callback, style_refcon);
        format.char_bytes = gal_pin_short(std::max<int64_t>(pair.end - pair.start - 1, 0));
        format.class_bits |= class_applied;
        format.procs.insert_proc = gal_embed_clear_insert_proc;
        call(doc, object, callback_of(&format), &format, gal_embed_inserted, reinterpret_cast<intptr_t>(&format), 0);
        const style_info mask = full_mask();
        gal_clear_cache_range(doc, pair.start, pair.end);
        return gal_set_style_info(doc_ref, &pair, &format, &mask, draw_mode);
    });
}

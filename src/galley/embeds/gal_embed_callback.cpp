// The embed callback: calling it for a format, and the default callback that draws, selects and
// frees the built-in object types.

#include "galley/embeds/gal_embeds_internal.h"
#include "galley/memory/gal_frame.h"
#include "galley/selection/gal_select_internal.h"

#include <algorithm>

using namespace gal_embeds_internal;

namespace {

// The types a click selects (verb 8): the others answer without selecting.
bool selects_on_click(int64_t type)
{
    return (type >= 0 && type <= 3) || type == 5 || type == 6 || (type >= 8 && type <= 11) || type == 13
        || (type >= 15 && type <= 26) || type == 32;
}

int64_t embed_id_of(const gal_embed_rec* object)
{
    return object->current_format ? object->current_format->embed_id : 0;
}

// Verb 8: the types that select answer the id after selecting the object, 4, 28 and 29 answer
// it without selecting, and the others leave the click to the engine.
int64_t mouse_down(galley_rec* doc, gal_embed_rec* object, int64_t type, const gal_embed_click* click)
{
    if (type == 4 || type == 28 || type == 29)
        return embed_id_of(object);
    if (!selects_on_click(type))
        return 0;
    if (doc && click && click->current_point) {
        const int64_t start = object_start(doc, click->current_point->offset);
        const int64_t units = object->current_format ? std::max<int64_t>(object->current_format->char_bytes, 0) + 1 : 2;
        gal_select_internal::set_selection(doc, start, std::min(start + units, doc->text_size), 0, gal_draw_choose);
    }
    return embed_id_of(object);
}

int64_t text_length(const char16_t* text, int64_t limit)
{
    if (!text)
        return 0;
    int64_t length = 0;
    while (length < limit && text[length] != 0)
        ++length;
    return length;
}

} // namespace

namespace gal_embeds_internal {

gal_embed_callback callback_of(const style_info* format)
{
    return format && format->embed_entry ? format->embed_entry : gal_default_embed_callback;
}

int64_t call(galley_rec* doc, memory_ref object, gal_embed_callback callback, const style_info* format, int64_t verb,
    int64_t param1, int64_t param2)
{
    if (!callback)
        callback = gal_default_embed_callback;
    gal_embed_rec* record = static_cast<gal_embed_rec*>(gal_lock_memory(object));
    style_info* previous = record->current_format;
    const int64_t previous_refcon = record->style_refcon;
    style_info held{};
    if (format) {
        held = *format;
        record->current_format = &held;
        record->style_refcon = format->embed_style_refcon;
    }
    struct restore {
        memory_ref object;
        style_info* previous;
        int64_t refcon;
        ~restore()
        {
            auto* record = static_cast<gal_embed_rec*>(gal_get_memory_record(object, 0, false));
            record->current_format = previous;
            record->style_refcon = refcon;
            gal_unlock_memory(object);
        }
    } restoring{object, previous, previous_refcon};
    return callback(doc, record, type_of(record), verb, record->style_refcon, param1, param2);
}

void dispose_object(galley_rec* doc, memory_ref object, gal_embed_callback callback, const style_info* format)
{
    call(doc, object, callback, format, gal_embed_dispose_data, 0, 0);
    gal_dispose_memory(object);
}

} // namespace gal_embeds_internal

int64_t gal_default_embed_callback(galley_rec* doc, gal_embed_rec* object, int64_t type, int64_t verb, int64_t,
    int64_t param1, int64_t param2)
{
    if (!object)
        return 0;
    switch (verb) {
    case gal_embed_draw_verb:
        if (param1)
            draw_default(doc, object, reinterpret_cast<const gal_embed_draw*>(param1)->rect);
        return 0;
    case gal_embed_text_length:
        return text_length(reinterpret_cast<const char16_t*>(param1), param2);
    case gal_embed_mouse_down:
        return mouse_down(doc, object, type, reinterpret_cast<const gal_embed_click*>(param1));
    case gal_embed_mouse_still:
    case gal_embed_mouse_up:
    case gal_embed_double_click:
        return embed_id_of(object);
    case gal_embed_dispose_data:
        free_object_data(object);
        return 0;
    case gal_embed_copy_data:
        copy_object_data(object);
        return 0;
    default:
        return 0;
    }
}

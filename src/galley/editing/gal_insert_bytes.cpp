// Inserting text given in the byte encoding of the typing format's font.

#include "galley/editing/gal_edit_internal.h"
#include "galley/formats/gal_formats_internal.h"
#include "galley/memory/gal_frame.h"

#include <algorithm>

int64_t gal_insert_bytes(memory_ref doc_ref, const uint8_t* bytes, int64_t byte_count, int64_t position, int64_t mode,
    int16_t modifiers, int16_t draw_mode)
{
    if (!doc_ref || !bytes || byte_count <= 0)
        return 0;
    gal_locked<galley_rec> doc(doc_ref);
    memory_manager* manager = doc->globals->manager;
    // The buffer goes on every path; a failure inside is raised again to the caller, never
    // answered as "nothing to redraw".
    gal_owned_ref buffer;
    return gal_with_frame(manager, doc_ref, [&] {
        {
            gal_memory_id_scope scope(manager, doc->memory_id);
            buffer.reset(gal_alloc_memory(manager, sizeof(char16_t), byte_count, 0, false));
        }
        const int64_t typing = doc->insert_style != gal_no_style && doc->insert_style < gal_get_memory_size(doc->styles)
            ? doc->insert_style
            : gal_typing_style_at_caret(doc.get());
        style_info style = *gal_formats_internal::style_record(doc.get(), typing);
        font_rec font = *gal_formats_internal::font_of(doc.get(), &style);
        gal_locked<char16_t> units(buffer.get());
        int64_t count = byte_count;
        if (style.procs.bytes_to_unicode)
            count = style.procs.bytes_to_unicode(bytes, units.get(), &font, byte_count, doc.get());
        else
            std::copy(bytes, bytes + byte_count, units.get());
        return gal_edit_internal::insert(doc.get(), units.get(), std::clamp<int64_t>(count, 0, byte_count), position,
            mode, modifiers, draw_mode);
    });
}

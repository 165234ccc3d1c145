// The typing format: the style that text typed at the insertion point takes.

#include "galley/formats/gal_formats_internal.h"
#include "galley/memory/gal_frame.h"

#include <cstring>

using namespace gal_formats_internal;

namespace {

int64_t caret_offset(const galley_rec* doc)
{
    return static_cast<const t_select*>(gal_get_memory_record(doc->selection, 0, false))->offset;
}

} // namespace

int64_t gal_typing_style_at_caret(galley_rec* doc)
{
    const int64_t caret = caret_offset(doc);
    // Inside a paragraph the caret continues the character before it; at a paragraph start it
    // takes the paragraph's first character.
    int64_t at = caret;
    int64_t index = -1;
    if (caret > 0) {
        int64_t position = 0;
        const style_run* before = gal_find_run(doc->style_runs, caret - 1, &position);
        // Where the characters on both sides of the caret lie in one run, either answers: the
        // engine's own paragraph bounds, which only read the text, are not asked.
        const bool own_bounds = doc->hooks.par_bounds == gal_default_par_bounds;
        if (own_bounds && run_record(doc->style_runs, position + 1)->offset > caret)
            index = before->index;
        else if (!(doc->hooks.par_bounds && doc->hooks.par_bounds(doc, nullptr)))
            at = caret - 1;
    }
    if (index < 0)
        index = gal_find_run(doc->style_runs, at, nullptr)->index;
    if (index >= gal_get_memory_size(doc->styles))
        index = 0;
    return index;
}

namespace gal_formats_internal {

int64_t refresh_typing_style(galley_rec* doc, bool answered)
{
    if (doc->select_count > 0)
        return 0;
    const int64_t index = gal_typing_style_at_caret(doc);
    doc->insert_style = static_cast<uint16_t>(index);
    style_info offered = *style_record(doc, index);
    if (!offered.procs.insert_proc || !offered.procs.insert_proc(doc, &offered))
        return 0;
    // The lookup sets the changed format up before it looks: setting it up twice gives what once
    // does (a set-up format is one its set-up leaves as it is, its font installed again).
    const int64_t found = gal_find_or_add_style(doc, doc, 7, &offered);
    doc->insert_style = static_cast<uint16_t>(found);
    if (!answered)
        return 0;
    // A copy looked up again is a plain format: one naming a sheet is looked up as based on it.
    const style_info* record = style_record(doc, found);
    return record->style_sheet_id <= 0 && std::memcmp(record, &offered, size_t(gal_style_format_bytes)) == 0 ? 1 : 0;
}

} // namespace gal_formats_internal

void gal_refresh_typing_style(galley_rec* doc) { refresh_typing_style(doc, false); }

void gal_set_typing_style(memory_ref doc_ref, const style_info* style, const font_rec* font)
{
    gal_locked<galley_rec> doc(doc_ref);
    const int64_t current = doc->insert_style != gal_no_style && doc->insert_style < gal_get_memory_size(doc->styles)
        ? doc->insert_style
        : 0;
    style_info typing = style ? *style : *style_record(doc.get(), current);
    if (font) {
        font_rec given = *font;
        const int64_t font_index = gal_find_or_add_font(doc.get(), &given);
        if (font_index >= 0)
            typing.font_index = static_cast<int16_t>(font_index);
    }
    doc->insert_style = static_cast<uint16_t>(gal_find_or_add_style(doc.get(), doc.get(), 7, &typing));
}

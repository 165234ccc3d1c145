// What a read does after the last block: the run and link lists are repaired against the text
// that arrived, the document meets this machine's resolution, fonts and formats are set up again
// with every index in range, the text of the blocks becomes 16-bit text whose lengths the blocks
// take over, and the document is marked current.

#include "galley/keys/gal_key_pack.h"

#include "galley/memory/gal_frame.h"

namespace {

using namespace gal_keys;

constexpr int64_t exclusion_keeps_page = 0x8;

// A document always has one record in each format list.
void keep_one_record(galley_rec* doc)
{
    if (list_size(doc->styles) == 0)
        *static_cast<style_info*>(gal_append_memory(doc->styles, 1, false)) = doc->globals->default_style;
    if (list_size(doc->pars) == 0)
        *static_cast<par_info*>(gal_append_memory(doc->pars, 1, false)) = doc->globals->default_par;
    if (list_size(doc->fonts) == 0)
        *static_cast<font_rec*>(gal_append_memory(doc->fonts, 1, false)) = doc->globals->default_font;
}

void fix_lists(galley_rec* doc)
{
    gal_fix_run_list(doc->style_runs, list_size(doc->styles), doc->text_size);
    gal_fix_run_list(doc->par_runs, list_size(doc->pars), doc->text_size);
    gal_fix_link_list(doc->source_links, doc->text_size);
    gal_fix_link_list(doc->target_links, doc->text_size);
}

void mark_selection_stale(galley_rec* doc)
{
    const int64_t points = list_size(doc->selection);
    gal_locked<t_select> list(doc->selection);
    for (int64_t i = 0; i < points; ++i)
        list[i].flags |= gal_select_stale;
}

void drop_block(galley_rec* doc, int64_t index)
{
    text_block* block = record_at<text_block>(doc->text_blocks, index);
    block->text = gal_dispose_if(block->text);
    block->lines = gal_dispose_if(block->lines);
    block->extra_ref = gal_dispose_if(block->extra_ref);
    gal_delete_memory(doc->text_blocks, index, 1);
}

void settle_lines(galley_rec* doc, memory_ref handlers)
{
    const bool lines_read = has_handler(doc, handlers, gal_key_lines);
    if (has_handler(doc, handlers, gal_key_text) && lines_read)
        return;
    if (!lines_read) {
        mark_selection_stale(doc);
        const int64_t count = list_size(doc->text_blocks);
        for (int64_t i = 0; i < count; ++i)
            record_at<text_block>(doc->text_blocks, i)->flags |= gal_block_rebuild_all;
    }
    for (int64_t i = list_size(doc->text_blocks) - 1; i > 0; --i)
        if (record_at<text_block>(doc->text_blocks, i)->end > doc->text_size)
            drop_block(doc, i);
}

void notify_reader(galley_rec* doc, memory_ref handlers)
{
    memory_ref list = handlers ? handlers : doc->reading_handlers ? doc->reading_handlers : doc->globals->file_handlers;
    gal_key_read_proc notice_proc = nullptr;
    for (int64_t i = 0; i < list_size(list); ++i)
        if (const gal_file_handler* handler = record_at<gal_file_handler>(list, i); handler->key == gal_key_read_notify)
            notice_proc = handler->key_read;
    if (!notice_proc)
        return;
    auto notify = [&](int64_t verb, int64_t index, void* record, int64_t size) {
        gal_read_notice notice{verb, index, record, size};
        int64_t extra = verb;
        notice_proc(doc, gal_key_read_notify, nullptr, &extra, &notice, &size);
    };
    notify(0, 0, nullptr, 0);
    for (int64_t i = 0; i < list_size(doc->fonts); ++i)
        notify(2, i, record_at<font_rec>(doc->fonts, i), sizeof(font_rec));
    for (int64_t i = 0; i < list_size(doc->styles); ++i)
        notify(1, i, record_at<style_info>(doc->styles, i), sizeof(style_info));
    for (int64_t i = 0; i < list_size(doc->pars); ++i)
        notify(3, i, record_at<par_info>(doc->pars, i), sizeof(par_info));
    notify(4, 0, nullptr, 0);
}

void set_up_fonts(galley_rec* doc)
{
    for (int64_t i = 0; i < list_size(doc->fonts); ++i) {
        font_rec* font = record_at<font_rec>(doc->fonts, i);
        font->font_flags = int16_t(font->font_flags & ~(0x4 | 0x20));
        if (font->font_charset_flag & 0x0FFFFF00) {
            font->font_platform[4] = font->font_charset;
            font->font_flags = int16_t(font->font_flags | font_flag_second_charset);
        }
        if (doc->insert_batch == 0 && doc->hooks.font_init)
            doc->hooks.font_init(doc, record_at<font_rec>(doc->fonts, i));
    }
}

void set_up_styles(galley_rec* doc)
{
    const int64_t fonts = list_size(doc->fonts);
    const int64_t styles = list_size(doc->styles);
    const int64_t names = list_size(doc->named_styles);
    // A format whose object no object block connected is text again, before the connected marks
    // go: nothing of the file's is taken for an object or a callback.
    gal_finish_embeds(doc);
    for (int64_t i = 0; i < styles; ++i) {
        style_info* style = record_at<style_info>(doc->styles, i);
        style->class_bits &= ~style_class_connected;
        style->machine_var = 0;
        style->machine_var2 = 0;
        if (style->font_index == -1)
            style->font_index = 0;
        else if (style->font_index == fonts)
            style->font_index = int16_t(fonts - 1);
        else if (style->font_index < 0 || style->font_index > fonts)
            style->font_index = 0;
        if (style->small_caps_index < 0 || style->small_caps_index >= styles)
            style->small_caps_index = 0;
        if (style->named_style_index < 0 || style->named_style_index > names)
            style->named_style_index = 0;
        if (doc->insert_batch == 0 && style->procs.init)
            style->procs.init(doc, style, record_at<font_rec>(doc->fonts, style->font_index));
    }
    const int64_t pars = list_size(doc->pars);
    for (int64_t i = 0; i < pars; ++i) {
        par_info* par = record_at<par_info>(doc->pars, i);
        if (par->par_named_style < 0 || par->par_named_style > names)
            par->par_named_style = 0;
        par->num_tabs = std::clamp<int16_t>(par->num_tabs, 0, gal_max_tabs);
    }
    gal_forget_format_index(doc);
}

int64_t block_units(const galley_rec* doc, const text_block* block)
{
    if (block->text)
        return gal_get_memory_size(block->text);
    return doc->doc_file ? block->end - block->begin : 0;
}

// The blocks take the lengths of the text that arrived, one after another from 0.
void settle_text(galley_rec* doc)
{
    const int64_t limit = doc->globals->block_limit > 0 ? doc->globals->block_limit : gal_block_max_chars;
    const int64_t count = list_size(doc->text_blocks);
    int64_t end = 0;
    bool too_long = false;
    for (int64_t i = 0; i < count; ++i) {
        text_block* block = record_at<text_block>(doc->text_blocks, i);
        if (!doc->doc_file)
            gal_convert_block_text(doc, block);
        block = record_at<text_block>(doc->text_blocks, i);
        const int64_t units = block_units(doc, block);
        if (block->begin != end || block->end != end + units)
            block->flags |= gal_block_new;
        block->begin = end;
        block->end = end + units;
        end = block->end;
        too_long = too_long || units > limit;
    }
    const bool changed = end != doc->text_size;
    doc->text_size = end;
    if (changed)
        fix_lists(doc);
    if (too_long)
        gal_normalise_blocks(doc);
}

void bound_offsets(galley_rec* doc)
{
    const int64_t size = doc->text_size;
    auto bound = [size](int64_t& offset) { offset = std::clamp<int64_t>(offset, 0, size); };
    const int64_t points = list_size(doc->selection);
    for (int64_t i = 0; i < points; ++i) {
        t_select* point = record_at<t_select>(doc->selection, i);
        bound(point->offset);
        bound(point->unit_start);
        bound(point->unit_end);
    }
    doc->select_count = int16_t(std::clamp<int64_t>(doc->select_count, 0, points / 2));
    for (int64_t i = 0; i < 2 * list_size(doc->highlight_pairs); ++i)
        bound(record_at<int64_t>(doc->highlight_pairs, 0)[i]);
    const int64_t rects = gal_shape_rect_count(doc->exclusion_area);
    for (int64_t i = list_size(doc->offset_list) - 1; i >= 0; --i) {
        gal_offset_entry* entry = record_at<gal_offset_entry>(doc->offset_list, i);
        bound(entry->offset);
        if (entry->value < 0 || entry->value > rects)
            gal_delete_memory(doc->offset_list, i, 1);
    }
    for (int64_t* offset : {&doc->caret_offset, &doc->anchor, &doc->anchor_unit_start, &doc->anchor_unit_end,
             &doc->extend_unit_start, &doc->extend_unit_end})
        bound(*offset);
}

} // namespace

void gal_fix_run_list(memory_ref runs, int64_t format_count, int64_t text_size)
{
    if (!runs)
        return;
    while (gal_get_memory_size(runs) < 2)
        gal_append_memory(runs, 1, true);
    const int64_t count = gal_get_memory_size(runs);
    gal_locked<style_run> list(runs);
    list[0].offset = 0;
    for (int64_t i = 1; i + 1 < count; ++i)
        list[i].offset = std::clamp<int64_t>(list[i].offset, list[i - 1].offset, text_size);
    for (int64_t i = 0; i < count; ++i)
        if (list[i].index >= format_count)
            list[i].index = 0;
    list[count - 1].offset = text_size + 2;
}

void gal_fix_link_list(memory_ref links, int64_t text_size)
{
    if (!links)
        return;
    // The last record ends the list.
    if (gal_get_memory_size(links) == 0)
        gal_append_memory(links, 1, true);
    const int64_t count = gal_get_memory_size(links);
    gal_locked<link_rec> list(links);
    for (int64_t i = 0; i + 1 < count; ++i) {
        list[i].start = std::clamp<int64_t>(list[i].start, 0, text_size);
        list[i].end = std::clamp<int64_t>(list[i].end, list[i].start, text_size);
    }
    list[count - 1].start = text_size + 2;
    list[count - 1].end = text_size + 2;
}

void gal_finish_read(galley_rec* doc, memory_ref handlers)
{
    gal_memory_id_scope scope(doc->globals->manager, doc->memory_id);
    gal_clear_document_cache(doc);
    doc->caret_point = co_ordinate{};
    keep_one_record(doc);
    fix_lists(doc);

    const int64_t port_resolution = (int64_t(doc->port.h_resolution) << 16) | uint16_t(doc->port.v_resolution);
    if (doc->resolution == 0)
        doc->resolution = port_resolution;
    const int64_t stored = int16_t(doc->resolution >> 16);
    if (stored != doc->port.h_resolution)
        gal_convert_resolution(doc, doc->port.h_resolution, stored, !(doc->file_exclusions & exclusion_keeps_page));
    doc->resolution = port_resolution;

    settle_lines(doc, handlers);
    notify_reader(doc, handlers);
    set_up_fonts(doc);
    set_up_styles(doc);
    if (doc->charset_word != gal_charset_default)
        gal_invalidate_range(doc->own_ref, 0, doc->text_size);
    settle_text(doc);
    bound_offsets(doc);

    doc->version = gal_doc_version;
    doc->state |= gal_state_at_creation;
    if (doc->insert_batch == 0)
        doc->charset_word = gal_charset_default;
}

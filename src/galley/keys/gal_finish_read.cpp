// What a read does after the last block: the run and link lists are repaired against the text
// that arrived, the document meets this machine's resolution, fonts and formats are set up again
// with every index in range, the text of the blocks becomes 16-bit text whose lengths the blocks
// take over, the use counts are counted again from the runs, and the document is marked current.

#include "galley/keys/gal_key_pack.h"

#include "galley/formats/gal_formats_internal.h"
#include "galley/memory/gal_frame.h"
#include "galley/text/gal_text_internal.h"

#include <vector>

namespace {

using namespace gal_keys;

constexpr int64_t exclusion_keeps_page = 0x8;
constexpr int64_t companion_reason = 9;
constexpr int64_t keep_unused_formats = 0x1000;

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

// A block whose line records do not end at its length (none were read, or its text changed) gets
// the line list of a block not laid out yet, and is laid out anew when next needed.
void settle_block_lines(galley_rec* doc, text_block* block)
{
    const int64_t length = block->end - block->begin;
    if (block->lines && gal_get_memory_size(block->lines) >= 2) {
        const point_start* marker = record_at<point_start>(block->lines, gal_get_memory_size(block->lines) - 1);
        if (marker->flags == 0xFFFF && marker->offset == length)
            return;
    }
    if (!block->lines) {
        block->lines = gal_alloc_memory(doc->globals->manager, sizeof(point_start), 2, 4, true);
        gal_set_memory_purge(block->lines, 64, false);
    }
    gal_set_memory_size(block->lines, 2);
    gal_locked<point_start> segments(block->lines);
    segments[0] = point_start{};
    segments[0].flags = 0x8400;
    segments[1] = point_start{};
    segments[1].flags = 0xFFFF;
    segments[1].offset = static_cast<uint16_t>(length);
    block->flags |= gal_block_rebuild_all;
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
    // A block that received no text holds none: only a document without text keeps one empty block.
    for (int64_t i = list_size(doc->text_blocks) - 1; i >= 0 && list_size(doc->text_blocks) > 1; --i) {
        const text_block* block = record_at<text_block>(doc->text_blocks, i);
        if (block->begin == block->end)
            drop_block(doc, i);
    }
    const bool changed = end != doc->text_size;
    doc->text_size = end;
    if (changed)
        fix_lists(doc);
    if (too_long)
        gal_normalise_blocks(doc);
    for (int64_t i = 0; i < list_size(doc->text_blocks); ++i)
        settle_block_lines(doc, record_at<text_block>(doc->text_blocks, i));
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

// The selection list holds two points per range (two for an insertion point): the spare points
// a read leaves behind go, so that nothing that walks the list meets them.
void trim_selection(galley_rec* doc)
{
    const int64_t wanted = 2 * std::max<int64_t>(doc->select_count, 1);
    const int64_t had = list_size(doc->selection);
    if (had == wanted)
        return;
    gal_set_memory_size(doc->selection, wanted);
    gal_locked<t_select> list(doc->selection);
    for (int64_t i = had; i < wanted; ++i)
        list[i] = i > 0 ? list[i - 1] : t_select{};
}

// A format whose characters form units of several characters (char_bytes + 1: an object's
// brackets) must cover whole units that no block end cuts; one the file gives otherwise, or a
// negative count, becomes plain characters.
void settle_units(galley_rec* doc)
{
    const int64_t styles = list_size(doc->styles);
    std::vector<bool> broken(size_t(styles), false);
    std::vector<int64_t> block_starts;
    for (int64_t i = 1; i < list_size(doc->text_blocks); ++i)
        block_starts.push_back(record_at<text_block>(doc->text_blocks, i)->begin);
    for (int64_t i = 0; i + 1 < list_size(doc->style_runs); ++i) {
        const style_run run = *record_at<style_run>(doc->style_runs, i);
        if (run.index >= styles)
            continue;
        const int64_t units = record_at<style_info>(doc->styles, run.index)->char_bytes;
        if (units == 0)
            continue;
        const int64_t end = std::min(record_at<style_run>(doc->style_runs, i + 1)->offset, doc->text_size);
        bool whole = units > 0 && (end - run.offset) % (units + 1) == 0;
        for (const int64_t start : block_starts)
            if (whole && start > run.offset && start < end && (start - run.offset) % (units + 1) != 0)
                whole = false;
        if (!whole)
            broken[size_t(run.index)] = true;
    }
    bool changed = false;
    for (int64_t i = 0; i < styles; ++i) {
        style_info* style = record_at<style_info>(doc->styles, i);
        if (broken[size_t(i)] || style->char_bytes < 0) {
            style->char_bytes = 0;
            changed = true;
        }
    }
    if (changed)
        gal_forget_format_index(doc);
}

// Runs the file repeats or left empty go; the records stay, those no run uses until the next
// change tidies them away.
void tidy_read_runs(galley_rec* doc)
{
    const int64_t state = doc->state;
    doc->state |= keep_unused_formats;
    gal_tidy_runs(doc, true, true);
    doc->state = (doc->state & ~keep_unused_formats) | (state & keep_unused_formats);
}

// A paragraph format begins only where a paragraph does: a run the file puts inside a paragraph
// goes, and the paragraph keeps the format it begins with.
void drop_misplaced_par_runs(galley_rec* doc)
{
    for (int64_t i = list_size(doc->par_runs) - 2; i >= 1; --i) {
        const int64_t offset = record_at<style_run>(doc->par_runs, i)->offset;
        if (offset > doc->text_size || !gal_text_internal::starts_paragraph(doc, offset))
            gal_delete_memory(doc->par_runs, i, 1);
    }
}

// The use counts of a file are not trusted: a count too low lets the next tidy-up remove a record
// that runs still name. Every record counts the real runs that name it, one more for record 0,
// one for a style-sheet definition (the record with its sheet's positive id), and a
// small-capitals companion the uses of the formats it serves. Lists shared with another document
// keep their counts, which that document's runs share.
void recount_uses(galley_rec* doc)
{
    if (gal_formats_internal::lists_shared(doc))
        return;
    // A format in small capitals whose companion is missing gets one.
    for (int64_t i = 0; i < list_size(doc->styles); ++i) {
        const style_info style = *record_at<style_info>(doc->styles, i);
        const int64_t companion = style.small_caps_index;
        if (!gal_formats_internal::has_small_caps(&style))
            continue;
        if (companion != i && companion >= 0 && companion < list_size(doc->styles) &&
            !gal_formats_internal::has_small_caps(record_at<style_info>(doc->styles, companion)))
            continue;
        const int64_t made = gal_make_small_caps(doc, doc, companion_reason, &style);
        record_at<style_info>(doc->styles, i)->small_caps_index = made;
    }
    gal_forget_format_index(doc);
    const int64_t styles = list_size(doc->styles);
    const int64_t pars = list_size(doc->pars);
    for (int64_t i = 0; i < styles; ++i)
        record_at<style_info>(doc->styles, i)->used_ctr = 0;
    for (int64_t i = 0; i < pars; ++i)
        record_at<par_info>(doc->pars, i)->par_used_ctr = 0;
    std::vector<int64_t> style_names;
    for (int64_t i = 0; i + 1 < list_size(doc->style_runs); ++i)
        style_names.push_back(record_at<style_run>(doc->style_runs, i)->index);
    for (int64_t i = 0; i < styles; ++i)
        if (record_at<style_info>(doc->styles, i)->style_sheet_id > 0)
            style_names.push_back(i);
    for (const int64_t index : style_names)
        gal_formats_internal::add_style_use(doc, index, 1);
    // Record 0's own use, as a new document gives it, counts no companion.
    if (styles > 0)
        ++record_at<style_info>(doc->styles, 0)->used_ctr;
    for (int64_t i = 0; i + 1 < list_size(doc->par_runs); ++i)
        gal_formats_internal::add_par_use(doc, record_at<style_run>(doc->par_runs, i)->index, 1);
    for (int64_t i = 0; i < pars; ++i)
        if (record_at<par_info>(doc->pars, i)->par_sheet_id > 0)
            gal_formats_internal::add_par_use(doc, i, 1);
    if (pars > 0)
        gal_formats_internal::add_par_use(doc, 0, 1);
    // The typing format names a record of the list or none.
    if (doc->insert_style != gal_no_style && doc->insert_style >= styles)
        doc->insert_style = gal_no_style;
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
    trim_selection(doc);
    settle_units(doc);
    gal_text_internal::refresh_ends_with_paragraph(doc);
    drop_misplaced_par_runs(doc);
    recount_uses(doc);
    tidy_read_runs(doc);

    doc->version = gal_doc_version;
    doc->state |= gal_state_at_creation;
    if (doc->insert_batch == 0)
        doc->charset_word = gal_charset_default;
}

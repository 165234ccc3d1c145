// How every offset of a document moves when text is inserted or deleted: text blocks and their
// line records, measuring caches, style and paragraph runs, selection, offset list, highlight
// pairs and hyperlinks. A deletion never moves an offset before the deletion point.

#include "galley/memory/gal_frame.h"
#include "galley/text/gal_text_internal.h"

#include <algorithm>

using namespace gal_text_internal;

namespace {

constexpr uint16_t line_first = 0x0400;
constexpr uint16_t line_last = 0x8000;
constexpr uint16_t line_unchanged = 0x0800;
constexpr uint16_t line_break_end = 0x6000;
constexpr int64_t ends_with_paragraph = 0x1000000;

// An offset after an edit: an insertion moves what is at or after the edit, a deletion what is
// after it, never to before the deletion point.
int64_t moved(int64_t value, int64_t offset, int64_t amount, bool at_edit_moves)
{
    if (amount >= 0)
        return value > offset || (at_edit_moves && value == offset) ? value + amount : value;
    return value > offset ? std::max(offset, value + amount) : value;
}

void shift_runs(memory_ref runs, int64_t offset, int64_t amount, bool run_at_edit_moves)
{
    // Runs before the edit never move: the shift starts at the first run at or after it. The
    // records lie one after another, so the walk goes through them directly.
    const int64_t count = gal_get_memory_size(runs);
    if (count < 2)
        return;
    style_run* const list = static_cast<style_run*>(gal_get_memory_record(runs, 0, false));
    style_run* const terminator = list + count - 1;
    style_run* const first = std::partition_point(list + 1, terminator, [offset](const style_run& run) { return run.offset < offset; });
    for (style_run* run = first; run < terminator; ++run)
        run->offset = std::max<int64_t>(0, moved(run->offset, offset, amount, run_at_edit_moves));
    terminator->offset = std::max<int64_t>(0, moved(terminator->offset, offset, amount, true));
}

void shift_values(memory_ref values, int64_t offset, int64_t amount)
{
    if (!values)
        return;
    const int64_t count = gal_get_byte_size(values) / int64_t(sizeof(int64_t));
    auto* value = static_cast<int64_t*>(gal_get_memory_record(values, 0, false));
    for (int64_t i = 0; i < count; ++i)
        value[i] = moved(value[i], offset, amount, true);
}

void shift_selection(galley_rec* doc, int64_t block_begin, int64_t offset, int64_t amount)
{
    const int64_t points = std::min<int64_t>(2 * std::max<int64_t>(doc->select_count, 1), gal_get_memory_size(doc->selection));
    auto* select = static_cast<t_select*>(gal_get_memory_record(doc->selection, 0, false));
    for (int64_t i = 0; i < points; ++i) {
        select[i].offset = moved(select[i].offset, offset, amount, true);
        if (select[i].offset >= block_begin)
            select[i].flags |= gal_select_stale;
    }
    if (doc->select_count == 0)
        doc->caret_offset = select[0].offset;
    doc->caret_point = co_ordinate{};
}

void shift_offset_list(galley_rec* doc, int64_t offset, int64_t amount)
{
    const int64_t count = gal_get_memory_size(doc->offset_list);
    auto* entries = static_cast<gal_offset_entry*>(gal_get_memory_record(doc->offset_list, 0, false));
    for (int64_t i = 0; i < count; ++i)
        entries[i].offset = moved(entries[i].offset, offset, amount, true);
}

void shift_caches(galley_rec* doc, int64_t edited_begin, int64_t moved_from, int64_t amount)
{
    for (int i = 0; i < gal_measure_cache_count; ++i) {
        gal_measure_cache& cache = doc->globals->caches[i];
        if (cache.memory_id != doc->memory_id || cache.begin < 0)
            continue;
        if (cache.begin == edited_begin)
            continue; // the edit itself updates or drops the edited block's positions
        if (cache.begin >= moved_from) {
            cache.begin += amount;
            cache.end += amount;
        }
    }
}

point_start* lines_of(text_block* block) { return static_cast<point_start*>(gal_get_memory_record(block->lines, 0, false)); }

} // namespace

namespace gal_text_internal {

void shift_line_offsets(text_block* block, int64_t from, int64_t amount)
{
    if (!block->lines)
        return;
    const int64_t count = gal_get_memory_size(block->lines);
    point_start* lines = lines_of(block);
    for (int64_t i = 0; i + 1 < count; ++i)
        lines[i].offset = static_cast<uint16_t>(std::clamp<int64_t>(moved(lines[i].offset, from, amount, false), 0, block_length(block)));
    lines[count - 1].offset = static_cast<uint16_t>(block_length(block));
}

void shift_after_edit(galley_rec* doc, int64_t block_index, int64_t offset, int64_t amount, int64_t extra)
{
    text_block* edited = block_at(doc, block_index);
    const int64_t later_begin = edited->end;
    edited->end += amount;
    for (int64_t i = block_index + 1; i < block_count(doc); ++i) {
        text_block* block = block_at(doc, i);
        block->begin += amount;
        block->end += amount;
    }
    shift_caches(doc, edited->begin, later_begin, amount);
    // Text inserted where a style run starts continues the run before it; text inserted at a
    // paragraph start belongs to that paragraph.
    shift_runs(doc->style_runs, offset, amount, true);
    shift_runs(doc->par_runs, offset, amount, false);
    shift_selection(doc, edited->begin, offset, amount);
    shift_offset_list(doc, offset, amount);
    shift_values(doc->highlight_pairs, offset, amount);
    gal_shift_links(doc, doc->source_links, offset, amount);
    gal_shift_links(doc, doc->target_links, offset, amount);
    if (doc->hooks.text_shift)
        doc->hooks.text_shift(doc, offset, amount, extra);
}

namespace {

// Whether the last character, in the format of its run, is one the default classification
// answers as no paragraph end without a walk to it: any character but the paragraph character.
// Asked for the paragraph bit alone, gal_style_char_info_proc gives it to that character only.
bool plainly_no_paragraph_end(galley_rec* doc, int64_t last)
{
    int64_t index = gal_find_run(doc->style_runs, last, nullptr)->index;
    if (index >= gal_get_memory_size(doc->styles))
        index = 0;
    const auto* format = static_cast<const style_info*>(gal_get_memory_record(doc->styles, index, false));
    if (format->procs.char_info != gal_style_char_info_proc)
        return false;
    text_block* block = block_at(doc, block_index_at(doc, last));
    return block_text(doc, block)[last - block->begin] != doc->globals->controls.cr_char;
}

} // namespace

void refresh_ends_with_paragraph(galley_rec* doc)
{
    bool ends = false;
    if (doc->text_size > 0 && !plainly_no_paragraph_end(doc, doc->text_size - 1)) {
        walk_scope walk(doc, doc->text_size - 1, false);
        ends = (char_class_at(doc, walk.get(), doc->text_size - 1, 0x100) & 0x100) != 0;
    }
    if (ends)
        doc->attributes |= ends_with_paragraph;
    else
        doc->attributes &= ~ends_with_paragraph;
}

} // namespace gal_text_internal

int64_t gal_mark_edited_lines(galley_rec* doc, text_block* block, int64_t offset, int64_t count)
{
    (void)doc;
    if (!(block->flags & gal_block_valid) || (block->flags & gal_block_rebuild_all) || !block->lines)
        return block->begin;
    block->flags |= gal_block_new;
    int64_t start = offset - block->begin;
    int64_t end = start + count;
    if (count < 0)
        std::swap(start, end);
    point_start* lines = lines_of(block);
    const int64_t segments = gal_get_memory_size(block->lines) - 1;
    if (segments <= 0)
        return block->begin;
    const auto segment_at = [&](int64_t x) {
        int64_t i = 0;
        while (i + 1 < segments && lines[i + 1].offset <= x)
            ++i;
        return i;
    };
    const auto line_start = [&](int64_t i) {
        while (i > 0 && !(lines[i].flags & line_first))
            --i;
        return i;
    };
    const auto line_end = [&](int64_t i) {
        while (i + 1 < segments && !(lines[i].flags & line_last))
            ++i;
        return i;
    };
    const int64_t first = line_start(segment_at(start));
    int64_t last = line_end(segment_at(end));
    if (count < 0 && last + 1 < segments && (lines[last].flags & line_break_end) && end == lines[last + 1].offset)
        last = line_end(last + 1);
    for (int64_t i = first; i <= last; ++i)
        lines[i].flags &= ~line_unchanged;
    if (first == 0 && end >= block_length(block))
        block->flags &= ~gal_block_valid;
    return block->begin + lines[first].offset;
}

void gal_shift_links(galley_rec* doc, memory_ref list, int64_t offset, int64_t amount)
{
    if (!list || amount == 0)
        return;
    for (int64_t i = 0; i < gal_get_memory_size(list);) {
        auto* link = static_cast<link_rec*>(gal_get_memory_record(list, i, false));
        const bool terminator = i + 1 == gal_get_memory_size(list);
        if (link->end <= offset && !terminator) {
            ++i;
            continue;
        }
        if (amount > 0) {
            // Typing where a link starts moves the link; typing at its end does not extend it.
            if (link->start >= offset)
                link->start += amount;
            if (link->end > offset)
                link->end += amount;
        } else {
            link->start = moved(link->start, offset, amount, false);
            link->end = moved(link->end, offset, amount, false);
        }
        if (amount < 0 && !terminator && link->start >= link->end) {
            link_rec copy = *link;
            if (copy.procedure)
                copy.procedure(doc, &copy, gal_link_removed, copy.start, gal_link_name(&copy));
            link = static_cast<link_rec*>(gal_get_memory_record(list, i, false));
            gal_dispose_if(link->long_name);
            gal_delete_memory(list, i, 1);
            continue;
        }
        ++i;
    }
}

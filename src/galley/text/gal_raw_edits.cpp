// The raw insertion and deletion every text edit ends in: characters go into or out of one text
// block, and every offset of the document moves with them.
//
// Lines are rebuilt lazily: an edit marks the lines it touched and reports the offset from which
// the display changed; the draw information it fills in asks for everything from there to the
// end of the text.

#include "galley/formats/gal_formats_internal.h"
#include "galley/memory/gal_frame.h"
#include "galley/text/gal_text_internal.h"

#include <algorithm>
#include <cstring>
#include <utility>

using namespace gal_text_internal;
using gal_formats_internal::add_par_use;
using gal_formats_internal::add_style_use;

namespace {

constexpr int64_t data_mode = 2;
constexpr int64_t normalise_after = 256;
constexpr int64_t bulk_insertions = 0x1000;
// A font that needs a whole block laid out again after a one-character insertion (its clusters
// reach across characters).
constexpr int16_t whole_block_font_class = 136;
constexpr int64_t delete_text_verb = 13;

int64_t normal_block_limit(const galley_rec* doc)
{
    const int64_t limit = doc->globals->block_limit;
    return limit > 0 ? std::min(limit, gal_block_max_chars) : gal_block_max_chars;
}

void fill_draw_info(galley_rec* doc, gal_draw_info* info, int64_t from)
{
    if (!info)
        return;
    *info = gal_draw_info{};
    info->first = from;
    info->last = doc->text_size;
    info->line_delta = -1;
}

// A change of [start, end) to the whole of style `index` for the per-run procedure of the format
// writers (the whole format under a full mask, so each run finds that very record); only the runs
// around the change need the tidy-up after it: the rest was tidy before.
struct whole_style_change {
    whole_style_change(galley_rec* doc, int64_t index, int64_t start, int64_t end)
        : value(*gal_formats_internal::style_record(doc, index))
    {
        gal_fill_style_info(&mask, 0xFF);
        change.doc = doc;
        change.style_value = &value;
        change.style_mask = &mask;
        change.start = start;
        change.end = end;
        change.near = 1;
    }
    whole_style_change(const whole_style_change&) = delete;
    whole_style_change& operator=(const whole_style_change&) = delete;

    const style_info value;
    style_info mask;
    gal_format_change change{};
};

// Gives the characters [start, end) the style `index` through the per-run procedure of the
// format writers (the whole format under a full mask, so each run finds that very record) and
// tidies the style runs.
void set_style_range(galley_rec* doc, int64_t start, int64_t end, int64_t index)
{
    whole_style_change whole(doc, index, start, end);
    gal_change_runs(doc->style_runs, &whole.change, gal_style_change_proc, start, end);
    gal_tidy_change(doc, &whole.change);
}

// Text appended after the start of the last style run takes the style `index` as
// set_style_range gives it, without the walk over the runs and the tidy-up after it: the per-run
// procedure finds the record for the last run; when that differs from the run's own, a run from
// `start` names it (carrying what the last run carries); the terminator goes past the text naming
// the last run's record. The use counts and the run list's room end as the change and its tidy-up
// leave them. Answers false, having changed nothing, when the runs are not in the shape that makes
// the two roads one: the last run starting before `start` and apart from the run before it (so
// that the tidy-up keeps it), its record in use (so that no record goes).
bool style_appended_text(galley_rec* doc, int64_t start, int64_t index)
{
    using gal_formats_internal::insert_run;
    using gal_formats_internal::run_record;
    memory_ref runs = doc->style_runs;
    const int64_t count = gal_get_memory_size(runs);
    if (count < 2 || start <= 0 || start >= doc->text_size)
        return false;
    const int64_t last = count - 2;
    const style_run before = *run_record(runs, last);
    if (before.offset >= start || before.index == gal_no_style || before.index >= gal_get_memory_size(doc->styles)
        || gal_formats_internal::style_record(doc, before.index)->used_ctr <= 0)
        return false;
    if (last > 0) {
        const style_run& previous = *run_record(runs, last - 1);
        if (previous.offset >= before.offset || previous.index == before.index)
            return false;
    }
    whole_style_change whole(doc, index, start, doc->text_size);
    const int64_t found = gal_style_change_proc(&whole.change, run_record(runs, last));
    int64_t end_run = last + 1;
    if (found != before.index) {
        insert_run(runs, last + 1, start, static_cast<uint16_t>(found));
        style_run* split = run_record(runs, last + 1);
        split->carried32 = before.carried32;
        split->carried16 = before.carried16;
        add_style_use(doc, found, 1);
        ++end_run;
    }
    // The general change puts a run at the end for the text after the range, which its tidy-up
    // removes again: the room it takes stays with the list.
    insert_run(runs, end_run, doc->text_size, before.index);
    gal_delete_memory(runs, end_run, 1);
    const int64_t size = gal_get_memory_size(runs);
    style_run* terminator = run_record(runs, size - 1);
    terminator->offset = doc->text_size + 2;
    terminator->index = run_record(runs, size - 2)->index;
    return true;
}

// Typing at the caret takes the typing format when the text before it has another one.
void apply_insert_style(galley_rec* doc, int64_t block_index, int64_t position, int64_t length)
{
    const int64_t typing = doc->insert_style;
    if (typing == gal_no_style || typing >= gal_get_memory_size(doc->styles))
        return;
    const int64_t before = gal_find_run(doc->style_runs, position > 0 ? position - 1 : 0, nullptr)->index;
    if (before == typing)
        return;
    if (position + length != doc->text_size || !style_appended_text(doc, position, typing))
        set_style_range(doc, position, position + length, typing);
    style_info* style = gal_formats_internal::style_record(doc, gal_find_run(doc->style_runs, position, nullptr)->index);
    if (length == 1 && gal_formats_internal::font_of(doc, style)->font_class == whole_block_font_class)
        block_at(doc, block_index)->flags |= gal_block_rebuild_all;
}

// Typing where an embedded object was deleted is text, as typing after one just inserted is:
// the typing format that the object's run left is offered to its clearing procedure (a shared
// object's first offer only arms it).
void clear_object_typing_style(galley_rec* doc)
{
    const int64_t typing = doc->insert_style;
    if (typing == gal_no_style || typing >= gal_get_memory_size(doc->styles))
        return;
    style_info offered = *gal_formats_internal::style_record(doc, typing);
    if (offered.embed_object == 0 || !offered.procs.insert_proc)
        return;
    bool cleared = false;
    for (int offer = 0; offer < 2 && !cleared && offered.procs.insert_proc; ++offer)
        cleared = offered.procs.insert_proc(doc, &offered) != 0;
    if (cleared && offered.embed_object == 0)
        doc->insert_style = static_cast<uint16_t>(gal_find_or_add_style(doc, doc, gal_reason_typing, &offered));
}

void call_delete_text(galley_rec* doc, int64_t start, int64_t end)
{
    int64_t position = 0;
    gal_find_run(doc->style_runs, start, &position);
    for (; position + 1 < gal_get_memory_size(doc->style_runs); ++position) {
        const style_run run = *gal_formats_internal::run_record(doc->style_runs, position);
        if (run.offset >= end)
            break;
        const int64_t next = gal_formats_internal::run_record(doc->style_runs, position + 1)->offset;
        const int64_t index = run.index < gal_get_memory_size(doc->styles) ? run.index : 0;
        style_info* style = gal_formats_internal::style_record(doc, index);
        if (gal_formats_internal::hears_deletions(*style))
            style->procs.delete_text(doc, style, std::max(run.offset, start), std::min(next, end), delete_text_verb);
    }
}

// The positions [first, last] of the real runs of a list (neither run 0 nor the terminator) whose
// offsets lie in [low, high]; first > last when there are none. The offsets only increase along
// the list, so the runs are found by halving instead of a walk over every run of the text.
std::pair<int64_t, int64_t> runs_between(memory_ref runs, int64_t low, int64_t high)
{
    const int64_t count = gal_get_memory_size(runs);
    if (count < 3 || high < low)
        return {1, 0};
    const style_run* const list = gal_formats_internal::run_record(runs, 0);
    const style_run* const begin = list + 1;
    const style_run* const end = list + count - 1;
    const style_run* const first = std::lower_bound(begin, end, low,
        [](const style_run& run, int64_t at) { return run.offset < at; });
    const style_run* const past = std::upper_bound(first, end, high,
        [](int64_t at, const style_run& run) { return at < run.offset; });
    return {first - list, past - list - 1};
}

// Removes the runs that start in (start, end], and the one at start when asked (never run 0).
void remove_runs(galley_rec* doc, memory_ref runs, int64_t start, int64_t end, bool at_start,
    void (*drop)(galley_rec*, int64_t, int64_t))
{
    const auto [first, last] = runs_between(runs, at_start ? start : start + 1, end);
    if (first > last)
        return;
    for (int64_t i = last; i >= first; --i)
        drop(doc, gal_formats_internal::run_record(runs, i)->index, -1);
    gal_delete_memory(runs, first, last - first + 1);
}

// Removes the entries of the offset list strictly inside (start, end); the list is in increasing
// offset order.
void remove_offset_entries(galley_rec* doc, int64_t start, int64_t end)
{
    const int64_t count = gal_get_memory_size(doc->offset_list);
    if (count == 0 || end - start < 2)
        return;
    const auto* const entries = static_cast<const gal_offset_entry*>(gal_get_memory_record(doc->offset_list, 0, false));
    const gal_offset_entry* const first = std::upper_bound(entries, entries + count, start,
        [](int64_t at, const gal_offset_entry& entry) { return at < entry.offset; });
    const gal_offset_entry* const past = std::lower_bound(first, entries + count, end,
        [](const gal_offset_entry& entry, int64_t at) { return entry.offset < at; });
    if (past > first)
        gal_delete_memory(doc->offset_list, first - entries, past - first);
}

// Paragraph runs that no longer start a paragraph, from the paragraph before `offset` to the one
// after it, go: their paragraph now belongs to the run before.
void drop_stray_par_runs(galley_rec* doc, int64_t offset)
{
    int64_t before[2] = {offset > 0 ? offset - 1 : 0, 0};
    int64_t after[2] = {offset, 0};
    par_bounds(doc, before);
    par_bounds(doc, after);
    memory_ref runs = doc->par_runs;
    const auto [first, last] = runs_between(runs, before[0], std::min(after[1], doc->text_size - 1));
    for (int64_t i = last; i >= first; --i) {
        const style_run* run = gal_formats_internal::run_record(runs, i);
        if (starts_paragraph(doc, run->offset))
            continue;
        add_par_use(doc, run->index, -1);
        gal_delete_memory(runs, i, 1);
    }
}

// A deletion that joined the text after it to the paragraph before it gave that text the format
// of the paragraph it joined: when that is another format, the lines of the joined paragraph from
// the deletion on were laid out under the old one and are laid out again, in every block the
// paragraph reaches.
void mark_joined_paragraph(galley_rec* doc, int64_t block_index, int64_t start, int64_t par_was)
{
    if (start >= doc->text_size || gal_find_run(doc->par_runs, start, nullptr)->index == par_was)
        return;
    int64_t pair[2] = {start, 0};
    par_bounds(doc, pair);
    const int64_t par_end = std::min(std::max(pair[1], start + 1), doc->text_size);
    for (int64_t i = block_index; i < block_count(doc); ++i) {
        text_block* block = block_at(doc, i);
        if (block->begin >= par_end)
            break;
        const int64_t from = std::max(start, block->begin);
        gal_mark_edited_lines(doc, block, from, std::min(par_end, block->end) - from);
    }
}

} // namespace

int64_t gal_insert_raw(galley_rec* doc, const char16_t* text, int64_t length, int64_t position, gal_draw_info* info,
    int64_t mode)
{
    if (!doc || !text || length <= 0 || position < 0 || !doc->globals)
        return 0;
    // A position past the text appends: room is never opened outside a block's text.
    position = std::min(position, doc->text_size);
    doc->chars_inserted += length;
    const int64_t index = block_index_at(doc, position);
    text_block* block = block_at(doc, index);
    block_text(doc, block);
    block->hold |= gal_hold_touched;
    if (text[0] == doc->globals->null_char && mode != data_mode)
        return 0;

    const bool at_caret = position == static_cast<const t_select*>(gal_get_memory_record(doc->selection, 0, false))->offset;
    const int64_t relative = position - block->begin;
    // The block's text grows by a quarter of its length at a time, so that it moves now and then
    // instead of on every insertion. Text appended at the end of the last block, as a read
    // appends paragraph after paragraph, grows it at once to the length at which the blocks are
    // split, where it would grow anyway, instead of moving it a dozen times on the way there.
    int64_t spare = block_length(block) / 4;
    if (position == doc->text_size && index + 1 == block_count(doc))
        spare = std::max(spare, normal_block_limit(doc) - block_length(block) - length);
    if (gal_get_memory_extra(block->text) < spare)
        gal_set_memory_extra(block->text, spare);
    auto* room = static_cast<char16_t*>(gal_insert_memory(block->text, relative, length));
    gal_unlock_memory(block->text);
    std::memcpy(room, text, size_t(length) * sizeof(char16_t));
    doc->text_size += length;
    const int64_t display = gal_mark_edited_lines(doc, block, position, length);
    block->flags |= gal_block_new;
    shift_after_edit(doc, index, position, length, 0);
    block = block_at(doc, index);
    if (block_length(block) > gal_block_max_chars)
        reset_lines(doc, block);
    else
        shift_line_offsets(block, relative, length);
    if (at_caret)
        apply_insert_style(doc, index, position, length);
    // Whether the last character ends a paragraph depends on its format: text typed after an
    // object lies in the object's run until the typing format is applied to it.
    if (position + length == doc->text_size)
        refresh_ends_with_paragraph(doc);

    block = block_at(doc, index);
    if (block_length(block) > gal_block_max_chars) {
        gal_clear_cache_range(doc, block->begin, block->end);
        split_block(doc, index, normal_block_limit(doc));
    } else {
        gal_positions_inserted(doc, block, relative, length);
        if (doc->chars_inserted > normalise_after && !(doc->state & bulk_insertions))
            gal_normalise_blocks(doc);
    }
    fill_draw_info(doc, info, display);
    return display;
}

int64_t gal_delete_raw(galley_rec* doc, int64_t start, int64_t* end_inout, int64_t extra, gal_draw_info* info)
{
    if (!doc || !end_inout || !doc->globals)
        return 0;
    start = std::max<int64_t>(start, 0);
    if (start >= doc->text_size || *end_inout <= start) {
        *end_inout = std::max(start, std::min(*end_inout, doc->text_size));
        return 0;
    }
    const int64_t index = block_index_at(doc, start);
    text_block* block = block_at(doc, index);
    block_text(doc, block);
    block->hold |= gal_hold_touched;
    const int64_t end = std::min(*end_inout, block->end);
    *end_inout = end;
    const int64_t length = end - start;
    const bool whole_paragraphs = starts_paragraph(doc, start) && (end == doc->text_size || starts_paragraph(doc, end));
    const bool reaches_block_end = end == block->end && index + 1 < block_count(doc);

    // The runs given back after the text goes (one style run, two paragraph runs at most) take
    // room made now: a failure to find room leaves the text as it was.
    for (const auto& [runs, more] : {std::pair{doc->style_runs, int64_t(1)}, std::pair{doc->par_runs, int64_t(2)}}) {
        const int64_t count = gal_get_memory_size(runs);
        gal_set_memory_size(runs, count + more);
        gal_set_memory_size(runs, count);
    }
    int64_t display = gal_mark_edited_lines(doc, block, end, -length);
    const int64_t par_after_was = gal_find_run(doc->par_runs, end, nullptr)->index;
    call_delete_text(doc, start, end);
    doc->attributes |= gal_attr_recalc;
    doc->insert_style = static_cast<uint16_t>(gal_find_run(doc->style_runs, start, nullptr)->index);
    int64_t style_after = 0;
    int64_t par_after = 0;
    gal_use_runs_at(doc, end, &style_after, &par_after, 1);
    remove_runs(doc, doc->style_runs, start, end, false, add_style_use);
    remove_runs(doc, doc->par_runs, start, end, whole_paragraphs, add_par_use);
    remove_offset_entries(doc, start, end);

    block = block_at(doc, index);
    gal_delete_memory(block->text, start - block->begin, length);
    doc->text_size = std::max<int64_t>(doc->text_size - length, 0);
    block->flags |= gal_block_new;
    shift_after_edit(doc, index, start, -length, extra);
    gal_positions_deleted(doc, block_at(doc, index), start - block_at(doc, index)->begin, length);
    shift_line_offsets(block_at(doc, index), start - block_at(doc, index)->begin, -length);
    gal_restore_runs_after_delete(doc, style_after, par_after, start);
    drop_stray_par_runs(doc, start);
    refresh_ends_with_paragraph(doc);
    gal_tidy_runs_after_edit(doc, start, start);
    mark_joined_paragraph(doc, index, start, par_after_was);

    // A block the deletion ran to the end of joins the next one; an emptied block goes.
    block = block_at(doc, index);
    if (reaches_block_end || (block->begin == block->end && block_count(doc) > 1)) {
        if (block->end > block->begin)
            block->flags |= gal_block_merge;
        block->flags = static_cast<uint16_t>((block->flags & ~gal_block_valid) | gal_block_new);
        display = block->begin;
        gal_normalise_blocks(doc);
    }
    clear_object_typing_style(doc);
    fill_draw_info(doc, info, display);
    return display;
}

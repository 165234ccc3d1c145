// Deleting ranges and the selection, and the null pair that embedded objects stand on.

#include "galley/editing/gal_delete.h"
#include "galley/editing/gal_edit_internal.h"
#include "galley/formats/gal_formats_internal.h"
#include "galley/memory/gal_frame.h"
#include "galley/selection/gal_select_internal.h"
#include "galley/text/gal_text_internal.h"

#include <algorithm>
#include <utility>
#include <vector>

using gal_select_internal::points;
using gal_select_internal::port_set;

namespace {

// Both constants index the styles array of a style_info. A set entry hides text only while the
// matching document attribute asks for hiding, as hides tests.
constexpr int hidden_slot = 10;
constexpr int hidden_slot33 = 33;

// The selected ranges, smaller offset first, in text order with overlaps joined.
std::vector<gal_select_pair> selected_ranges(galley_rec* doc)
{
    // The ends of a selected range may be stored in either order, so each pair is put in order
    // while it is copied. With no selected ranges the result is empty, which delete_ranges takes
    // as nothing to delete.
    std::vector<gal_select_pair> ranges;
    const t_select* list = points(doc);
    for (int64_t i = 0; i < doc->select_count; ++i)
        ranges.push_back(gal_select_pair{std::min(list[2 * i].offset, list[2 * i + 1].offset),
            std::max(list[2 * i].offset, list[2 * i + 1].offset)});
    std::sort(ranges.begin(), ranges.end(), [](const gal_select_pair& a, const gal_select_pair& b) { return a.start < b.start; });
    std::vector<gal_select_pair> joined;
    for (const gal_select_pair& range : ranges) {
        // Ranges that merely touch are joined too. Selected ranges 5 to 9 and 2 to 5 sort to
        // (2,5), (5,9), and since 5 <= 5 they become the single range (2,9). No character then
        // falls in two ranges and is deleted twice.
        if (!joined.empty() && range.start <= joined.back().end)
            joined.back().end = std::max(joined.back().end, range.end);
        else
            joined.push_back(range);
    }
    return joined;
}

} // namespace

namespace gal_edit_internal {

int64_t selection_start(galley_rec* doc)
{
    const t_select* list = points(doc);
    // With no selected range the first point is the caret. Otherwise each range takes two points,
    // so the loop runs over twice select_count and needs no order among the points.
    if (doc->select_count == 0)
        return list[0].offset;
    int64_t lowest = list[0].offset;
    for (int64_t i = 1; i < 2 * doc->select_count; ++i)
        lowest = std::min(lowest, list[i].offset);
    return lowest;
}

bool hides(const galley_rec* doc, const style_info* style)
{
    // The attribute and the style entry must both be set; either pair alone is enough to hide the
    // text.
    return ((doc->attributes & gal_attr_hide_hidden) && style->styles[hidden_slot])
        || ((doc->attributes & gal_attr_hide_slot33) && style->styles[hidden_slot33]);
}

bool hidden_at(galley_rec* doc, int64_t offset)
{
    // An offset at or past the text end holds no character and counts as visible. When neither
    // hiding attribute is set the answer is known without walking the styles.
    if (offset < 0 || offset >= doc->text_size || !(doc->attributes & (gal_attr_hide_hidden | gal_attr_hide_slot33)))
        return false;
    gal_text_internal::walk_scope walk(doc, offset, false);
    gal_walk_to(walk.get(), offset);
    return hides(doc, walk->style);
}

void delete_span(galley_rec* doc, int64_t start, int64_t end)
{
    // The raw deletion stops at the end of start's block: what follows moves down to start.
    while (start < end) {
        // The raw deletion lowers cut to where it stopped. For 10 to 50 with a block ending at 30,
        // cut comes back as 30, twenty characters are gone and end drops to 30, so the next pass
        // deletes 10 to 30.
        int64_t cut = end;
        gal_delete_raw(doc, start, &cut, 0, nullptr);
        // A pass that deleted nothing would repeat forever, so the loop gives up and the rest of
        // the span stays.
        if (cut <= start)
            break;
        end -= cut - start;
    }
}

// Without a given range the selected ranges are deleted. A given range leaves the caret based on
// the old selection start, not on the range.
void delete_ranges(galley_rec* doc, const gal_select_pair* given, int16_t draw_mode)
{
    gal_select_pair range{};
    if (given) {
        range = *given;
        // The ends may come in either order; the raw deletion must never see a negative length.
        if (range.start > range.end)
            std::swap(range.start, range.end);
        // This test comes before the keys are flushed and the change is counted, so a start
        // outside the text leaves the document untouched.
        if (range.start < 0 || range.start > doc->text_size)
            return;
    }
    // Waiting keys go in first because they can change the text size and the selection. The
    // clamping of a given range and the reading of the selected ranges below rely on the state
    // after the flush.
    flush_keys(doc);
    gal_count_change(*doc);

    std::vector<gal_select_pair> ranges;
    if (given)
        ranges.push_back(gal_select_pair{std::min(range.start, doc->text_size), std::min(range.end, doc->text_size)});
    else
        ranges = selected_ranges(doc);
    if (ranges.empty())
        return;
    if (draw_mode == gal_draw_choose)
        draw_mode = gal_draw_erase;
    if (draw_mode != gal_draw_none && port_set(doc))
        gal_hide_if_shown(doc, true);
    // The ranges were copied above, so collapsing the selection here does not lose what is to be
    // deleted.
    gal_set_insertion_point(doc, selection_start(doc));
    doc->caret_point = co_ordinate{};

    // The last range first, so that the earlier ones stay where they are; a caret inside a
    // range moves to its start with the text.
    for (auto range_at = ranges.rbegin(); range_at != ranges.rend(); ++range_at)
        delete_span(doc, range_at->start, range_at->end);

    // The caret offset is read back from the selection only now, because the deletions may have
    // shifted the point set above.
    doc->caret_offset = points(doc)[0].offset;
    doc->deferred_offset = -1;
    if (draw_mode != gal_draw_none)
        gal_draw_range(doc->own_ref, nullptr, 0, -1, nullptr, nullptr, draw_mode, true);
}

} // namespace gal_edit_internal

void gal_delete(memory_ref doc_ref, const gal_select_pair* range, int16_t draw_mode)
{
    gal_locked<galley_rec> doc(doc_ref);
    // The record stays locked for the whole deletion, as the helpers in gal_edit_internal expect
    // of their caller.
    gal_with_frame(doc->globals->manager, doc_ref, [&] { gal_edit_internal::delete_ranges(doc.get(), range, draw_mode); });
}

bool gal_empty_before_renewal(memory_ref doc_ref)
{
    using namespace gal_text_internal;
    gal_locked<galley_rec> locked(doc_ref);
    galley_rec* doc = locked.get();
    const int64_t size = doc->text_size;
    // A list with a single record still counts as holding no links, and so does a null list.
    const auto holds_links = [](memory_ref list) { return list && gal_get_memory_size(list) > 1; };
    if (size <= 0 || port_set(doc) || block_count(doc) != 1 || holds_links(doc->source_links)
        || holds_links(doc->target_links) || gal_get_memory_size(doc->offset_list) != 0
        || gal_get_memory_size(doc->key_buffer) != 0)
        return false;
    text_block* block = block_at(doc, 0);
    if (block->begin != 0 || block->end != size)
        return false;
    // No character format hears of its text going (gal_delete_raw tells those it deletes).
    for (int64_t i = 0; i + 1 < gal_get_memory_size(doc->style_runs); ++i) {
        // A run whose index lies past the style table is judged by style 0. The loop leaves out
        // the last run record: with three records, the first two are looked at.
        int64_t index = gal_formats_internal::run_record(doc->style_runs, i)->index;
        if (index >= gal_get_memory_size(doc->styles))
            index = 0;
        if (gal_formats_internal::hears_deletions(*gal_formats_internal::style_record(doc, index)))
            return false;
    }
    // All conditions have been tested by now. Nothing before this point changes the document,
    // which lets a false answer leave it to the general deletion.
    gal_with_frame(doc->globals->manager, doc_ref, [&] {
        // As delete_ranges over the whole text, then gal_delete_raw over its one block.
        gal_edit_internal::flush_keys(doc);
        // The key buffer was found empty above, so the flush before this only clears
        // pending_key_mode and cannot add text that would make size out of date.
        gal_count_change(*doc);
        gal_set_insertion_point(doc, gal_edit_internal::selection_start(doc));
        doc->caret_point = co_ordinate{};
        block = block_at(doc, 0);
        block_text(doc, block);
        block->hold |= gal_hold_touched;
        gal_delete_memory(block->text, 0, size);
        doc->attributes |= gal_attr_recalc;
        // The size becomes 0 before the helpers below run on the document. The old length lives on
        // in size, which they are given as the amount removed.
        doc->text_size = 0;
        refresh_ends_with_paragraph(doc);
        block->flags |= gal_block_new;
        shift_after_edit(doc, 0, 0, -size, 0);
        gal_positions_deleted(doc, block_at(doc, 0), 0, size);
        doc->caret_offset = points(doc)[0].offset;
        doc->deferred_offset = -1;
    });
    return true;
}

void gal_insert_null_pair(galley_rec* doc, int64_t offset, bool draw)
{
    const char16_t pair[2] = {doc->globals->null_char, doc->globals->null_char};
    const int64_t size = doc->text_size;
    gal_insert_raw(doc, pair, 2, offset, nullptr, gal_insert_data);
    // Nothing is drawn when the raw insertion added nothing. An offset past the old end is drawn
    // from that end: offset 12 in a text of 10 starts the redraw at 10.
    if (draw && doc->text_size != size)
        gal_draw_range(doc->own_ref, nullptr, std::min(offset, size), -1, nullptr, nullptr, gal_draw_erase, true);
}

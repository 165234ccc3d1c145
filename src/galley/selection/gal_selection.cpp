// Setting, extending, reading and replacing the selection: the list of selection points, two per
// range, with the range count, the anchor and the extension of ends to units.

#include "galley/formats/gal_formats_internal.h"
#include "galley/memory/gal_frame.h"
#include "galley/selection/gal_select_internal.h"
#include "galley/text/gal_text_internal.h"

#include <algorithm>

using namespace gal_select_internal;

namespace {

// Keeps the selection as a list of points, two per range, where a range count of 0 means that the
// first pair is an insertion point. Setting a selection fixes the offsets to the text, widens them
// to a unit if asked, writes them as stale points and then updates anchor, caret, highlight and
// typing format. Extending works out one moved end and its opposite and goes through the same
// path. The list, select_count, anchor, caret_offset and caret_point describe one state and have
// to change together. The functions taking a galley_rec expect it locked; those taking a
// memory_ref lock it themselves.
constexpr int64_t word_rule = 4;
constexpr int64_t word_rule_blanks = 5;
constexpr int64_t wide_unit_rule = 0x40;
constexpr int64_t attr_word_end_rule = 0x1000;
constexpr int16_t unit_bits = gal_mod_word | gal_mod_paragraph | gal_mod_line | gal_mod_wide_unit;

t_select fresh_point(int64_t offset, uint16_t flags)
{
    t_select point{};
    point.offset = offset;
    point.flags = flags;
    return point;
}

// Bounds of the style run holding an offset, cut to the text.
void style_run_bounds(galley_rec* doc, int64_t offset, int64_t* start, int64_t* end)
{
    int64_t position = 0;
    const style_run* run = gal_find_run(doc->style_runs, offset, &position);
    *start = run->offset;
    // The following run supplies the end, but it is read only when its index lies inside the list;
    // for the last record the text size stands in.
    const auto* next = static_cast<const style_run*>(gal_get_memory_record(doc->style_runs, position + 1, false));
    *end = position + 1 < gal_get_memory_size(doc->style_runs) ? std::min(next->offset, doc->text_size) : doc->text_size;
}

// The single unit bit left of a set of modifiers (0 when none, or when several remain).
int16_t single_unit(int64_t modifiers)
{
    int64_t bits = modifiers & (unit_bits | gal_mod_style_run);
    if (bits & unit_bits)
        bits &= ~int64_t(gal_mod_style_run);
    // Clearing the lowest set bit leaves 0 for one bit or none. For 0110, 0110 & 0101 gives 0100,
    // so two units are present and the answer is 0.
    return (bits & (bits - 1)) == 0 ? static_cast<int16_t>(bits) : 0;
}

// The first unit bit present, in the order word, paragraph, line, wider unit, style run.
int16_t first_unit(int64_t modifiers)
{
    // Where single_unit gives up on several bits, this picks one. set_selection passes that one
    // bit on to gal_unit_bounds, so single_unit there accepts it.
    for (const int16_t bit : {gal_mod_word, gal_mod_paragraph, gal_mod_line, gal_mod_wide_unit, gal_mod_style_run})
        if (modifiers & bit)
            return bit;
    return 0;
}

} // namespace

// Both bounds begin as the offset itself, so with no unit, or several, the answer is an empty span
// at the offset. Either output pointer may be null when the caller wants one side.
void gal_unit_bounds(galley_rec* doc, int64_t modifiers, int64_t offset, int64_t* start, int64_t* end, bool leading)
{
    int64_t s = offset;
    int64_t e = offset;
    switch (single_unit(modifiers)) {
    case gal_mod_word:
        gal_word_bounds(doc, offset, leading || !(doc->attributes & attr_word_end_rule) ? word_rule : word_rule_blanks,
            &s, &e, leading);
        break;
    case gal_mod_paragraph: {
        int64_t pair[2] = {offset, offset};
        gal_text_internal::par_bounds(doc, pair);
        s = pair[0];
        e = pair[1];
        break;
    }
    case gal_mod_line:
        line_bounds(doc, offset, &s, &e);
        break;
    case gal_mod_wide_unit:
        gal_word_bounds(doc, offset, wide_unit_rule, &s, &e, leading);
        break;
    case gal_mod_style_run:
        style_run_bounds(doc, offset, &s, &e);
        break;
    default:
        break;
    }
    if (start)
        *start = s;
    if (end)
        *end = e;
}

namespace gal_select_internal {

// Runs in a fixed order: hide the old highlight, settle the offsets, write the points, show the
// new highlight, refresh the typing format, then tell the hook. The old highlight has to go while
// the list still describes it.
int64_t set_selection(galley_rec* doc, int64_t start, int64_t end, int16_t modifiers, int16_t draw_mode, bool refreshing,
    bool answered)
{
    // The raw arguments are kept because -1 has a meaning below and the hook is given them as they
    // came in.
    const int64_t given_start = start;
    const int64_t given_end = end;
    doc->caret_point = co_ordinate{};
    const bool drawing = draw_mode != 0 && port_set(doc);
    if (drawing) {
        begin_port(doc);
        gal_hide_if_shown(doc, true);
    }

    uint16_t start_flags = gal_select_stale;
    uint16_t end_flags = gal_select_stale;
    // Tested before gal_fix_offset replaces the value, since the request to go past the text can't
    // be seen in the fixed offset.
    if (end > doc->text_size)
        end_flags |= gal_select_past_end;
    start = gal_fix_offset(doc, start);
    end = gal_fix_offset(doc, end);

    // With this modifier, -1 exempts that side from being widened to a unit; it stays where
    // gal_fix_offset put it.
    const bool keep_start = (modifiers & gal_mod_keep_caret_unit) && given_start == -1;
    const bool keep_end = (modifiers & gal_mod_keep_caret_unit) && given_end == -1;
    const int16_t unit = first_unit(modifiers);
    if (unit == gal_mod_word) {
        int64_t word_start = start;
        int64_t word_end = end;
        if (!keep_start)
            gal_word_bounds(doc, start, word_rule, &word_start, nullptr, true);
        if (!keep_end)
            gal_word_bounds(doc, end, (doc->attributes & attr_word_end_rule) ? word_rule : word_rule_blanks, nullptr,
                &word_end, false);
        // The flags record which side the word rule moved. They are left off when the word range
        // came out empty.
        if (word_start != word_end) {
            if (word_start != start)
                start_flags |= gal_select_unit_end;
            if (word_end != end)
                end_flags |= gal_select_unit_end;
        }
        start = word_start;
        end = word_end;
    } else if (unit != 0) {
        // The end of a range stands for the character before it.
        const int64_t last = end > start ? end - 1 : end;
        // This call overwrites start, so the last character had to be worked out from the old
        // value first.
        if (!keep_start)
            gal_unit_bounds(doc, unit, start, &start, nullptr, true);
        // A selection from 3 to 10 asks about offset 9, so a paragraph that ends at 10 does not
        // pull in the one after it.
        if (!keep_end)
            gal_unit_bounds(doc, unit, last, nullptr, &end, false);
    }

    // Adding a range to an insertion point replaces the insertion point, so that the list always
    // holds exactly two points per range.
    int64_t pair = 0;
    if (!(modifiers & gal_mod_add_range)) {
        gal_set_memory_size(doc->selection, 2);
        // Equal ends are stored as an insertion point here, whereas the two adding branches below
        // count the new pair as a range even when it is empty.
        doc->select_count = start != end ? 1 : 0;
    } else if (doc->select_count == 0) {
        gal_set_memory_size(doc->selection, 2);
        doc->select_count = 1;
    } else {
        // The old count is the index of the new pair: with one range the list grows to 4 points
        // and the new ones go to 2 and 3.
        pair = doc->select_count;
        gal_set_memory_size(doc->selection, 2 * (pair + 1));
        ++doc->select_count;
    }
    // Fetched after the resize, so that the pointer belongs to the list at its new size.
    t_select* list = points(doc);
    list[2 * pair] = fresh_point(start, start_flags);
    list[2 * pair + 1] = fresh_point(end, end_flags);
    // An insertion point resets the anchor even when the caller asked to keep it.
    if (!(modifiers & gal_mod_keep_anchor) || doc->select_count == 0)
        doc->anchor = start;
    // The caret follows the first pair, also when a later range was just added.
    doc->caret_offset = list[0].offset;

    if (drawing) {
        gal_rebuild_highlight(doc);
        gal_show_selection(doc, gal_cursor_place);
        // Cleared a second time because the drawing calls run after the first clearing; an
        // insertion point leaves here with an empty caret_point.
        if (doc->select_count == 0)
            doc->caret_point = co_ordinate{};
        end_port(doc);
    }
    // Ranges skip the refresh and answer 0.
    const int64_t settled =
        doc->select_count == 0 && refreshing ? gal_formats_internal::refresh_typing_style(doc, answered) : 0;
    // Called after the list, the anchor and the typing format are settled, so the hook sees the
    // finished state.
    if (doc->hooks.selection_change)
        doc->hooks.selection_change(doc, modifiers, given_start, given_end);
    return settled;
}

// Moves one outer end of the selection by delta and reselects from there to the opposite end.
// Without gal_mod_add_range, several ranges collapse into the one new range.
void extend_selection(galley_rec* doc, int64_t delta, int16_t modifiers, int16_t draw_mode)
{
    const bool range = doc->select_count > 0;
    t_select* list = points(doc);
    const int64_t last_index = point_count(doc) - 1;
    if (!range)
        doc->anchor = list[0].offset;
    const int64_t anchor = doc->anchor;

    // With the anchor kept, the end away from it moves: for 5 to 9 anchored at 5 that is 9, for 2
    // to 5 anchored at 5 it is 2. Otherwise the direction decides, so a positive delta moves the
    // last point and a negative one the first.
    int64_t moving = 0;
    if (modifiers & gal_mod_keep_anchor)
        moving = !range ? 0 : (list[0].offset >= anchor ? last_index : 0);
    else
        moving = range && delta > 0 ? last_index : 0;

    t_select moved = list[moving];
    const int64_t before = moved.offset;
    if (before + delta > doc->text_size)
        moved.flags |= gal_select_past_end;
    moved.offset = gal_fix_offset(doc, before + delta);
    const bool toward_anchor = (before < anchor && delta > 0) || (before > anchor && delta < 0);
    // The old direction is removed before the new one is set, as gal_adjust_to_cluster reads the
    // flags and a leftover bit would contradict delta.
    moved.flags &= ~gal_select_direction;
    if (delta < 0)
        moved.flags |= gal_select_backward;
    else if (delta > 0)
        moved.flags |= gal_select_forward;
    gal_adjust_to_cluster(doc, &moved);

    list = points(doc);
    // The opposite end is chosen by direction. For 5 to 9 anchored at 5 with the anchor kept,
    // delta -1 moves 9 to 8 toward the anchor and pairs it with 5. With the anchor not kept, the
    // same delta moves 5 to 4, which is not toward the anchor, and pairs it with 9.
    int64_t other = 0;
    if (range && delta == 0)
        other = list[moving == 0 ? last_index : 0].offset; // nothing moves: the range stays
    else if (range && delta < 0)
        other = toward_anchor ? list[0].offset : list[last_index].offset;
    else
        other = toward_anchor ? list[last_index].offset : list[0].offset;

    // The bit may already have been set by a caller, so it is cleared afterwards only if this call
    // raised it, on the throwing path too.
    const bool held = (doc->state & gal_state_no_cursor) != 0;
    doc->state |= gal_state_no_cursor;
    try {
        // Sorting the two offsets covers a move across the anchor: 5 to 9 anchored at 5 with delta
        // -6 gives 3 and 5, a range from 3 to 5.
        set_selection(doc, std::min(moved.offset, other), std::max(moved.offset, other), modifiers, draw_mode);
    } catch (...) {
        if (!held)
            doc->state &= ~gal_state_no_cursor;
        throw;
    }
    if (!held)
        doc->state &= ~gal_state_no_cursor;
}

} // namespace gal_select_internal

void gal_set_selection(memory_ref doc_ref, int64_t start, int64_t end, int16_t modifiers, int16_t draw_mode)
{
    gal_locked<galley_rec> doc(doc_ref);
    set_selection(doc.get(), start, end, modifiers, draw_mode, true, false);
}

void gal_extend_selection(memory_ref doc_ref, int64_t delta, int16_t modifiers, int16_t draw_mode)
{
    gal_locked<galley_rec> doc(doc_ref);
    extend_selection(doc.get(), delta, modifiers, draw_mode);
}

// Reports the span over the whole list, whatever the order of its ranges: 20 to 30 and 5 to 8 give
// 5 to 30. Each output may be null.
void gal_get_selection(memory_ref doc_ref, int64_t* start, int64_t* end, int64_t* past_end, int64_t* deferred)
{
    gal_locked<galley_rec> doc(doc_ref);
    const t_select* list = points(doc.get());
    int64_t lowest = list[0].offset;
    int64_t highest = list[0].offset;
    int64_t highest_index = 0;
    if (doc->select_count > 0) {
        for (int64_t i = 1; i < point_count(doc.get()); ++i) {
            lowest = std::min(lowest, list[i].offset);
            if (list[i].offset > highest) {
                highest = list[i].offset;
                highest_index = i;
            }
        }
    }
    if (start)
        *start = lowest;
    if (end)
        *end = highest;
    if (past_end)
        *past_end = (list[highest_index].flags & gal_select_past_end) ? 1 : 0;
    if (deferred)
        *deferred = doc->deferred_offset != -1 ? 1 : 0;
}

void gal_get_selection_range(memory_ref doc, int64_t* start, int64_t* end)
{
    gal_get_selection(doc, start, end, nullptr, nullptr);
}

int64_t gal_selection_count(memory_ref doc_ref)
{
    gal_locked<galley_rec> doc(doc_ref);
    return doc->select_count;
}

// Replaces the list without set_selection: the anchor and the typing format stay as they are and
// selection_change is not called. Null pairs change nothing, while an empty list drops back to an
// insertion point.
void gal_set_selection_ranges(memory_ref doc_ref, memory_ref pairs, int64_t base, int64_t draw)
{
    if (!pairs)
        return;
    gal_locked<galley_rec> doc(doc_ref);
    const bool drawing = draw != 0;
    if (drawing)
        gal_hide_if_shown(doc.get(), true);
    // The cap keeps the count within the int16_t that select_count is stored as.
    const int64_t count = std::min<int64_t>(gal_get_memory_size(pairs), INT16_MAX);
    if (count > 0) {
        gal_set_memory_size(doc->selection, 2 * count);
        t_select* list = points(doc.get());
        for (int64_t i = 0; i < count; ++i) {
            const auto* pair = static_cast<const gal_select_pair*>(gal_get_memory_record(pairs, i, false));
            // The pairs are stored in the order given, even if reversed; base 100 and a start of 3
            // ask for offset 103.
            list[2 * i] = fresh_point(gal_fix_offset(doc.get(), base + pair->start), gal_select_stale);
            list[2 * i + 1] = fresh_point(gal_fix_offset(doc.get(), base + pair->end), gal_select_stale);
        }
    } else {
        // An empty list makes the first pair an insertion point again, its offsets kept.
        gal_set_memory_size(doc->selection, 2);
        t_select* list = points(doc.get());
        list[0].flags |= gal_select_stale;
        list[1] = list[0];
    }
    doc->select_count = static_cast<int16_t>(count);
    doc->caret_offset = points(doc.get())[0].offset;
    doc->caret_point = co_ordinate{};
    if (drawing && port_set(doc.get())) {
        begin_port(doc.get());
        gal_show_selection(doc.get(), gal_cursor_hide);
        end_port(doc.get());
    }
}

// The caller owns the returned list and has to dispose of it.
memory_ref gal_selection_ranges(memory_ref doc_ref, int64_t flags)
{
    gal_locked<galley_rec> doc(doc_ref);
    memory_manager* manager = doc->globals->manager;
    gal_memory_id_scope scope(manager, doc->memory_id);
    // With nothing selected, bit 1 of flags asks for an empty list; without it the insertion point
    // comes back as one pair of equal offsets.
    const int64_t ranges = doc->select_count > 0 ? doc->select_count : ((flags & 1) ? 0 : 1);
    gal_owned_ref result(gal_alloc_memory(manager, sizeof(gal_select_pair), ranges, 0, true));
    const t_select* list = points(doc.get());
    for (int64_t i = 0; i < ranges; ++i) {
        auto* pair = static_cast<gal_select_pair*>(gal_get_memory_record(result.get(), i, false));
        // Ordered on reading, because gal_set_selection_ranges can store a reversed pair.
        pair->start = std::min(list[2 * i].offset, list[2 * i + 1].offset);
        pair->end = std::max(list[2 * i].offset, list[2 * i + 1].offset);
    }
    return result.release();
}

void gal_set_insertion_point(galley_rec* doc, int64_t offset)
{
    offset = gal_fix_offset(doc, offset);
    gal_set_memory_size(doc->selection, 2);
    doc->select_count = 0;
    t_select* list = points(doc);
    // At an unchanged offset the point is left alone, so a location already worked out, and
    // caret_point with it, stays usable.
    if (list[0].offset != offset) {
        list[0] = fresh_point(offset, gal_select_stale);
        doc->caret_point = co_ordinate{};
    }
    list[1] = list[0];
    doc->caret_offset = offset;
}

// Marks the points as needing to be located again. The caret is hidden first, since the test for
// it needs a point that is not yet stale.
void gal_invalidate_selection(galley_rec* doc, bool hide)
{
    t_select* list = points(doc);
    if (hide && doc->select_count == 0 && !(list[0].flags & gal_select_stale) && (doc->attributes & gal_attr_caret_shown)) {
        begin_port(doc);
        send_cursor(doc, gal_cursor_hide);
        end_port(doc);
    }
    list = points(doc);
    for (int64_t i = 0; i < point_count(doc); ++i)
        list[i].flags |= gal_select_stale;
    doc->attributes |= gal_attr_recalc;
}

// The lock on the selection list is still held on return and is the caller's to release. With
// three ranges the pointer is at point 4, with an insertion point at point 0.
t_select* gal_last_select_pair(galley_rec* doc)
{
    auto* list = static_cast<t_select*>(gal_lock_memory(doc->selection));
    return list + (doc->select_count > 0 ? 2 * (doc->select_count - 1) : 0);
}

// extra is added to the end before the selection is set, so -1 leaves out the last character of
// the paragraph.
void gal_select_paragraph(memory_ref doc_ref, int64_t paragraph, int16_t modifiers, int16_t draw_mode, int64_t extra)
{
    int64_t start = 0;
    int64_t end = 0;
    gal_paragraph_range(doc_ref, paragraph, &start, &end);
    gal_set_selection(doc_ref, start, end + extra, modifiers, draw_mode);
}

void gal_select_line(memory_ref doc_ref, int64_t line, int16_t modifiers, int16_t draw_mode, int64_t extra)
{
    int64_t start = 0;
    int64_t end = 0;
    gal_line_range(doc_ref, line, &start, &end);
    gal_set_selection(doc_ref, start, end + extra, modifiers, draw_mode);
}

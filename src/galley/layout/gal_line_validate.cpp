// The default line validator: a line that passes the bottom of its page rectangle moves to the
// next rectangle or page and is measured again there, without the space before its paragraph.

#include "galley/layout/gal_layout_internal.h"
#include "galley/records/gal_engine.h"

#include <algorithm>

namespace {

int64_t usable_bottom(const gal_measure_state* state) { return state->available.bot_right.v; }

// Moves the state to the next page rectangle wide enough for a line.
void move_to_next_rect(galley_rec* doc, gal_measure_state* state)
{
    ++state->rect_number;
    gal_enter_rect(doc, state, true);
    state->top = state->available.top_left.v;
    gal_fit_line(doc, state, 1);
    state->moved = 1;
}

// Right-to-left paragraphs mirror their line within its rectangle.
void order_direction(galley_rec* doc, gal_measure_state* state)
{
    style_walk* walk = &state->walk;
    if (gal_par_direction(doc, walk->par) != -1 || state->segment_count == 0)
        return;
    auto* segments = static_cast<point_start*>(gal_get_memory_record(state->segments, 0, false));
    gal_reverse_rtl_runs(segments, state->segment_count);
    rectangle line = state->available;
    gal_mirror_runs(doc, &line, -1, segments, state->segment_count);
}

} // namespace

int64_t gal_default_validate_line(galley_rec* doc, gal_measure_state* state)
{
    if (state->validation_mode == -3)
        return 0;
    const rectangle& page = state->available;
    auto* segments = static_cast<point_start*>(gal_get_memory_record(state->segments, 0, false));
    const bool starts_par = state->segment_count > 0 && (segments[0].flags & gal_seg_par_start);
    // A line moved to the top of a new rectangle leaves the space before its paragraph behind,
    // also when it is measured there again (for its width): the mark stays until the next line.
    if (state->moved && starts_par && state->top <= page.top_left.v)
        gal_remove_space_before(doc, state, &segments[0]);
    const bool passes = state->line_bounds.bot_right.v > usable_bottom(state);
    // The line at the forced-break offset starts the next page or column.
    if (gal_layout_internal::forced_break_at(doc, state->block->begin + state->line_start) && state->top > page.top_left.v
        && (state->repeating || state->rect_number + 1 < state->rects_per_page)) {
        move_to_next_rect(doc, state);
        return 0;
    }
    if (state->validation_mode != 0)
        return passes ? 0 : 1;
    // A line within the rectangle's bottom that sticks out at its side is measured again for the
    // rectangle's width, unless the rectangle is too narrow for any line or remeasuring would give
    // the same line (a single character, a line that is never wrapped, or one measured again
    // already that came out the same, as a line whose last blanks hang past the side does).
    if ((state->repeating || state->shaped_page) && !passes) {
        const rectangle& bounds = state->line_bounds;
        const bool inside = bounds.top_left.h >= page.top_left.h && bounds.bot_right.h <= page.bot_right.h;
        const bool wide = page.bot_right.h - page.top_left.h >= doc->globals->min_width;
        const rectangle& before = state->side_remeasured;
        const bool same = bounds.top_left.v == before.top_left.v && bounds.top_left.h == before.top_left.h
            && bounds.bot_right.v == before.bot_right.v && bounds.bot_right.h == before.bot_right.h;
        if (!inside && wide && !same && state->chars_consumed > 1 && !(doc->attributes & gal_attr_no_wrap)) {
            state->side_remeasured = bounds;
            return 0;
        }
    }
    const bool more_rects = state->repeating || state->rect_number + 1 < state->rects_per_page;
    if ((state->repeating || state->shaped_page) && passes && more_rects && !(doc->doc_info.info_flags & gal_info_no_page_moves)
        && state->top > page.top_left.v) {
        move_to_next_rect(doc, state);
        return 0;
    }
    // A line already at the top of its rectangle would not fit on any other either: it stays,
    // rather than leaving empty pages behind it.
    order_direction(doc, state);
    return 1;
}

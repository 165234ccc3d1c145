// The default line measurer and line validator: fitting the characters of a line into its page
// rectangle, cutting it into segments at style runs, taking its height from the styles and the
// paragraph format, and moving a line that passes the bottom of its page to the next one.

#include "galley/layout/gal_layout_internal.h"
#include "galley/records/gal_engine.h"

#include <algorithm>

namespace {

constexpr uint16_t type_blank = 0x1;
constexpr uint16_t type_zero_width = 0x8;
constexpr uint16_t type_control = 0x40;
constexpr uint16_t type_par_end = 0x100;
constexpr uint16_t type_line_end = 0x200;
constexpr uint16_t type_tab = 0x400;
constexpr uint16_t type_column_break = 0x4000;
constexpr uint16_t type_page_break = 0x8000;
constexpr uint16_t type_ends_line = type_par_end | type_line_end | type_column_break | type_page_break;
constexpr int64_t no_width_limit = 0x7FFFFFF0;

using gal_layout_internal::hidden;

struct line_height {
    int64_t ascent = 0;
    int64_t descent = 0;
    int64_t leading = 0;
};

// Folds the height of the style at the walk into the line's.
void add_run_height(const style_walk* walk, line_height* line)
{
    const style_info* style = walk->style;
    const int64_t ascent = style->ascent + style->top_extra;
    const int64_t descent = style->descent + std::min<int64_t>(style->bot_extra, 0);
    const int64_t par_leading = walk->par ? walk->par->par_leading : 0;
    const int64_t leading = std::max<int64_t>(style->leading + style->bot_extra + par_leading, 0);
    line->ascent = std::max(line->ascent, ascent);
    line->descent = std::max(line->descent, descent);
    line->leading = std::max(line->leading, leading);
}

int64_t line_height_of(const style_walk* walk, const line_height& line)
{
    int64_t h = line.ascent + line.descent + line.leading;
    if (!walk->par)
        return h;
    if (walk->par->exact_line_height > h)
        return walk->par->exact_line_height;
    if (walk->par->min_line_height != 0)
        h = std::max(h, walk->par->min_line_height);
    return h;
}

uint16_t end_flags(uint16_t type, bool both)
{
    if (type & type_par_end)
        return both ? gal_seg_par_end | gal_seg_line_break : gal_seg_par_end;
    if (type & type_line_end)
        return gal_seg_line_break;
    if (type & type_column_break)
        return gal_seg_column_break;
    if (type & type_page_break)
        return gal_seg_page_break;
    return 0;
}

} // namespace

void gal_apply_indents(const style_walk* walk, rectangle* rect, const point_start* segment, bool block_start)
{
    const par_info* par = walk->par;
    if (!par)
        return;
    const bool first_line = (segment->flags & gal_seg_par_start) != 0;
    if (first_line || !block_start) {
        int64_t left = par->left_indent + par->left_inset;
        if (first_line)
            left += par->first_indent;
        rect->top_left.h += std::max<int64_t>(left, 0);
    }
    rect->bot_right.h -= std::max<int64_t>(par->right_indent + par->right_inset, 0);
}

int64_t gal_default_measure_line(galley_rec* doc, gal_measure_state* state)
{
    text_block* block = state->block;
    const int64_t length = block->end - block->begin;
    const int64_t start = state->line_start;
    const float* positions = state->positions;
    const uint16_t* types = state->classes;
    style_walk* walk = &state->walk;
    gal_walk_to(walk, block->begin + std::min(start, std::max<int64_t>(length - 1, 0)));

    point_start first{};
    first.offset = static_cast<uint16_t>(start);
    first.flags = gal_seg_line_start | gal_seg_unedited | ((state->line_flags & 0x4000) ? gal_seg_par_start : 0);
    first.repeat = state->rect_number;
    rectangle rect = state->available;
    rect.top_left.v = state->top;
    gal_apply_indents(walk, &rect, &first, start == 0);
    const int64_t width = (doc->attributes & gal_attr_no_wrap) ? no_width_limit : rect.bot_right.h - rect.top_left.h;
    const float x0 = positions[start];
    const bool breaks_inline = (doc->attributes & gal_attr_breaks_inline) != 0;

    // Fit the characters.
    const int64_t limit = state->char_limit > 0 ? std::min(length, start + state->char_limit) : length;
    int64_t at = start;
    uint16_t end_type = 0;
    bool both_ends = false;
    state->broken = 0;
    while (at < limit) {
        const uint16_t type = types[at];
        if ((type & type_ends_line) && !((type & type_ends_line) == type_line_end && breaks_inline)) {
            end_type = type;
            ++at;
            if ((type & type_par_end) && breaks_inline && at < length && (types[at] & type_line_end)) {
                ++at;
                both_ends = true;
            }
            break;
        }
        if (!(type & (type_blank | type_zero_width)) && positions[at + 1] - x0 > float(width)) {
            int64_t chosen = at - start;
            if (doc->hooks.line_break) {
                const int64_t range[2] = {block->begin + start, block->end};
                int64_t trailing = 0;
                gal_walk_to(walk, block->begin + at);
                doc->hooks.line_break(doc, range, walk, state->text + start, 0, &chosen, positions + start, 0,
                    &trailing, 0);
            }
            at = start + std::max<int64_t>(chosen, 0);
            // Blanks and zero-width characters after the break stay on the line, and a control
            // character after them ends it.
            while (at < length) {
                const uint16_t next = types[at];
                if (next & (type_blank | type_zero_width)) {
                    ++at;
                    continue;
                }
                if ((next & type_control) && !(next & type_tab)) {
                    ++at;
                    end_type = next & type_ends_line;
                }
                break;
            }
            state->broken = 1;
            break;
        }
        ++at;
    }
    if (at == start && start < length)
        at = start + 1;

    // Cut the line into segments at style runs.
    gal_set_memory_size(state->segments, 0);
    line_height height;
    int64_t piece = start;
    int64_t right = rect.top_left.h;
    do {
        gal_walk_to(walk, block->begin + std::min(piece, std::max<int64_t>(length - 1, 0)));
        int64_t piece_end = at;
        if (piece < at && walk->next_style_run && walk->next_style_run < walk->style_terminator)
            piece_end = std::clamp(walk->next_style_run->offset - block->begin, piece + 1, at);
        if (doc->hooks.segment_length && piece_end > piece) {
            const int64_t taken = doc->hooks.segment_length(doc, state, state->text, &first, piece, piece_end - piece);
            if (taken > 0 && taken < piece_end - piece) {
                piece_end = piece + taken;
                at = piece_end;
            }
        }
        add_run_height(walk, &height);
        point_start segment = first;
        segment.offset = static_cast<uint16_t>(piece);
        if (piece != start)
            segment.flags = gal_seg_unedited;
        if (walk->style->class_bits & 0x20)
            segment.flags |= 0x0020;
        if (walk->style->class_bits & 0x4000)
            segment.flags |= gal_seg_rtl;
        if (hidden(doc, walk->style))
            segment.flags |= gal_seg_hidden;
        segment.bounds.top_left = {rect.top_left.v, rect.top_left.h + static_cast<int64_t>(positions[piece] - x0)};
        segment.bounds.bot_right.h = rect.top_left.h + static_cast<int64_t>(positions[piece_end] - x0);
        right = std::max(right, segment.bounds.bot_right.h);
        *static_cast<point_start*>(gal_append_memory(state->segments, 1, false)) = segment;
        gal_unlock_memory(state->segments);
        piece = piece_end;
    } while (piece < at);

    const int64_t count = gal_get_memory_size(state->segments);
    auto* segments = static_cast<point_start*>(gal_get_memory_record(state->segments, 0, false));
    const int64_t bottom = rect.top_left.v + line_height_of(walk, height);
    for (int64_t i = 0; i < count; ++i) {
        segments[i].bounds.bot_right.v = bottom;
        segments[i].descent = static_cast<uint16_t>(height.descent + height.leading);
    }
    point_start& last = segments[count - 1];
    if (!(last.flags & gal_seg_hidden))
        last.flags |= gal_seg_line_end;
    if (state->broken)
        last.flags |= 0x0100;
    last.flags |= end_flags(end_type, both_ends);
    if (end_type & (type_par_end | type_line_end))
        last.flags |= 0x0010;

    state->segment_count = count;
    state->chars_consumed = at - start;
    rectangle line{{rect.top_left.v, rect.top_left.h}, {bottom, rect.bot_right.h}};
    if (doc->hooks.adjust_line) {
        gal_walk_to(walk, block->begin + std::min(start, std::max<int64_t>(length - 1, 0)));
        doc->hooks.adjust_line(doc, state, segments, count, &line, walk->par);
        right = rect.top_left.h;
        for (int64_t i = 0; i < count; ++i)
            right = std::max(right, segments[i].bounds.bot_right.h);
    }
    state->line_bounds = rectangle{{rect.top_left.v, rect.top_left.h}, {line.bot_right.v, right}};
    return state->chars_consumed;
}

int64_t gal_default_validate_line(galley_rec* doc, gal_measure_state* state)
{
    if (state->validation_mode == -3)
        return 0;
    const rectangle& page = state->available;
    const bool passes = state->line_bounds.bot_right.v > page.bot_right.v;
    // The line at the forced-break offset starts the next page or column.
    const int64_t forced = doc->doc_info.forced_break;
    if (forced > 0 && state->block->begin + state->line_start == forced && state->top > page.top_left.v) {
        ++state->rect_number;
        gal_page_rect(doc, static_cast<const rectangle*>(gal_get_memory_record(doc->page_area, 0, false)),
            state->rect_number, &state->available);
        state->top = state->available.top_left.v;
        return 0;
    }
    if (state->validation_mode != 0)
        return passes ? 0 : 1;
    if (!state->repeating && !state->shaped_page)
        return 1;
    if (!passes || (doc->doc_info.info_flags & gal_info_no_page_moves))
        return 1;
    // A line already at the top of its rectangle would not fit on any other either: it stays,
    // rather than leaving empty pages behind it.
    if (state->top <= page.top_left.v)
        return 1;
    ++state->rect_number;
    gal_page_rect(doc, static_cast<const rectangle*>(gal_get_memory_record(doc->page_area, 0, false)),
        state->rect_number, &state->available);
    state->top = state->available.top_left.v;
    return 0;
}

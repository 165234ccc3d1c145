// The default line measurer: fitting the characters of a line into its page rectangle and the
// gap the exclusion area leaves it, giving tabs their widths, cutting the line into segments at
// style runs and tabs, and taking its height from the styles and the paragraph format.

#include "galley/layout/gal_layout_internal.h"
#include "galley/records/gal_engine.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <iterator>
#include <memory_resource>
#include <optional>
#include <vector>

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
constexpr int max_gap_tries = 8;

using gal_layout_internal::hidden;

int64_t clamp_offset(const text_block* block, int64_t at)
{
    return block->begin + std::min(at, std::max<int64_t>(block->end - block->begin - 1, 0));
}

// Moves only the walk's paragraph run to the one holding the offset; the character formats stay
// where the walk is.
void walk_paragraph_to(style_walk* walk, int64_t offset)
{
    if (!walk->par_base)
        return;
    style_run* at = walk->par_run_at;
    while (at + 1 < walk->par_terminator && (at + 1)->offset <= offset)
        ++at;
    walk->par_run_at = at;
    walk->par = walk->par_base + (at->index < walk->par_count ? at->index : 0);
    walk->next_par_run = at + 1;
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

// Moves the exclusion rectangle anchored at the line's first character to the line's top.
void anchor_exclusion(galley_rec* doc, const gal_measure_state* state)
{
    if (gal_get_memory_size(doc->offset_list) == 0)
        return;
    const int64_t at = state->block->begin + state->line_start;
    int64_t remaining = 0;
    const gal_offset_entry* entry = gal_offset_list_entry(doc, at, &remaining);
    const int64_t rects = gal_get_memory_size(doc->exclusion_area) - 1;
    bool moved = false;
    for (int64_t i = 0; entry && i < remaining && entry[i].offset == at; ++i) {
        if (entry[i].value < 1 || entry[i].value > rects)
            continue;
        auto* rect = static_cast<rectangle*>(gal_get_memory_record(doc->exclusion_area, entry[i].value, false));
        if (rect->top_left.v != state->top) {
            gal_offset_rect(rect, 0, state->top - rect->top_left.v);
            moved = true;
        }
    }
    if (moved) {
        gal_rebuild_shape_bounds(doc->exclusion_area);
        doc->port.change_bits |= gal_port_exclusion_changed;
    }
}

// The gaps of the exclusion area the line goes into: the first at least the minimum width wide (the
// last for a right-to-left paragraph) becomes *rect, and *gaps lists it and the wide gaps after it.
// Answers false when none is, with *below set to where the exclusion that blocks the line ends.
bool choose_gap(galley_rec* doc, gal_measure_state* state, rectangle* rect, int64_t height, int64_t* below,
    std::pmr::vector<std::pair<int64_t, int64_t>>* gaps)
{
    gaps->assign(1, {rect->top_left.h, rect->bot_right.h});
    if (gal_empty_shape(doc->exclusion_area))
        return true;
    rectangle band = *rect;
    band.bot_right.v = band.top_left.v + std::max<int64_t>(height, 1);
    const int64_t min_width = doc->globals->min_width;
    if (!state->gaps)
        state->gaps = gal_alloc_memory(doc->globals->manager, sizeof(rectangle), 0, 4, true);
    int64_t lowest = 0;
    const int64_t spans = gal_exclusion_gaps(doc, &band, min_width, &lowest, state->block->begin + state->line_start,
        state->gaps);
    const auto* list = static_cast<const rectangle*>(gal_get_memory_record(state->gaps, 0, false));
    std::vector<std::pair<int64_t, int64_t>> free;
    int64_t left = band.top_left.h;
    for (int64_t i = 0; i < spans; ++i) {
        if (list[i].top_left.h > left)
            free.emplace_back(left, list[i].top_left.h);
        left = std::max(left, list[i].bot_right.h);
    }
    if (band.bot_right.h > left)
        free.emplace_back(left, band.bot_right.h);
    const bool rtl = gal_par_direction(doc, state->walk.par) == -1;
    auto wide = [&](const std::pair<int64_t, int64_t>& gap) { return gap.second - gap.first >= min_width; };
    const auto found = rtl ? std::find_if(free.rbegin(), free.rend(), wide).base() - 1 : std::find_if(free.begin(), free.end(), wide);
    if (free.empty() || (rtl ? !wide(*found) : found == free.end())) {
        *below = spans > 0 ? lowest : band.bot_right.v;
        return false;
    }
    // The line goes on in the wide gaps after the first, in its reading order.
    gaps->clear();
    if (rtl) {
        for (auto gap = std::make_reverse_iterator(found + 1); gap != free.rend(); ++gap)
            if (wide(*gap))
                gaps->push_back(*gap);
    } else {
        std::copy_if(found, free.end(), std::back_inserter(*gaps), wide);
    }
    rect->top_left.h = found->first;
    rect->bot_right.h = found->second;
    return true;
}

// What the line builder needs of a fitted line.
struct fitted {
    int64_t end = 0;           // block-relative index after the last character taken
    uint16_t end_type = 0;
    bool both_ends = false;
    bool broken = false;
    std::vector<std::pair<int64_t, float>> tab_shifts; // tab index, what its width adds
    std::vector<uint16_t> tab_refs;
};

// The characters of the line in one gap of the exclusion area.
struct line_part {
    rectangle rect; // the gap, between the line rectangle's top and bottom
    int64_t from = 0;
    fitted fit;
    float lead = 0; // where in the gap the part starts: the rest of a row goes on after its start
};

float shift_before(const fitted& line, int64_t index)
{
    float shift = 0;
    for (const auto& [tab, amount] : line.tab_shifts)
        if (tab < index)
            shift += amount;
    return shift;
}

// The mark of the line's character at `index`; the marks are made when the layout wants the first.
gal_line_marks* line_mark(galley_rec* doc, gal_measure_state* state, int64_t index)
{
    if (!state->marks)
        state->marks = gal_alloc_memory(doc->globals->manager, sizeof(gal_line_marks), 0, 8, true);
    int64_t ignored = 0;
    return gal_find_mark(state->marks, index, &ignored);
}

// Takes characters into the line from `start` while they fit `width`, of which `lead` is taken
// already (by the part of the row that lies in the previous block). Unless `force_one`, a part of
// the line that takes no character answers its start as its end, and so does a line that finds no
// break in what fits of it when it goes on in a row (`joins_row`).
fitted fit_characters(galley_rec* doc, gal_measure_state* state, const rectangle& rect, int64_t width, int64_t start,
    bool force_one, float lead, bool joins_row)
{
    text_block* block = state->block;
    const int64_t length = block->end - block->begin;
    const float* positions = state->positions;
    const uint16_t* types = state->classes;
    style_walk* walk = &state->walk;
    const float x0 = positions[start] - lead;
    const bool breaks_inline = (doc->attributes & gal_attr_breaks_inline) != 0;
    const int64_t limit = state->char_limit > 0 ? std::min(length, state->line_start + state->char_limit) : length;

    fitted line;
    float shift = 0;
    int64_t run_end = start;
    float overhang = 0;
    int64_t at = start;
    while (at < limit) {
        // The next block's first word does not fit the row this line would leave to it: the line
        // breaks where the same text in one block breaks.
        if (at == state->forced_break && at > start) {
            line.broken = true;
            break;
        }
        const uint16_t type = types[at];
        if ((type & type_ends_line) && !((type & type_ends_line) == type_line_end && breaks_inline)) {
            line.end_type = type;
            ++at;
            if ((type & type_par_end) && breaks_inline && at < length && (types[at] & type_line_end)) {
                ++at;
                line.both_ends = true;
            }
            break;
        }
        if (at >= run_end) {
            gal_walk_to(walk, block->begin + at);
            run_end = (walk->next_style_run && walk->next_style_run < walk->style_terminator)
                ? walk->next_style_run->offset - block->begin
                : length;
            overhang = static_cast<float>(walk->style->right_overhang);
        }
        if (type & (type_tab | type_line_end | type_zero_width)) {
            gal_line_marks* mark = line_mark(doc, state, at);
            mark->type = type;
            mark->char_width = static_cast<int64_t>(positions[at + 1] - positions[at]);
        }
        if (type & type_tab) {
            gal_walk_to(walk, block->begin + at);
            const float x_at = static_cast<float>(rect.top_left.h) + positions[at] - x0 + shift;
            const int64_t x = static_cast<int64_t>(x_at);
            const gal_par_tab_proc tab_proc = (walk->par && walk->par->par_procs.par_tab_proc) ? walk->par->par_procs.par_tab_proc : gal_tab_proc;
            int64_t tab_ref = 0;
            const int64_t end = tab_proc(doc, walk, x, block->begin + at + 1, rect.top_left.h, state->text + at + 1,
                length - at - 1, positions + at + 1, &tab_ref);
            const float measured = positions[at + 1] - positions[at];
            const float given = std::max(static_cast<float>(end) - x_at, 0.0f);
            line.tab_shifts.emplace_back(at, given - measured);
            line.tab_refs.push_back(static_cast<uint16_t>(tab_ref));
            shift += given - measured;
            gal_line_marks* mark = line_mark(doc, state, at);
            mark->tab_width = static_cast<int64_t>(given);
            mark->x_after = x + static_cast<int64_t>(given) - rect.top_left.h;
            mark->alignment = static_cast<int16_t>(tab_ref && walk->par ? gal_par_tab(walk->par, tab_ref & 0x1FFF)->tab_kind & 0xFFF : 0);
        }
        const float x = positions[at + 1] - x0 + shift + overhang;
        if (!(type & (type_blank | type_zero_width)) && x > float(width)) {
            int64_t chosen = at - start;
            if (doc->hooks.line_break) {
                const int64_t range[2] = {block->begin + start, block->end};
                int64_t trailing = 0;
                gal_walk_to(walk, block->begin + at);
                doc->hooks.line_break(doc, range, walk, state->text + start, 0, &chosen, positions + start, 0,
                    &trailing, joins_row ? 1 : 0);
            }
            // The hook's break stays within the text the line may take.
            at = start + std::clamp<int64_t>(chosen, 0, limit - start);
            // Blanks and zero-width characters after the break stay on the line, and a control
            // character after them ends it.
            while (at < length) {
                const uint16_t next = types[at];
                if (next & (type_blank | type_zero_width)) {
                    ++at;
                    continue;
                }
                // So does hidden text, which takes no room.
                gal_walk_to(walk, block->begin + at);
                if (next == 0 && hidden(doc, walk->style)) {
                    ++at;
                    continue;
                }
                if ((next & type_control) && !(next & type_tab)) {
                    ++at;
                    line.end_type = next & type_ends_line;
                }
                break;
            }
            line.broken = true;
            break;
        }
        ++at;
    }
    if (at == start && start < length && force_one && !joins_row)
        at = start + 1;
    // Tabs beyond the break no longer belong to the line.
    while (!line.tab_shifts.empty() && line.tab_shifts.back().first >= at) {
        line.tab_shifts.pop_back();
        line.tab_refs.pop_back();
    }
    line.end = at;
    return line;
}

// Whether the marks hold only the record of no mark, as a line rewound leaves them: a line without
// tabs, line ends or zero-width characters leaves them so for the next.
bool only_end_mark(memory_ref marks)
{
    if (gal_get_memory_size(marks) != 1)
        return false;
    gal_line_marks none{};
    none.index = gal_no_mark;
    return std::memcmp(gal_get_memory_record(marks, 0, false), &none, sizeof(none)) == 0;
}

// The height the style at the walk gives a line on its own.
int64_t single_run_height(galley_rec* doc, style_walk* walk)
{
    int64_t ascent = 0, descent = 0, leading = 0;
    point_start probe{};
    rectangle bounds{};
    gal_add_run_height(doc, walk, &ascent, &descent, &leading, &probe, 0, &bounds);
    return bounds.bot_right.v - bounds.top_left.v;
}

} // namespace

std::vector<std::pair<int64_t, int64_t>> gal_layout_internal::line_gaps(galley_rec* doc, gal_measure_state* state,
    rectangle rect, const std::vector<int64_t>& runs)
{
    int64_t height = 0;
    for (const int64_t at : runs) {
        gal_walk_to(&state->walk, at);
        height = std::max(height, single_run_height(doc, &state->walk));
    }
    std::pmr::vector<std::pair<int64_t, int64_t>> gaps;
    int64_t below = 0;
    if (!choose_gap(doc, state, &rect, height, &below, &gaps))
        return {};
    return {gaps.begin(), gaps.end()};
}

int64_t gal_layout_internal::break_before_block_end(galley_rec* doc, gal_measure_state* state, int64_t line_start)
{
    text_block* block = state->block;
    const int64_t length = block->end - block->begin;
    if (!doc->hooks.line_break || line_start >= length)
        return length;
    style_walk* walk = &state->walk;
    const int64_t range[2] = {block->begin + line_start, block->end};
    int64_t chosen = length - line_start;
    int64_t trailing = 0;
    gal_walk_to(walk, block->end - 1);
    doc->hooks.line_break(doc, range, walk, state->text + line_start, 0, &chosen, state->positions + line_start, 0,
        &trailing, 1);
    int64_t at = line_start + std::clamp<int64_t>(chosen, 0, length - line_start);
    if (at == line_start)
        return line_start;
    while (at < length) {
        const uint16_t next = state->classes[at];
        gal_walk_to(walk, block->begin + at);
        if ((next & (type_blank | type_zero_width)) || (next == 0 && hidden(doc, walk->style))) {
            ++at;
            continue;
        }
        break;
    }
    return at;
}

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

void gal_add_run_height(galley_rec* doc, style_walk* walk, int64_t* max_ascent, int64_t* max_descent,
    int64_t* max_leading, point_start* segment, int64_t segments_so_far, rectangle* line_bounds)
{
    style_info sized;
    const style_info* style = walk->style;
    if (style->styles[20] != 0 && style->procs.init) {
        // A relative size: the metrics of the computed point size.
        sized = *style;
        sized.point = gal_style_points(doc, style) << 16;
        font_rec* font = walk->font;
        style->procs.init(doc, &sized, font);
        style = &sized;
    }
    const int64_t par_leading = walk->par ? walk->par->par_leading : 0;
    int64_t ascent = style->ascent + style->top_extra;
    int64_t descent = style->descent + std::min<int64_t>(style->bot_extra, 0);
    const int64_t leading = std::max<int64_t>(style->leading + style->bot_extra + par_leading, 0);
    // Raised and lowered text: percentages of ascent + descent, or points.
    auto amount = [&](int16_t value) -> int64_t {
        if (value <= 0)
            return 0;
        return style->shift_verb == 1 ? value * (style->ascent + style->descent) / 100 : value;
    };
    const int64_t raised = amount(style->styles[12]);
    const int64_t lowered = amount(style->styles[13]);
    ascent += raised;
    descent += lowered;

    const par_info* par = walk->par;
    const int64_t earlier = segments_so_far > 0 ? line_bounds->bot_right.v - line_bounds->top_left.v : 0;
    auto below_baseline = [&] {
        const bool exact = par && par->exact_line_height > *max_ascent + *max_descent + *max_leading;
        return *max_descent + (exact ? 0 : *max_leading);
    };
    const int64_t was = segments_so_far > 0 ? below_baseline() : 0;
    *max_ascent = std::max(*max_ascent, ascent);
    *max_descent = std::max(*max_descent, descent);
    *max_leading = std::max(*max_leading, leading);
    int64_t h = *max_ascent + *max_descent + *max_leading;
    if (par && par->exact_line_height > h) {
        h = par->exact_line_height;
    } else {
        if (par && par->min_line_height != 0)
            h = std::max(h, par->min_line_height);
        else
            h = std::max(h, earlier);
    }
    const int64_t now = below_baseline();
    line_bounds->bot_right.v = line_bounds->top_left.v + h;
    point_start* first = segment - segments_so_far;
    for (point_start* s = first; s < segment; ++s) {
        s->bounds.bot_right.v = line_bounds->bot_right.v;
        s->descent = static_cast<uint16_t>(s->descent + (now - was));
    }
    segment->bounds.bot_right.v = line_bounds->bot_right.v;
    // A raised run's baseline lies higher above the line's bottom, a lowered one's lower.
    segment->descent = static_cast<uint16_t>(now + raised - lowered);
}

point_start* gal_next_segment(gal_measure_state* state, point_start* segment)
{
    if (segment->bounds.top_left.h > segment->bounds.bot_right.h)
        std::swap(segment->bounds.top_left.h, segment->bounds.bot_right.h);
    const int64_t index = segment - static_cast<point_start*>(gal_get_memory_record(state->segments, 0, false));
    if (gal_get_memory_size(state->segments) <= index + 1) {
        if (gal_get_memory_extra(state->segments) < 18)
            gal_set_memory_extra(state->segments, 18);
        gal_append_memory(state->segments, 1, true);
        gal_unlock_memory(state->segments);
    }
    return static_cast<point_start*>(gal_get_memory_record(state->segments, index + 1, false));
}

gal_line_marks* gal_find_mark(memory_ref marks, int64_t index, int64_t* width_out)
{
    if (gal_get_memory_size(marks) == 0) {
        auto* none = static_cast<gal_line_marks*>(gal_append_memory(marks, 1, true));
        none->index = gal_no_mark;
        gal_unlock_memory(marks);
    }
    const int64_t count = gal_get_memory_size(marks);
    auto* list = static_cast<gal_line_marks*>(gal_get_memory_record(marks, 0, false));
    int64_t at = 0;
    while (at < count && list[at].index < index)
        ++at;
    if (at < count && list[at].index == index) {
        if (width_out)
            *width_out = list[at].tab_width;
        return &list[at];
    }
    auto* added = static_cast<gal_line_marks*>(gal_insert_memory(marks, at, 1));
    *added = gal_line_marks{};
    added->index = index;
    gal_unlock_memory(marks);
    if (width_out)
        *width_out = 0;
    return static_cast<gal_line_marks*>(gal_get_memory_record(marks, at, false));
}

void gal_rewind_line(gal_measure_state* state)
{
    gal_set_memory_size(state->segments, 0);
    state->segment_count = 0;
    state->chars_consumed = 0;
    if (state->marks && !only_end_mark(state->marks)) {
        gal_set_memory_size(state->marks, 0);
        gal_find_mark(state->marks, gal_no_mark, nullptr);
    }
}

void gal_restart_line(galley_rec* doc, gal_measure_state* state)
{
    gal_rewind_line(state);
    if (!state->repeating && !state->shaped_page)
        return;
    for (int64_t tries = 0; state->top >= state->available.bot_right.v && tries <= state->rects_per_page; ++tries) {
        if (!state->repeating && state->rect_number + 1 >= state->rects_per_page)
            break;
        ++state->rect_number;
        gal_enter_rect(doc, state, true);
        state->top = std::max(state->top, state->available.top_left.v);
        if (state->top > state->available.bot_right.v)
            state->top = state->available.top_left.v;
    }
}

void gal_page_margins(galley_rec* doc, int64_t rect_index, gal_measure_state* state, bool offset_flag)
{
    const int64_t per_page = std::max<int64_t>(state->rects_per_page, 1);
    const int64_t page = state->repeating ? rect_index / per_page + 1 : 1;
    if (page != state->page_number) {
        state->page_insets = rectangle{};
        if (doc->hooks.page_rect)
            doc->hooks.page_rect(doc, page, &state->page_insets, offset_flag ? 1 : 0);
        state->page_number = page;
    }
    const int64_t within = state->repeating ? rect_index % per_page : std::min(rect_index, per_page - 1);
    if (within == 0 && offset_flag)
        state->available.top_left.h += std::max<int64_t>(state->page_insets.top_left.h, 0);
    if (within == per_page - 1)
        state->available.bot_right.h -= std::max<int64_t>(state->page_insets.bot_right.h, 0);
}

void gal_enter_rect(galley_rec* doc, gal_measure_state* state, bool offset_flag)
{
    if (state->rects_per_page <= 0)
        state->rects_per_page = std::max<int64_t>(gal_get_memory_size(doc->page_area) - 1, 1);
    gal_page_rect(doc, static_cast<const rectangle*>(gal_get_memory_record(doc->page_area, 0, false)),
        state->rect_number, &state->available);
    gal_page_margins(doc, state->rect_number, state, offset_flag);
}

int64_t gal_fit_line(galley_rec* doc, gal_measure_state* state, int64_t flag)
{
    const int64_t min_width = doc->globals->min_width;
    auto width = [&] { return state->available.bot_right.h - state->available.top_left.h; };
    for (int64_t tries = 0; width() < min_width && tries <= state->rects_per_page; ++tries) {
        if (!state->repeating && state->rect_number + 1 >= state->rects_per_page)
            break;
        ++state->rect_number;
        gal_enter_rect(doc, state, flag != 0);
        state->top = state->available.top_left.v;
    }
    return width() >= min_width ? 1 : 0;
}

void gal_remove_space_before(galley_rec* doc, gal_measure_state* state, point_start* segment)
{
    const int64_t at = state->block->begin + segment->offset;
    if (at == 0)
        return; // the first line of the text never got any
    const par_info* par = gal_par_info_at(doc, at);
    if (!par)
        return;
    const int64_t space = (par->par_flags & 0x4) ? 0 : par->spacing_before;
    gal_unlock_memory(doc->pars);
    if (space == 0)
        return;
    auto* segments = static_cast<point_start*>(gal_get_memory_record(state->segments, 0, false));
    for (int64_t i = 0; i < state->segment_count; ++i)
        segments[i].bounds.bot_right.v -= space;
    state->line_bounds.bot_right.v -= space;
}

int64_t gal_default_measure_line(galley_rec* doc, gal_measure_state* state)
{
    text_block* block = state->block;
    const int64_t length = block->end - block->begin;
    const int64_t start = state->line_start;
    const float* positions = state->positions;
    style_walk* walk = &state->walk;
    gal_walk_to(walk, clamp_offset(block, start));
    gal_walk_skip_hidden(doc, walk);
    gal_walk_to(walk, clamp_offset(block, start));
    // The empty line after a text that ends with a paragraph end is the empty last paragraph:
    // its indents and alignment are that paragraph's format, while its style stays that of the
    // characters before it.
    if (length > 0 && start >= length && block->end == doc->text_size)
        walk_paragraph_to(walk, block->end);
    anchor_exclusion(doc, state);
    if (state->available.bot_right.h - state->available.top_left.h < doc->globals->min_width)
        gal_fit_line(doc, state, 1);

    point_start first{};
    first.offset = static_cast<uint16_t>(start);
    first.flags = gal_seg_line_start | gal_seg_unedited | ((state->line_flags & 0x4000) ? gal_seg_par_start : 0);
    // A line that goes on in the row of the previous block's last line is measured as the rest of
    // that row: from the row's left, with the width the row has taken already.
    const bool joins_row = start == 0 && (state->line_flags & gal_line_continues_row) && !(first.flags & gal_seg_par_start);

    // The line's parts, gaps and segment starts are kept in room on the stack: a line goes into
    // one gap as a rule, and measuring it allocates nothing then.
    alignas(std::max_align_t) std::byte room[2048];
    std::pmr::monotonic_buffer_resource scratch(room, sizeof(room));

    // Find the line's rectangle: a gap of the exclusion area tall enough for the line. A line
    // broken for width while wide gaps remain goes on in the next one.
    rectangle rect{};
    std::pmr::vector<line_part> parts(&scratch);
    std::pmr::vector<std::pair<int64_t, int64_t>> gaps(&scratch);
    // The height of the run at the line's start tells only which exclusions may block the line: a
    // page without exclusions leaves it unmeasured (unless the run's size is relative, whose
    // metrics install its font).
    const style_info* first_style = walk->style;
    const bool sized_relatively = first_style->styles[20] != 0 && first_style->procs.init;
    int64_t height = !gal_empty_shape(doc->exclusion_area) || sized_relatively ? single_run_height(doc, walk) : 0;
    const auto lead_of = [&](const rectangle& line_rect) {
        return joins_row ? std::max(state->row_x - static_cast<float>(line_rect.top_left.h), 0.0f) : 0.0f;
    };
    for (int attempt = 0;; ++attempt) {
        gal_rewind_line(state);
        rect = state->available;
        rect.top_left.v = state->top;
        gal_apply_indents(walk, &rect, &first, false);
        int64_t below = 0;
        if (!choose_gap(doc, state, &rect, height, &below, &gaps) && attempt < max_gap_tries && below > state->top) {
            state->top = below;
            gal_restart_line(doc, state);
            continue;
        }
        gaps.resize(std::max<size_t>(gaps.size(), 1));
        // The rest of a row goes on in the gap where the row's part in the previous block ends.
        if (joins_row && gaps.size() > 1 && gal_par_direction(doc, walk->par) != -1) {
            size_t skip = 0;
            while (skip + 1 < gaps.size() && static_cast<float>(gaps[skip].second) <= state->row_x)
                ++skip;
            if (skip > 0) {
                gaps.erase(gaps.begin(), gaps.begin() + ptrdiff_t(skip));
                rect.top_left.h = gaps[0].first;
                rect.bot_right.h = gaps[0].second;
            }
        }
        parts.clear();
        std::optional<line_part> unfitted;
        const bool no_wrap = (doc->attributes & gal_attr_no_wrap) != 0;
        int64_t from = start;
        for (size_t g = 0; g < gaps.size(); ++g) {
            rectangle part_rect = rect;
            if (g > 0) {
                part_rect.top_left.h = gaps[g].first;
                part_rect.bot_right.h = gaps[g].second;
            }
            const int64_t width = no_wrap ? no_width_limit : part_rect.bot_right.h - part_rect.top_left.h;
            fitted fit = fit_characters(doc, state, part_rect, width, from, g == 0, g == 0 ? lead_of(rect) : 0.0f,
                g == 0 && joins_row);
            // Nothing fits this gap: try the next. The rest of a row that nothing of fits in
            // the gap where it goes on tries the next gap too, and stays in that gap, empty,
            // when no gap takes any of it.
            if (fit.end == from && g > 0)
                continue;
            const line_part part{part_rect, from, fit, g == 0 ? lead_of(rect) : 0.0f};
            if (fit.end == from && joins_row && g + 1 < gaps.size()) {
                unfitted = part;
                continue;
            }
            parts.push_back(part);
            from = fit.end;
            if (!fit.broken || fit.end_type != 0 || from >= length
                || (state->char_limit > 0 && from >= start + state->char_limit))
                break;
        }
        if (parts.empty() && unfitted)
            parts.push_back(*unfitted);
        if (gal_empty_shape(doc->exclusion_area) || attempt >= max_gap_tries)
            break;
        // A line taller than the run at its start may meet exclusions the first look missed.
        int64_t tallest = height;
        for (int64_t at = start; at < from;) {
            gal_walk_to(walk, block->begin + at);
            tallest = std::max(tallest, single_run_height(doc, walk));
            if (!walk->next_style_run || walk->next_style_run >= walk->style_terminator)
                break;
            at = std::max(at + 1, walk->next_style_run->offset - block->begin);
        }
        gal_walk_to(walk, clamp_offset(block, start));
        if (tallest <= height)
            break;
        height = tallest;
    }
    first.repeat = state->rect_number;

    // Cut the line into segments at style runs, after tabs and at every gap it goes into.
    gal_set_memory_size(state->segments, 1);
    auto* segment = static_cast<point_start*>(gal_get_memory_record(state->segments, 0, false));
    int64_t ascent = 0, descent = 0, leading = 0;
    rectangle bounds{{rect.top_left.v, rect.top_left.h}, {rect.top_left.v, rect.top_left.h}};
    int64_t count = 0;
    int64_t at = start;
    std::pmr::vector<int64_t> part_firsts(&scratch); // index of each part's first segment
    for (size_t p = 0; p < parts.size(); ++p) {
        const line_part& part = parts[p];
        const fitted& line = part.fit;
        const float x0 = positions[part.from] - part.lead;
        const int64_t left = part.rect.top_left.h;
        at = line.end;
        part_firsts.push_back(count);
        int64_t piece = part.from;
        size_t next_tab = 0;
        bool cut = false;
        do {
            gal_walk_to(walk, clamp_offset(block, piece));
            int64_t piece_end = at;
            if (piece < at && walk->next_style_run && walk->next_style_run < walk->style_terminator)
                piece_end = std::clamp(walk->next_style_run->offset - block->begin, piece + 1, at);
            while (next_tab < line.tab_shifts.size() && line.tab_shifts[next_tab].first < piece)
                ++next_tab;
            const bool at_tab = next_tab < line.tab_shifts.size() && line.tab_shifts[next_tab].first < piece_end;
            if (at_tab)
                piece_end = line.tab_shifts[next_tab].first + 1;
            if (doc->hooks.segment_length && piece_end > piece) {
                const int64_t taken = doc->hooks.segment_length(doc, state, state->text, &first, piece, piece_end - piece);
                if (taken > 0 && taken < piece_end - piece) {
                    piece_end = piece + taken;
                    at = piece_end;
                    cut = true;
                }
            }
            if (count > 0)
                segment = gal_next_segment(state, segment);
            *segment = first;
            segment->offset = static_cast<uint16_t>(piece);
            if (piece != start)
                segment->flags = gal_seg_unedited;
            if (walk->style->class_bits & 0x20)
                segment->flags |= 0x0020;
            if (walk->style->class_bits & 0x4000)
                segment->flags |= gal_seg_rtl;
            if (hidden(doc, walk->style))
                segment->flags |= gal_seg_hidden;
            segment->bounds.top_left = {rect.top_left.v,
                left + static_cast<int64_t>(positions[piece] - x0 + shift_before(line, piece))};
            segment->bounds.bot_right.h = left + static_cast<int64_t>(positions[piece_end] - x0 + shift_before(line, piece_end));
            gal_add_run_height(doc, walk, &ascent, &descent, &leading, segment, count, &bounds);
            if (at_tab && piece_end == line.tab_shifts[next_tab].first + 1) {
                segment->flags |= gal_seg_ends_at_tab;
                segment->extra = line.tab_refs[next_tab];
            } else {
                segment->extra = 0;
            }
            ++count;
            piece = piece_end;
        } while (piece < at);
        if (cut) {
            parts.resize(p + 1); // the hook ended the line inside this part
            parts.back().fit.end = at;
            parts.back().fit.end_type = 0;
        }
    }
    const fitted& line = parts.back().fit;
    state->broken = line.broken ? 1 : 0;
    gal_set_memory_size(state->segments, count);
    auto* segments = static_cast<point_start*>(gal_get_memory_record(state->segments, 0, false));
    for (int64_t i = 0; i < count; ++i)
        if (!(segments[i].flags & gal_seg_ends_at_tab))
            segments[i].extra = 0;
    if (state->fixed_height > 0) {
        for (int64_t i = 0; i < count; ++i)
            segments[i].bounds.bot_right.v = rect.top_left.v + state->fixed_height;
        bounds.bot_right.v = rect.top_left.v + state->fixed_height;
    }

    point_start& last = segments[count - 1];
    if (!(last.flags & gal_seg_hidden))
        last.flags |= gal_seg_line_end;
    if (state->broken)
        last.flags |= gal_seg_break_hook;
    last.flags |= end_flags(line.end_type, line.both_ends);
    if (line.end_type & (type_par_end | type_line_end))
        last.flags |= gal_seg_special_end;

    state->segment_count = count;
    state->chars_consumed = at - start;
    int64_t right = rect.top_left.h;
    for (int64_t i = 0; i < count; ++i)
        right = std::max(right, segments[i].bounds.bot_right.h);
    rectangle line_rect{{rect.top_left.v, rect.top_left.h}, {bounds.bot_right.v, rect.bot_right.h}};
    if (doc->hooks.adjust_line) {
        // Each gap's segments are aligned within that gap. A row cut by a block end (the part
        // whose text runs out at the end of a block that does not end the text, and the part
        // that goes on in the next block) keeps its place across: its parts are spaced as any
        // line, and aligned as text that starts the row.
        gal_walk_to(walk, clamp_offset(block, start));
        const bool row_cut = joins_row || (at >= length && line.end_type == 0 && !line.broken && block->end < doc->text_size);
        par_info unaligned{};
        par_info* par = walk->par;
        if (row_cut && par) {
            unaligned = *par;
            unaligned.justification = 0;
            par = &unaligned;
        }
        for (size_t p = 0; p < parts.size(); ++p) {
            const int64_t from = part_firsts[p];
            const int64_t to = p + 1 < parts.size() ? part_firsts[p + 1] : count;
            rectangle gap_rect{{rect.top_left.v, parts[p].rect.top_left.h}, {bounds.bot_right.v, parts[p].rect.bot_right.h}};
            doc->hooks.adjust_line(doc, state, segments + from, to - from, &gap_rect, par);
            segments = static_cast<point_start*>(gal_get_memory_record(state->segments, 0, false));
            if (p == 0)
                line_rect.bot_right.v = gap_rect.bot_right.v;
        }
        right = rect.top_left.h;
        for (int64_t i = 0; i < count; ++i)
            right = std::max(right, segments[i].bounds.bot_right.h);
    }
    state->line_bounds = rectangle{{rect.top_left.v, rect.top_left.h}, {line_rect.bot_right.v, right}};
    return state->chars_consumed;
}

// How far a verb scrolls: units, pages, home and end, and the steps that align a scroll to the
// lines at an edge of the visible area.

#include "galley/view/gal_view_internal.h"

#include <algorithm>

using namespace gal_view_internal;

namespace {

text_block* step_block_at(galley_rec* doc, int64_t index)
{
    return static_cast<text_block*>(gal_get_memory_record(doc->text_blocks, index, false));
}

const point_start* lines_of(const text_block* block)
{
    return static_cast<const point_start*>(gal_get_memory_record(block->lines, 0, false));
}

// Whether later text always lies lower: one page rectangle, repeating downward if at all.
bool downward(const galley_rec* doc)
{
    // line_step relies on this to stop at the first block below the edge, so it must be false for
    // any arrangement where later text can lie higher.
    return gal_get_memory_size(doc->page_area) == 2 && !(doc->doc_info.info_flags & gal_info_repeat_right);
}

// What a line gives as a step at an edge, or -1 when it does not qualify. The visible bounds are
// in document co_ordinates.
int64_t line_distance(const rectangle& line, const rectangle& visible, int64_t first_top, bool top_edge, bool page)
{
    const int64_t top = line.top_left.v;
    const int64_t bottom = line.bot_right.v;
    // With 100 to 900 visible the eighth is 100: a line counts at the top edge only if it ends at
    // 200 or higher, and at the bottom edge only if it starts at 800 or lower.
    const int64_t eighth = (visible.bot_right.v - visible.top_left.v) / 8;
    if (!page) {
        // A unit step brings in the whole of a line that the edge cuts or just hides: with the
        // visible top at 100, a line from 90 to 110 gives 10.
        if (top_edge)
            return top < visible.top_left.v && bottom <= visible.top_left.v + eighth && top >= first_top - 2
                ? visible.top_left.v - top
                : -1;
        return bottom > visible.bot_right.v && top >= visible.bot_right.v - eighth ? bottom - visible.bot_right.v : -1;
    }
    const bool inside = top >= visible.top_left.v && bottom <= visible.bot_right.v;
    // For a page the result is the part of the line already in view, and it counts only above half
    // the line: with the visible top at 100, a line from 95 to 115 gives 15, but one from 85 to
    // 105 gives -1.
    const int64_t half = (bottom - top) / 2;
    if (top_edge) {
        if (bottom > visible.top_left.v + eighth || top < first_top - 2)
            return -1;
        const int64_t part = bottom - visible.top_left.v;
        return part > half || inside ? part : -1;
    }
    if (top < visible.bot_right.v - eighth)
        return -1;
    const int64_t part = visible.bot_right.v - top;
    return part > half || inside ? part : -1;
}

} // namespace

namespace gal_view_internal {

// Takes the smallest distance among the lines of the blocks that touch the edge, or 0 when no line
// qualifies. Blocks are laid out on the way, so a call can change the document's bounds and with
// them its limits.
int64_t line_step(galley_rec* doc, bool top_edge, bool page)
{
    rectangle visible = visible_bounds(doc);
    gal_offset_rect(&visible, 0, doc->scroll_pos.v);
    const int64_t edge = top_edge ? visible.top_left.v : visible.bot_right.v - 1;
    // The strip reaches past the edge on both sides, so that a block ending exactly at the visible
    // top or starting exactly at the visible bottom is still searched.
    const int64_t strip_top = edge - 1;
    const int64_t strip_bottom = edge + 2;
    const bool ordered = downward(doc);

    int64_t best = -1;
    int64_t first_top = 0;
    for (int64_t index = 0; index < gal_get_memory_size(doc->text_blocks); ++index) {
        gal_build_lines(doc, step_block_at(doc, index), nullptr, false);
        const text_block* block = step_block_at(doc, index);
        if (index == 0)
            first_top = block->bounds.top_left.v;
        if (ordered && block->bounds.top_left.v >= strip_bottom)
            break;
        if ((block->flags & gal_block_hidden) || block->bounds.bot_right.v <= strip_top
            || block->bounds.top_left.v >= strip_bottom)
            continue;
        const point_start* segments = lines_of(block);
        const int64_t segment_count = gal_get_memory_size(block->lines) - 1;
        for (int64_t i = 0; i < segment_count; ++i) {
            // A line can consist of several segments; it is measured once, at the segment that
            // starts it.
            if (!(segments[i].flags & gal_seg_line_start))
                continue;
            rectangle line;
            gal_line_bounds(&segments[i], &line);
            if (line.bot_right.v <= line.top_left.v)
                continue;
            const int64_t distance = line_distance(line, visible, first_top, top_edge, page);
            if (distance >= 0 && (best < 0 || distance < best))
                best = distance;
        }
    }
    return std::max<int64_t>(best, 0);
}

int64_t align_amount(galley_rec* doc, int64_t amount)
{
    // Scrolling toward the end aligns the bottom edge, and that step may be 0. Only the top edge
    // falls back to the default step.
    if (amount < 0)
        return -line_step(doc, false, false);
    const int64_t step = line_step(doc, true, false);
    return step != 0 ? step : default_line_step;
}

int64_t verb_amount(galley_rec* doc, int64_t verb, bool vertical, const scroll_limits& max)
{
    const rectangle visible = visible_bounds(doc);
    const int64_t width = visible.bot_right.h - visible.top_left.h;
    const int64_t height = visible.bot_right.v - visible.top_left.v;
    const bool toward_start = verb > 0;
    int64_t amount = 0;
    switch (verb < 0 ? -verb : verb) {
    case gal_scroll_unit:
        if (!vertical) {
            amount = doc->h_scroll_unit != 0 ? doc->h_scroll_unit : (width / 8 != 0 ? width / 8 : 1);
        } else if (doc->v_scroll_unit != 0) {
            amount = doc->v_scroll_unit;
        } else {
            amount = line_step(doc, toward_start, false);
            if (amount == 0)
                amount = default_line_step;
        }
        break;
    case gal_scroll_page:
        // The part of the edge line in view is taken off the page, so that this line is still in
        // view afterwards: a height of 800 and a part of 15 give 785 before the conversion.
        amount = vertical ? to_doc_units(doc, height - line_step(doc, toward_start, true)) : to_doc_units(doc, width);
        break;
    case gal_scroll_home:
        // Amounts are subtracted from the origin: from 300, home gives 300 and leads to 0, while
        // end gives minus the maximum, which scroll_by cuts to the distance that remains.
        amount = vertical ? doc->scroll_origin.v : doc->scroll_origin.h;
        break;
    case gal_scroll_end:
        amount = -(vertical ? max.v : max.h);
        break;
    default:
        break;
    }
    return verb < 0 ? -amount : amount;
}

} // namespace gal_view_internal

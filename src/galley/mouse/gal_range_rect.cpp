// The rectangle of a text range and the text ranges of a shape.

#include "galley/memory/gal_frame.h"
#include "galley/mouse/gal_mouse_internal.h"
#include "galley/selection/gal_select_internal.h"
#include "galley/text/gal_text_internal.h"

#include <algorithm>
#include <vector>

using namespace gal_select_internal;
using gal_text_internal::block_at;
using gal_text_internal::block_count;
using gal_mouse_internal::segment_count;
using gal_mouse_internal::segments_of;

namespace {

// The caret's horizontal place of a located point.
int64_t caret_h(const line_place& line, const t_select& point)
{
    // primary_h counts from the left edge of the point's own segment, so that edge is added: a
    // segment at h 120 with primary_h 15 gives 135. The point must have been located first, since
    // line_index picks the segment.
    return segments_of(line.block)[point.line_index].bounds.top_left.h + point.primary_h;
}

// The line after a line, crossing into the next block; false at the last line.
bool next_line(galley_rec* doc, line_place* line)
{
    // last is the index of the line's final segment, so a further segment in the block means a
    // further line.
    if (line->last + 1 < segment_count(line->block)) {
        *line = line_at(doc, line->block_index, line->last + 1);
        return true;
    }
    for (int64_t b = line->block_index + 1; b < block_count(doc); ++b) {
        // A later block may still wait for layout, so its lines are built before its segments are
        // counted; a block without segments is passed over.
        gal_build_lines(doc, block_at(doc, b), nullptr, false);
        if (segment_count(block_at(doc, b)) > 0) {
            *line = line_at(doc, b, 0);
            return true;
        }
    }
    // On this path *line keeps the line it came in with.
    return false;
}

// One row held by value, as document offsets with the end exclusive, so that later layout cannot
// change it.
struct line_row {
    int64_t start;
    int64_t end;
    rectangle row;
};

} // namespace

namespace gal_mouse_internal {

// Unites the first line from the start caret rightward, the whole lines between, and the last line
// up to the end caret. The result is a single rectangle and can cover more than the text: a start
// at h 50 on a line from 10 to 200, with the end at h 90 two lines lower, still gives 10 to 200.
// descent_out may be null.
bool range_bounds(galley_rec* doc, int64_t start, int64_t end, rectangle* out, int64_t* descent_out)
{
    if (end < start)
        std::swap(start, end);
    t_select first{};
    first.offset = start;
    // The stale flag marks the place as not worked out yet, so line_index and primary_h are read
    // only after line_of.
    first.flags = gal_select_stale;
    const line_place from = line_of(doc, &first);
    const int64_t descent = segments_of(from.block)[first.line_index].descent;
    const int64_t from_h = caret_h(from, first);
    t_select last{};
    last.offset = end;
    // A range that ends where the next line starts ends on the line before it.
    last.flags = gal_select_stale | (end > start ? gal_select_line_end : 0);
    const line_place to = line_of(doc, &last);
    const int64_t to_h = caret_h(to, last);
    if (descent_out)
        *descent_out = descent;

    // Block index and first segment together identify a line. Where text runs right to left the
    // end caret can lie left of the start caret, hence min and max: carets at 80 and 30 give 30 to
    // 80.
    if (from.block_index == to.block_index && from.first == to.first) {
        *out = rectangle{{from.bounds.top_left.v, std::min(from_h, to_h)}, {from.bounds.bot_right.v, std::max(from_h, to_h)}};
        return true;
    }
    *out = rectangle{{from.bounds.top_left.v, from_h}, from.bounds.bot_right};
    line_place line = from;
    // The block test stops the walk beyond the end's block even if the end's line was not met.
    while (next_line(doc, &line) && line.block_index <= to.block_index) {
        if (line.block_index == to.block_index && line.first == to.first) {
            const rectangle tail{line.bounds.top_left, {line.bounds.bot_right.v, to_h}};
            gal_union_rect(out, &tail, out);
            break;
        }
        gal_union_rect(out, &line.bounds, out);
    }
    return true;
}

} // namespace gal_mouse_internal

int64_t gal_range_rect(memory_ref doc_ref, const gal_select_pair* pair, memory_ref pairs, bool scroll, bool scale,
    rectangle* out)
{
    gal_locked<galley_rec> lock(doc_ref);
    galley_rec* doc = lock.get();
    *out = rectangle{};
    std::vector<gal_select_pair> ranges;
    // A given pair wins over the list. With neither, or with an empty list, the result is a zero
    // rectangle that is not scrolled or scaled.
    if (pair) {
        ranges.push_back(*pair);
    } else if (pairs) {
        for (int64_t i = 0; i < gal_get_memory_size(pairs); ++i)
            ranges.push_back(*static_cast<const gal_select_pair*>(gal_get_memory_record(pairs, i, false)));
    }
    if (ranges.empty())
        return 0;
    int64_t descent = 0;
    bool any = false;
    for (const gal_select_pair& range : ranges) {
        rectangle bounds{};
        int64_t range_descent = 0;
        if (!gal_mouse_internal::range_bounds(doc, gal_fix_offset(doc, range.start), gal_fix_offset(doc, range.end),
                &bounds, &range_descent))
            continue;
        // The descent comes from the first range alone and is answered unscaled.
        if (!any)
            descent = range_descent;
        // The first bounds are copied, so the zeroed *out never takes part in a union.
        if (any)
            gal_union_rect(out, &bounds, out);
        else
            *out = bounds;
        any = true;
    }
    const co_ordinate back{-doc->scroll_pos.v, -doc->scroll_pos.h};
    // With a scroll position of v 100, a top of 130 becomes 30. gal_offset_rect takes h before v,
    // the reverse of co_ordinate.
    if (scroll)
        gal_offset_rect(out, back.h, back.v);
    if (scale) {
        const co_ordinate none{0, 0};
        gal_scale_rect(&doc->scale, scroll ? &back : &none, out);
    }
    return descent;
}

void gal_shape_to_ranges(memory_ref doc_ref, memory_ref shape, memory_ref pairs)
{
    gal_locked<galley_rec> lock(doc_ref);
    galley_rec* doc = lock.get();
    gal_set_memory_size(pairs, 0);
    gal_build_all_lines(doc);

    // Every row of the laid-out text, before hit-testing may lay anything out again.
    std::vector<line_row> rows;
    for (int64_t b = 0; b < block_count(doc); ++b) {
        const text_block* block = block_at(doc, b);
        if (block->flags & gal_block_hidden)
            continue;
        const point_start* segments = segments_of(block);
        // For a block's last row, last + 1 is the end marker, whose offset closes the row. A block
        // beginning at 1000 with offsets 0 and 40 and a marker at 75 gives 1000 to 1040 and 1040
        // to 1075.
        for (const gal_mouse_internal::block_row& line : gal_mouse_internal::rows_of(block))
            rows.push_back({block->begin + segments[line.first].offset, block->begin + segments[line.last + 1].offset, line.bounds});
    }

    const int64_t rect_count = gal_shape_rect_count(shape);
    for (const line_row& line : rows) {
        rectangle inner = line.row;
        // The row is shrunk by one unit on each side, so a shape that merely touches its edge does
        // not select it.
        gal_inset_rect(&inner, 1, 1);
        bool meets = false;
        bool inside = false;
        int64_t left = 0;
        int64_t right = 0;
        for (int64_t i = 1; i <= rect_count; ++i) {
            const rectangle rect = *static_cast<const rectangle*>(gal_get_memory_record(shape, i, false));
            if (!gal_sect_rect(&rect, &inner, nullptr))
                continue;
            // Only the outermost edges are kept: rectangles from h 20 to 60 and 100 to 140 on one
            // row give a single range from 20 to 140, gap included.
            left = meets ? std::min(left, rect.top_left.h) : rect.top_left.h;
            right = meets ? std::max(right, rect.bot_right.h) : rect.bot_right.h;
            meets = true;
            // One rectangle must hold the whole row; two that cover it jointly do not count.
            inside = inside || gal_rect_in_rect(&rect, &line.row);
        }
        if (!meets)
            continue;
        gal_select_pair range{line.start, line.end};
        // A row held whole keeps its own offsets. Otherwise the two edges are hit-tested at half
        // height, v 17 for a row from 10 to 24.
        if (!inside) {
            const int64_t middle = (line.row.top_left.v + line.row.bot_right.v) / 2;
            t_select hit{};
            gal_mouse_internal::hit_test(doc, co_ordinate{middle, left}, 0, &hit);
            range.start = hit.offset;
            gal_mouse_internal::hit_test(doc, co_ordinate{middle, right}, 0, &hit);
            range.end = hit.offset;
        }
        const int64_t count = gal_get_memory_size(pairs);
        // Fetched anew for each row, because an append may move the storage of pairs.
        auto* previous = count > 0 ? static_cast<gal_select_pair*>(gal_get_memory_record(pairs, count - 1, false)) : nullptr;
        // Ranges that meet are joined, so full rows 0 to 40 and 40 to 75 become 0 to 75.
        if (previous && previous->end == range.start) {
            previous->end = range.end;
        } else {
            *static_cast<gal_select_pair*>(gal_append_memory(pairs, 1, true)) = range;
            gal_unlock_memory(pairs);
        }
    }
}

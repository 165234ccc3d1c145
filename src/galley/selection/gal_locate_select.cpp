// Placing selection points on their lines: the point_start that holds an offset, the caret's
// horizontal positions (two where writing directions meet), and the lines around them.

#include "galley/memory/gal_frame.h"
#include "galley/selection/gal_select_internal.h"
#include "galley/text/gal_text_internal.h"

#include <algorithm>
#include <cmath>

using namespace gal_text_internal;

namespace {

// Finds where a caret stands. gal_locate_select lays out the block holding the offset, picks the
// segment, measures the distance from that segment's left edge, adjusts it where writing
// directions meet, and stores the result in the point itself. line_of runs that step only for
// stale points, then line_at widens the segment to its whole line, with bounds and page rectangle.
// Offsets in points count from the document's start, those in segments from the block's start.
constexpr uint16_t ends_at_tab = 0x0080;
// Flags outside this set, the stale and line-end flags among them, are dropped when a point is
// located. The line-end flag therefore has to be read before the mask is applied.
constexpr uint16_t kept_flags = gal_select_vertical | gal_select_vertical_alt | gal_select_unit_end
    | gal_select_tracking | gal_select_past_end;

point_start* locate_segments_of(const text_block* block)
{
    return static_cast<point_start*>(gal_get_memory_record(block->lines, 0, false));
}

// The last record is no segment: its offset closes the one before it, so segments[i + 1] can be
// read for the last segment too.
int64_t segment_count(const text_block* block) { return gal_get_memory_size(block->lines) - 1; }

int64_t width_of(const point_start& segment) { return segment.bounds.bot_right.h - segment.bounds.top_left.h; }

bool rtl(const point_start& segment) { return (segment.flags & gal_seg_rtl) != 0; }

text_block* laid_out_block(galley_rec* doc, int64_t index)
{
    text_block* block = block_at(doc, index);
    gal_build_lines(doc, block, nullptr, false);
    // Looked up again by index, so that no pointer from before the build is handed out.
    return block_at(doc, index);
}

// The index of the last point_start whose start is not after the block-relative offset.
int64_t segment_holding(const text_block* block, int64_t relative)
{
    const point_start* segments = locate_segments_of(block);
    const int64_t count = segment_count(block);
    int64_t index = 0;
    // The bound keeps the result off the closing record. With starts 0, 5 and 9, offset 5 gives
    // segment 1, and an offset at the block's end gives segment 2.
    while (index + 1 < count && segments[index + 1].offset <= relative)
        ++index;
    return index;
}

bool embedded_at(galley_rec* doc, int64_t offset)
{
    int64_t index = gal_find_run(doc->style_runs, offset, nullptr)->index;
    if (index >= gal_get_memory_size(doc->styles))
        index = 0;
    return static_cast<const style_info*>(gal_get_memory_record(doc->styles, index, false))->embed_entry != nullptr;
}

bool locate_paragraph_rtl(galley_rec* doc, int64_t offset)
{
    int64_t index = gal_find_run(doc->par_runs, offset, nullptr)->index;
    if (index >= gal_get_memory_size(doc->pars))
        index = 0;
    const auto* par = static_cast<const par_info*>(gal_get_memory_record(doc->pars, index, false));
    return gal_par_direction(doc, par) < 0;
}

// The caret positions where the text beyond a segment boundary runs the other way.
void split_caret(galley_rec* doc, const text_block* block, int64_t index, bool at_start, t_select* point)
{
    const point_start* segments = locate_segments_of(block);
    const point_start& segment = segments[index];
    // At a line edge there is no neighbour on the same line, so the paragraph's direction stands
    // for what lies beyond, and the neighbouring record is not read.
    const bool line_edge = at_start ? (segment.flags & gal_seg_line_start) != 0 : (segment.flags & gal_seg_line_end) != 0;
    const bool par_rtl = locate_paragraph_rtl(doc, point->offset);
    const bool beyond_rtl = line_edge ? par_rtl : rtl(segments[at_start ? index - 1 : index + 1]);
    // With one direction on both sides there is a single caret, and secondary_h stays equal to
    // primary_h.
    if (beyond_rtl == rtl(segment))
        return;
    const int64_t left = segment.bounds.top_left.h;
    // The left edge at a start and the right edge at an end in a left-to-right paragraph.
    const bool left_edge = at_start != par_rtl;
    // A segment that runs with the paragraph keeps its primary caret, and the secondary one moves
    // to the far edge of the opposite run. Otherwise the primary caret moves to the edge of the
    // segment's own run.
    if (rtl(segment) == par_rtl) {
        if (line_edge)
            return;
        const int64_t neighbour = at_start ? index - 1 : index + 1;
        const int64_t run = gal_direction_run_length(&segments[neighbour], 0, at_start);
        // A run counted backwards includes the neighbour itself: neighbour 4 with a run of 3
        // starts at segment 2.
        const point_start* first = at_start ? &segments[neighbour - run + 1] : &segments[neighbour];
        int64_t run_left = 0;
        int64_t run_right = 0;
        gal_run_extent(first, run, &run_left, &run_right);
        point->secondary_h = (left_edge ? run_left : run_right) - left;
    } else {
        const int64_t run = gal_direction_run_length(&segment, 0, true);
        const int64_t run_end = gal_direction_run_length(&segment, 0, false);
        int64_t run_left = 0;
        int64_t run_right = 0;
        // Both counts include this segment, hence the - 1: 2 backwards and 3 forwards make 4
        // segments.
        gal_run_extent(&segments[index - run + 1], run + run_end - 1, &run_left, &run_right);
        point->primary_h = (left_edge ? run_left : run_right) - left;
    }
}

} // namespace

void gal_locate_select(galley_rec* doc, t_select* point)
{
    const int64_t offset = std::clamp<int64_t>(point->offset, 0, doc->text_size);
    const int64_t block_index = block_index_at(doc, offset);
    text_block* block = laid_out_block(doc, block_index);
    const bool after_break = (point->flags & gal_select_line_end) != 0;
    point->primary_h = 0;
    point->flags &= kept_flags;
    const int64_t relative = offset - block->begin;
    int64_t index = 0;
    if (relative > 0) {
        index = segment_holding(block, relative);
        const point_start& held = locate_segments_of(block)[index];
        const bool embedded = !(held.flags & gal_seg_par_start) && offset < doc->text_size && embedded_at(doc, offset);
        // On a boundary, the caret can go to the end of the previous segment instead of the start
        // of this one. With starts 0 and 12, offset 12 then belongs to segment 0, and the line-end
        // flag is set again to record that.
        if ((after_break || embedded) && relative == held.offset && index > 0) {
            --index;
            point->flags |= gal_select_line_end;
        }
    }
    const point_start& segment = locate_segments_of(block)[index];
    if (relative <= 0) {
        if (rtl(segment))
            point->primary_h = width_of(segment);
    } else if (doc->text_size == 0 || ((segment.flags & ends_at_tab) && offset == doc->text_size)) {
        point->primary_h = width_of(segment);
    } else {
        memory_ref positions = nullptr;
        memory_ref classes = nullptr;
        const float* x = gal_block_positions(doc, block, &positions, &classes, nullptr);
        const int64_t measured = std::lround(double(x[relative]) - double(x[segment.offset]));
        gal_release_positions(doc, positions, classes);
        block = block_at(doc, block_index);
        // A right-to-left segment counts from its right edge, while primary_h counts from the
        // left: a width of 80 with 30 measured gives 50.
        point->primary_h = rtl(segment) ? width_of(segment) - measured : measured;
    }
    point->line_index = static_cast<uint16_t>(index);
    point->segment_start = block->begin + segment.offset;
    point->secondary_h = point->primary_h;
    if (doc->text_size > 0) {
        const point_start& located = locate_segments_of(block)[index];
        const int64_t segment_end = index + 1 <= segment_count(block) ? locate_segments_of(block)[index + 1].offset : located.offset;
        // The start is tested first, so a caret in a segment without characters is handled as
        // standing at its start.
        if (relative == located.offset)
            split_caret(doc, block, index, true, point);
        else if (relative == segment_end)
            split_caret(doc, block, index, false, point);
    }
    point->offset = offset;
}

// line_index goes in as any segment of the line and comes back as its first. The offsets are
// relative to the block, and the result is the number of segments. An index at or past the count
// gives the closing record as an empty range and answers 1.
int64_t gal_line_segment_range(galley_rec*, text_block* block, int64_t* line_index, int64_t* start, int64_t* end)
{
    const point_start* segments = locate_segments_of(block);
    const int64_t count = segment_count(block);
    int64_t index = std::clamp<int64_t>(*line_index, 0, count);
    if (index >= count) {
        *line_index = count;
        *start = segments[count].offset;
        *end = segments[count].offset;
        return 1;
    }
    while (index > 0 && !(segments[index].flags & gal_seg_line_start))
        --index;
    int64_t last = index;
    while (last + 1 < count && !(segments[last].flags & gal_seg_line_end))
        ++last;
    *line_index = index;
    *start = segments[index].offset;
    *end = segments[last + 1].offset;
    return last - index + 1;
}

namespace gal_select_internal {

void begin_port(galley_rec* doc) { gal_prepare_port(doc, nullptr, nullptr, 0); }

void end_port(galley_rec* doc) { gal_release_port(doc, nullptr); }

void send_cursor(galley_rec* doc, int16_t verb)
{
    if (doc->hooks.cursor)
        doc->hooks.cursor(doc, points(doc), verb);
}

line_place line_at(galley_rec* doc, int64_t block_index, int64_t segment)
{
    line_place place{};
    place.block_index = block_index;
    place.block = block_at(doc, block_index);
    const point_start* segments = locate_segments_of(place.block);
    const int64_t count = segment_count(place.block);
    int64_t first = std::clamp<int64_t>(segment, 0, std::max<int64_t>(count - 1, 0));
    int64_t start = 0;
    int64_t end = 0;
    gal_line_segment_range(doc, place.block, &first, &start, &end);
    place.first = first;
    place.last = first;
    while (place.last + 1 < count && !(segments[place.last].flags & gal_seg_line_end))
        ++place.last;
    place.bounds = segments[place.first].bounds;
    for (int64_t i = place.first + 1; i <= place.last; ++i)
        gal_union_rect(&place.bounds, &segments[i].bounds, &place.bounds);
    gal_page_rect(doc, static_cast<const rectangle*>(gal_get_memory_record(doc->page_area, 0, false)),
        segments[place.first].repeat, &place.page);
    return place;
}

line_place line_of(galley_rec* doc, t_select* point)
{
    // A point without the stale flag is not measured again, so its line_index must still match the
    // block's current segments.
    if (point->flags & gal_select_stale)
        gal_locate_select(doc, point);
    const int64_t block_index = block_index_at(doc, point->offset);
    return line_at(doc, block_index, point->line_index);
}

void line_bounds(galley_rec* doc, int64_t offset, int64_t* start, int64_t* end)
{
    t_select point{};
    point.offset = gal_fix_offset(doc, offset);
    point.flags = gal_select_stale;
    const line_place line = line_of(doc, &point);
    const point_start* segments = locate_segments_of(line.block);
    *start = line.block->begin + segments[line.first].offset;
    *end = line.block->begin + segments[line.last + 1].offset;
    const point_start& last = segments[line.last];
    // The break character is left out of the range, so 0 to 12 becomes 0 to 11. The comparison
    // keeps an empty line from ending before its start.
    if ((last.flags & gal_seg_breaks) && *end > *start)
        --*end;
}

} // namespace gal_select_internal

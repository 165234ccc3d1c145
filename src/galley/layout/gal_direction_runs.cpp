// Runs of line segments that share a writing direction: their length and extent, their visual
// order on right-to-left lines, and mirroring them inside a line.

#include "galley/memory/gal_frame.h"
#include "galley/records/gal_engine.h"

#include <algorithm>

namespace {

bool rtl(const point_start& segment) { return (segment.flags & gal_seg_rtl) != 0; }

int64_t width(const rectangle& r) { return r.bot_right.h - r.top_left.h; }

} // namespace

// Counts the segments that share the first one's direction, that one included, so the result is at
// least 1. A limit of 0 means no limit; the walk then relies on the line flags or the end marker
// to stop.
int64_t gal_direction_run_length(const point_start* segment, int64_t limit, bool backward)
{
    const bool direction = rtl(*segment);
    int64_t count = 1;
    const point_start* at = segment;
    while (limit == 0 || count < limit) {
        if (backward) {
            // The flag is tested before the step, so the walk does not read in front of the line's
            // first segment. The forward branch does the same at the line's end.
            if (at->flags & gal_seg_line_start)
                break;
            --at;
        } else {
            if (at->flags & gal_seg_line_end)
                break;
            ++at;
            if (at->flags == gal_seg_end_marker)
                break;
        }
        if (rtl(*at) != direction)
            break;
        ++count;
    }
    return count;
}

// Looks no further than the first line end, even if the limit reaches beyond it. A limit of 0
// leaves the stop to the flags.
int64_t gal_line_has_rtl(const point_start* first, int64_t limit)
{
    for (int64_t i = 0; limit == 0 || i < limit; ++i) {
        const point_start& segment = first[i];
        if (segment.flags == gal_seg_end_marker)
            return 0;
        if (rtl(segment))
            return 1;
        if (segment.flags & gal_seg_line_end)
            return 0;
    }
    return 0;
}

// With a count, only the first and last segments are compared, so the run has to be laid out in
// order, from either side. With a count of 0 or less, each segment up to the line end is included.
// Either output pointer may be null.
int64_t gal_run_extent(const point_start* first, int64_t count, int64_t* left, int64_t* right)
{
    int64_t low = first->bounds.top_left.h;
    int64_t high = first->bounds.bot_right.h;
    if (count > 0) {
        const point_start& last = first[count - 1];
        low = std::min(low, last.bounds.top_left.h);
        high = std::max(high, last.bounds.bot_right.h);
    } else {
        for (const point_start* at = first; at->flags != gal_seg_end_marker; ++at) {
            low = std::min(low, at->bounds.top_left.h);
            high = std::max(high, at->bounds.bot_right.h);
            if (at->flags & gal_seg_line_end)
                break;
        }
    }
    if (left)
        *left = low;
    if (right)
        *right = high;
    return high;
}

int16_t gal_par_direction(const galley_rec*, const par_info* par)
{
    if (par && par->direction != 0)
        return par->direction;
    return static_cast<int16_t>(gal_system_direction());
}

// Changes the bounds, not the order of the records. Expects the segments of one line, as the check
// for right-to-left text ends at the first line end.
void gal_reverse_rtl_runs(point_start* segments, int64_t count)
{
    if (!gal_line_has_rtl(segments, count))
        return;
    for (int64_t i = 0; i < count;) {
        const int64_t length = std::min(gal_direction_run_length(&segments[i], count - i, false), count - i);
        if (rtl(segments[i]) && length > 1) {
            int64_t x = 0;
            gal_run_extent(&segments[i], length, &x, nullptr);
            // The last segment is placed leftmost and the others follow edge to edge. Widths 10,
            // 20 and 30 from x = 100 end up at 150 to 160, 130 to 150 and 100 to 130.
            for (int64_t k = i + length - 1; k >= i; --k) {
                const int64_t w = width(segments[k].bounds);
                segments[k].bounds.top_left.h = x;
                segments[k].bounds.bot_right.h = x + w;
                x += w;
            }
        }
        i += length;
    }
}

// Reflects x about the line's middle: in a line from 100 to 500, 150 becomes 450.
int64_t gal_mirror_value(const rectangle* line, int64_t x, int64_t)
{
    return line->top_left.h + line->bot_right.h - x;
}

// The edges trade places so that left stays below right: 120 to 180 in a line from 100 to 500
// becomes 420 to 480. The old left is saved because it is overwritten first.
void gal_mirror_rect(const rectangle* line, rectangle* rect, int64_t)
{
    const int64_t sum = line->top_left.h + line->bot_right.h;
    const int64_t left = rect->top_left.h;
    rect->top_left.h = sum - rect->bot_right.h;
    rect->bot_right.h = sum - left;
}

// Gives the shift gal_mirror_runs would apply to the whole run holding the segment, without moving
// anything. It has to be asked before the run is moved.
int64_t gal_mirror_shift(const rectangle* line, const point_start* segment, int64_t)
{
    const point_start* start = segment;
    if (!(segment->flags & gal_seg_line_start))
        start = segment - (gal_direction_run_length(segment, 0, true) - 1);
    const int64_t length = gal_direction_run_length(start, 0, false);
    int64_t left = 0;
    int64_t right = 0;
    gal_run_extent(start, length, &left, &right);
    return (line->top_left.h + line->bot_right.h) - (left + right);
}

// Moves each run as a unit, so the order and gaps inside it stay. A run from 120 to 180 in a line
// from 100 to 500 shifts by 600 - 300 = 300, to 420 to 480.
void gal_mirror_runs(galley_rec*, const rectangle* line, int64_t, point_start* segments, int64_t count)
{
    for (int64_t i = 0; i < count;) {
        const int64_t length = std::min(gal_direction_run_length(&segments[i], count - i, false), count - i);
        int64_t left = 0;
        int64_t right = 0;
        gal_run_extent(&segments[i], length, &left, &right);
        const int64_t shift = (line->top_left.h + line->bot_right.h) - (left + right);
        for (int64_t k = i; k < i + length; ++k) {
            segments[k].bounds.top_left.h += shift;
            segments[k].bounds.bot_right.h += shift;
        }
        i += length;
    }
}

int64_t gal_check_direction(galley_rec* doc)
{
    // A stored value other than -1 counts as 1, so 0 under a system direction of 1 is no change.
    const int64_t current = doc->writing_direction == -1 ? -1 : 1;
    const int64_t system = gal_system_direction();
    if (current == system)
        return 0;
    // The new direction makes positions worked out under the old one outdated, so the blocks and
    // selection points are flagged and the caret point is cleared. Returning 1 tells the caller of
    // the change.
    doc->writing_direction = system;
    const int64_t count = gal_get_memory_size(doc->text_blocks);
    gal_locked<text_block> blocks(doc->text_blocks);
    for (int64_t i = 0; i < count; ++i)
        blocks[i].flags |= gal_block_offsets_only;
    const int64_t points = gal_get_memory_size(doc->selection);
    gal_locked<t_select> select(doc->selection);
    for (int64_t i = 0; i < points; ++i)
        select[i].flags |= gal_select_stale;
    doc->caret_point = co_ordinate{};
    return 1;
}

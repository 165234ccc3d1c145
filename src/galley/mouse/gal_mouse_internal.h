#pragma once

#include "galley/records/gal_engine.h"

#include <vector>

// Helpers of the hit-testing and mouse code, on a document record the caller holds locked.
namespace gal_mouse_internal {

// How far a point lies outside a rectangle: the larger of its vertical and horizontal distances
// from the rectangle's edges, 0 inside. It is the least growth on every side that brings the
// point inside (the rectangle's bottom and right edges are outside it).
int64_t outside_distance(const rectangle& rect, const co_ordinate& point);

inline const point_start* segments_of(const text_block* block)
{
    return static_cast<const point_start*>(gal_get_memory_record(block->lines, 0, false));
}

inline int64_t segment_count(const text_block* block) { return block->lines ? gal_get_memory_size(block->lines) - 1 : 0; }

// One row of a laid-out block: its segments from first to last and the bounds of those that are
// not hidden (rows of hidden segments alone are left out).
struct block_row {
    int64_t first;
    int64_t last;
    rectangle bounds;
};
std::vector<block_row> rows_of(const text_block* block);

// The point-to-selection hook of the document, the default one when the slot is empty.
void hit_test(galley_rec* doc, const co_ordinate& point, int64_t flags, t_select* out);

// A window point as a document point (see gal_window_to_doc).
co_ordinate window_to_doc(const galley_rec* doc, const co_ordinate& point, const co_ordinate* extra);

// The bounding rectangle of a range's lines in document co_ordinates; false when the document
// has no laid-out line for it. descent_out gets the descent of the segment holding the start.
bool range_bounds(galley_rec* doc, int64_t start, int64_t end, rectangle* out, int64_t* descent_out);

// The link of a list whose range holds an offset (start included, end not), or null.
const link_rec* link_holding(memory_ref links, int64_t offset, int64_t text_size);

} // namespace gal_mouse_internal

namespace gal_mouse_internal {

// The pace of drag auto-scrolling, engine-wide: a step is due when more than 50 ms have passed
// since the last one for the first 8 steps, more than 16.666 ms up to step 24, at once after
// that. Time comes from the core's monotonic clock (which tests replace).
void restart_auto_scroll();
// Counts a step and remembers its time when one is due; answers whether it was.
bool auto_scroll_step_due();

} // namespace gal_mouse_internal

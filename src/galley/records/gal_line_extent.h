#pragma once

#include "galley/records/gal_engine.h"

// The segments of the laid-out line that holds segment i of a block's count segments: back to
// the one that starts the line, on to the one that ends it.
struct gal_line_extent {
    int64_t first;
    int64_t last;
};

inline gal_line_extent gal_line_around_segment(const point_start* segments, int64_t count, int64_t i)
{
    gal_line_extent line{i, i};
    while (line.first > 0 && !(segments[line.first].flags & gal_seg_line_start))
        --line.first;
    while (line.last + 1 < count && !(segments[line.last].flags & gal_seg_line_end))
        ++line.last;
    return line;
}

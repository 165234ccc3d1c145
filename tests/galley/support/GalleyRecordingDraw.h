#pragma once

#include "galley/records/gal_engine.h"

#include <cstdint>
#include <vector>

// A style draw procedure that draws nothing and records every call, so that document drawing is
// tested without pixels: the segment's document offset, the block-relative start and count, the
// draw points, the extra width and the draw mode.
struct gal_recorded_draw {
    int64_t offset;
    int64_t start;
    int64_t count;
    draw_points points;
    int64_t extra;
    int16_t mode;
};

void gal_recording_draw(galley_rec* doc, style_walk* walk, const char16_t* text, int64_t start, int64_t length,
    draw_points* points, int64_t extra_width, int16_t draw_mode);
// The calls recorded since the last clear.
std::vector<gal_recorded_draw>& gal_recorded_draws();
// Puts the recording procedure into every style record of the document (and so into the formats
// copied from them) and clears the record.
void gal_install_recording_draw(galley_rec* doc);

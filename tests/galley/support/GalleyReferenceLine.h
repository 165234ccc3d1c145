#pragma once

#include "galley/glue/gal_text_line.h"

#include <string_view>
#include <vector>

// A line laid out the long way, as gal_text_line laid lines out before it shared its work between
// lines: every character classified with its own font pointer and a fresh fallback table, a fresh
// shaping buffer for every piece, glyphs looked up in the face every time and the bidirectional
// algorithm run on every text. The fast road
// must give the same glyph runs, bounds and direction.
struct GalleyReferenceLine {
    GalleyReferenceLine(std::u16string_view text, const std::vector<gal_text_font_run>& runs);

    std::vector<gal_glyph_run> glyph_runs;
    gal_typographic_bounds bounds;
    bool right_to_left = false;
};

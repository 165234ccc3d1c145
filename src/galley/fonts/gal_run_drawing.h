#pragma once

#include "galley/fonts/gal_line_cache.h"
#include "galley/glue/gal_text_geometry.h"

#include <cstdint>

class gal_text_line;
struct co_ordinate;
struct color_value;
struct gal_context;
struct galley_rec;
struct style_info;
struct style_walk;

// The context of the globals' current port, null without one; the port's height (0 without one).
gal_context* gal_current_context(const galley_rec* doc);
double gal_port_height(const galley_rec* doc);

// Draws the glyph runs of the cached line of a piece of a run: each run glyph by glyph at the
// positions the walk's measure procedure gives text[start, start + length) (with the extra width),
// or, in the fonts whose glyphs only their shaper can place, whole at the shaper's positions.
// The start point is on the baseline in window co-ordinates.
void gal_glyph_runs_with_fallback(const gal_attributed_text& string, gal_context* context, uint64_t text_hash,
    galley_rec* doc, style_walk* walk, const char16_t* text, int64_t start, int64_t length,
    const gal_glyph_point& start_point, int64_t extra_width);
// One glyph run: every cluster at the start point plus its measured position (positions[k] for
// string index k, relative to positions[0], scaled by the document's scale), the glyphs of a
// cluster kept where the shaper put them against the cluster's first glyph.
void gal_draw_glyphs(galley_rec* doc, gal_context* context, const gal_text_line& line, size_t run,
    const float* positions, const gal_glyph_point& start_point);

// The underline of a word-underlined run text[0, length) at the walk, word by word: a word starts
// at a word or punctuation character (class 0x20 without the continuation classes 0x3000) and
// runs up to the next blank or control character (classes 0x41). positions are the run's, unscaled.
void gal_underline_words(galley_rec* doc, style_walk* walk, const char16_t* text, int64_t length,
    const float* positions, const co_ordinate* start, const style_info* style, int64_t flags);
// A strikeout line from left to right at y: width 1, without antialiasing.
void gal_draw_strikeout(galley_rec* doc, int64_t left, int64_t right, int64_t y, const color_value& color);

#pragma once

#include <cstdint>
#include <vector>

struct galley_rec;
struct point_start;
struct text_block;

// The lines a layout of the block would give it now, below the line that ends the block before
// it, as far as `line_starts` lines start on rect `repeat` or a line lies past that rect: for a
// look into a block without laying it out. `flags` are the layout flags to lay it out under
// (measured afresh, re-measured from an edit, or moved), as the block's own layout would take
// them. The block keeps its stored lines, bounds and flags, and no post-layout
// procedure runs, so the lines are those before it. False, with `out` left empty, where that
// procedure of the engine may move lines (paragraphs kept together, lines kept across page
// ends), where every line must be measured (an exclusion area, a page of several rectangles),
// where the page geometry awaits a refresh, or where the flags ask for no layout.
bool gal_lay_out_lines_until(galley_rec* doc, text_block* block, uint16_t flags, int64_t repeat, int64_t line_starts,
    std::vector<point_start>& out);

#pragma once

#include "galley/glue/gal_text_geometry.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class gal_font;

// A run of the attributed text that a line is made from: characters [start, start + length)
// in a font.
struct gal_text_font_run {
    int64_t start = 0;
    int64_t length = 0;
    std::shared_ptr<const gal_font> font;
};

// Glyphs of one font and one direction, in visual order. String indices are offsets into the
// line's text (the first character of each glyph's cluster); positions are relative to the
// start of the line, advances are the pen's movement after each glyph; y is upwards.
struct gal_glyph_run {
    std::shared_ptr<const gal_font> font;
    int64_t start = 0;  // the characters the run shows: [start, start + length)
    int64_t length = 0;
    bool right_to_left = false;
    double origin = 0;  // where the run starts on the line
    std::vector<uint32_t> glyphs;
    std::vector<int64_t> string_indices;
    std::vector<gal_glyph_point> advances;
    std::vector<gal_glyph_point> positions;

    size_t glyph_count() const { return glyphs.size(); }
};

struct gal_typographic_bounds {
    double width = 0;
    double ascent = 0;
    double descent = 0;
    double leading = 0;
};

// One line of 16-bit text laid out in glyph runs: split by writing direction (the Unicode
// bidirectional algorithm), by the fonts of the attributed runs, by script, and where a run's
// font has no glyph for a character, by the font that stands in for it (fallback per run).
// Each piece is shaped with HarfBuzz at the font's units per em, without ligatures, and the
// advances are scaled to the point size afterwards, so that a line measures the font's exact
// design advances (shaping at a point size rounds every advance).
class gal_text_line {
public:
    // Runs are clamped to the text; characters no run covers take the font of the run before
    // them (the first run's for leading ones). Without a font the line has no glyph runs.
    gal_text_line(std::u16string_view text, const std::vector<gal_text_font_run>& runs);

    std::u16string_view text() const { return mText; }
    // The text in UTF-8, made with the line for the drawing of its runs, and the byte offset in
    // it where each unit's character starts, with the end's offset last (text().size() + 1
    // offsets; a low surrogate shares its high surrogate's offset, an unpaired one is U+FFFD).
    const std::string& utf8() const { return mUtf8; }
    const std::vector<uint32_t>& utf8_offsets() const { return mUtf8Offsets; }
    const std::vector<gal_glyph_run>& glyph_runs() const { return mRuns; }
    // Width of all glyphs, and the largest ascent, descent and leading of the fonts used.
    const gal_typographic_bounds& typographic_bounds() const { return mBounds; }
    // Where the caret for the character at the index stands: the leading edge of its cluster
    // (left in a left-to-right run, right in a right-to-left one); past the text, the line's
    // end in the paragraph's direction.
    double offset_for_string_index(int64_t index) const;

private:
    std::u16string mText;
    std::string mUtf8;
    std::vector<uint32_t> mUtf8Offsets;
    std::vector<gal_glyph_run> mRuns;
    gal_typographic_bounds mBounds;
    bool mRightToLeft = false;
};

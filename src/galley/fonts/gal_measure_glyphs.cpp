// Character positions of a run in the current font: from its laid-out line, or by the
// fixed-pitch rule of Courier-family fonts.

#include "galley/fonts/gal_font_state.h"
#include "galley/fonts/gal_line_cache.h"
#include "galley/glue/gal_font.h"
#include "galley/glue/gal_text_line.h"
#include "galley/glue/gal_text_strings.h"
#include "galley/records/gal_engine.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Extra width goes to U+0020 alone: tabs and no-break spaces are neither counted nor widened.
constexpr char16_t blank = u' ';

double per_blank(const char16_t* text, int64_t length, double extra_width)
{
    // Without extra width every blank takes none, whatever their count.
    if (extra_width == 0)
        return 0.0;
    const int64_t blanks = gal_count_blanks(text, length);
    // A width of 6 over three blanks gives each 2.0. Text without a blank gives 0 instead of
    // dividing by zero.
    return blanks > 0 ? extra_width / double(blanks) : 0.0;
}

// Positions of the line's glyphs by character; returns the line's typographic width.
double positions_from_line(const gal_text_line& line, const char16_t* text, int64_t length, double extra,
    float* positions)
{
    // Extra width given out so far. It is kept from run to run, so a later run is shifted by the
    // blanks of the earlier ones.
    double accumulated = 0;
    std::vector<int64_t> first_glyph;
    for (const gal_glyph_run& run : line.glyph_runs()) {
        first_glyph.assign(size_t(std::max<int64_t>(length, int64_t(run.glyph_count()))), -1);
        for (size_t i = 0; i < run.glyph_count(); ++i) {
            const int64_t c = run.string_indices[i];
            if (c < 0 || c >= length)
                continue;
            const char16_t u = text[c];
            const int64_t before = i > 0 ? run.string_indices[i - 1] : -1;
            double x;
            if (u == u'\r' || u == u'\n') {
                x = run.positions[i].x;
            } else if (run.advances[i].x != 0) {
                x = run.positions[i].x;
                // Neighbouring glyphs of one character leave it at the leftmost of them. The
                // stored position already includes the accumulated width, which has to come off
                // before the two are compared.
                if (c == before)
                    x = std::min(x, double(positions[c]) - accumulated);
            } else {
                // A glyph without an advance, such as a combining mark, shares the origin of the
                // glyph before it; the first glyph of a run has none to share.
                if (i == 0)
                    continue;
                x = run.positions[i - 1].x;
            }
            positions[c] = static_cast<float>(x + accumulated);
            if (first_glyph[size_t(c)] >= 0) {
                if (before >= 0 && before < length)
                    positions[before] =
                        static_cast<float>(run.positions[size_t(first_glyph[size_t(c)])].x + accumulated);
            } else {
                first_glyph[size_t(c)] = int64_t(i);
            }
            // Added only after the blank's own position is stored: the blank stays where it is and
            // what follows moves.
            if (u == blank)
                accumulated += extra;
        }
    }
    // Zero marks an entry no glyph has written, as for the later characters of a ligature. It
    // takes the last written position cut to a whole number: after 10.6 it becomes 10.
    float last = 0;
    for (int64_t c = 0; c < length; ++c) {
        if (positions[c] == 0)
            positions[c] = std::trunc(last);
        else
            last = positions[c];
    }
    return line.typographic_bounds().width;
}

} // namespace

uint64_t gal_text_hash(const char16_t* text, int64_t length)
{
    // A negative length has to become 0 before the cast, which would turn it into a huge size.
    return gal_string_hash(std::u16string_view(text, size_t(std::max<int64_t>(length, 0))));
}

int64_t gal_count_blanks(const char16_t* text, int64_t length)
{
    return length > 0 ? std::count(text, text + length, blank) : 0;
}

// The limit is the last index that may be written, not a count: with limit 4, index 4 is stored
// and 5 is dropped. Only the upper end is checked, so the index must not be negative.
void gal_store_position(int64_t limit, int64_t index, float* first, float* second, float value)
{
    if (index > limit || !first)
        return;
    first[index] = value;
    if (second)
        second[index] = value;
}

// Fills length + 1 entries, the last being the total with the extra width. For "a b" with an
// advance of 7 and an extra width of 4 they are 0, 7, 18 and 25.
double gal_measure_fixed_pitch(galley_rec* doc, const char16_t* text, int64_t length, double extra_width,
    float* positions, int64_t scaled, const gal_font_state* state)
{
    if (length < 0)
        return 0;
    double advance = 0;
    if (scaled) {
        const gal_attributed_text string = gal_make_cf_attributed_string(doc, text, length, true);
        const std::shared_ptr<const gal_text_line> line = gal_get_ctline(string, gal_text_hash(text, length));
        // One character's width stands for all of them, rounded to a whole number with halves
        // going up: 7.2 gives 7 and 7.5 gives 8.
        advance = std::trunc(line->offset_for_string_index(1) - line->offset_for_string_index(0) + 0.5);
    } else if (state && state->font) {
        // The script font's own advance (0.6 em in Courier designs), whole points: 7 at 12 points.
        advance = std::nearbyint(state->font->size() * 0.6);
    }
    const double extra = per_blank(text, length, extra_width);
    double accumulated = 0;
    for (int64_t i = 0; i <= length; ++i) {
        positions[i] = static_cast<float>(double(i) * advance + accumulated);
        // The last pass only stores the end position; text[length] must not be read.
        if (i < length && text[i] == blank)
            accumulated += extra;
    }
    return positions[length];
}

// Positions count from 0 whatever the array held, so a caller with a starting position must save
// it and add it back, as gal_style_measure_proc does.
double gal_measure_glyphs(galley_rec* doc, const char16_t* text, int64_t length, double extra_width, float* positions,
    int64_t scaled)
{
    if (length < 0)
        return 0;
    gal_font_state* state = gal_current_font_state();
    if (!state->font) {
        std::fill(positions, positions + length + 1, 0.0f);
        return 0; // nothing is measured until a font is installed
    }
    // The fixed-pitch rule writes every position itself.
    if ((gal_current_font_class(state) & 0xF) == 6)
        return gal_measure_fixed_pitch(doc, text, length, extra_width, positions, scaled, state);
    // The zeros are needed: positions_from_line takes a zero entry as one that no glyph has set.
    std::fill(positions, positions + length + 1, 0.0f);

    const gal_attributed_text string = gal_make_cf_attributed_string(doc, text, length, scaled != 0);
    const std::shared_ptr<const gal_text_line> line = gal_get_ctline(string, gal_text_hash(text, length));
    const double width = positions_from_line(*line, text, length, per_blank(text, length, extra_width), positions);
    // The total goes in at every length: the array always has room for it.
    positions[length] = static_cast<float>(width);
    return width;
}

// Cuts the width to a whole number, 31.9 to 31. gal_draw_text_run subtracts it from a piece's
// measured width to find the extra width of that piece.
int64_t gal_text_width(galley_rec* doc, const char16_t* text, int64_t length, int64_t scaled)
{
    if (length <= 0)
        return 0;
    std::vector<float> positions(size_t(length) + 1);
    return static_cast<int64_t>(gal_measure_glyphs(doc, text, length, 0, positions.data(), scaled));
}

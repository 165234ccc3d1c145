// The default measure procedure of the styles: case forms, small capitals in pieces, extra width
// shared by blanks, right-to-left positions and character types.

#include "galley/fonts/gal_font_state.h"
#include "galley/fonts/gal_case_spans.h"
#include "galley/records/gal_engine.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <vector>

namespace {

// Either bit is enough to give the run no width.
constexpr int64_t class_no_room = 0x20 | 0x100;
constexpr int64_t class_keeps_case = 0x2000;

// Types are bits: a tab is control and tab together, 64 + 1024 = 1088, while a blank carries no
// control bit.
constexpr uint16_t type_blank = 1;
constexpr uint16_t type_zero_width = 8;
constexpr uint16_t type_control = 64;
constexpr uint16_t type_par_end = 256;
constexpr uint16_t type_line_end = 512;
constexpr uint16_t type_tab = 1024;
constexpr uint16_t type_break1 = 16384;
constexpr uint16_t type_break2 = 32768;

constexpr int64_t in_place_units = 256;

// The first match wins if two control characters share a code. Codes from 0x20 up are settled
// before the document's control characters are looked at.
uint16_t char_type(const engine_globals* globals, char16_t c)
{
    if (c == u' ')
        return type_blank;
    if (c >= 0x20)
        return 0;
    const gal_control_chars& controls = globals->controls;
    if (c == controls.cr_char)
        return type_control | type_par_end;
    if (c == controls.lf_char)
        return type_control | type_line_end;
    if (c == controls.tab_char)
        return type_control | type_tab;
    if (c == controls.column_break_char)
        return type_control | type_break1;
    if (c == controls.page_break_char)
        return type_control | type_break2;
    if (c == controls.zero_width_char)
        return type_control | type_zero_width;
    return type_control;
}

void reverse_positions(float* positions, int64_t length, int64_t verb, int64_t call_order)
{
    const float total = positions[length];
    if (verb == 0) {
        if (length < 2)
            return;
        // Entries at the far end that equal the total are first set to the start, so that the
        // mirroring turns them back into the total. For 0, 5, 12, 20 the result is 0, 15, 8, 20;
        // without this step the last would be 0.
        for (int64_t j = length; j > 0 && positions[j] == total; --j)
            positions[j] = positions[0];
        for (int64_t j = 1; j <= length; ++j)
            positions[j] = total - positions[j];
        positions[0] = 0;
    } else {
        // Only the ends change here. The first entry takes the total, and the last takes the old
        // first one only when call_order is -1.
        const float first = positions[0];
        positions[0] = positions[length];
        if (call_order == -1)
            positions[length] = first;
    }
}

} // namespace

// Positions needs length + 1 entries, and positions[0] is read as the starting point, so the
// caller must set it. Types may be null. Glyphs are measured in the font already installed, unless
// the run falls into several pieces.
int64_t gal_style_measure_proc(galley_rec* doc, style_walk* walk, const char16_t* text, int64_t length,
    int64_t extra_width, float* positions, uint16_t* types, int64_t verb, int64_t offset, int64_t scale_verb,
    int64_t call_order)
{
    if (length < 0)
        return 0;
    style_info* style = walk->style;
    if (style->class_bits & class_no_room) {
        // Every character sits at the starting point, so the width is 0.
        std::fill(positions + 1, positions + length + 1, positions[0]);
        if (types)
            std::fill(types, types + length, uint16_t(0));
        return 0;
    }

    const bool small_caps = style->styles[17] != 0;
    // A run of up to in_place_units characters, as most runs measured are, is converted and typed in
    // buffers of its own, without an allocation for every run.
    char16_t converted_in_place[in_place_units];
    std::vector<char16_t> converted;
    const char16_t* measured = text;
    if ((style->styles[15] || style->styles[16] || small_caps) && !(style->class_bits & class_keeps_case)) {
        char16_t* into = converted_in_place;
        if (length > in_place_units) {
            converted.resize(size_t(length));
            into = converted.data();
        }
        // The converted text has one unit for each original one, so indices fit both. Only the
        // glyph measure sees it; blanks and types are taken from the original.
        gal_change_case(text, length, into, style->styles[15] || small_caps);
        measured = into;
    }

    // The whole run is one piece unless it is in small capitals (gal_case_spans).
    const gal_case_span whole{0, length, false};
    std::vector<gal_case_span> spans;
    if (small_caps)
        spans = gal_case_spans(doc, walk, style, text, length, offset, small_caps);
    const gal_case_span* const pieces = small_caps ? spans.data() : &whole;
    const size_t piece_count = small_caps ? spans.size() : 1;
    // The extra width is shared by the blanks; without any, no blank is counted.
    const int64_t blanks = extra_width != 0 ? gal_count_blanks(text, length) : 0;
    // A 16.16 fixed-point share, so that fractions are not lost between pieces. With 10 over four
    // blanks the share is 2.5; four pieces of one blank each get 2, 3, 2 and 3, the half being
    // carried into the next piece.
    const int64_t per_blank = blanks > 0 ? (extra_width << 16) / blanks : 0;
    int64_t carried = 0;
    const engine_globals* globals = doc->globals;
    uint16_t types_in_place[in_place_units];
    std::vector<uint16_t> types_held;
    for (const gal_case_span& part : std::span(pieces, piece_count)) {
        if (piece_count > 1)
            gal_install_style(doc, gal_span_style(doc, style, part));
        int64_t extra = 0;
        if (blanks > 0) {
            const int64_t shared = gal_count_blanks(text + part.start, part.length) * per_blank + carried;
            extra = shared >> 16;
            carried = shared & 0xFFFF;
        }
        // Scale verbs 0 and 2 leave the extra width and the font unscaled. The drawing code
        // measures with 2 and scales the offsets itself.
        if (scale_verb != 0 && scale_verb != 2)
            gal_scale_value(doc->scale.scale, 0, &extra);
        const bool scaled = scale_verb != 0 && scale_verb != 2;

        float* at = positions + part.start;
        // Saved because gal_measure_glyphs overwrites the entry. For a later piece it is the end
        // of the piece before, so pieces must be measured in text order.
        const float base = at[0];
        gal_measure_glyphs(doc, measured + part.start, part.length, double(extra), at, scaled);
        if (walk->font && walk->font->font_class_hint < 0)
            reverse_positions(at, part.length, verb, call_order);
        for (int64_t j = 0; j <= part.length; ++j)
            at[j] += base;

        // Such a style leaves the caller's types for this piece untouched and keeps the width of
        // zero-width characters.
        if (style->char_bytes != 0)
            continue;
        // Worked out even when the caller wants no types, since the zero-width step below reads
        // them.
        uint16_t* piece_types = types_in_place;
        if (part.length > in_place_units) {
            types_held.resize(size_t(part.length));
            piece_types = types_held.data();
        }
        bool zero_width = false;
        for (int64_t j = 0; j < part.length; ++j) {
            piece_types[j] = char_type(globals, text[part.start + j]);
            zero_width |= text[part.start + j] == globals->controls.zero_width_char;
        }
        if (types)
            std::copy(piece_types, piece_types + part.length, types + part.start);
        if (zero_width) {
            // Zero-width characters take no room: every later position moves back by their width.
            std::vector<float> widths(size_t(part.length));
            // Widths are taken first because the next loop changes the positions they come from.
            // With 0, 5, 8, 14 and a zero-width second character, 3 is removed and the positions
            // become 0, 5, 5, 11.
            for (int64_t j = 0; j < part.length; ++j)
                widths[size_t(j)] = at[j + 1] - at[j];
            float removed = 0;
            for (int64_t j = 0; j < part.length; ++j) {
                if (piece_types[j] & type_zero_width)
                    removed += widths[size_t(j)];
                at[j + 1] -= removed;
            }
        }
    }
    // The pieces installed styles of their own, so the run's style has to be put back for whatever
    // is measured or drawn next.
    if (piece_count > 1)
        gal_install_style(doc, style);
    // Only the returned width is cut to a whole number; the positions keep their fractions.
    return static_cast<int64_t>(positions[length] - positions[0]);
}

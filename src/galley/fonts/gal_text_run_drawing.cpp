// The default draw procedure of the styles: a run's background, its glyphs from the line cache at
// their measured positions, and its lines.

#include "galley/fonts/gal_font_state.h"
#include "galley/fonts/gal_line_cache.h"
#include "galley/fonts/gal_run_drawing.h"
#include "galley/fonts/gal_case_spans.h"
#include "galley/glue/gal_context.h"
#include "galley/glue/gal_font.h"
#include "galley/glue/gal_text_line.h"
#include "galley/records/gal_engine.h"

#include <algorithm>
#include <climits>
#include <string_view>
#include <vector>

namespace {

constexpr int64_t run_class_no_room = 0x20 | 0x100;
constexpr int64_t run_class_keeps_case = 0x2000;
constexpr int64_t decoration_word_underline = 4;
constexpr int64_t measure_unscaled = 2;

// The fonts whose glyphs only their shaper can place (conjuncts and reordered vowel signs).
constexpr std::u16string_view shaped_families[] = {u"Sans Devanagari Scrivora", u"Noto Sans Tamil"};

// Window co-ordinates go to the platform as they are, within what it can address: clamping them to
// 16 bits would pile every run past 32,767 points of a long document onto one line.
int64_t clamped(int64_t value) { return std::clamp<int64_t>(value, INT32_MIN, INT32_MAX); }

int64_t scaled_length(const galley_rec* doc, int64_t value)
{
    gal_scale_value(doc->scale.scale, 0, &value);
    return value;
}

bool is_shaped_family(std::u16string_view family)
{
    return std::find(std::begin(shaped_families), std::end(shaped_families), family) != std::end(shaped_families);
}

// The positions of text[0, length) through the walk's measure procedure, unscaled, into positions.
void measure_into(std::vector<float>& positions, galley_rec* doc, style_walk* walk, const char16_t* text,
    int64_t length, int64_t extra, int64_t offset)
{
    positions.assign(size_t(length) + 1, 0.0f);
    const gal_style_measure_fn own = walk->style->procs.measure;
    const gal_style_measure_fn measure = own ? own : gal_style_measure_proc;
    measure(doc, walk, text, length, extra, positions.data(), nullptr, 1, offset, measure_unscaled, 0);
}

std::vector<float> measured(galley_rec* doc, style_walk* walk, const char16_t* text, int64_t length, int64_t extra,
    int64_t offset)
{
    std::vector<float> positions;
    measure_into(positions, doc, walk, text, length, extra, offset);
    return positions;
}

// Whether the style draws its text in capitals or lower case.
bool changes_case(const style_info* style)
{
    const bool upper = style->styles[15] || style->styles[17];
    return (upper || style->styles[16]) && !(style->class_bits & run_class_keeps_case);
}

// The piece's text in capitals or lower case as the style says.
std::u16string case_changed(const style_info* style, const char16_t* text, int64_t length)
{
    std::u16string out(text, size_t(length));
    gal_change_case(text, length, out.data(), style->styles[15] || style->styles[17]);
    return out;
}

void fill_background(galley_rec* doc, gal_context* context, const color_value& color, int64_t left, int64_t right,
    int64_t baseline)
{
    gal_font_metrics metrics;
    gal_get_font_metrics(doc, &metrics, 1);
    const int64_t top = baseline - metrics.ascent;
    const rectangle area{{top, left}, {top + metrics.ascent + metrics.descent + metrics.leading, right}};
    gal_rect rect;
    gal_rect_to_cgrect(&area, nullptr, &rect);
    gal_rgba fill;
    gal_make_cgcolor(&color, &fill);
    context->set_fill_color(fill);
    context->fill_rect(rect);
}

// Piece text[start, start + length) of the run at the walk, in the style installed for it and the
// case of the run's style: its background, then its glyphs.
void draw_piece(galley_rec* doc, style_walk* walk, gal_context* context, const char16_t* text, int64_t start,
    int64_t length, const style_info& run_style, bool fill, int64_t left, int64_t right, int64_t baseline,
    int64_t extra)
{
    if (fill)
        fill_background(doc, context, run_style.bk_color, left, right, baseline);
    // The text is copied only when its case is changed.
    std::u16string changed;
    const char16_t* shown = text + start;
    if (changes_case(&run_style)) {
        changed = case_changed(&run_style, shown, length);
        shown = changed.data();
    }
    const gal_attributed_text string = gal_make_cf_attributed_string(doc, shown, length, true);
    if (!string.font)
        return;
    const double height = gal_port_height(doc);
    context->save_state();
    context->set_text_matrix(gal_transform{}.translated(0, height).scaled(1, -1));
    context->set_font(string.font);
    context->set_fill_color(gal_current_font_state()->color);
    gal_glyph_runs_with_fallback(string, context, gal_text_hash(shown, length), doc, walk, text, start, length,
        gal_glyph_point{double(left), double(baseline)}, extra);
    context->restore_state();
}

} // namespace

gal_context* gal_current_context(const galley_rec* doc)
{
    const gal_port* port = doc->globals->current_port;
    return port ? port->context : nullptr;
}

double gal_port_height(const galley_rec* doc)
{
    const gal_port* port = doc->globals->current_port;
    return port ? port->height : 0;
}

void gal_flip_y(galley_rec* doc, co_ordinate* point)
{
    point->v = static_cast<int64_t>(gal_port_height(doc)) - point->v;
}

void gal_draw_glyphs(galley_rec* doc, gal_context* context, const gal_text_line& line, size_t run,
    const float* positions, const gal_glyph_point& start_point)
{
    if (run >= line.glyph_runs().size())
        return;
    const gal_glyph_run& glyphs = line.glyph_runs()[run];
    const size_t count = glyphs.glyph_count();
    const double height = gal_port_height(doc);
    const int64_t text_length = int64_t(line.text().size());
    std::vector<gal_glyph_point>& at = context->buffers().points;
    at.resize(count);
    // A cluster is a glyph that advances and the glyphs that follow it in the same cluster or
    // without an advance of their own (marks the shaper keeps apart): the cluster goes to its
    // measured place, its glyphs stay where the shaper put them against its first glyph.
    size_t cluster_first = 0;
    double cluster_x = 0;
    for (size_t g = 0; g < count; ++g) {
        const bool joins = g > 0 &&
            (glyphs.string_indices[g] == glyphs.string_indices[g - 1] || glyphs.advances[g].x == 0);
        if (!joins) {
            cluster_first = g;
            const int64_t index = std::clamp<int64_t>(glyphs.string_indices[g], 0, text_length);
            float offset = positions[index] - positions[0];
            gal_scale_float(doc->scale.scale, &offset, 0);
            cluster_x = start_point.x + offset;
        }
        const gal_glyph_point& own = glyphs.positions[g];
        const double x = cluster_x + (own.x - glyphs.positions[cluster_first].x);
        at[g] = gal_glyph_point{x, height - start_point.y + own.y};
    }
    // Glyph numbers belong to the run's own font: a run of fallback glyphs is drawn in the font
    // that stood in for the string's.
    if (glyphs.font)
        context->set_font(glyphs.font);
    context->show_glyphs_at_positions(line, run, 0, count, at.data());
}

void gal_glyph_runs_with_fallback(const gal_attributed_text& string, gal_context* context, uint64_t text_hash,
    galley_rec* doc, style_walk* walk, const char16_t* text, int64_t start, int64_t length,
    const gal_glyph_point& start_point, int64_t extra_width)
{
    const std::shared_ptr<const gal_text_line> line = gal_ctline_for_string(doc, string, text_hash);
    const std::shared_ptr<const gal_font> installed = gal_current_font_state()->font;
    // The walk stands at the run; the piece starts start characters into it.
    std::vector<float>& positions = context->buffers().offsets;
    measure_into(positions, doc, walk, text + start, length, extra_width, walk->offset + start);
    // The family the style names, or the one the installed face goes by.
    const bool shaped = (walk->font && is_shaped_family(gal_font_family(walk->font))) ||
        (installed && is_shaped_family(installed->family_name()));
    for (size_t run = 0; run < line->glyph_runs().size(); ++run) {
        if (shaped) {
            context->set_text_position(start_point.x, gal_port_height(doc) - start_point.y);
            context->draw_glyph_run(*line, run);
        } else {
            gal_draw_glyphs(doc, context, *line, run, positions.data(), start_point);
        }
    }
}

void gal_draw_text_run(galley_rec* doc, style_walk* walk, const char16_t* text, int64_t start, int64_t length,
    draw_points* points, int64_t extra_width, int16_t draw_mode)
{
    style_info* style = walk->style;
    gal_context* context = gal_current_context(doc);
    if (draw_mode == gal_draw_none || !context || !style || !walk->font || length <= 0 ||
        (style->class_bits & run_class_no_room))
        return;
    const char16_t* run_text = text + start;
    const int64_t run_offset = walk->offset;
    const int64_t left = clamped(points->start.h);
    const int64_t baseline = clamped(points->start.v);
    const int64_t right = clamped(points->end.h);

    style_info composite = *style;
    gal_style_install_fn install = style->procs.install ? style->procs.install : gal_style_install_proc;
    install(doc, style, walk->font, &composite, walk->overlay, 1);
    const bool fill = !gal_same_color(&composite.bk_color, &doc->globals->default_bk_color);
    const int64_t x = left - composite.right_overhang / 2;

    const bool small_caps = style->styles[17] != 0;
    const std::vector<gal_case_span> pieces =
        gal_case_spans(doc, walk, style, run_text, length, run_offset, small_caps);
    if (pieces.size() == 1) {
        draw_piece(doc, walk, context, run_text, 0, length, composite, fill, x, right, baseline, extra_width);
    } else {
        // Each piece starts where the run's measure puts it; with justification each gets what
        // the run measured with the extra width beyond its own natural width.
        const std::vector<float> run_positions = measured(doc, walk, run_text, length, extra_width, run_offset);
        for (const gal_case_span& piece : pieces) {
            style_info* piece_style = gal_span_style(doc, style, piece);
            gal_install_style(doc, piece_style);
            int64_t piece_extra = 0;
            const float measured_width =
                run_positions[size_t(piece.start + piece.length)] - run_positions[size_t(piece.start)];
            if (extra_width != 0)
                piece_extra = int64_t(measured_width) - gal_text_width(doc, run_text + piece.start, piece.length, 0);
            float piece_left = run_positions[size_t(piece.start)] - run_positions[0];
            gal_scale_float(doc->scale.scale, &piece_left, 0);
            draw_piece(doc, walk, context, run_text, piece.start, piece.length, composite, fill,
                x + int64_t(piece_left), right, baseline, piece_extra);
        }
        install(doc, style, walk->font, nullptr, walk->overlay, 0);
    }

    const int64_t flags = gal_style_decorations(&composite);
    const co_ordinate line_start{baseline, left};
    if (flags != 0 || style->styles[2] || composite.styles[2]) {
        // The lines take the run's style with its overlay: its ascent places them, its colour draws them.
        style_info merged = composite;
        font_rec merged_font = *walk->font;
        if (walk->overlay != 0)
            gal_apply_overlay_style(doc, style, &merged, &merged_font, walk->overlay);
        merged.ascent = static_cast<int16_t>(scaled_length(doc, merged.ascent));
        if (flags & decoration_word_underline) {
            const std::vector<float> positions = measured(doc, walk, run_text, length, extra_width, run_offset);
            gal_underline_words(doc, walk, run_text, length, positions.data(), &line_start, &merged, flags);
        } else {
            gal_draw_style_lines(doc, &line_start, right - left, &merged, flags);
        }
    }

    if (style->styles[11]) {
        // Strikeout: a third of the font's ascent above the baseline.
        gal_font_metrics metrics;
        gal_get_font_metrics(doc, &metrics, 1);
        gal_draw_strikeout(doc, left, right, baseline - metrics.ascent / 3, style->fg_color);
    }
}

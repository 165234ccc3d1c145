// Underlines, overlines, dotted and double lines, word underlines, strikeout and the lines
// across tab gaps.

#include "galley/fonts/gal_run_drawing.h"
#include "galley/glue/gal_context.h"
#include "galley/records/gal_engine.h"

#include <initializer_list>

namespace {

// These values are bits and may be combined: 3 gives two dotted lines.
constexpr int64_t line_double = 1;
constexpr int64_t line_dotted = 2;
constexpr int64_t line_over = 16;
// No drawing code here tests this bit. It only makes the flags nonzero, and gal_draw_style_lines
// then falls through to its single solid line.
constexpr int64_t line_plain_underline = 8;
constexpr int64_t class_word = 0x20;
constexpr int64_t class_word_mask = 0x3020;
constexpr int64_t lines_class_blank_or_control = 0x41;

// Strokes horizontal lines at the heights, from left to right, 1 wide without antialiasing.
void stroke_lines(gal_context* context, double left, double right, std::initializer_list<double> heights,
    const color_value& color, bool dotted)
{
    // Width, antialiasing, colour and dash are all set inside this save and restore pair, so none
    // of them reaches what the caller draws next.
    context->save_state();
    context->set_line_width(1);
    context->set_antialias(false);
    gal_rgba stroke;
    gal_make_cgcolor(&color, &stroke);
    context->set_stroke_color(stroke);
    if (dotted)
        context->set_line_dash(0, {2, 2});
    // Each move_to begins a separate stretch of the path, so one stroke draws all the lines
    // without joining them.
    for (const double y : heights) {
        context->move_to(left, y);
        context->add_line_to(right, y);
    }
    context->stroke_path();
    context->restore_state();
}

} // namespace

// The length is a width, not a count of characters, and the style's ascent must already be scaled,
// since nothing is scaled here.
void gal_draw_style_lines(galley_rec* doc, const co_ordinate* start, int64_t length, const style_info* style,
    int64_t flags)
{
    gal_context* context = gal_current_context(doc);
    if (!context || !style)
        return;
    // Heights grow downwards from the baseline. With an ascent of 12 the underline lies 3 below it
    // (12 / 3 - 1), and the overline 13 higher, at 10 above. A double line adds a second one 3
    // further down.
    int64_t y = start->v + style->ascent / 3 - 1;
    if (flags & line_over)
        y -= style->ascent + 1;
    const double left = double(start->h);
    const double right = double(start->h + length);
    if (flags & line_double)
        stroke_lines(context, left, right, {double(y), double(y + 3)}, style->fg_color, flags & line_dotted);
    else
        stroke_lines(context, left, right, {double(y)}, style->fg_color, flags & line_dotted);
}

// The height is used as given, without the ascent rule of gal_draw_style_lines; the caller has
// already raised it above the baseline.
void gal_draw_strikeout(galley_rec* doc, int64_t left, int64_t right, int64_t y, const color_value& color)
{
    if (gal_context* context = gal_current_context(doc))
        stroke_lines(context, double(left), double(right), {double(y)}, color, false);
}

void gal_underline_words(galley_rec* doc, style_walk* walk, const char16_t* text, int64_t length,
    const float* positions, const co_ordinate* start, const style_info* style, int64_t flags)
{
    // Taken before the class lookups, which are given the walk itself, so that the walk can be put
    // back at the run's start at the end.
    const int64_t offset = walk->offset;
    auto class_of = [&](int64_t index, int64_t mask) {
        return gal_walk_char_class(doc, walk, text, offset, length, index, mask);
    };
    // The word underline draws its words as plain (single, double or dotted) underlines.
    const int64_t word_flags = flags & (line_double | line_dotted);
    for (int64_t i = 0; i < length;) {
        if (class_of(i, class_word_mask) != class_word) {
            ++i;
            continue;
        }
        // The word's first character is taken without a second test, so every pass moves on. The
        // end may equal length, which is why positions needs length + 1 entries.
        int64_t end = i + 1;
        while (end < length && class_of(end, lines_class_blank_or_control) == 0)
            ++end;
        float left = positions[i] - positions[0];
        float right = positions[end] - positions[0];
        gal_scale_float(doc->scale.scale, &left, 0);
        gal_scale_float(doc->scale.scale, &right, 0);
        const co_ordinate word_start{start->v, start->h + int64_t(left)};
        // Both edges are cut to whole numbers before subtracting, so words meet the same grid:
        // edges 10.6 and 25.4 give a start of 10 and a width of 15.
        gal_draw_style_lines(doc, &word_start, int64_t(right) - int64_t(left), style, word_flags);
        i = end;
    }
    gal_walk_to(walk, offset);
}

void gal_par_draw_tab_proc(galley_rec* doc, style_walk* walk, const tab_rec* /*tab*/, const rectangle* area)
{
    const style_info* style = walk ? walk->style : nullptr;
    if (!style || !area)
        return;
    int64_t flags = gal_style_decorations(style);
    // An underlined style underlines its tab gaps too (a plain underline, unless it has lines of its own).
    if (style->styles[2])
        flags |= line_plain_underline;
    if (flags == 0)
        return;
    int64_t descent = style->descent;
    int64_t ascent = style->ascent;
    gal_scale_value(doc->scale.scale, 0, &descent);
    gal_scale_value(doc->scale.scale, 0, &ascent);
    // The scaled ascent goes into a copy because the walk's style is shared and must keep its
    // unscaled value.
    style_info scaled = *style;
    scaled.ascent = static_cast<int16_t>(ascent);
    // The baseline is found from the bottom of the area: a bottom of 100 and a scaled descent of 4
    // put it at 96.
    const co_ordinate start{area->bot_right.v - descent, area->top_left.h};
    gal_draw_style_lines(doc, &start, area->bot_right.h - area->top_left.h, &scaled, flags);
}

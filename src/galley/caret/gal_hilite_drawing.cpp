// The default drawing of the highlight and the caret: the highlight drawer (hook 7), the cursor
// hook (hook 10) with the caret line, the idle hook (hook 11), the blink and the process-wide
// highlight colours.

#include "galley/glue/gal_context.h"
#include "galley/memory/gal_frame.h"
#include "galley/selection/gal_select_internal.h"
#include "galley/text/gal_text_internal.h"

#include <algorithm>
#include <atomic>

using namespace gal_select_internal;
using gal_text_internal::block_at;
using gal_text_internal::block_index_at;

namespace {

// Counted in the 1/60 s of the default tick clock, 34 ticks are a little under 0.57 s.
constexpr uint64_t blink_ticks = 34;
constexpr double dark_channel = 0.2;
constexpr int blink_slot = 24;
constexpr int hidden_slot33 = 33;
constexpr int64_t single_line_bits = 0x1 | 0x2;
constexpr int64_t state_blink_single_line = 0x10000;

// Before the application sets a fill, ranges are filled in a light blue.
constexpr gal_rgba default_fill{0.70, 0.84, 1.0, 1.0};

// Process-wide state that every document draws with. The flags keep "not set" apart from a colour
// that was set to black, and a width of 0 leaves the stroke out even when a stroke colour is set.
struct hilite_colors {
    bool has_fill = false;
    bool has_stroke = false;
    gal_rgba fill;
    gal_rgba stroke;
    double width = 0;
};

hilite_colors& colors()
{
    static hilite_colors held;
    return held;
}

// Flips between 0 and 1. It is shared by all documents, while the time of the last flip is kept in
// each document.
std::atomic<int64_t> blink_phase{0};

// All three channels have to be low: 0.1, 0.1, 0.3 does not count as dark.
bool dark(const color_value& color)
{
    gal_rgba rgba;
    gal_make_cgcolor(&color, &rgba);
    return rgba.red <= dark_channel && rgba.green <= dark_channel && rgba.blue <= dark_channel;
}

// Null means there is no port to draw in; the callers then draw nothing.
gal_context* drawing_context(galley_rec* doc)
{
    if (!port_set(doc) || !doc->globals->current_port)
        return nullptr;
    return doc->globals->current_port->context;
}

const style_info* style_at(galley_rec* doc, int64_t offset)
{
    // A run whose index lies past the style table falls back to style 0, so the record fetched is
    // within the table as long as it holds one style.
    int64_t index = gal_find_run(doc->style_runs, offset, nullptr)->index;
    if (index >= gal_get_memory_size(doc->styles))
        index = 0;
    return static_cast<const style_info*>(gal_get_memory_record(doc->styles, index, false));
}

// The style that gives the caret its height: the one before the point, skipping text hidden as
// slot 33 forward, or backward past the end of the text.
const style_info* caret_style(galley_rec* doc, int64_t offset)
{
    // At offset 0 nothing stands before the point, so the first character gives the style.
    int64_t at = offset > 0 ? offset - 1 : 0;
    const style_info* style = style_at(doc, at);
    if (!(doc->attributes & gal_attr_hide_slot33) || !style->styles[hidden_slot33])
        return style;
    // With the point at 5 and character 4 hidden, this tries 5, 6 and so on up to the text end,
    // and only then 3, 2, 1, 0. If everything is hidden, the hidden style itself is used, so a
    // style is still returned.
    for (int64_t forward = at + 1; forward < doc->text_size; ++forward)
        if (!style_at(doc, forward)->styles[hidden_slot33])
            return style_at(doc, forward);
    for (int64_t backward = at - 1; backward >= 0; --backward)
        if (!style_at(doc, backward)->styles[hidden_slot33])
            return style_at(doc, backward);
    return style;
}

// Begin and end have to be paired for the same rectangle number; beginning takes two calls, ending
// one.
void page_calls(galley_rec* doc, int64_t rect_number, bool begin)
{
    if (begin) {
        gal_draw_page_rect(doc, rect_number, nullptr, gal_page_draw_begin, 0, nullptr);
        gal_draw_page_rect(doc, rect_number, nullptr, 3, 0, nullptr);
    } else {
        gal_draw_page_rect(doc, rect_number, nullptr, gal_page_draw_end, 0, nullptr);
    }
}

// The rectangle number (repetition included) of the page rectangle that holds a document
// rectangle.
int64_t rect_number_of(galley_rec* doc, const rectangle& rect)
{
    // The last record of the page area is not counted as a rectangle. With 4 records there are 3
    // per page, so repetition 2 owns numbers 6 to 8. The minimum of 1 keeps the numbering usable
    // for an empty area.
    const int64_t per_page = std::max<int64_t>(gal_get_memory_size(doc->page_area) - 1, 1);
    if (!(doc->doc_info.info_flags & (gal_info_repeat_down | gal_info_repeat_right))) {
        int64_t number = 0;
        gal_rect_page(doc, &rect, &number, nullptr);
        return number;
    }
    const int64_t repetition = gal_page_index_of(doc, &rect.top_left, nullptr, nullptr, nullptr, nullptr, false);
    const auto* rects = static_cast<const rectangle*>(gal_get_memory_record(doc->page_area, 0, false));
    // The repetition is known, so only its own rectangles are tried. A rectangle that touches none
    // of them, such as one in a gutter, is given to the first of the repetition.
    for (int64_t column = 0; column < per_page; ++column) {
        rectangle page;
        gal_page_rect(doc, rects, repetition * per_page + column, &page);
        if (gal_sect_rect(&page, &rect, nullptr))
            return repetition * per_page + column;
    }
    return repetition * per_page;
}

void stroke_rect(gal_context* context, const gal_rect& area)
{
    context->move_to(area.x, area.y);
    context->add_line_to(area.x + area.width, area.y);
    context->add_line_to(area.x + area.width, area.y + area.height);
    context->add_line_to(area.x, area.y + area.height);
    context->add_line_to(area.x, area.y);
    context->stroke_path();
}

} // namespace

// A null fill brings back the default light blue, while a null stroke turns the outline off.
void gal_set_hilite_colors(const gal_rgba* fill, const gal_rgba* stroke, double width)
{
    gal_set_hilite_fill(fill);
    gal_set_hilite_stroke(stroke);
    gal_set_hilite_width(width);
}

void gal_set_hilite_fill(const gal_rgba* fill)
{
    colors().has_fill = fill != nullptr;
    colors().fill = fill ? *fill : gal_rgba{};
}

void gal_set_hilite_stroke(const gal_rgba* stroke)
{
    colors().has_stroke = stroke != nullptr;
    colors().stroke = stroke ? *stroke : gal_rgba{};
}

void gal_set_hilite_width(double width) { colors().width = width; }
// The pointer leads into the shared record, so a later set changes what it shows. Null means no
// fill was set, although drawing still uses the default one.
const gal_rgba* gal_get_hilite_fill() { return colors().has_fill ? &colors().fill : nullptr; }
const gal_rgba* gal_get_hilite_stroke() { return colors().has_stroke ? &colors().stroke : nullptr; }
double gal_get_hilite_width() { return colors().width; }

int64_t gal_blink_phase() { return blink_phase.load(); }

// Answers 1 at most once per 34 ticks for a document and restarts its interval: with the last
// blink at 1000, tick 1033 gives 0 and tick 1034 gives 1. The subtraction is unsigned, so a tick
// count that has gone backwards, as after a change of tick source, wraps to a huge difference and
// counts as due.
int64_t gal_blink_due(galley_rec* doc)
{
    const uint64_t now = gal_tick_count();
    if (now - doc->last_blink < blink_ticks)
        return 0;
    blink_phase ^= 1;
    doc->last_blink = now;
    return 1;
}

// Works through the rectangles of the shape in document coordinates, scaling and moving each to
// the port before drawing. Each one is either tinted or, when the highlight is being taken away,
// erased and its text drawn again.
void gal_draw_selection_hilite(galley_rec* doc, memory_ref shape)
{
    gal_context* context = drawing_context(doc);
    if (!context || gal_empty_shape(shape))
        return;
    context->save_state();
    // Multiply tints a light ground and leaves dark text dark. On black it would have no effect (0
    // times 0.7 is 0), whereas exclusion gives the fill colour there.
    const gal_blend_mode blend = dark(doc->bk_color) ? gal_blend_mode::exclusion : gal_blend_mode::multiply;
    const co_ordinate offset{doc->port.origin.v - doc->scroll_pos.v, doc->port.origin.h - doc->scroll_pos.h};
    rectangle visible;
    gal_shape_bounds(doc->visible_area, &visible);
    if (doc->attributes & gal_attr_guest_port)
        gal_scale_rect(&doc->port.scale, nullptr, &visible);

    memory_manager* manager = doc->globals->manager;
    gal_memory_id_scope scope(manager, doc->memory_id);
    gal_owned_ref common(gal_rect_to_shape(manager, nullptr));
    // A shape that has nothing in common with the first work shape is a highlight to remove. Only
    // the yes or no of the intersection matters; the common shape itself is not read.
    const bool taking_away = !gal_sect_shape(shape, doc->work_shapes[0], common.get());

    // Record 0 is not drawn; the rectangles run from 1 to count. The lambda returns a copy, so the
    // values do not depend on the shape's memory during the drawing calls.
    const int64_t count = gal_get_memory_size(shape) - 1;
    const auto rect_at = [&](int64_t i) { return static_cast<const rectangle*>(gal_get_memory_record(shape, i, false))[0]; };
    rectangle page{};
    int64_t page_number = -1;
    for (int64_t i = 1; i <= count; ++i) {
        const rectangle source = rect_at(i);
        if (gal_rect_is_empty(&source))
            continue;
        // The page is looked up again only when a rectangle leaves the current one, and the page
        // calls are made only when the number really changes. Rectangles on pages 0, 0, 1 give
        // begin 0, end 0, begin 1, with the last end sent after the loop. A number of -1 means no
        // page is open.
        if (page_number < 0 || !gal_sect_rect(&source, &page, nullptr)) {
            const int64_t number = rect_number_of(doc, source);
            if (number != page_number) {
                if (page_number >= 0)
                    page_calls(doc, page_number, false);
                page_number = number;
                gal_page_rect(doc, static_cast<const rectangle*>(gal_get_memory_record(doc->page_area, 0, false)),
                    number, &page);
                page_calls(doc, page_number, true);
            }
        }
        rectangle scaled = source;
        gal_scale_rect(&doc->scale, nullptr, &scaled);
        gal_offset_rect(&scaled, offset.h, offset.v);
        // Only the vertical extent is tested, and a rectangle that merely touches the visible edge
        // is skipped.
        if (scaled.bot_right.v <= visible.top_left.v || scaled.top_left.v >= visible.bot_right.v)
            continue;
        gal_rect area;
        gal_rect_to_cgrect(&scaled, nullptr, &area);
        if (taking_away) {
            // A blended tint cannot be removed by filling again, so the background is painted
            // first and the text is then redrawn inside the clip. The erase takes the document
            // rectangle, the clip the scaled one.
            gal_erase_rect_with(doc, &source);
            gal_owned_ref clip(gal_rect_to_shape(manager, nullptr));
            gal_clip_shape_to_context(&scaled, clip.get(), context);
            if (!gal_empty_shape(clip.get()))
                gal_draw_range(doc->own_ref, nullptr, 0, -1, clip.get(), nullptr, gal_draw_erase, false);
            continue;
        }
        context->set_blend_mode(blend);
        context->set_fill_color(colors().has_fill ? colors().fill : default_fill);
        context->fill_rect(area);
        // An outline needs both a colour and a positive width.
        if (colors().has_stroke && colors().width > 0) {
            context->set_stroke_color(colors().stroke);
            context->set_line_width(colors().width);
            stroke_rect(context, area);
        }
    }
    context->restore_state();
    // The loop closes a page only on moving to the next, so the last one is closed here. If every
    // rectangle was empty, none was opened.
    if (page_number >= 0)
        page_calls(doc, page_number, false);
}

// Draws, erases or only measures, depending on the verb. It reads the shown flag but does not
// change it: gal_cursor_proc updates the flag after this call, so the flag seen here is the state
// before the verb.
void gal_draw_caret(galley_rec* doc, t_select* selection, int16_t verb)
{
    // The line index and the horizontal positions used below come from the selection, so a stale
    // one is located first.
    if (selection->flags & gal_select_stale)
        gal_locate_select(doc, selection);
    const bool drawn = (doc->attributes & gal_attr_caret_shown) != 0;
    // Leaving here, ahead of the page begin, keeps the begin and end calls paired.
    if (verb == gal_cursor_deactivate && !drawn)
        return;
    const line_place line = line_at(doc, block_index_at(doc, selection->offset), selection->line_index);
    const point_start& segment = static_cast<const point_start*>(gal_get_memory_record(line.block->lines, 0, false))[selection->line_index];
    const int64_t rect_number = segment.repeat;
    gal_draw_page_rect(doc, rect_number, nullptr, gal_page_draw_begin, 0, nullptr);

    const style_info* style = caret_style(doc, selection->offset);
    const int64_t ascent = style->ascent;
    int64_t height = style->ascent + style->descent;
    // The right limit is one less than the page edge so that the one-unit line stays inside: on a
    // page from 0 to 500 a position of 520 becomes 499. std::clamp needs ordered limits, so the
    // page must be at least one unit wide.
    const auto caret_x = [&](int64_t h) {
        return std::clamp(segment.bounds.top_left.h + h, line.page.top_left.h, line.page.bot_right.h - 1);
    };
    // The caret stands on the line's baseline, not at the line's top. With a bottom of 120 and a
    // descent of 4 the baseline is 116; a style with ascent 12 and descent 4 then spans 104 to
    // 120.
    const int64_t baseline = segment.bounds.bot_right.v - segment.descent;
    const co_ordinate drawing{doc->port.origin.v - doc->scroll_pos.v, doc->port.origin.h - doc->scroll_pos.h};
    co_ordinate top{baseline - ascent + drawing.v, caret_x(selection->primary_h) + drawing.h};
    co_ordinate second{top.v, caret_x(selection->secondary_h) + drawing.h};
    co_ordinate bottom{top.v + height, top.h};
    gal_scale_point(&doc->scale, nullptr, &top);
    gal_scale_point(&doc->scale, nullptr, &second);
    gal_scale_point(&doc->scale, nullptr, &bottom);
    // Taken from the scaled points, so the height agrees with the rounding of the top and bottom.
    height = bottom.v - top.v;

    // Measuring needs no context and draws nothing. It stores the foot of the caret, with a
    // horizontal position of 0 stored as 1.
    if (verb == gal_cursor_compute) {
        doc->caret_point = co_ordinate{top.v + height, top.h != 0 ? top.h : 1};
    } else if (gal_context* context = drawing_context(doc)) {
        context->save_state();
        // Toggle depends on the flag still holding the old state: a caret that is drawn is painted
        // over in the background colour, one that is not is drawn in a contrasting colour.
        const bool erasing = verb == gal_cursor_hide || verb == gal_cursor_deactivate
            || (verb == gal_cursor_toggle && drawn) || (verb == gal_cursor_redraw && !drawn);
        gal_rgba color;
        if (erasing)
            gal_make_cgcolor(&doc->bk_color, &color);
        else
            gal_make_contrast_cgcolor(&doc->bk_color, &color);
        context->set_stroke_color(color);
        // Without smoothing, erasing covers exactly the pixels that drawing set; blended edges
        // would leave traces.
        context->set_antialias(false);
        context->set_blend_mode(gal_blend_mode::normal);
        context->set_line_width(1);
        const auto line_at_x = [&](int64_t x) {
            context->move_to(double(x), double(top.v));
            context->add_line_to(double(x), double(top.v + height));
            context->stroke_path();
        };
        line_at_x(top.h);
        // The primary and secondary positions can differ, and then a second full-height line marks
        // the other one.
        if (second.h != top.h)
            line_at_x(second.h);
        context->restore_state();
    }
    gal_draw_page_rect(doc, rect_number, nullptr, gal_page_draw_end, 0, nullptr);
}

// Keeps the shown flag in step with what is on the screen. Each verb draws first and changes the
// flag afterwards, because gal_draw_caret decides from the old value.
void gal_cursor_proc(galley_rec* doc, t_select* selection, int16_t verb)
{
    if ((doc->attributes & gal_attr_no_caret) || (doc->state & gal_state_no_cursor) || verb < 1 || verb > 9)
        return;
    const bool drawn = (doc->attributes & gal_attr_caret_shown) != 0;
    switch (verb) {
    case gal_cursor_toggle:
        gal_draw_caret(doc, selection, verb);
        doc->attributes ^= gal_attr_caret_shown;
        break;
    case gal_cursor_show:
    case gal_cursor_place:
        if (drawn)
            break;
        gal_draw_caret(doc, selection, verb);
        doc->attributes |= gal_attr_caret_shown;
        // Restarting the interval gives a newly shown caret a full 34 ticks before the next blink
        // is due.
        doc->last_blink = gal_tick_count();
        break;
    case gal_cursor_hide:
    case gal_cursor_deactivate:
        // Erasing paints the background: only a caret that is drawn is erased.
        if (drawn)
            gal_draw_caret(doc, selection, verb);
        doc->attributes &= ~gal_attr_caret_shown;
        doc->last_blink = gal_tick_count();
        break;
    case gal_cursor_activate:
        // Draws even when the caret is already shown, but restarts the blink interval only if it
        // was not.
        gal_draw_caret(doc, selection, verb);
        if (!drawn)
            doc->last_blink = gal_tick_count();
        // The caret is on the screen now, so that a later erase takes it away.
        doc->attributes |= gal_attr_caret_shown;
        break;
    case gal_cursor_redraw:
        if (drawn)
            gal_draw_caret(doc, selection, verb);
        break;
    case gal_cursor_compute:
        gal_draw_caret(doc, selection, verb);
        break;
    default:
        break;
    }
}

// Redraws the text whose style has the blink slot set. Only the toggle verb does any work.
void gal_idle_proc(galley_rec* doc, int64_t verb)
{
    if (verb != gal_cursor_toggle)
        return;
    if ((doc->attributes & single_line_bits) && !(doc->state & state_blink_single_line))
        return;
    // The style table is scanned first, so a document without a blinking style never has its runs
    // walked.
    const int64_t styles = gal_get_memory_size(doc->styles);
    bool any = false;
    for (int64_t i = 0; i < styles && !any; ++i)
        any = static_cast<const style_info*>(gal_get_memory_record(doc->styles, i, false))->styles[blink_slot] != 0;
    if (!any)
        return;
    const int64_t runs = gal_get_memory_size(doc->style_runs);
    // A run ends where the next one starts, so the last record serves only as an end. Ends are cut
    // to the text size: runs at 0, 10 and 30 in a text of 25 give 0 to 10 and 10 to 25.
    for (int64_t i = 0; i + 1 < runs; ++i) {
        const style_run run = *static_cast<const style_run*>(gal_get_memory_record(doc->style_runs, i, false));
        if (run.offset >= doc->text_size)
            break;
        const int64_t end = std::min(static_cast<const style_run*>(gal_get_memory_record(doc->style_runs, i + 1, false))->offset, doc->text_size);
        const int64_t index = run.index < styles ? run.index : 0;
        if (static_cast<const style_info*>(gal_get_memory_record(doc->styles, index, false))->styles[blink_slot])
            gal_draw_range(doc->own_ref, nullptr, run.offset, end, nullptr, nullptr, gal_draw_choose, false);
    }
}

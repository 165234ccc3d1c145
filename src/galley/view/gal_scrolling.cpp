// Scrolling by amounts and by verbs: alignment and limits, the new origin, drawing the scroll
// through the port's scroll call and the scroll hooks, the caret that keeps its place in the view,
// and the default auto-scroll hook.

#include "galley/memory/gal_frame.h"
#include "galley/selection/gal_select_internal.h"
#include "galley/view/gal_view_internal.h"

#include <algorithm>

using namespace gal_view_internal;

namespace {

using doc_lock = gal_locked<galley_rec>;

// An amount that is not a multiple of the granularity moves away from zero to the next one.
int64_t aligned(int64_t amount, int64_t mask)
{
    // With multiples of 8 the spare is 7: 13 becomes 16, while 16 and 0 stay as they are.
    const int64_t spare = ~mask;
    if (amount >= 0)
        return (amount + spare) & mask;
    // Negative amounts are rounded by their size, since masking them directly would round toward
    // zero: -13 becomes -16 here, but (-13 + 7) & ~7 is -8.
    return -((-amount + spare) & mask);
}

int64_t scaled_about_zero(int64_t factor, int64_t value)
{
    gal_scale_value(factor, 0, &value);
    return value;
}

// The port a scroll goes through: the document's own while it is set up to draw, else the
// globals' default port.
gal_port* scroll_port(galley_rec* doc) { return port_set(doc) ? &doc->port : &doc->globals->default_port; }

// Remembers the caret's place relative to the visible area and erases the caret.
void lift_caret(galley_rec* doc)
{
    gal_port* port = gal_prepare_port(doc, scroll_port(doc), nullptr, 0);
    if (doc->doc_info.info_flags & gal_info_caret_follows) {
        // A zero h stands for a caret point not yet known.
        if (doc->caret_point.h == 0)
            gal_select_internal::send_cursor(doc, gal_cursor_compute);
        const rectangle visible = visible_bounds(doc);
        // Kept relative to the view, because caret_follows adds it to the visible area again after
        // the scroll to find the text now at that place.
        doc->visible_caret_point
            = co_ordinate{doc->caret_point.v - visible.top_left.v, doc->caret_point.h - visible.top_left.h};
    }
    if (doc->attributes & gal_attr_caret_shown)
        gal_select_internal::send_cursor(doc, gal_cursor_hide);
    gal_release_port(doc, port);
}

// Scrolls by verbs, with the maximum rule of gal_scroll.
void scroll_verbs(galley_rec* doc, int64_t h_verb, int64_t v_verb, scroll_request request)
{
    const scroll_limits max = limits(doc);
    int64_t h = verb_amount(doc, h_verb, false, max);
    int64_t v = verb_amount(doc, v_verb, true, max);
    // An amount that reaches the maximum is exempt from granularity, so that scroll_by can land
    // exactly on the end.
    request.h_at_max = doc->scroll_origin.h - h >= max.h;
    request.v_at_max = doc->scroll_origin.v - v >= max.v;
    scroll_by(doc, &h, &v, request);
}

} // namespace

namespace gal_view_internal {

// The amounts come in as requested and go out as the distance really moved, positive toward the
// start. The caller must set previous_scroll_origin first, because draw_scroll measures the move
// from it and nothing here updates it.
void scroll_by(galley_rec* doc, int64_t* h, int64_t* v, const scroll_request& request)
{
    const scroll_limits max = limits(doc);
    const co_ordinate origin = doc->scroll_origin;
    *h = within_limits(*h, origin.h, max.h);
    *v = within_limits(*v, origin.v, max.v);
    if (!request.h_at_max)
        *h = aligned(*h, doc->h_granularity);
    if (!request.v_at_max)
        *v = aligned(*v, doc->v_granularity);
    // Limited again because rounding can overshoot: at origin 5 with multiples of 8, an amount of
    // 5 becomes 8, the origin stops at 0 and the amount is given back as 5.
    const co_ordinate moved{std::min(std::max<int64_t>(origin.v - *v, 0), max.v),
        std::min(std::max<int64_t>(origin.h - *h, 0), max.h)};
    *v = origin.v - moved.v;
    *h = origin.h - moved.h;
    // Without a move the caret, the attributes and the screen are left untouched.
    if (*h == 0 && *v == 0)
        return;
    // The caret has to be lifted while the origin still matches what is on the screen.
    if (request.caret && active_caret(doc))
        lift_caret(doc);
    doc->attributes |= gal_attr_recalc;
    doc->scroll_origin = moved;
    // With this attribute set, scroll_pos does not follow the origin; gal_auto_scroll then moves
    // the caller's point instead.
    if (!(doc->attributes & gal_attr_reset_scroll))
        doc->scroll_pos = moved;
    if (request.draw)
        draw_scroll(doc, request.notify, request.mode);
}

// The port owns its clip region: the one it held is disposed of unless it is handed in again, so
// the caller must not keep using the old one.
void set_port_clip(galley_rec* doc, memory_ref region)
{
    if (doc->port.clip_region && doc->port.clip_region != region)
        gal_dispose_memory(doc->port.clip_region);
    doc->port.clip_region = region;
}

memory_ref port_scroll(galley_rec* doc, const rectangle& rect, int64_t h, int64_t v, rectangle* uncovered)
{
    // Giving back the region the port already holds lets the caller pass the answer to
    // set_port_clip without losing it.
    if (h == 0 && v == 0)
        return doc->port.clip_region;
    // The whole rectangle is reported as uncovered, whatever the amounts, so a scroll redraws all
    // of it. Otherwise the answer is a new shape that the caller has to hand on or dispose of.
    if (uncovered)
        *uncovered = rect;
    memory_manager* manager = doc->globals->manager;
    gal_memory_id_scope scope(manager, doc->memory_id);
    return gal_rect_to_shape(manager, &rect);
}

void draw_scroll(galley_rec* doc, bool notify, int16_t mode)
{
    // Without a port set up, the notify hook still hears of the move, but nothing is drawn.
    if (!port_set(doc))
        mode = gal_draw_none;
    doc->port.change_bits |= gal_port_scrolled;
    gal_port* port = gal_prepare_port(doc, scroll_port(doc), nullptr, 0);
    const int64_t factor = port->scale.scale;
    // Each origin is scaled by itself and the results subtracted, so that at an unchanged scale
    // the rounding of successive scrolls does not add up.
    const co_ordinate before{scaled_about_zero(factor, doc->previous_scroll_origin.v),
        scaled_about_zero(factor, doc->previous_scroll_origin.h)};
    const co_ordinate now{scaled_about_zero(factor, doc->scroll_origin.v), scaled_about_zero(factor, doc->scroll_origin.h)};
    // Origins that differ in the document can be equal once scaled; then there is nothing to move
    // and no hook is called.
    if (before.v != now.v || before.h != now.h) {
        rectangle rect = visible_bounds(doc);
        if (doc->attributes & attr_guest_port)
            gal_scale_rect(&port->scale, nullptr, &rect);
        gal_inset_rect(&rect, doc->scroll_inset, doc->scroll_inset);
        rectangle uncovered_v{};
        rectangle uncovered_h{};
        const auto move = [&](int64_t h, int64_t v, rectangle* uncovered) {
            // The hook is called in pairs around each move: first with the amounts, then with
            // zeros when the move is done.
            if (notify && doc->hooks.scroll_notify)
                doc->hooks.scroll_notify(doc, h, v, mode);
            if (mode != gal_draw_none)
                set_port_clip(doc, port_scroll(doc, rect, h, v, uncovered));
            if (notify && doc->hooks.scroll_notify)
                doc->hooks.scroll_notify(doc, 0, 0, mode);
        };
        // A diagonal scroll is made as two moves, the vertical one first, so the notify hook can
        // be called for each.
        if (before.v != now.v)
            move(0, before.v - now.v, &uncovered_v);
        if (before.h != now.h)
            move(before.h - now.h, 0, &uncovered_h);
        if ((doc->attributes & attr_guest_port) && port->scale.scale != 0) {
            const scale_record inverse{port->scale.origin, -port->scale.scale};
            gal_scale_rect(&inverse, nullptr, &uncovered_v);
        }
        rectangle area;
        gal_union_rect(&uncovered_h, &uncovered_v, &area);
        memory_manager* manager = doc->globals->manager;
        gal_owned_ref update;
        {
            // The scope ends right after the allocation, so that only the shape is made under the
            // document's memory id, not what the drawing below allocates.
            gal_memory_id_scope scope(manager, doc->memory_id);
            update.reset(gal_rect_to_shape(manager, &area));
        }
        if (mode != gal_draw_none) {
            const int16_t text_mode = mode == gal_draw_choose ? 3 : mode;
            // The order matters: the pages are erased first, then the hook gets its turn with 0,
            // and the text and page drawing go on top.
            gal_erase_pages(doc->own_ref, nullptr);
            gal_set_clip(doc, 0, nullptr);
            if (doc->hooks.scroll_draw)
                doc->hooks.scroll_draw(doc, update.get(), &doc->scroll_origin, 0);
            gal_draw_range(doc->own_ref, nullptr, 0, doc->text_size, update.get(), nullptr, text_mode, true);
            gal_draw_pages(doc->own_ref, nullptr, nullptr, update.get(), text_mode, nullptr);
        }
        gal_set_clip(doc, 0, nullptr);
        // The closing call with 1 is made even when the mode kept everything from being drawn.
        if (doc->hooks.scroll_draw)
            doc->hooks.scroll_draw(doc, update.get(), &doc->scroll_origin, 1);
    }
    doc->port.change_bits |= gal_port_scrolled;
    if (mode != gal_draw_none && active_caret(doc))
        caret_follows(doc);
    gal_release_port(doc, port);
    // The region from port_scroll served only this drawing; it is disposed of here so that it does
    // not clip later output.
    if (port == &doc->port)
        set_port_clip(doc, nullptr);
}

void caret_follows(galley_rec* doc)
{
    // Without the flag or the hook the selection stays where it is, and the caret is merely placed
    // again.
    if ((doc->doc_info.info_flags & gal_info_caret_follows) && doc->hooks.point_to_select) {
        const rectangle visible = visible_bounds(doc);
        // Within this branch the name hides the limits function. This rectangle is in document
        // units, like the caret rectangle it is compared with, while visible serves to build the
        // window point.
        const rectangle limits = visible_doc_units(doc);
        co_ordinate place = doc->visible_caret_point;
        // The text hit may have a caret that sticks out of the view, so the place is shifted and
        // tried again, at most three times. With the visible top at 100 and a widened caret top of
        // 94, the place moves down by 7.
        for (int tries = 0; tries < 3; ++tries) {
            const co_ordinate window{visible.top_left.v + place.v, visible.top_left.h + place.h};
            doc->caret_point = window;
            co_ordinate at;
            gal_window_to_doc(doc->own_ref, &window, nullptr, &at);
            t_select point{};
            doc->hooks.point_to_select(doc, &at, 0, &point);
            if (point.flags & gal_select_stale)
                gal_locate_select(doc, &point);
            // Two equal points make the selection a caret, replacing whatever was selected before.
            gal_set_memory_size(doc->selection, 2);
            t_select* list = gal_select_internal::points(doc);
            list[0] = point;
            list[1] = point;
            doc->caret_offset = point.offset;
            rectangle caret;
            gal_caret_rect(doc->own_ref, -1, &caret);
            caret.top_left.v -= 2;
            caret.bot_right.v += 2;
            if (caret.top_left.v < limits.top_left.v)
                place.v += limits.top_left.v - caret.top_left.v + 1;
            else if (caret.bot_right.v > limits.bot_right.v)
                place.v -= caret.bot_right.v - limits.bot_right.v - 1;
            else
                break;
        }
        // The corrected place is kept, so that the next call starts from where the caret ended up.
        doc->visible_caret_point = place;
        gal_refresh_typing_style(doc);
    }
    gal_select_internal::send_cursor(doc, gal_cursor_place);
}

} // namespace gal_view_internal

void gal_scroll(memory_ref doc_ref, int64_t h_verb, int64_t v_verb, int16_t draw_mode)
{
    doc_lock doc(doc_ref);
    // Must come before the scroll, for both the drawing and gal_last_scroll_delta measure from it.
    doc->previous_scroll_origin = doc->scroll_origin;
    scroll_request request;
    request.mode = scroll_mode(draw_mode);
    scroll_verbs(doc.get(), h_verb, v_verb, request);
}

void gal_scroll_pixels(memory_ref doc_ref, int64_t h, int64_t v, int16_t draw_mode)
{
    doc_lock doc(doc_ref);
    doc->previous_scroll_origin = doc->scroll_origin;
    const scroll_limits max = limits(doc.get());
    // The amounts are in the units of the scroll origin; no scale is applied to them. They are
    // limited first, so the tests below see what can really be scrolled.
    h = within_limits(h, doc->scroll_origin.h, max.h);
    v = within_limits(v, doc->scroll_origin.v, max.v);
    scroll_request request;
    request.mode = scroll_mode(draw_mode);
    request.h_at_max = doc->scroll_origin.h - h >= max.h;
    request.v_at_max = doc->scroll_origin.v - v >= max.v;
    scroll_by(doc.get(), &h, &v, request);
}

void gal_scroll_amount(memory_ref doc_ref, int64_t h_verb, int64_t v_verb, bool keep, bool move_visible, int64_t* h_out,
    int64_t* v_out)
{
    doc_lock doc(doc_ref);
    // The scroll is really carried out, without caret or drawing, and then taken back unless it is
    // to be kept, so its result follows the same limits and rounding as a drawn one.
    const co_ordinate kept_origin = doc->scroll_origin;
    const co_ordinate kept_previous = doc->previous_scroll_origin;
    const co_ordinate kept_position = doc->scroll_pos;
    const int64_t kept_attributes = doc->attributes;
    doc->previous_scroll_origin = doc->scroll_origin;
    scroll_request request;
    request.caret = false;
    request.draw = false;
    scroll_verbs(doc.get(), h_verb, v_verb, request);
    if (h_out)
        *h_out = doc->previous_scroll_origin.h - doc->scroll_origin.h;
    if (v_out)
        *v_out = doc->previous_scroll_origin.v - doc->scroll_origin.v;
    // Has to come before the origin is put back, since the visible area is moved to the origin
    // current at this moment.
    if (move_visible)
        gal_track_visible_area(doc_ref, nullptr, nullptr);
    if (!keep) {
        doc->scroll_origin = kept_origin;
        doc->previous_scroll_origin = kept_previous;
        doc->attributes = kept_attributes;
    }
    // Put back even when the scroll is kept, so scroll_pos can then differ from the origin.
    doc->scroll_pos = kept_position;
}

int64_t gal_clamp_scroll(memory_ref doc_ref, int16_t draw_mode)
{
    doc_lock doc(doc_ref);
    const int16_t mode = scroll_mode(draw_mode);
    const co_ordinate previous = doc->scroll_origin;
    doc->previous_scroll_origin = previous;
    // The limits are never negative: an origin at the top left stays whatever the text's height,
    // and the layout that height needs is left to the next use of the lines.
    if (previous.v <= 0 && previous.h <= 0)
        return 0;
    gal_total_height(doc_ref, true);
    const scroll_limits max = limits(doc.get());
    bool changed = false;
    // Each direction is drawn on its own: the vertical move first, then the horizontal one.
    const auto clamp = [&](int64_t co_ordinate::*component, int64_t limit) {
        if (doc->scroll_origin.*component <= limit)
            return;
        // Set directly rather than through scroll_by, so neither granularity nor the lifting of
        // the caret comes into it.
        doc->scroll_origin.*component = limit;
        if (!(doc->attributes & gal_attr_reset_scroll))
            doc->scroll_pos.*component = limit;
        changed = true;
        if (mode != gal_draw_none)
            draw_scroll(doc.get(), true, mode);
        // Marks this direction as drawn; otherwise the horizontal draw would repeat the vertical
        // move.
        doc->previous_scroll_origin.*component = doc->scroll_origin.*component;
    };
    clamp(&co_ordinate::v, max.v);
    clamp(&co_ordinate::h, max.h);
    // Restored once both are drawn, so that gal_last_scroll_delta reports the whole correction.
    doc->previous_scroll_origin = previous;
    return changed ? 1 : 0;
}

void gal_auto_scroll(galley_rec* doc, int64_t h_verb, int64_t v_verb, int16_t draw_mode, co_ordinate* point)
{
    gal_scroll(doc->own_ref, h_verb, v_verb, draw_mode);
    // The point shifts with the text by what this scroll moved: if the origin goes from 100 to
    // 112, v grows by 12. A null point is allowed.
    if ((doc->attributes & gal_attr_reset_scroll) && point) {
        point->v += doc->scroll_origin.v - doc->previous_scroll_origin.v;
        point->h += doc->scroll_origin.h - doc->previous_scroll_origin.h;
    }
}

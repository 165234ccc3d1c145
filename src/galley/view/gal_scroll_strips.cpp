// Redrawing the strips a scroll uncovered, moving the visible area to follow the scroll origin,
// and the port's region for a scroll.

#include "galley/memory/gal_frame.h"
#include "galley/view/gal_view_internal.h"

using namespace gal_view_internal;

namespace {

using doc_lock = gal_locked<galley_rec>;

// The strip of the visible area that a scroll of the amount along one axis uncovered: at the
// start edge (left or top) for a positive amount, at the end edge for a negative one.
void add_strip(memory_ref shape, rectangle strip, int64_t co_ordinate::*axis, int64_t amount)
{
    if (amount == 0)
        return;
    if (amount > 0)
        strip.bot_right.*axis = strip.top_left.*axis + amount;
    else
        strip.top_left.*axis = strip.bot_right.*axis + amount;
    gal_add_rect_to_shape(shape, &strip);
}

} // namespace

void gal_track_visible_area(memory_ref doc_ref, const co_ordinate* offset, const co_ordinate* origin)
{
    doc_lock doc(doc_ref);
    const co_ordinate by = offset ? *offset : co_ordinate{0, 0};
    const co_ordinate to = origin ? *origin : doc->scroll_origin;
    const rectangle visible = visible_bounds(doc.get());
    const int64_t v = doc->visible_home.v + to.v - by.v - visible.top_left.v;
    const int64_t h = doc->visible_home.h + to.h - by.h - visible.top_left.h;
    if (h == 0 && v == 0)
        return;
    gal_offset_shape(doc->visible_area, h, v);
    doc->visible_origin = visible_bounds(doc.get()).top_left;
    doc->port.change_bits |= gal_port_visible_changed;
}

void gal_draw_scrolled_strips(memory_ref doc_ref, int64_t h, int64_t v, const co_ordinate* offset, const co_ordinate* origin,
    int16_t draw_mode)
{
    doc_lock doc(doc_ref);
    if (origin)
        gal_track_visible_area(doc_ref, offset, origin);
    memory_manager* manager = doc->globals->manager;
    gal_owned_ref strips;
    {
        gal_memory_id_scope scope(manager, doc->memory_id);
        strips.reset(gal_rect_to_shape(manager, nullptr));
    }
    add_strip(strips.get(), visible_bounds(doc.get()), &co_ordinate::h, h);
    add_strip(strips.get(), visible_bounds(doc.get()), &co_ordinate::v, v);
    const int16_t mode = draw_mode == gal_draw_choose ? 3 : draw_mode;

    gal_port* port = gal_prepare_port(doc.get(), nullptr, nullptr, 0);
    gal_set_clip(doc.get(), 0, nullptr);
    if (!gal_same_color(&doc->bk_color, &doc->globals->default_bk_color))
        gal_erase_pages(doc_ref, nullptr);
    gal_set_clip(doc.get(), 0, nullptr);
    if (doc->hooks.scroll_draw)
        doc->hooks.scroll_draw(doc.get(), strips.get(), &doc->scroll_origin, 0);
    gal_draw_range(doc_ref, nullptr, 0, doc->text_size, strips.get(), nullptr, mode, true);
    gal_draw_pages(doc_ref, nullptr, nullptr, strips.get(), mode, nullptr);
    gal_set_clip(doc.get(), 0, nullptr);
    if (doc->hooks.scroll_draw)
        doc->hooks.scroll_draw(doc.get(), strips.get(), &doc->scroll_origin, 1);
    strips.reset(nullptr);
    if (active_caret(doc.get()))
        caret_follows(doc.get());
    gal_release_port(doc.get(), port);
}

memory_ref gal_scroll_region(memory_ref doc_ref, int64_t h, int64_t v)
{
    doc_lock doc(doc_ref);
    gal_port* port = gal_prepare_port(doc.get(), nullptr, nullptr, 0);
    rectangle rect = visible_bounds(doc.get());
    gal_inset_rect(&rect, doc->scroll_inset, doc->scroll_inset);
    memory_ref answer = v != 0 ? port_scroll(doc.get(), rect, 0, v, nullptr) : nullptr;
    set_port_clip(doc.get(), answer);
    if (h != 0) {
        answer = port_scroll(doc.get(), rect, h, 0, nullptr);
        set_port_clip(doc.get(), answer);
    }
    // The answer goes to the caller: the port keeps no clip region.
    doc->port.clip_region = nullptr;
    gal_release_port(doc.get(), port);
    return answer;
}

// Redrawing the strips a scroll uncovered, moving the visible area to follow the scroll origin,
// and the port's region for a scroll.

#include "galley/memory/gal_frame.h"
#include "galley/view/gal_view_internal.h"

using namespace gal_view_internal;

namespace {

using doc_lock = gal_locked<galley_rec>;

// The strip of the visible area that a scroll of the amounts uncovered: left or right for h,
// top or bottom for v.
void add_strips(memory_ref shape, const rectangle& visible, int64_t h, int64_t v)
{
    if (h != 0) {
        rectangle strip = visible;
        if (h > 0)
            strip.bot_right.h = visible.top_left.h + h;
        else
            strip.top_left.h = visible.bot_right.h + h;
        gal_add_rect_to_shape(shape, &strip);
    }
    if (v != 0) {
        rectangle strip = visible;
        if (v > 0)
            strip.bot_right.v = visible.top_left.v + v;
        else
            strip.top_left.v = visible.bot_right.v + v;
        gal_add_rect_to_shape(shape, &strip);
    }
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
    add_strips(strips.get(), visible_bounds(doc.get()), h, v);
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

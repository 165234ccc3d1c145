// Whole-document drawing: the display operations that install areas and a port for one draw,
// drawing into another document's port, and the redraw of the document setters.

#include "galley/memory/gal_frame.h"
#include "galley/render/gal_render_internal.h"

#include <algorithm>

using namespace gal_render_internal;

namespace {

constexpr int64_t attr_front_highlight = 0x10000;
// The host8 and front highlight bits are also among the gained ones, and the mask is applied
// before the or, so both end up set in a guest draw, while no-wrap and caret-shown are really
// cleared.
constexpr int64_t attrs_lost_as_guest = gal_attr_no_wrap | gal_attr_host8 | attr_front_highlight | gal_attr_caret_shown;
constexpr int64_t attrs_gained_as_guest = gal_attr_host8 | attr_front_highlight | attr_guest_port;

// A shape of the document replaced by a given one for the extent of a scope.
class shape_swap {
public:
    // A null given shape makes the whole object inert: nothing is saved, and the destructor does
    // nothing. Otherwise the contents of the target are overwritten and its reference stays the
    // same, so whoever holds that reference sees the temporary shape until the scope ends.
    shape_swap(memory_ref target, memory_ref given) : mTarget(given ? target : nullptr)
    {
        if (!mTarget)
            return;
        mSaved = gal_duplicate_memory(target);
        gal_copy_memory(given, target);
    }
    ~shape_swap()
    {
        if (!mTarget)
            return;
        gal_copy_memory(mSaved, mTarget);
        gal_dispose_memory(mSaved);
    }
    shape_swap(const shape_swap&) = delete;
    shape_swap& operator=(const shape_swap&) = delete;
    bool active() const { return mTarget != nullptr; }

private:
    memory_ref mTarget;
    memory_ref mSaved = nullptr;
};

void page_area_changed(galley_rec* doc)
{
    // The sides follow the page area, so they are refreshed before the whole text is invalidated
    // for a new layout.
    gal_refresh_doc_sides(doc);
    gal_invalidate_range(doc->own_ref, 0, doc->text_size);
}

// The offset range of lines first..last (1-based, the hidden lines not counted).
void line_offsets(galley_rec* doc, int64_t first, int64_t last, int64_t* start, int64_t* end)
{
    // A line's number depends on each line before it, so the count needs the layout of the whole
    // text.
    gal_build_all_lines(doc);
    *start = doc->text_size;
    *end = doc->text_size;
    int64_t number = 0;
    const int64_t count = block_count(doc);
    for (int64_t b = 0; b < count; ++b) {
        const text_block& block = blocks_of(doc)[b];
        // The lines array holds one entry more than there are segments.
        const int64_t segments = gal_get_memory_size(block.lines) - 1;
        const point_start* lines = segments_of(&block);
        for (int64_t i = 0; i < segments; ++i) {
            if (!(lines[i].flags & gal_seg_line_start) || (lines[i].flags & gal_seg_hidden))
                continue;
            ++number;
            // Segment offsets count from the start of their block, so moving a block leaves them
            // valid.
            const int64_t at = block.begin + lines[i].offset;
            if (number == std::max<int64_t>(first, 1))
                *start = at;
            if (number == last + 1) {
                *end = at;
                return;
            }
        }
    }
}

} // namespace

void gal_display_range(memory_ref doc_ref, int64_t start, int64_t end, gal_port* port, memory_ref visible,
    memory_ref page, const co_ordinate* origin, int16_t draw_mode)
{
    gal_locked<galley_rec> lock(doc_ref);
    galley_rec* doc = lock.get();
    // The document must already have a port set, even when the caller passes one to draw into.
    if (draw_mode == gal_draw_none || !(doc->state & gal_state_port_set))
        return;
    bool hidden = false;
    {
        // The swaps live in this inner scope and are undone in reverse order at its end, before
        // the page area is looked at again below.
        port_swap swap_port(doc, port);
        if (port)
            doc->port.change_bits |= gal_port_replaced;
        shape_swap swap_page(doc->page_area, page);
        shape_swap swap_visible(doc->visible_area, visible);
        if (swap_page.active()) {
            doc->port.change_bits |= gal_port_page_changed;
            page_area_changed(doc);
        }
        if (swap_visible.active())
            doc->port.change_bits |= gal_port_visible_changed;

        // The caret is hidden before the text is drawn over it, and hidden remembers whether it
        // has to come back afterwards.
        hidden = hide_caret(doc, draw_mode);
        // With page_hook2 set, the pages are drawn on both sides of the text: with page_hook
        // before it and with page_hook2 after it.
        if (doc->hooks.page_hook2)
            gal_draw_pages(doc_ref, nullptr, origin, nullptr, draw_mode, doc->hooks.page_hook);
        gal_draw_range(doc_ref, nullptr, start, end, nullptr, origin, draw_mode, false);
        gal_draw_pages(doc_ref, nullptr, origin, nullptr, draw_mode, doc->hooks.page_hook2);
        if (hidden || redraws_highlight(doc, draw_mode)) {
            gal_prepare_port(doc, nullptr, nullptr, 0);
            show_selection_after_draw(doc, draw_mode, hidden);
            gal_release_port(doc, nullptr);
        }
    }
    // The document's own page area is back by now, but the lines were laid out for the temporary
    // one, so they are invalidated once more.
    if (page)
        page_area_changed(doc);
}

void gal_display(memory_ref doc, gal_port* port, memory_ref visible, memory_ref page, const co_ordinate* origin,
    int16_t draw_mode)
{
    gal_display_range(doc, 0, -1, port, visible, page, origin, draw_mode);
}

void gal_display_lines(memory_ref doc_ref, int64_t first_line, int64_t last_line, gal_port* port, memory_ref visible,
    memory_ref page, const co_ordinate* origin, int16_t draw_mode)
{
    int64_t start = 0;
    int64_t end = 0;
    {
        // Lines are counted in the document's present layout, before a given page area is
        // installed. If that area breaks lines differently, the range still covers the text of the
        // old lines.
        gal_locked<galley_rec> doc(doc_ref);
        line_offsets(doc.get(), first_line, last_line, &start, &end);
    }
    gal_display_range(doc_ref, start, end, port, visible, page, origin, draw_mode);
}

namespace {

// Draws [start, end) of the document into another document's port, the document point `page_origin`
// at the rectangle's top left; with `page_rect` the page area is that rectangle meanwhile (and the
// text is laid out for it, and again for its own page area afterwards).
void draw_as_guest(memory_ref doc_ref, memory_ref other_ref, const rectangle* rect, const rectangle* page_rect,
    const co_ordinate& page_origin, int64_t start, int64_t end, int16_t draw_mode)
{
    gal_locked<galley_rec> lock(doc_ref);
    gal_locked<galley_rec> other(other_ref);
    galley_rec* doc = lock.get();
    memory_manager* manager = doc->globals->manager;
    // A page area of one rectangle that is the one given stays: nothing is laid out again.
    if (page_rect && gal_get_memory_size(doc->page_area) == 2) {
        rectangle own{};
        gal_shape_bounds(doc->page_area, &own);
        // Clearing page_rect skips the page swap and both invalidations. page_origin may refer
        // into the caller's rectangle, which stays intact, as just the local pointer changes.
        if (own.top_left.v == page_rect->top_left.v && own.top_left.h == page_rect->top_left.h
            && own.bot_right.v == page_rect->bot_right.v && own.bot_right.h == page_rect->bot_right.h)
            page_rect = nullptr;
    }

    // The swap objects bring back the port and the shapes; these plain fields have to be saved and
    // put back by hand.
    const scale_record kept_scale = doc->scale;
    const int64_t kept_scale_given = doc->scale_given;
    const int64_t kept_resolution = doc->resolution;
    const int64_t kept_attributes = doc->attributes;
    const int64_t kept_state = doc->state;
    const co_ordinate kept_scroll = doc->scroll_pos;
    const co_ordinate kept_visible_origin = doc->visible_origin;
    {
        port_swap swap_port(doc, &other->port);
        gal_owned_ref visible(gal_rect_to_shape(manager, rect));
        gal_owned_ref page(page_rect ? gal_rect_to_shape(manager, page_rect) : nullptr);
        shape_swap swap_visible(doc->visible_area, visible.get());
        shape_swap swap_page(doc->page_area, page.get());
        doc->scale = other->scale;
        doc->scale_given = other->scale_given;
        doc->resolution = other->resolution;
        doc->attributes = (doc->attributes & ~attrs_lost_as_guest) | attrs_gained_as_guest
            | (other->attributes & gal_attr_printing);
        // The port-set bit is copied from the other document, set or clear, since its port is the
        // one in use.
        doc->state = (doc->state & ~gal_state_port_set) | (other->state & gal_state_port_set);
        doc->scroll_pos = co_ordinate{0, 0};
        doc->visible_origin = rect->top_left;
        // This waits until the other document's scale and resolution are in place, so that the new
        // layout is made with them.
        if (page_rect)
            page_area_changed(doc);
        // With the rectangle's top left at v 100, h 50 and page_origin at v 20, h 10, the origin
        // is v 80, h 40, which puts document point 20, 10 at 100, 50.
        const co_ordinate origin{rect->top_left.v - page_origin.v, rect->top_left.h - page_origin.h};
        gal_draw_range(doc_ref, nullptr, start, end, nullptr, &origin, draw_mode, false);
    }
    doc->scale = kept_scale;
    doc->scale_given = kept_scale_given;
    doc->resolution = kept_resolution;
    doc->attributes = kept_attributes;
    // State and attributes are restored whole, so bits changed in them during the draw are
    // dropped.
    doc->state = kept_state;
    doc->scroll_pos = kept_scroll;
    doc->visible_origin = kept_visible_origin;
    // Last, so that the text is invalidated with the document's own scale, attributes and page
    // area restored.
    if (page_rect)
        page_area_changed(doc);
}

} // namespace

void gal_draw_with_port(memory_ref doc_ref, memory_ref other_ref, const rectangle* rect, const rectangle* page_rect,
    int16_t draw_mode)
{
    // page_rect is dereferenced here and so must not be null, although draw_as_guest itself
    // accepts null.
    draw_as_guest(doc_ref, other_ref, rect, page_rect, page_rect->top_left, 0, -1, draw_mode);
}

void gal_draw_range_with_port(memory_ref doc_ref, memory_ref other_ref, const rectangle* rect,
    const co_ordinate* page_origin, int64_t start, int64_t end, int16_t draw_mode)
{
    // Without a page rectangle the document keeps its own page area and line breaks; page_origin
    // just picks the point that lands at the rectangle's top left.
    draw_as_guest(doc_ref, other_ref, rect, nullptr, *page_origin, start, end, draw_mode);
}

void gal_redraw_all(memory_ref doc, int16_t draw_mode)
{
    if (draw_mode == gal_draw_none)
        return;
    // The null port and shapes leave the document's own in use, so no new layout is forced. A
    // choose mode is turned into an erasing draw.
    gal_display(doc, nullptr, nullptr, nullptr, nullptr, draw_mode == gal_draw_choose ? gal_draw_erase : draw_mode);
}

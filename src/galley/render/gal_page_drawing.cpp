// Page decorations of repeating pages, the page count, and the page-drawing hook calls that erase
// page areas and the gaps between rows.

#include "galley/memory/gal_frame.h"
#include "galley/render/gal_render_internal.h"

#include <algorithm>

using namespace gal_render_internal;

namespace {

constexpr int64_t info_visible_pages = gal_info_visible_pages;

bool repeats(const galley_rec* doc) { return (doc->doc_info.info_flags & (gal_info_repeat_down | gal_info_repeat_right)) != 0; }

// Element 0 of page_area is not a rectangle, so it is taken off; the result is at least 1, which
// keeps page index sums usable.
int64_t page_rect_count(const galley_rec* doc) { return std::max<int64_t>(gal_get_memory_size(doc->page_area) - 1, 1); }

const rectangle* page_rects(const galley_rec* doc)
{
    return static_cast<const rectangle*>(gal_get_memory_record(doc->page_area, 1, false));
}

// The page holding the bottom right corner of the text is the last: index 4 gives 5 pages. All
// lines are built first, because the corner is only final after that.
int64_t count_pages(galley_rec* doc)
{
    if (!repeats(doc))
        return 1;
    gal_build_all_lines(doc);
    const co_ordinate corner = doc->doc_bounds.bot_right;
    return 1 + gal_page_index_of(doc, &corner, nullptr, nullptr, nullptr, nullptr, false);
}

// The bounds of a page's rectangles in window co_ordinates.
rectangle page_window_bounds(const galley_rec* doc, int64_t page, const co_ordinate& origin)
{
    co_ordinate offset;
    // Takes the index of a rectangle, not of a page: with 2 rectangles a page, page 3 starts at
    // index 6.
    gal_page_of_offset(doc, page * page_rect_count(doc), &offset);
    rectangle bounds;
    gal_shape_bounds(doc->page_area, &bounds);
    gal_offset_rect(&bounds, offset.h, offset.v);
    return to_window(doc, bounds, origin);
}

void draw_all_pages(galley_rec* doc, const co_ordinate& origin, const rectangle& visible, int16_t mode,
    gal_page_hook proc)
{
    const gal_page_hook hook = proc ? proc : doc->hooks.page_hook;
    // Capped to fit the 16-bit field, and the loop below uses the capped number.
    doc->doc_info.page_count = static_cast<int16_t>(std::min<int64_t>(count_pages(doc), INT16_MAX));
    if (!repeats(doc)) {
        if (mode == gal_draw_pages_erase)
            gal_erase_page_area(doc, 0);
        else if (hook)
            hook(doc, page_rects(doc), page_rect_count(doc), 0, &origin, mode, proc ? 0 : -1);
        return;
    }
    const int64_t pages = doc->doc_info.page_count;
    const bool down = (doc->doc_info.info_flags & gal_info_repeat_down) != 0;
    // The first page that meets the visible rectangle.
    const co_ordinate corner = to_document(doc, visible.top_left, origin);
    // An area past the last page starts at the last page, so the index stays within the count.
    int64_t page = std::min(gal_page_index_of(doc, &corner, nullptr, nullptr, nullptr, nullptr, false), pages - 1);
    for (; page < pages; ++page) {
        const rectangle bounds = page_window_bounds(doc, page, origin);
        if (down ? bounds.top_left.v > visible.bot_right.v : bounds.top_left.h > visible.bot_right.h)
            break;
        // The next page is measured before this one is drawn, because the hook is told in the same
        // call whether it is the last.
        const rectangle next = page_window_bounds(doc, page + 1, origin);
        const bool last = page + 1 >= pages
            || (down ? next.top_left.v > visible.bot_right.v : next.top_left.h > visible.bot_right.h);
        if (mode == gal_draw_pages_erase) {
            gal_erase_page_area(doc, page);
        } else if (hook) {
            co_ordinate offset;
            gal_page_of_offset(doc, page * page_rect_count(doc), &offset);
            // The hook gets the same rectangles for every page; only the origin moves.
            const co_ordinate moved{origin.v + offset.v, origin.h + offset.h};
            hook(doc, page_rects(doc), page_rect_count(doc), page, &moved, mode, last ? -1 : 0);
        }
        if (last)
            break;
    }
}

} // namespace

int64_t gal_page_count(memory_ref doc_ref)
{
    gal_locked<galley_rec> doc(doc_ref);
    return count_pages(doc.get());
}

// Draws or erases the pages that meet the clip, or the visible area if there is no clip. A given
// proc takes the place of the document's page hook.
void gal_draw_pages(memory_ref doc_ref, gal_port* port, const co_ordinate* origin, memory_ref clip, int16_t mode,
    gal_page_hook proc)
{
    gal_locked<galley_rec> lock(doc_ref);
    galley_rec* doc = lock.get();
    if (mode == 0 || !(doc->state & gal_state_port_set))
        return;
    {
        port_swap swap(doc, port);
        co_ordinate drawing = drawing_origin(doc);
        if (origin) {
            drawing.v += origin->v;
            drawing.h += origin->h;
        }
        gal_prepare_port(doc, &doc->port, clip, 0);
        rectangle visible;
        gal_shape_bounds(clip ? clip : doc->visible_area, &visible);
        draw_all_pages(doc, drawing, visible, mode, proc);
        gal_release_port(doc, &doc->port);
    }
    // Cleared only after drawing; the early return above leaves the request standing.
    doc->state &= ~state_pages_due;
}

void gal_erase_page_area(galley_rec* doc, int64_t page)
{
    if (!doc->hooks.page_draw)
        return;
    const int64_t n = page_rect_count(doc);
    const rectangle* rects = page_rects(doc);
    co_ordinate offset;
    gal_page_of_offset(doc, page * n, &offset);
    // The run goes from the top of the page's first rectangle to the bottom of its last: with 3
    // rectangles a page, page 2 covers indexes 6 to 8.
    gal_page_point from{page * n, rects[0].top_left.v + offset.v};
    gal_page_point to{page * n + n - 1, rects[n - 1].bot_right.v + offset.v};
    const int64_t flags = doc->doc_info.info_flags;
    // For such pages the heights come from the visible area, while the rectangle numbers stay
    // those of the page.
    if ((flags & info_visible_pages) && !(flags & gal_info_repeat_down)) {
        rectangle visible;
        gal_shape_bounds(doc->visible_area, &visible);
        from.v = visible.top_left.v;
        to.v = visible.bot_right.v;
    }
    gal_draw_page_run(doc, 0, nullptr, &from, &to);
}

void gal_draw_page_gaps(galley_rec* doc, const gal_page_point* from, const gal_page_point* to)
{
    if (!doc->hooks.page_draw)
        return;
    // A gap that is empty or runs backward is dropped, so callers may pass any two points without
    // comparing them first.
    if (from->rect_number > to->rect_number || (from->rect_number == to->rect_number && from->v >= to->v))
        return;
    gal_draw_page_run(doc, 0, nullptr, from, to);
}

void gal_default_page_draw(galley_rec* doc, int64_t, const rectangle* rect, int64_t, void*, int64_t verb, void*)
{
    // Other verbs, such as the begin and end of a page, draw nothing here.
    if (verb != gal_page_draw_rect || gal_rect_is_empty(rect))
        return;
    // The rectangle is in document co_ordinates: the fill scales it once moved by the origin.
    rectangle area = *rect;
    const co_ordinate origin = drawing_origin(doc);
    gal_offset_rect(&area, origin.h, origin.v);
    gal_erase_rect_with(doc, &area);
}

void gal_erase_pages(memory_ref doc, gal_port* port)
{
    // The null origin and clip mean no added shift and the whole visible area.
    gal_draw_pages(doc, port, nullptr, nullptr, gal_draw_pages_erase, nullptr);
}

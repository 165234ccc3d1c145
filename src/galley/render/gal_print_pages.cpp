// Drawing a document page by page from a text offset, for printing and page counting.

#include "galley/memory/gal_frame.h"
#include "galley/render/gal_render_internal.h"

#include <algorithm>

using namespace gal_render_internal;

namespace {

// Answers the document height where a page beginning with this offset's line would start. It finds
// the line's first segment, takes the top of the space that line opens, then adds how far the
// target segment sits below the line's top. Without a visible segment the answer is 0.
int64_t line_page_top(galley_rec* doc, int64_t offset)
{
    const segment_place at = segment_holding(doc, offset);
    if (at.block < 0)
        return 0;
    const point_start* lines = segments_of(&blocks_of(doc)[at.block]);
    const point_start& target = lines[at.index];
    // A line can consist of several segments, so this steps back to the one flagged as its start;
    // the block's first segment ends the search even without the flag.
    int64_t start = at.index;
    while (start > 0 && !(lines[start].flags & gal_seg_line_start))
        --start;
    const point_start& line = lines[start];
    // The place the page starts: below the line before, when it lies on the same page.
    const point_start* before = nullptr;
    // For a block's first line the neighbour comes from the last_segment record the previous block
    // keeps, so that block's line list is not read here.
    if (start > 0)
        before = &lines[start - 1];
    else if (at.block > 0)
        before = &blocks_of(doc)[at.block - 1].last_segment;
    int64_t top;
    // Starting at the bottom of the line before keeps the gap between the lines. If that line ends
    // at 120 and this one begins at 126, the page starts at 120 and 6 units stay above the text.
    if (before && before->repeat == line.repeat) {
        top = before->bounds.bot_right.v;
    } else {
        co_ordinate offset_of_page;
        const int64_t index = gal_page_of_offset(doc, line.repeat, &offset_of_page);
        const rectangle* rects = static_cast<const rectangle*>(gal_get_memory_record(doc->page_area, 0, false));
        // Record 0 of the page area is not used as a page, hence the size less one and the index
        // plus one. An index past the last rectangle uses the last one, moved by offset_of_page.
        const int64_t n = std::max<int64_t>(gal_get_memory_size(doc->page_area) - 1, 1);
        top = rects[1 + std::min(index, n - 1)].top_left.v + offset_of_page.v;
    }
    return top + (target.bounds.top_left.v - line.bounds.top_left.v);
}

// The first offset from `offset` on whose row does not end above the page's bottom, given the
// origin that puts the page's first line at the page rectangle's top: where the next page starts.
// A first row taller than the page still makes the page, so that every page moves on.
int64_t next_page_offset(galley_rec* doc, int64_t offset, const co_ordinate& origin, const rectangle& page_rect)
{
    const int64_t count = block_count(doc);
    bool first_row = true;
    for (int64_t b = block_index_at(doc, offset); b < count; ++b) {
        text_block* block = &blocks_of(doc)[b];
        gal_build_lines(doc, block, nullptr, false);
        if (block->flags & gal_block_hidden)
            continue;
        const int64_t segments = gal_get_memory_size(block->lines) - 1;
        const point_start* lines = segments_of(block);
        for (int64_t i = 0; i < segments; ++i) {
            const point_start& segment = lines[i];
            if (!(segment.flags & gal_seg_line_start) || (segment.flags & gal_seg_hidden))
                continue;
            const int64_t at = block->begin + segment.offset;
            // The row runs to the next line start or to the block's closing record, whose offset
            // marks where the last segment ends.
            int64_t row_end = i + 1;
            while (row_end < segments && !(lines[row_end].flags & gal_seg_line_start))
                ++row_end;
            // Rows that end at or before the offset belong to earlier pages. The document's last
            // row is exempt: with a text of 50 characters and an offset of 50 it still counts as
            // the first row.
            if (block->begin + lines[row_end].offset <= offset && !(row_end == segments && b + 1 == count))
                continue;
            // The row is compared in window co_ordinates because page_rect is given in them. With
            // the page's bottom at 700, rows ending at 690 and 712 put the break at the start of
            // the second.
            const rectangle row = to_window(doc, segment.bounds, origin);
            if (!first_row && row.bot_right.v > page_rect.bot_right.v)
                return at;
            first_row = false;
        }
    }
    return doc->text_size;
}

struct page_setup {
    co_ordinate given; // the origin handed to the drawing
    // Moves document co_ordinates straight onto the page; next_page_offset measures rows with it.
    co_ordinate drawing;
};

// The two origins differ by the port origin less the scroll position, the amount drawing_origin
// yields. With a page top of 72, a line top of 500, a port origin of 10 and a scroll of 30,
// drawing.v is -428 and given.v is -408; adding -20 to the latter gives -428 again.
page_setup page_origin(galley_rec* doc, const gal_port* port, int64_t offset, const rectangle& page_rect)
{
    rectangle page;
    gal_shape_bounds(doc->page_area, &page);
    const co_ordinate point{line_page_top(doc, offset), page.top_left.h};
    const co_ordinate port_origin = port ? port->origin : doc->port.origin;
    page_setup setup;
    setup.given = co_ordinate{page_rect.top_left.v - point.v - (port_origin.v - doc->scroll_pos.v),
        page_rect.top_left.h - point.h - (port_origin.h - doc->scroll_pos.h)};
    setup.drawing = co_ordinate{page_rect.top_left.v - point.v, page_rect.top_left.h - point.h};
    return setup;
}

// Lays out the text, finds where the following page starts and, unless the mode is gal_draw_none
// or no port is set, draws this page. Answers the next page's offset, or 0 when the text ends
// here, which is what the counting loops stop on.
int64_t draw_page(memory_ref doc_ref, gal_port* port, int64_t offset, const rectangle* page_rect, int16_t draw_mode,
    bool printing)
{
    page_setup setup;
    int64_t next;
    {
        gal_locked<galley_rec> doc(doc_ref);
        offset = std::clamp<int64_t>(offset, 0, doc->text_size);
        // This comes before the layout and the page break search, so both work with the resolution
        // just set. Page counting passes a null port and skips it.
        if (printing && port)
            gal_set_print_resolution(doc.get(), port);
        gal_build_all_lines(doc.get());
        setup = page_origin(doc.get(), port, offset, *page_rect);
        next = next_page_offset(doc.get(), offset, setup.drawing, *page_rect);
        if (draw_mode != gal_draw_none && (doc->state & gal_state_port_set)) {
            gal_owned_ref shape(gal_rect_to_shape(doc->globals->manager, page_rect));
            // While this attribute is set, hide_caret and redraws_highlight answer false, so
            // neither caret nor highlight is touched. Its earlier value is kept because the caller
            // may already have set it.
            const int64_t kept = doc->attributes & gal_attr_printing;
            doc->attributes |= gal_attr_printing;
            // Mode 3 draws the text alone; the page areas are left to the gal_draw_pages calls
            // around it.
            const int16_t text_mode = draw_mode == gal_draw_choose ? 3 : draw_mode;
            if (printing) {
                // In printing the page areas go down first, the text over them, and the page_hook2
                // pass last. The other branch draws the page areas after the text.
                gal_draw_pages(doc_ref, port, &setup.given, shape.get(), draw_mode, nullptr);
                // The range stops one short of the next page. With empty text next is 0, and the
                // maximum keeps the end at 0 instead of -1.
                gal_draw_range(doc_ref, port, offset, std::max(offset, next - 1), shape.get(), &setup.given, text_mode, false);
                if (doc->hooks.page_hook2)
                    gal_draw_pages(doc_ref, port, &setup.given, shape.get(), draw_mode, doc->hooks.page_hook2);
            } else {
                gal_draw_range(doc_ref, port, offset, std::max(offset, next - 1), shape.get(), &setup.given, text_mode, false);
                gal_draw_pages(doc_ref, port, &setup.given, shape.get(), draw_mode, nullptr);
            }
            doc->attributes = (doc->attributes & ~gal_attr_printing) | kept;
        }
        if (next >= doc->text_size)
            return 0;
    }
    return next;
}

} // namespace

int64_t gal_line_page_top(memory_ref doc_ref, int64_t offset)
{
    gal_locked<galley_rec> doc(doc_ref);
    return line_page_top(doc.get(), std::clamp<int64_t>(offset, 0, doc->text_size));
}

int64_t gal_print_page(memory_ref doc, gal_port* port, int64_t offset, const rectangle* page_rect, int16_t draw_mode)
{
    return draw_page(doc, port, offset, page_rect, draw_mode, true);
}

int64_t gal_draw_page_range(memory_ref doc, gal_port* port, int64_t offset, const rectangle* page_rect,
    int16_t draw_mode)
{
    return draw_page(doc, port, offset, page_rect, draw_mode, false);
}

// Follows the chain of page starts without drawing. The count begins at 1 because the last page
// answers 0: answers of 1200, 2500 and 0 make three pages, and an empty document counts as one.
int64_t gal_count_pages(memory_ref doc, const rectangle* page_rect)
{
    int64_t pages = 1;
    for (int64_t offset = gal_print_page(doc, nullptr, 0, page_rect, gal_draw_none); offset != 0;
         offset = gal_print_page(doc, nullptr, offset, page_rect, gal_draw_none))
        ++pages;
    return pages;
}

// Pages count from 1, and each start is found by walking all pages before it. An answer of 0 means
// the first page, or a page past the end, so callers cannot tell these apart by the result.
int64_t gal_page_start(memory_ref doc, int64_t page, const rectangle* page_rect)
{
    int64_t offset = 0;
    for (int64_t i = 1; i < page; ++i) {
        offset = gal_print_page(doc, nullptr, offset, page_rect, gal_draw_none);
        if (offset == 0)
            return 0;
    }
    return offset;
}

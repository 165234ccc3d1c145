// The document's visible, page and exclusion areas.

#include "galley/document/gal_document_internal.h"
#include "galley/memory/gal_frame.h"
#include "galley/records/gal_engine.h"

using gal_document_internal::invalidate_all;

namespace {

using doc_lock = gal_locked<galley_rec>;

} // namespace

// Takes top, left and right from the page area's bounds but leaves the bottom alone. A caller that
// moves the page vertically has to shift the bottom itself, as gal_offset_areas does.
void gal_refresh_doc_sides(galley_rec* doc)
{
    rectangle page;
    gal_shape_bounds(doc->page_area, &page);
    doc->doc_bounds.top_left = page.top_left;
    doc->doc_bounds.bot_right.h = page.bot_right.h;
}

// Copies the given shapes into the document's own, so the caller keeps its references; null leaves
// an area as it is. A new visible area never causes a new layout, while a page or exclusion area
// does so only when its shape really differs.
void gal_set_areas(memory_ref doc_ref, memory_ref visible, memory_ref page, memory_ref exclusion)
{
    doc_lock doc(doc_ref);
    bool layout_changed = false;
    if (visible) {
        gal_copy_memory(visible, doc->visible_area);
        rectangle bounds;
        gal_shape_bounds(doc->visible_area, &bounds);
        doc->visible_origin = bounds.top_left;
        doc->port.change_bits |= gal_port_visible_changed;
    }
    if (page) {
        // The comparison has to come before the copy, after which the two shapes would always be
        // equal.
        layout_changed |= !gal_equal_shape(page, doc->page_area);
        gal_copy_memory(page, doc->page_area);
        doc->port.change_bits |= gal_port_page_changed;
    }
    if (exclusion) {
        layout_changed |= !gal_equal_shape(exclusion, doc->exclusion_area);
        gal_copy_memory(exclusion, doc->exclusion_area);
        doc->port.change_bits |= gal_port_exclusion_changed;
    }
    if (layout_changed) {
        gal_refresh_doc_sides(doc.get());
        invalidate_all(doc.get());
    }
}

// Copies into shapes the caller already has, and null skips one. gal_get_page_area and its
// neighbours instead hand out the document's own reference.
void gal_get_area_shapes(memory_ref doc_ref, memory_ref visible, memory_ref page, memory_ref exclusion)
{
    doc_lock doc(doc_ref);
    if (visible)
        gal_copy_memory(doc->visible_area, visible);
    if (page)
        gal_copy_memory(doc->page_area, page);
    if (exclusion)
        gal_copy_memory(doc->exclusion_area, exclusion);
}

// The reference still belongs to the document: the caller must not dispose of it, and a change
// made through it sets no port change bit.
memory_ref gal_get_page_area(memory_ref doc) { return doc_lock(doc)->page_area; }
memory_ref gal_get_visible_area(memory_ref doc) { return doc_lock(doc)->visible_area; }
memory_ref gal_get_exclusion_area(memory_ref doc) { return doc_lock(doc)->exclusion_area; }

// Moves the two corners independently, in every rectangle of the shape. Equal offsets shift it,
// while one alone resizes it: left 10 and right 110 with only bot_right h 20 gives right 130. A
// null corner stays put.
void gal_move_visible_area(memory_ref doc_ref, const co_ordinate* top_left, const co_ordinate* bot_right)
{
    doc_lock doc(doc_ref);
    const int64_t count = gal_get_memory_size(doc->visible_area);
    auto* rects = static_cast<rectangle*>(gal_get_memory_record(doc->visible_area, 0, false));
    for (int64_t i = 0; i < count; ++i) {
        if (top_left) {
            rects[i].top_left.v += top_left->v;
            rects[i].top_left.h += top_left->h;
        }
        if (bot_right) {
            rects[i].bot_right.v += bot_right->v;
            rects[i].bot_right.h += bot_right->h;
        }
    }
    doc->port.change_bits |= gal_port_visible_changed;
}

void gal_offset_areas(memory_ref doc_ref, int64_t h, int64_t v, bool page, bool visible, bool exclusion)
{
    if (h == 0 && v == 0)
        return;
    doc_lock doc(doc_ref);
    if (page) {
        gal_offset_shape(doc->page_area, h, v);
        doc->port.change_bits |= gal_port_page_changed;
        // gal_refresh_doc_sides below sets the other three sides afresh but not the bottom, so it
        // is moved here.
        doc->doc_bounds.bot_right.v += v;
    }
    if (visible) {
        gal_offset_shape(doc->visible_area, h, v);
        doc->port.change_bits |= gal_port_visible_changed;
    }
    if (exclusion) {
        gal_offset_shape(doc->exclusion_area, h, v);
        doc->port.change_bits |= gal_port_exclusion_changed;
    }
    gal_refresh_doc_sides(doc.get());
    if (!page)
        return;
    // If the page moves while a non-empty exclusion area stays, lines may have to break elsewhere,
    // so shifting them is not enough. When both move, or nothing is excluded, the layout holds and
    // only positions change.
    if (!exclusion && !gal_empty_shape(doc->exclusion_area)) {
        // The text no longer lies where the exclusion area lets it.
        invalidate_all(doc.get());
        return;
    }
    // The laid-out text moves with its page area.
    const int64_t count = gal_get_memory_size(doc->text_blocks);
    gal_locked<text_block> blocks(doc->text_blocks);
    for (int64_t i = 0; i < count; ++i) {
        text_block& block = blocks[i];
        gal_offset_rect(&block.bounds, h, v);
        gal_offset_rect(&block.last_segment.bounds, h, v);
        // Lines of a block not marked valid are not worth moving. Such a block is flagged for
        // rebuilding instead, and the loop goes on to the next one.
        if (!(block.flags & gal_block_valid)) {
            block.flags |= gal_block_rebuild;
            continue;
        }
        const int64_t segments = gal_get_memory_size(block.lines);
        auto* lines = static_cast<point_start*>(gal_get_memory_record(block.lines, 0, false));
        for (int64_t s = 0; s < segments; ++s)
            gal_offset_rect(&lines[s].bounds, h, v);
    }
}

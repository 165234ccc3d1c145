// Regions (shapes of rectangles that do not overlap) built from the document's page and
// exclusion areas in window co_ordinates, and whether the areas changed since the port last drew.

#include "galley/memory/gal_frame.h"
#include "galley/view/gal_view_internal.h"

using namespace gal_view_internal;

namespace {

// Turns the page and exclusion areas of a document into regions in window co_ordinates. Rectangles
// are clipped in document co_ordinates, then moved or scaled by placed, and joined so that they
// stay disjoint. For repeating pages gal_page_region finds the first visible repetition and steps
// on from it, cutting each one to its own insets before merging it. gal_areas_changed compares the
// port's present state with the one it last remembered.
bool repeats(const galley_rec* doc) { return (doc->doc_info.info_flags & (gal_info_repeat_down | gal_info_repeat_right)) != 0; }

bool same_point(const co_ordinate& a, const co_ordinate& b) { return a.v == b.v && a.h == b.h; }

bool same_rect(const rectangle& a, const rectangle& b)
{
    return same_point(a.top_left, b.top_left) && same_point(a.bot_right, b.bot_right);
}

// Both comparisons are strict, so a rectangle without height or width, or one turned inside out by
// an inset, has no area. A height of 8 inset by 5 on both sides runs from 5 to 3 and is dropped.
bool has_area(const rectangle& rect) { return rect.top_left.v < rect.bot_right.v && rect.top_left.h < rect.bot_right.h; }

// A rectangle moved by the offset, or scaled about it when there is a scale.
rectangle placed(const rectangle& rect, const co_ordinate& offset, const scale_record* scale)
{
    rectangle out = rect;
    if (scale)
        gal_copy_scaled_rect(scale, &rect, &out, &offset);
    else
        gal_offset_rect(&out, offset.h, offset.v);
    return out;
}

// The rectangles of one region added to another.
void merge_region(memory_ref into, memory_ref from)
{
    // The rectangles of a shape start at record 1, so a shape of size 1 adds nothing.
    for (int64_t i = 1; i < gal_get_memory_size(from); ++i) {
        rectangle rect;
        gal_copy_memory_record(from, i, &rect);
        gal_add_rect_disjoint(into, &rect);
    }
}

// Where document co_ordinate 0 lies in the window.
co_ordinate window_offset(const galley_rec* doc)
{
    // With a visible origin of 20 and a scroll position of 100 the offset is -80, so document
    // position 100 lands at 20.
    return co_ordinate{doc->visible_origin.v - doc->scroll_pos.v, doc->visible_origin.h - doc->scroll_pos.h};
}

// The scope puts the new shape under the document's memory id. It starts empty, and the caller has
// to free it.
memory_ref new_region(galley_rec* doc)
{
    memory_manager* manager = doc->globals->manager;
    gal_memory_id_scope scope(manager, doc->memory_id);
    return gal_rect_to_shape(manager, nullptr);
}

} // namespace

// Adds to the region without emptying it, so a caller that wants only this shape clears it first.
// The clip is in the shape's own co_ordinates, while the inset applies after placing and is
// therefore not scaled.
void gal_shape_region(memory_ref shape, int64_t h, int64_t v, const scale_record* scale, int64_t inset,
    const rectangle* clip, memory_ref region)
{
    // The parameters come as h, v, but co_ordinate holds v first.
    const co_ordinate offset{v, h};
    for (int64_t i = 1; i < gal_get_memory_size(shape); ++i) {
        rectangle rect;
        gal_copy_memory_record(shape, i, &rect);
        rectangle cut = rect;
        if (clip && !gal_sect_rect(&rect, clip, &cut))
            continue;
        rectangle out = placed(cut, offset, scale);
        if (inset != 0)
            gal_inset_rect(&out, inset, inset);
        if (has_area(out))
            gal_add_rect_disjoint(region, &out);
    }
}

void gal_page_insets_region(galley_rec* doc, const rectangle* rect, const scale_record* scale,
    const co_ordinate* offset, int64_t rect_number, memory_ref region)
{
    // Zeroed so that without a hook, or with one that sets nothing, the region stays uncut.
    rectangle insets{};
    if (doc->hooks.page_rect)
        doc->hooks.page_rect(doc, rect_number, &insets, 0);
    if (gal_zero_shorts(&insets, sizeof(insets)))
        return;
    rectangle inner = *rect;
    // The insets are distances inwards from each side: a page from 0 to 800 with 10 at the top and
    // 30 at the bottom leaves 10 to 770.
    inner.top_left.v += insets.top_left.v;
    inner.top_left.h += insets.top_left.h;
    inner.bot_right.v -= insets.bot_right.v;
    inner.bot_right.h -= insets.bot_right.h;
    const rectangle cut = placed(inner, offset ? *offset : co_ordinate{0, 0}, scale);
    memory_manager* manager = doc->globals->manager;
    gal_memory_id_scope scope(manager, doc->memory_id);
    // When the insets leave nothing, this shape is empty, and so the region becomes empty too.
    gal_owned_ref inside(gal_rect_to_shape(manager, has_area(cut) ? &cut : nullptr));
    gal_owned_ref common(gal_rect_to_shape(manager, nullptr));
    // Cuts everything in the region, so the region may hold only the repetition that the insets
    // belong to.
    gal_sect_shape(region, inside.get(), common.get());
    gal_copy_memory(common.get(), region);
}

void gal_page_region(galley_rec* doc, const scale_record* scale, memory_ref region)
{
    gal_set_shape(region, nullptr);
    const co_ordinate offset = window_offset(doc);
    if (!repeats(doc)) {
        gal_shape_region(doc->page_area, offset.h, offset.v, scale, 0, nullptr, region);
        return;
    }
    rectangle visible = visible_bounds(doc);
    if (scale) {
        // The page steps are unscaled, so the visible bounds are scaled back once instead of
        // scaling each page for the comparison.
        const scale_record inverse{scale->origin, -scale->scale};
        gal_scale_rect(&inverse, nullptr, &visible);
    }
    rectangle page;
    gal_shape_bounds(doc->page_area, &page);
    // Taking the window offset away gives the visible corner in document co_ordinates, which the
    // page lookup works in.
    const co_ordinate corner{visible.top_left.v - offset.v, visible.top_left.h - offset.h};
    co_ordinate repeat{0, 0};
    int64_t h_step = 0;
    int64_t v_step = 0;
    int64_t number = gal_page_index_of(doc, &corner, &repeat, &h_step, &v_step, nullptr, false);
    co_ordinate at{offset.v + repeat.v, offset.h + repeat.h};
    gal_shape_region(doc->page_area, at.h, at.v, scale, 0, nullptr, region);
    // Page numbers count from 0 here, while the hook gets them counted from 1.
    gal_page_insets_region(doc, &page, scale, &at, number + 1, region);

    // Each further repetition that starts within the visible bounds; its region before the cut
    // to its own insets is the previous one's moved by the step.
    gal_owned_ref plain(new_region(doc));
    gal_owned_ref next(new_region(doc));
    // Needed only without a scale: scaled rectangles cannot be moved on by an unscaled step, so
    // they are built anew for each repetition.
    if (!scale)
        gal_shape_region(doc->page_area, at.h, at.v, nullptr, 0, nullptr, plain.get());
    for (;;) {
        at.v += v_step;
        at.h += h_step;
        rectangle moved = page;
        gal_offset_rect(&moved, at.h, at.v);
        // A page that starts exactly on the edge still counts. With a page top of 0, an offset of
        // 20, a step of 800 and a visible bottom of 1000, the page at 820 is taken and the one at
        // 1620 ends the loop.
        if (moved.top_left.v > visible.bot_right.v || moved.top_left.h > visible.bot_right.h)
            break;
        ++number;
        if (scale) {
            gal_set_shape(next.get(), nullptr);
            gal_shape_region(doc->page_area, at.h, at.v, scale, 0, nullptr, next.get());
        } else {
            gal_offset_shape(plain.get(), h_step, v_step);
            // The insets are cut from a copy, because plain must stay whole to be moved on for the
            // next repetition.
            gal_copy_memory(plain.get(), next.get());
        }
        gal_page_insets_region(doc, &page, scale, &at, number + 1, next.get());
        merge_region(region, next.get());
    }
}

// Answers nonzero when the region is empty, so a caller can leave out the exclusion.
int64_t gal_exclusion_region(galley_rec* doc, const scale_record* scale, memory_ref region)
{
    gal_set_shape(region, nullptr);
    if (gal_empty_shape(doc->exclusion_area))
        return 1;
    const co_ordinate offset = window_offset(doc);
    rectangle bounds;
    gal_shape_bounds(doc->exclusion_area, &bounds);
    const rectangle window = placed(bounds, offset, scale);
    const rectangle visible = visible_bounds(doc);
    // Comparing the bounds first avoids building a region that lies wholly outside the visible
    // part.
    if (!gal_rects_meet(&window, &visible, nullptr))
        return 1;
    gal_shape_region(doc->exclusion_area, offset.h, offset.v, scale, 0, nullptr, region);
    return gal_empty_shape(region);
}

int64_t gal_areas_changed(galley_rec* doc, bool remember)
{
    gal_port& port = doc->port;
    rectangle page;
    gal_shape_bounds(doc->page_area, &page);
    // Worked out before the remembering below, which makes both sides equal. The page area is
    // compared by its bounds.
    const bool changed = port.change_bits != 0 || !same_point(port.origin, port.drawn_origin)
        || !same_point(doc->scroll_pos, port.drawn_scroll) || !same_rect(page, port.drawn_page);
    if (remember) {
        port.drawn_origin = port.origin;
        port.drawn_scroll = doc->scroll_pos;
        port.drawn_page = page;
        port.change_bits = 0;
    }
    return changed ? 1 : 0;
}

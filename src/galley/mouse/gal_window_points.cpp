// Window points against the document: the conversion to document co_ordinates, the page
// rectangle under a point and the set of areas a point lies in.

#include "galley/memory/gal_frame.h"
#include "galley/mouse/gal_mouse_internal.h"

#include <algorithm>

namespace {

bool repeats(const galley_rec* doc) { return (doc->doc_info.info_flags & (gal_info_repeat_down | gal_info_repeat_right)) != 0; }

// Converts the window point, moves it back onto the first repetition when pages repeat, and looks
// for the page rectangle there. Flag bits are only added, so the caller must set *flags
// beforehand; flags may be null.
int64_t page_rect_at(galley_rec* doc, const co_ordinate& window_point, const co_ordinate* extra, int64_t* flags)
{
    co_ordinate point = gal_mouse_internal::window_to_doc(doc, window_point, extra);
    // The unreduced point is kept, because doc_bounds spans the repetitions while the page
    // rectangles describe only the first.
    const co_ordinate given = point;
    rectangle bounds{};
    gal_shape_bounds(doc->page_area, &bounds);
    if (repeats(doc)) {
        co_ordinate repeat{0, 0};
        gal_page_index_of(doc, &point, &repeat, nullptr, nullptr, nullptr, false);
        point.v -= repeat.v;
        point.h -= repeat.h;
        // A reduced point beyond the page area lies in the gap after it. With pages 800 high and
        // 820 apart, v 1630 reduces to 810, which is past 800. When both repeat flags are set, the
        // downward test decides.
        const bool past = (doc->doc_info.info_flags & gal_info_repeat_down) ? point.v >= bounds.bot_right.v
                                                                            : point.h >= bounds.bot_right.h;
        const bool within = given.v >= doc->doc_bounds.top_left.v && given.v < doc->doc_bounds.bot_right.v;
        if (flags && past && within)
            *flags |= gal_loc_page_gap;
    }
    const int64_t count = gal_shape_rect_count(doc->page_area);
    // Record 0 is the shape's bounds, so the index of a real rectangle is already the 1-based
    // answer.
    for (int64_t i = 1; i <= count; ++i) {
        const auto* rect = static_cast<const rectangle*>(gal_get_memory_record(doc->page_area, i, false));
        if (gal_point_in_rect(&point, rect))
            return i;
    }
    return 0;
}

} // namespace

namespace gal_mouse_internal {

// Answers 0 for a point inside, else the larger of the two axis distances. Bottom and right are
// exclusive, hence the - 1: for a rectangle from 0 to 10 both ways, v 12 and h 13 give 3 and 4, so
// 4.
int64_t outside_distance(const rectangle& rect, const co_ordinate& point)
{
    const int64_t dv = std::max({rect.top_left.v - point.v, point.v - (rect.bot_right.v - 1), int64_t(0)});
    const int64_t dh = std::max({rect.top_left.h - point.h, point.h - (rect.bot_right.h - 1), int64_t(0)});
    return std::max(dv, dh);
}

// Groups a block's segments into rows by walking to each line-end flag, or to the block's last
// segment if none follows. The block must be laid out already.
std::vector<block_row> rows_of(const text_block* block)
{
    std::vector<block_row> rows;
    const point_start* segments = segments_of(block);
    const int64_t count = segment_count(block);
    for (int64_t first = 0; first < count;) {
        int64_t last = first;
        while (last + 1 < count && !(segments[last].flags & gal_seg_line_end))
            ++last;
        bool any = false;
        rectangle bounds{};
        for (int64_t i = first; i <= last; ++i) {
            // Hidden segments add nothing to the bounds but stay within first to last, so a row's
            // offsets still span their text. A row of hidden segments alone is left out.
            if (segments[i].flags & gal_seg_hidden)
                continue;
            if (any)
                gal_union_rect(&bounds, &segments[i].bounds, &bounds);
            else
                bounds = segments[i].bounds;
            any = true;
        }
        if (any)
            rows.push_back({first, last, bounds});
        first = last + 1;
    }
    return rows;
}

// Goes through the document's own hook when it has one, so callers here get the same answer as a
// click handled by that hook.
void hit_test(galley_rec* doc, const co_ordinate& point, int64_t flags, t_select* out)
{
    if (doc->hooks.point_to_select)
        doc->hooks.point_to_select(doc, &point, flags, out);
    else
        gal_point_to_select(doc, &point, flags, out);
    // Only the offset is brought into the text; the other fields stay as the hook or the default
    // left them.
    out->offset = std::clamp<int64_t>(out->offset, 0, doc->text_size);
}

co_ordinate window_to_doc(const galley_rec* doc, const co_ordinate& point, const co_ordinate* extra)
{
    co_ordinate out = point;
    // The scale is undone before the scroll position and origins are applied, as those are added
    // unscaled. Factor 0 means 1:1 and needs no step.
    if (doc->port.scale.scale != 0) {
        // A negated factor divides by what the factor multiplies by.
        const scale_record inverse{doc->port.scale.origin, -doc->port.scale.scale};
        gal_scale_point(&inverse, nullptr, &out);
    }
    // For example, v 150 with a scroll position of 400 and a port origin of 20 gives 530.
    out.v += doc->scroll_pos.v - doc->port.origin.v;
    out.h += doc->scroll_pos.h - doc->port.origin.h;
    if (extra) {
        out.v += extra->v;
        out.h += extra->h;
    }
    return out;
}

// Answers the first link whose half-open range holds the offset, or null. The pointer leads into
// the list's storage and is valid only until the list is resized.
const link_rec* link_holding(memory_ref links, int64_t offset, int64_t text_size)
{
    if (!links)
        return nullptr;
    const int64_t count = gal_get_memory_size(links);
    for (int64_t i = 0; i < count; ++i) {
        const auto* link = static_cast<const link_rec*>(gal_get_memory_record(links, i, false));
        // The list's terminator starts past the text end, so it ends the search and is never
        // answered.
        if (link->start > text_size)
            break;
        if (offset >= link->start && offset < link->end)
            return link;
    }
    return nullptr;
}

} // namespace gal_mouse_internal

void gal_window_to_doc(memory_ref doc_ref, const co_ordinate* point, const co_ordinate* extra, co_ordinate* out)
{
    gal_locked<galley_rec> doc(doc_ref);
    *out = gal_mouse_internal::window_to_doc(doc.get(), *point, extra);
}

int64_t gal_page_rect_at_point(memory_ref doc_ref, const co_ordinate* point, const co_ordinate* extra, int64_t* flags)
{
    gal_locked<galley_rec> doc(doc_ref);
    return page_rect_at(doc.get(), *point, extra, flags);
}

// Collects independent bits: the visible area is tested with the window point, the exclusion area
// and document bounds with the converted one. A point can carry several, such as left and above at
// a corner.
int64_t gal_point_location(memory_ref doc_ref, const co_ordinate* point, const co_ordinate* extra)
{
    gal_locked<galley_rec> lock(doc_ref);
    galley_rec* doc = lock.get();
    int64_t bits = 0;
    co_ordinate shift = doc->port.origin;
    if (extra) {
        shift.v += extra->v;
        shift.h += extra->h;
    }
    const scale_record* scale = (doc->attributes & gal_attr_guest_port) ? &doc->port.scale : nullptr;
    if (gal_point_in_shape(doc->visible_area, point, &shift, nullptr, scale))
        bits |= gal_loc_visible;

    const co_ordinate at = gal_mouse_internal::window_to_doc(doc, *point, extra);
    // This call converts the point itself, so it gets the window point and not at. It can add the
    // page-gap bit even when it answers 0.
    if (page_rect_at(doc, *point, extra, &bits) > 0) {
        bits |= gal_loc_page;
        if (at.v < doc->doc_bounds.bot_right.v)
            bits |= gal_loc_above_text_bottom;
        // Links are looked up only on a page rectangle, because a hit test also gives an offset
        // for a point away from the text.
        t_select hit{};
        gal_mouse_internal::hit_test(doc, at, 0, &hit);
        if (gal_mouse_internal::link_holding(doc->source_links, hit.offset, doc->text_size))
            bits |= gal_loc_source_link;
        if (gal_mouse_internal::link_holding(doc->target_links, hit.offset, doc->text_size))
            bits |= gal_loc_target_link;
    }
    if (gal_point_in_shape(doc->exclusion_area, &at, nullptr, nullptr, nullptr))
        bits |= gal_loc_exclusion;
    const rectangle& bounds = doc->doc_bounds;
    // Left and top edges belong to the bounds, right and bottom do not: with bounds from h 0 to
    // 500, h 499 sets neither side bit and h 500 sets the right one.
    if (at.h < bounds.top_left.h)
        bits |= gal_loc_left;
    if (at.h >= bounds.bot_right.h)
        bits |= gal_loc_right;
    if (at.v < bounds.top_left.v)
        bits |= gal_loc_above;
    if (at.v >= bounds.bot_right.v)
        bits |= gal_loc_below;
    return bits;
}

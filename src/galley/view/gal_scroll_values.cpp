// The scroll settings (units, extra room, granularity), the maxima and the scroll origin.

#include "galley/memory/gal_frame.h"
#include "galley/view/gal_view_internal.h"

#include <algorithm>
#include <bit>

using namespace gal_view_internal;

namespace {

using doc_lock = gal_locked<galley_rec>;

// Inverse of the mask made in gal_set_scroll_granularity: a mask with three low zero bits gives 4,
// and one with every bit set gives 1.
int64_t granularity_of(int64_t mask) { return 1 + std::countr_zero(static_cast<uint64_t>(mask)); }

} // namespace

namespace gal_view_internal {

rectangle visible_bounds(const galley_rec* doc)
{
    rectangle bounds;
    gal_shape_bounds(doc->visible_area, &bounds);
    return bounds;
}

// The negated scale undoes the port's scaling, about zero rather than about the port's origin.
int64_t to_doc_units(const galley_rec* doc, int64_t value)
{
    gal_scale_value(-doc->port.scale.scale, 0, &value);
    return value;
}

rectangle visible_doc_units(const galley_rec* doc)
{
    // With a guest port the bounds are returned unscaled; otherwise they are converted to document
    // units.
    rectangle bounds = visible_bounds(doc);
    if (!(doc->attributes & attr_guest_port)) {
        const scale_record inverse{{0, 0}, -doc->port.scale.scale};
        gal_scale_rect(&inverse, nullptr, &bounds);
    }
    return bounds;
}

scroll_limits limits(galley_rec* doc)
{
    int64_t h = 0;
    int64_t v = 0;
    gal_max_scroll(doc, &h, &v);
    return {h, v};
}

} // namespace gal_view_internal

void gal_set_scroll_values(memory_ref doc_ref, int16_t h_unit, int16_t v_unit, int16_t h_extra, int16_t v_extra)
{
    doc_lock doc(doc_ref);
    // A unit of 0 makes verb_amount choose the step itself: a line vertically, an eighth of the
    // visible width horizontally. The extras lengthen the range in gal_max_scroll.
    doc->h_scroll_unit = h_unit;
    doc->v_scroll_unit = v_unit;
    doc->h_scroll_extra = h_extra;
    doc->v_scroll_extra = v_extra;
}

void gal_get_scroll_values(memory_ref doc_ref, int16_t* h_unit, int16_t* v_unit, int16_t* h_extra, int16_t* v_extra)
{
    doc_lock doc(doc_ref);
    if (h_unit)
        *h_unit = doc->h_scroll_unit;
    if (v_unit)
        *v_unit = doc->v_scroll_unit;
    if (h_extra)
        *h_extra = doc->h_scroll_extra;
    if (v_extra)
        *v_extra = doc->v_scroll_extra;
}

void gal_set_scroll_granularity(memory_ref doc_ref, int64_t h, int64_t v)
{
    doc_lock doc(doc_ref);
    // A granularity of n clears the n - 1 low bits, so 4 means multiples of 8, not of 4. The cap
    // of 63 keeps the shift within the width of the type.
    const auto mask = [](int64_t n) { return static_cast<int64_t>(~uint64_t(0) << std::min<int64_t>(n - 1, 63)); };
    // Values below 2 leave the current mask as it is.
    if (h >= 2)
        doc->h_granularity = mask(h);
    if (v >= 2)
        doc->v_granularity = mask(v);
}

void gal_get_scroll_granularity(memory_ref doc_ref, int64_t* h, int64_t* v)
{
    doc_lock doc(doc_ref);
    if (h)
        *h = granularity_of(doc->h_granularity);
    if (v)
        *v = granularity_of(doc->v_granularity);
}

void gal_max_scroll(galley_rec* doc, int64_t* h, int64_t* v)
{
    rectangle bounds;
    gal_doc_bounds(doc, &bounds);
    rectangle visible = visible_bounds(doc);
    if (!(doc->attributes & attr_guest_port)) {
        visible.bot_right.v = to_doc_units(doc, visible.bot_right.v);
        visible.bot_right.h = to_doc_units(doc, visible.bot_right.h);
    }
    // Cut to 0 for text shorter than the view, then rounded down to the granularity: a text bottom
    // of 1003 with no extra, a visible bottom of 800 and multiples of 8 give 203, then 200.
    if (v)
        *v = std::max<int64_t>(bounds.bot_right.v + doc->v_scroll_extra - visible.bot_right.v, 0) & doc->v_granularity;
    if (h)
        *h = std::max<int64_t>(bounds.bot_right.h + doc->h_scroll_extra - visible.bot_right.h, 0) & doc->h_granularity;
}

// Unlike the other getters, this one needs a pointer that is not null.
void gal_get_scroll_origin(memory_ref doc_ref, co_ordinate* out)
{
    doc_lock doc(doc_ref);
    *out = doc->scroll_origin;
}

void gal_last_scroll_delta(memory_ref doc_ref, int64_t* h, int64_t* v)
{
    doc_lock doc(doc_ref);
    // Same sign as the scroll amounts: going from 100 to 160 gives -60.
    if (h)
        *h = doc->previous_scroll_origin.h - doc->scroll_origin.h;
    if (v)
        *v = doc->previous_scroll_origin.v - doc->scroll_origin.v;
}

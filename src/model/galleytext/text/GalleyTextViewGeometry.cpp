/*
 * Converts rectangles, points and lengths between page and view coordinates from the document's
 * current scale and scroll position. ViewToPage carries the inverse mapping, and the point and
 * visible-area conversions go through it. The remaining helpers pick a draw mode, narrow integers
 * and intersect rectangles.
 */
#include "model/galleytext/text/GalleyTextViewGeometry.h"

#include "galley/memory/gal_frame.h"
#include "model/galleytext/text/SVGalleyText.h"

#include <algorithm>
#include <climits>

namespace GalleyTextView {

namespace {

struct ViewState {
    scale_record scale;
    co_ordinate scroll;
};

ViewState StateOf(memory_ref doc)
{
    // Both values are copied out, so callers work on them without a pointer into the document
    // record.
    const gal_locked<galley_rec> locked(doc);
    return {locked->scale, locked->scroll_pos};
}

} // namespace

rectangle PageToView(memory_ref doc, const rectangle& page)
{
    const ViewState state = StateOf(doc);
    rectangle out = page;
    // A co_ordinate lists v before h, while gal_offset_rect takes h first.
    const co_ordinate back{-state.scroll.v, -state.scroll.h};
    gal_offset_rect(&out, back.h, back.v);
    gal_scale_rect(&state.scale, &back, &out);
    return out;
}

rectangle ViewToPage(memory_ref doc, const rectangle& view)
{
    // view = origin + s (page - origin) - s scroll, so page = origin + (view + s scroll - origin) / s.
    const ViewState state = StateOf(doc);
    // The scroll position is in page units and must be scaled before it is added to a view
    // position. With a factor of 2, origin 0 and scroll 100, view 50 gives (50 + 200) / 2 = 125.
    co_ordinate scaledScroll = state.scroll;
    gal_scale_value(state.scale.scale, 0, &scaledScroll.v);
    gal_scale_value(state.scale.scale, 0, &scaledScroll.h);
    rectangle out = view;
    gal_offset_rect(&out, scaledScroll.h, scaledScroll.v);
    // A negated scale makes the engine apply the inverse; the scroll is already accounted for, so
    // no offset is passed.
    const scale_record inverse{state.scale.origin, -state.scale.scale};
    gal_scale_rect(&inverse, nullptr, &out);
    return out;
}

co_ordinate ViewPointToPage(memory_ref doc, const SVGenericPoint<int>& view)
{
    const rectangle at{{view.y, view.x}, {view.y, view.x}};
    return ViewToPage(doc, at).top_left;
}

int64_t ViewLengthToPage(memory_ref doc, int64_t length)
{
    const ViewState state = StateOf(doc);
    gal_scale_value(-state.scale.scale, 0, &length);
    return length;
}

rectangle VisiblePageRect(memory_ref doc)
{
    rectangle visible{};
    gal_get_areas(doc, nullptr, &visible);
    return ViewToPage(doc, visible);
}

int16_t DrawMode(const SVGalleyText& text)
{
    return text.ShouldLock(true) ? gal_draw_choose : gal_draw_none;
}

int ClampToInt(int64_t value)
{
    // Saturates instead of losing high bits: 3000000000 becomes 2147483647.
    return static_cast<int>(std::clamp<int64_t>(value, INT_MIN, INT_MAX));
}

SVGenericRect<int> IntersectRects(const SVGenericRect<int>& a, const SVGenericRect<int>& b)
{
    const int left = std::max(a.x, b.x);
    const int top = std::max(a.y, b.y);
    // Spans 0 to 10 and 15 to 20 give left 15 and width -5, so callers must test the sign.
    return {left, top, std::min(a.Right(), b.Right()) - left, std::min(a.Bottom(), b.Bottom()) - top};
}

} // namespace GalleyTextView

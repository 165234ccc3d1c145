// Scrolling so that the caret rectangle of a text offset is visible, with margins and alignment
// to the lines at the edge.

#include "galley/memory/gal_frame.h"
#include "galley/view/gal_view_internal.h"

#include <algorithm>

using namespace gal_view_internal;

namespace {

// Clears the caret-follows flag for the extent of a scope.
class caret_stays {
public:
    // Only the one flag is saved and later set again, so changes to other flags within the scope
    // survive. While it is cleared, caret_follows leaves the selection alone instead of moving it
    // to whatever text scrolled under the caret.
    explicit caret_stays(galley_rec* doc) : mDoc(doc), mFlags(doc->doc_info.info_flags & gal_info_caret_follows)
    {
        mDoc->doc_info.info_flags &= ~gal_info_caret_follows;
    }
    ~caret_stays() { mDoc->doc_info.info_flags |= mFlags; }
    caret_stays(const caret_stays&) = delete;
    caret_stays& operator=(const caret_stays&) = delete;

private:
    galley_rec* mDoc;
    int64_t mFlags;
};

// The amount that brings [low, high) inside [first, last) with the margin, 0 when it is inside.
int64_t amount_into(int64_t low, int64_t high, int64_t first, int64_t last, int64_t margin)
{
    // Negative results scroll toward the end. With 100 to 900 visible and a margin of 20, a caret
    // from 950 to 970 gives -90 and ends at 880. The margin plays no part while the caret is
    // inside.
    if (high > last)
        return last - margin - high;
    if (low < first)
        return first + margin - low;
    return 0;
}

} // namespace

int64_t gal_scroll_to_view(memory_ref doc_ref, int64_t offset, int64_t h_margin, int64_t v_margin, bool align,
    int16_t draw_mode)
{
    gal_locked<galley_rec> doc(doc_ref);
    // Declared after the lock, so the flag is put back before the document is unlocked.
    caret_stays stays(doc.get());
    const int16_t mode = scroll_mode(draw_mode);
    offset = gal_fix_offset(doc.get(), offset);
    h_margin = std::max<int64_t>(h_margin, 0);
    v_margin = std::max<int64_t>(v_margin, 0);
    doc->previous_scroll_origin = doc->scroll_origin;

    rectangle caret;
    gal_caret_rect(doc_ref, offset, &caret);
    // A negative inset widens the rectangle, so a caret lying exactly on a side edge counts as
    // outside.
    gal_inset_rect(&caret, -1, 0);
    const rectangle visible = visible_doc_units(doc.get());
    const int64_t height = visible.bot_right.v - visible.top_left.v;
    const int64_t width = visible.bot_right.h - visible.top_left.h;
    const int64_t caret_height = caret.bot_right.v - caret.top_left.v;
    // A caret taller than the view can't fit, so only its middle has to be visible: one from 200
    // to 400 is treated as the single position 300.
    if (caret_height > height) {
        const int64_t middle = caret.top_left.v + caret_height / 2;
        caret.top_left.v = middle;
        caret.bot_right.v = middle;
        v_margin = 0;
        align = false;
    } else if (caret_height > height / 4) {
        v_margin = 0;
        align = false;
    }

    int64_t v = 0;
    if (!(doc->state & gal_state_no_v_autoscroll)) {
        // Too large a vertical margin is dropped altogether, whereas the horizontal one is cut to
        // half the width.
        if (v_margin > height / 3)
            v_margin = 0;
        v = amount_into(caret.top_left.v, caret.bot_right.v, visible.top_left.v, visible.bot_right.v, v_margin);
    }
    int64_t h = 0;
    if (!(doc->state & gal_state_no_h_autoscroll))
        h = amount_into(caret.top_left.h, caret.bot_right.h, visible.top_left.h, visible.bot_right.h,
            std::min(h_margin, width / 2));
    if (h == 0 && v == 0)
        return 0;

    const scroll_limits max = limits(doc.get());
    scroll_request request;
    request.mode = mode;
    request.h_at_max = doc->scroll_origin.h - h >= max.h;
    request.v_at_max = doc->scroll_origin.v - v >= max.v;
    scroll_by(doc.get(), &h, &v, request);
    // The result tells only whether anything moved; the combined bits are not a distance.
    int64_t moved = h | v;
    // A zero h makes lift_caret have the caret point computed again at a later scroll.
    doc->caret_point = co_ordinate{};
    // The aligning scroll is drawn from this origin, so that the first move is not drawn twice.
    doc->previous_scroll_origin = doc->scroll_origin;
    if (align && v != 0) {
        int64_t none = 0;
        int64_t step = align_amount(doc.get(), v);
        request.h_at_max = true;
        // The limits are asked for again because align_amount may have laid out more text.
        request.v_at_max = doc->scroll_origin.v - step >= limits(doc.get()).v;
        scroll_by(doc.get(), &none, &step, request);
        moved |= step;
    }
    return moved;
}

#pragma once

#include "galley/records/gal_engine.h"

// Helpers of the scrolling code, on a document record that the caller holds locked.
namespace gal_view_internal {

inline constexpr int64_t attr_guest_port = gal_attr_guest_port;
inline constexpr int64_t inactive_bits = gal_attr_inactive1 | gal_attr_inactive2;
// Scroll amount of a unit scroll when no line is cut by the edge.
inline constexpr int64_t default_line_step = 16;

inline bool port_set(const galley_rec* doc) { return (doc->state & gal_state_port_set) != 0; }
// An insertion point of a document that shows its caret.
inline bool active_caret(const galley_rec* doc) { return doc->select_count == 0 && !(doc->attributes & inactive_bits); }
// Draw mode 1 of a scroll is 9: draw over, with the draw notification.
inline int16_t scroll_mode(int16_t mode) { return mode == gal_draw_choose ? 9 : mode; }

rectangle visible_bounds(const galley_rec* doc);
// A window length in document units: scaled by the inverse of the port's scale factor.
int64_t to_doc_units(const galley_rec* doc, int64_t value);
// The visible area's bounds in document units, unless the document draws into another's port.
rectangle visible_doc_units(const galley_rec* doc);

// The distance that brings the line cut by an edge of the visible area fully into view (0 when
// no line qualifies); with page, the part of the line on the visible side (Algorithms of the
// unit and page amounts).
int64_t line_step(galley_rec* doc, bool top_edge, bool page);
// The further vertical scroll that aligns a scroll of the amount to a line: toward the end the
// step of the bottom edge (which may be 0), toward the start that of the top edge.
int64_t align_amount(galley_rec* doc, int64_t amount);
// The maxima of both directions.
struct scroll_limits {
    int64_t h;
    int64_t v;
};
scroll_limits limits(galley_rec* doc);
// An amount past a limit ends at it whatever its alignment: taken to the limits first, no amount
// overflows the origin.
inline int64_t within_limits(int64_t amount, int64_t origin, int64_t max)
{
    return amount > origin ? origin : amount < origin - max ? origin - max : amount;
}
// The amount of a verb in one direction, its sign applied.
int64_t verb_amount(galley_rec* doc, int64_t verb, bool vertical, const scroll_limits& max);

// Scrolls by amounts (updated to what was applied): alignment, clamping, the caret's position
// remembered and the caret erased (with caret), the new origin, and the scroll drawn (with draw).
struct scroll_request {
    bool h_at_max = false;
    bool v_at_max = false;
    bool caret = true;
    bool draw = true;
    bool notify = true;
    int16_t mode = 0;
};
void scroll_by(galley_rec* doc, int64_t* h, int64_t* v, const scroll_request& request);
// Redraws after the origin moved from the previous origin.
void draw_scroll(galley_rec* doc, bool notify, int16_t mode);
// Puts the caret at the text under its remembered place in the view and shows it again.
void caret_follows(galley_rec* doc);
// The port's scroll call: the port moves no pixels, so the whole rectangle is uncovered. Answers
// a new region of it, which becomes the port's clip region.
memory_ref port_scroll(galley_rec* doc, const rectangle& rect, int64_t h, int64_t v, rectangle* uncovered);
// Replaces the port's clip region, disposing of the one it held.
void set_port_clip(galley_rec* doc, memory_ref region);

} // namespace gal_view_internal

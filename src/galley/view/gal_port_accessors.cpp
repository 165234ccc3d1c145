// Rectangles in their 16-bit form, the page-background colour of the globals, and accessors of a
// document's drawing port.

#include "galley/memory/gal_frame.h"
#include "galley/selection/gal_select_internal.h"

#include <algorithm>
#include <limits>

namespace {

using doc_lock = gal_locked<galley_rec>;

// Converts rectangles between their wide and 16-bit forms and reads or changes values that a
// document reaches through its port and globals. The wide form is clamped on its way to 16 bits,
// not wrapped. The accessors lock the document for the length of the call, and those that replace
// a value mostly answer the old one. gal_selection_point_h works on a document already locked and
// finds the horizontal place of a selection point from its line's segments.
int16_t clamped(int64_t value)
{
    return static_cast<int16_t>(std::clamp<int64_t>(value, std::numeric_limits<int16_t>::min(),
        std::numeric_limits<int16_t>::max()));
}

} // namespace

// The offset is added before clamping: 40000 moved by -10000 gives 30000, whereas clamping first
// would give 22767. A null offset moves nothing.
void gal_long_rect_to_short(const rectangle* rect, const co_ordinate* offset, short_rect* out)
{
    const co_ordinate by = offset ? *offset : co_ordinate{0, 0};
    out->top = clamped(rect->top_left.v + by.v);
    out->left = clamped(rect->top_left.h + by.h);
    out->bottom = clamped(rect->bot_right.v + by.v);
    out->right = clamped(rect->bot_right.h + by.h);
}

void gal_short_rect_to_long(const short_rect* rect, rectangle* out)
{
    out->top_left = co_ordinate{rect->top, rect->left};
    out->bot_right = co_ordinate{rect->bottom, rect->right};
}

// Scales in place: the vertical sides about the origin's h, the top and bottom about its v.
void gal_scale_short_rect(const scale_record* scale, short_rect* rect)
{
    gal_scale_short(scale->scale, scale->origin.v, &rect->top);
    gal_scale_short(scale->scale, scale->origin.h, &rect->left);
    gal_scale_short(scale->scale, scale->origin.v, &rect->bottom);
    gal_scale_short(scale->scale, scale->origin.h, &rect->right);
}

// The colour lies in the globals, so the change reaches every document that shares them. The
// colour pointer must not be null.
color_value gal_set_page_color(memory_ref doc_ref, const color_value* color)
{
    doc_lock doc(doc_ref);
    const color_value previous = doc->globals->page_bk_color;
    doc->globals->page_bk_color = *color;
    return previous;
}

color_value gal_get_page_color(memory_ref doc_ref)
{
    doc_lock doc(doc_ref);
    return doc->globals->page_bk_color;
}

int64_t gal_port_resolution(const gal_port* port)
{
    // Horizontal goes above the low 16 bits and vertical into them, so 72 by 72 gives 4718664. The
    // unsigned cast keeps a negative vertical value from spilling into the upper half.
    return (int64_t(port->h_resolution) << 16) | uint16_t(port->v_resolution);
}

// The former context is handed back and not freed, so the caller can put it back later.
gal_context* gal_set_port_context(memory_ref doc_ref, gal_context* context)
{
    doc_lock doc(doc_ref);
    return std::exchange(doc->port.context, context);
}

void gal_put_port_context(memory_ref doc_ref, gal_context* context)
{
    doc_lock doc(doc_ref);
    doc->port.context = context;
}

// Lends the port another context and rectangle for one gal_port_context call, then puts the four
// fields back. The answer is the host value from before the call, not one set during it.
int64_t gal_with_context(memory_ref doc_ref, gal_context* context, const rectangle* rect)
{
    doc_lock doc(doc_ref);
    gal_port& port = doc->port;
    gal_context* const kept_context = port.context;
    const co_ordinate kept_origin = port.origin;
    const double kept_height = port.height;
    const int64_t cleared = port.host_value;
    port.context = context;
    port.origin = rect->top_left;
    // Only the height is taken from the far corner: a rectangle from 100 to 700 gives 600.
    port.height = double(rect->bot_right.v - rect->top_left.v);
    port.host_value = 0;
    gal_port_context(&port);
    port.context = kept_context;
    port.origin = kept_origin;
    port.height = kept_height;
    port.host_value = cleared;
    return cleared;
}

int64_t gal_set_port_proc(memory_ref doc_ref, int64_t value)
{
    doc_lock doc(doc_ref);
    // An unchanged value returns early, which spares the document a needless new layout.
    if (doc->port.proc_value == value)
        return 0;
    doc->port.proc_value = value;
    gal_invalidate_range(doc_ref, 0, doc->text_size);
    gal_sync_port_scale(doc.get());
    // This bit makes gal_areas_changed answer 1 until a call that remembers clears it.
    doc->port.change_bits |= gal_port_replaced;
    return 1;
}

int64_t gal_get_port_proc(memory_ref doc_ref)
{
    doc_lock doc(doc_ref);
    return doc->port.proc_value;
}

double gal_selection_point_h(galley_rec* doc, text_block* block, t_select* point, rectangle* line_out,
    int64_t* descent_out)
{
    using namespace gal_select_internal;
    // The given block holds a located point; a stale point is located first.
    const auto* blocks = static_cast<text_block*>(gal_get_memory_record(doc->text_blocks, 0, false));
    // The index comes from pointer subtraction, so a given block has to point into this document's
    // own block list.
    const line_place line = block && !(point->flags & gal_select_stale)
        ? line_at(doc, block - blocks, point->line_index)
        : line_of(doc, point);
    const auto* segments = static_cast<const point_start*>(gal_get_memory_record(line.block->lines, 0, false));
    // The point's line index is read only after the line was found, since it cannot be relied on
    // while the point is stale.
    const point_start& segment = segments[point->line_index];
    // A line can consist of several segments, so its rectangle runs from the top left of the first
    // to the bottom right of the last.
    if (line_out) {
        line_out->top_left = segments[line.first].bounds.top_left;
        line_out->bot_right = segments[line.last].bounds.bot_right;
    }
    if (descent_out)
        *descent_out = segment.descent;
    // The point's own distance counts from the left edge of its segment: 120 and 35 give 155.
    return double(segment.bounds.top_left.h + point->secondary_h);
}

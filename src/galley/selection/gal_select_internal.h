#pragma once

#include "galley/records/gal_engine.h"

// Helpers of the selection and caret code, on a document record that the caller holds locked.
namespace gal_select_internal {

inline t_select* points(galley_rec* doc) { return static_cast<t_select*>(gal_get_memory_record(doc->selection, 0, false)); }

// The points the range count says the list holds: 2 x max(count, 1).
inline int64_t point_count(const galley_rec* doc) { return 2 * (doc->select_count > 0 ? doc->select_count : 1); }

inline bool port_set(const galley_rec* doc) { return (doc->state & gal_state_port_set) != 0; }

// Prepares the document's own port (hook 29 and the clip) and releases it.
void begin_port(galley_rec* doc);
void end_port(galley_rec* doc);

// The line a located point lies on: its block, the point_starts from the line's first to its
// last, their union and the page rectangle of the first.
struct line_place {
    text_block* block;
    int64_t block_index;
    int64_t first;
    int64_t last;
    rectangle bounds;
    rectangle page;
};

// The line holding a point_start of a laid-out block.
line_place line_at(galley_rec* doc, int64_t block_index, int64_t segment);
// Locates the point when it is stale and answers its line.
line_place line_of(galley_rec* doc, t_select* point);

// The document offsets at which the line holding an offset starts and ends (the end before a
// break character that ends it).
void line_bounds(galley_rec* doc, int64_t offset, int64_t* start, int64_t* end);

// gal_set_selection on a locked document. Answers what the refresh of the typing format answered
// (gal_formats_internal::refresh_typing_style), 0 when a range is selected or the answer is not
// `answered`. Without `refreshing` the typing format stays as it is: for a caller that knows the
// refresh would leave it so.
int64_t set_selection(galley_rec* doc, int64_t start, int64_t end, int16_t modifiers, int16_t draw_mode,
    bool refreshing = true, bool answered = true);
void extend_selection(galley_rec* doc, int64_t delta, int16_t modifiers, int16_t draw_mode);

// Sends a verb to the document's cursor hook with the selection list.
void send_cursor(galley_rec* doc, int16_t verb);

} // namespace gal_select_internal


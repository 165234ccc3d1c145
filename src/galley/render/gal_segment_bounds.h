#pragma once

#include "galley/records/gal_engine.h"

// When the laid-out segments holding the characters at two offsets span the same height (one
// segment, or two of one line): the first one's bounds in page coordinates, whose vertical extent
// is the one gal_char_rect gives both characters, found without measuring where they lie; and 1.
// Else 0, out untouched.
int64_t gal_shared_segment_bounds(memory_ref doc, int64_t first, int64_t last, rectangle* out);

// One line of gal_walk_lines: the offset the walk stands at, the line's range as gal_char_info_at
// gives it for that offset, and the bounds gal_shared_segment_bounds answers for the line's first
// and last characters, or null where it answers 0 (an empty line, segments of two heights).
using gal_line_proc = void (*)(void* context, int64_t offset, int64_t line_start, int64_t line_end,
    const rectangle* shared);

// Walks the laid-out lines from the one holding `start` forward, one call of proc each, in one pass
// over the line records: the walk moves to the end e of each line [s, e), or past the character at
// e when that is a line-ending mark ('\r' or '\n') and the line itself does not end in one; it
// stops after the line at the text end, and before a line that would start at or past `end` or
// not move. Answers 1; 0 with no call when start lies outside [0, text size] or the document finds
// its paragraphs through its own hook (the walk's steps follow the default paragraph bounds).
int64_t gal_walk_lines(memory_ref doc, int64_t start, int64_t end, gal_line_proc proc, void* context);

// The rectangle of the laid-out range [start, end) (0 <= start < end <= the text's size): the
// union gal_union_rect makes, in turn, of the unscrolled, unscaled rectangles gal_char_rect gives
// its first and last characters, and then the first and the last character within the range of
// each later line gal_char_info_at gives, in one walk over the lines of a text of one block. Lays
// the block out first. Answers 1, or 0 and leaves out alone for a text of several blocks or with
// a hidden segment, while the text draws, or for another range.
int64_t gal_range_rect(memory_ref doc, int64_t start, int64_t end, rectangle* out);

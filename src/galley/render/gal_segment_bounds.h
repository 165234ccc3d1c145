#pragma once

#include "galley/records/gal_engine.h"

// When the laid-out segments holding the characters at two offsets span the same height (one
// segment, or two of one line): the first one's bounds in page coordinates, whose vertical extent
// is the one gal_char_rect gives both characters, found without measuring where they lie; and 1.
// Else 0, out untouched.
int64_t gal_shared_segment_bounds(memory_ref doc, int64_t first, int64_t last, rectangle* out);

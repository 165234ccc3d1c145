#pragma once

#include "galley/records/gal_engine.h"

// The formats of one paragraph as three reads give them, read at once: the paragraph format over
// [first, last] as gal_get_par_info gives it (mode 0), which is also its answer for [first, first],
// and the character format at first as gal_get_style_info gives it for [first, first] (mode 0).
struct gal_paragraph_formats {
    int64_t start = 0; // the paragraph both reads widen to
    int64_t end = 0;
    par_info par{};
    par_info par_mask{};
    style_info style{};
    style_info style_mask{};
};

// Fills out and answers 1 when [first, last] (first <= last) lies in the paragraph holding first,
// its last character aside, so that both paragraph reads cover that one paragraph; else 0, out
// untouched. The paragraph bounds are looked up once, so the document must find them with the
// default paragraph bounds (0 otherwise).
int64_t gal_read_paragraph_formats(memory_ref doc, int64_t first, int64_t last, gal_paragraph_formats* out);

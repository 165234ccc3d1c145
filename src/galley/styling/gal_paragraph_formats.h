#pragma once

#include "galley/records/gal_engine.h"

#include <vector>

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

// A paragraph change of gal_set_par_infos: from `start` on, up to the next one's start, the fields
// of `value` that `mask` selects.
struct gal_par_change_from {
    int64_t start = 0;
    const par_info* value = nullptr;
    const par_info* mask = nullptr;
};

// One change over the whole text in which each paragraph run takes the fields of the change it
// starts in (changes in order of their starts, the first at 0): every paragraph comes out with
// the format gal_set_par_info over its paragraphs gives, or gal_set_par_info with the first
// change's fields and then with its own, which write the same fields, as a text laid out only to
// be measured takes them, in one tidy-up and one invalidation instead of one per change. Every
// start must be where a paragraph run starts, so that no run needs cutting; answers -1 and
// changes nothing when one is not, else the number of runs changed.
int64_t gal_set_par_infos(memory_ref doc, const gal_par_change_from* changes, int64_t count, int16_t draw_mode);

// gal_set_par_infos for a text laid out only to be measured and then let go: each paragraph
// run's record takes, where it lies, the changed copy gal_set_par_infos would find or add for the
// run (its alter procedure called, normalised as find-or-add normalises it), instead of the copy
// being found or added and the old record tidied away. The records differ from those
// gal_set_par_infos leaves only in their places in the list and in what no layout reads (the
// maintenance words and use counts, and an identity the duplicate procedure would renew), so the
// text is laid out as after gal_set_par_infos. The same starts are refused, and so is a text whose
// lists another document shares or whose records some run outside the change, or two runs taking
// different changes, share: answers -1 and changes nothing then, else the number of runs changed.
int64_t gal_set_par_infos_in_place(memory_ref doc, const gal_par_change_from* changes, int64_t count);

// The starts of the paragraphs a walk forward from 0 meets, from each paragraph's end to the next
// paragraph, as gal_find_par_bounds gives them: 0, and every offset before the text's end after a
// paragraph end, in one pass over the characters. Answers 0 with starts untouched where the
// document finds its paragraphs through a hook of its own, else 1.
int64_t gal_paragraph_starts(memory_ref doc, std::vector<int64_t>& starts);

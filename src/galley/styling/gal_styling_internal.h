#pragma once

#include "galley/formats/gal_formats_internal.h"
#include "galley/records/gal_engine.h"

#include <cstring>
#include <vector>

// Helpers of the format operations, on a document record that the caller holds locked.
namespace gal_styling_internal {

// Sets every unit of one field of a mask (0xFF) or clears it (0).
template <class T, class Field>
void mask_field(T* mask, Field T::*field, uint8_t byte)
{
    std::memset(static_cast<void*>(&(mask->*field)), byte, sizeof(Field));
}

// The ranges of gal_format_ranges as a vector; empty when it made no list.
std::vector<gal_select_pair> pairs_of(memory_ref ranges);

// The style index an insertion point types with: the typing format when it names a record,
// else the one the caret would take.
int64_t typing_index(galley_rec* doc);

// A record of a list, an index outside it read as record 0.
const style_info* style_at(galley_rec* doc, int64_t index);
const par_info* par_at(galley_rec* doc, int64_t index);

// A copy of a paragraph record ready to be changed (gal_formats_internal.h).
using gal_formats_internal::fresh_par;

// Runs a format change of the style runs over every non-empty range (or of the paragraph runs
// over every range) and finishes it: answers the number of changed runs.
int64_t change_styles(galley_rec* doc, gal_format_change* change, memory_ref ranges, gal_run_proc per_run,
    bool invalidate, int16_t draw_mode);
int64_t change_pars(galley_rec* doc, gal_format_change* change, memory_ref ranges, gal_run_proc per_run,
    bool invalidate, int16_t draw_mode);

// gal_set_style_info and gal_get_style_info on a locked document.
int64_t set_style(galley_rec* doc, const gal_select_pair* range, const style_info* value, const style_info* mask,
    int16_t draw_mode);
int64_t get_style(galley_rec* doc, const gal_select_pair* range, int64_t mode, style_info* value, style_info* mask);
int64_t set_par(galley_rec* doc, const gal_select_pair* range, const par_info* value, const par_info* mask,
    int16_t draw_mode);
int64_t get_par(galley_rec* doc, const gal_select_pair* range, int64_t mode, par_info* value, par_info* mask);
// get_par over the ranges gal_format_ranges made of its range (whole paragraphs, in order).
int64_t read_pars(galley_rec* doc, const std::vector<gal_select_pair>& pairs, int64_t mode, par_info* value,
    par_info* mask);

// Points the runs of every format record that equals an earlier one at the earlier record, so that
// records changed in place leave no two alike; the tidy-up then removes the unused copies.
void fold_duplicate_styles(galley_rec* doc);
void fold_duplicate_pars(galley_rec* doc);

// A colour counts as one field of a mask: one whose units are not all set is cleared, so that a
// colour is taken or kept whole, never mixed from two colours.
void whole_colours(style_info* mask);

// Draws [start, end) with a draw mode (1 as 5), when the document draws.
void draw_changed(galley_rec* doc, int64_t start, int64_t end, int16_t draw_mode);

// Sets the document's applying-sheet bit for the extent of a scope.
class applying_sheet {
public:
    explicit applying_sheet(galley_rec* doc) : mDoc(doc), mWasSet(doc->state & gal_state_applying_sheet)
    {
        mDoc->state |= gal_state_applying_sheet;
    }
    ~applying_sheet()
    {
        if (!mWasSet)
            mDoc->state &= ~gal_state_applying_sheet;
    }
    applying_sheet(const applying_sheet&) = delete;
    applying_sheet& operator=(const applying_sheet&) = delete;

private:
    galley_rec* mDoc;
    int64_t mWasSet;
};

} // namespace gal_styling_internal

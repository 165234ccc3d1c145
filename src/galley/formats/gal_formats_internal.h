#pragma once

#include "galley/records/gal_engine.h"

#include <algorithm>
#include <vector>

// Helpers shared by the format-list and run code, on a document record the caller holds locked.
namespace gal_formats_internal {

template <class T>
T* record_at(memory_ref ref, int64_t index)
{
    return static_cast<T*>(gal_get_memory_record(ref, index, false));
}

inline int64_t count_of(memory_ref ref) { return gal_get_memory_size(ref); }

inline style_info* style_record(galley_rec* doc, int64_t index) { return record_at<style_info>(doc->styles, index); }
inline par_info* par_record(galley_rec* doc, int64_t index) { return record_at<par_info>(doc->pars, index); }
inline style_run* run_record(memory_ref runs, int64_t index) { return record_at<style_run>(runs, index); }

// Whether a character format's procedures hear of its text being deleted: its class copies and
// deletes (0x200) and it has a delete procedure.
inline bool hears_deletions(const style_info& style)
{
    constexpr int64_t copies_and_deletes = 0x200;
    return (style.class_bits & copies_and_deletes) && style.procs.delete_text;
}

// A copy of a paragraph record ready to be changed and found or added again: no use count, no
// maintenance bits, a tab count the tab array holds.
inline par_info fresh_par(const par_info* record)
{
    par_info copy = *record;
    copy.par_maintenance = 0;
    copy.par_used_ctr = 0;
    copy.num_tabs = static_cast<int16_t>(std::clamp<int64_t>(copy.num_tabs, 0, gal_max_tabs));
    return copy;
}

// A paragraph format as find-or-add takes it into the list: the default procedures where it has
// none, its indents and tab count normalised.
void prepare_par(galley_rec* doc, par_info* par);

// The font record a style names: index -1, and any index past the list, read as 0.
font_rec* font_of(galley_rec* doc, const style_info* style);

// Calls the style's init procedure, when it has one, with its font.
void init_style(galley_rec* doc, style_info* style);

// gal_refresh_typing_style. Answers 1 when the typing format is the record the lookup of the
// caret's format, changed by its insert procedure, found or added holding that looked-up format's
// very bytes and naming no sheet as its own: a lookup of a plain copy of the record then finds it
// again, with the same font installed last. Answers 0 otherwise (a range selected, nothing
// changed, a record its duplicate procedure changed or a sheet's definition). Without `answered`
// it answers 0 and leaves out the comparison that decides the answer, the typing format the same.
int64_t refresh_typing_style(galley_rec* doc, bool answered = true);

// Adds delta uses to a style record and, while its small-capitals slot is on, to its companion.
void add_style_use(galley_rec* doc, int64_t index, int64_t delta);
void add_par_use(galley_rec* doc, int64_t index, int64_t delta);

// Inserts a run {offset, index} at a list position, with carried values of 0.
void insert_run(memory_ref runs, int64_t position, int64_t offset, uint16_t index);

// Whether the small-capitals slot of a format is on.
inline bool has_small_caps(const style_info* style) { return style->styles[17] != 0; }

// Whether the document's format lists are shared with another document.
inline bool lists_shared(const galley_rec* doc)
{
    return (doc->disposal_bits & gal_dispose_shared_lists) || doc->share_count > 0;
}

// Lists of at most this many records are searched record by record, without their index.
inline constexpr int64_t scanned_records = 8;

// What a find learnt of the record it looked for: its hash, where it was hashed.
struct index_probe {
    uint64_t hash = 0;
    bool hashed = false;
};

// The find-or-add index: the position of the first record equal to the given format part, or -1
// (with the record's hash, where it was hashed, when asked); note_added after a record was
// appended at the end of the list, with the record searched for and what its find learnt (the
// appended record is hashed again only when it was not hashed, differs from the one searched for,
// or the index does not cover the list before it). `known_equal`: the caller knows the appended
// record's format part is the one searched for, so they are not compared.
int64_t index_find(galley_rec* doc, gal_format_index* index, memory_ref list, const void* record, int64_t length,
    index_probe* probe = nullptr);
void index_note_added(galley_rec* doc, gal_format_index* index, memory_ref list, int64_t length,
    const void* searched = nullptr, const index_probe& probe = {}, bool known_equal = false);
// The slots of the entries of the records from `first` on, looked up from the hashes the index
// keeps of them before records from `first` leave the list; empty where the pass over every slot
// costs less or an entry is not where its record's hash leads.
std::vector<int64_t> index_slots_from(gal_format_index* index, memory_ref list, int64_t first, bool one_gone);
// Where the records of a list go once those marked gone leave it: the records before `first`
// stay where they are, those from it on go to `from_first[i - first]`, so that a removal near the
// end of a long list does not write a position for every record.
struct record_moves {
    int64_t first = 0;
    std::vector<int64_t> from_first;

    int64_t size() const { return first + int64_t(from_first.size()); }
    int64_t operator[](int64_t i) const { return i < first ? i : from_first[size_t(i - first)]; }
};

// After records marked `gone` left the list (the others moved to `moved`): their entries leave the
// index and the others follow, or the index is rebuilt on its next use. With the slots of the
// records from `first` on (none before it gone), only those slots change, to the same index the
// pass over every slot gives.
void index_note_removed(gal_format_index* index, memory_ref list, const std::vector<uint8_t>& gone,
    const record_moves& moved, int64_t length, int64_t first = 0, const std::vector<int64_t>& slots_from = {});
// Lets one index be rebuilt on its next use; the other list's index stays.
void index_forget(gal_format_index* index);
// After a list became equal byte for byte to another document's list: its index becomes a copy of
// the other's, brought up to that list, instead of being rebuilt from the records on its next use.
// A list that differs, or is short enough to be searched record by record, keeps its index.
// `known_equal`: the caller knows the two lists are equal (the one just copied from the other), so
// their bytes are not compared again.
void index_take_equal(galley_rec* doc, gal_format_index* index, memory_ref list, galley_rec* source,
    gal_format_index* source_index, memory_ref source_list, int64_t length, bool known_equal = false);

} // namespace gal_formats_internal

// Undo records as memory references: making, clearing and disposing of them, their verb and
// refcon, and the selection helpers that preparing and performing share.

#include "galley/copying/gal_copy_internal.h"
#include "galley/editing/gal_edit_internal.h"
#include "galley/formats/gal_formats_internal.h"
#include "galley/memory/gal_frame.h"
#include "galley/selection/gal_select_internal.h"
#include "galley/undo/gal_undo_internal.h"

#include <algorithm>

namespace {

// Makes, clears and frees undo records, and moves selections and saved text between a record and
// its document. A record owns the references in it, and they live under the records' memory id
// instead of a document's. Freeing runs in a fixed order: the format procs are told first, then
// the contents go, then the record itself. The selection helpers turn pair lists into vectors and
// back, and paste_saved builds on them to select what it has put in.
constexpr int64_t dropped_verb = 12;

template <class T>
T* at(memory_ref list, int64_t index)
{
    return static_cast<T*>(gal_get_memory_record(list, index, false));
}

// Tells the saved formats that the removed text and the formats themselves are dropped.
void drop_removed_units(gal_undo_rec* record)
{
    using gal_undo_internal::removed_unit;
    // The style indexes in the removed units mean something only together with the saved style
    // list, so both have to be present.
    if (record->removed_chars && record->saved_styles) {
        const int64_t styles = gal_get_memory_size(record->saved_styles);
        // From the last entry to the first, consecutive units of one format together.
        for (int64_t last = gal_get_memory_size(record->removed_chars) - 1; last >= 0;) {
            const uint16_t index = at<removed_unit>(record->removed_chars, last)->style;
            int64_t first = last;
            while (first > 0 && at<removed_unit>(record->removed_chars, first - 1)->style == index)
                --first;
            // Units whose index lies beyond the list are passed over. For units with styles 2, 2,
            // 5, 5, 5 the calls are made for style 5 with 2 to 5 and then for style 2 with 0 to 2,
            // the end being exclusive.
            if (index < styles) {
                style_info* style = at<style_info>(record->saved_styles, index);
                if (gal_formats_internal::hears_deletions(*style))
                    style->procs.delete_text(nullptr, style, first, last + 1, dropped_verb);
            }
            last = first - 1;
        }
    }
    // Comes after the loop, so a format hears that its text is dropped before it hears that the
    // formats are.
    if (record->globals)
        gal_call_format_procs(nullptr, record->globals, dropped_verb, record->saved_styles, record->saved_pars);
}

} // namespace

namespace gal_undo_internal {

int64_t record_id(memory_manager* manager) { return manager->id_counter; }

// Null passes through, so the result of a call that may give nothing can be handed over directly.
memory_ref adopt(memory_manager* manager, memory_ref ref)
{
    if (ref)
        gal_set_memory_id(ref, record_id(manager));
    return ref;
}

memory_ref new_record(galley_rec* doc)
{
    memory_manager* manager = doc->globals->manager;
    memory_ref record = gal_alloc_zero_memory_id(manager, sizeof(gal_undo_rec), 1, 0, record_id(manager));
    // free_contents reaches the format procs through this field, as it is given no document.
    record_of(record)->globals = doc->globals;
    return record;
}

void free_contents(gal_undo_rec* record)
{
    // Must come first: it reads the removed units and the saved format lists that are disposed of
    // below.
    drop_removed_units(record);
    // The saved text is a whole document record, so it goes through gal_dispose and not through
    // the plain memory call used for the lists.
    if (record->saved_text)
        gal_dispose(record->saved_text);
    for (memory_ref ref : {record->selection_ranges, record->saved_shape, record->saved_shape2, record->saved_doc_info,
             record->removed_chars, record->saved_styles, record->saved_pars})
        gal_dispose_if(ref);
    // The globals outlast the clearing, so the emptied record can be filled again and later freed
    // in the same way.
    engine_globals* globals = record->globals;
    *record = gal_undo_rec{};
    record->globals = globals;
}

void dispose(memory_ref record)
{
    // owned_record relies on this: after a release its destructor passes null.
    if (!record)
        return;
    free_contents(record_of(record));
    gal_dispose_memory(record);
}

// An empty vector gives a list with no entries, not null; pairs_in reads both as no pairs.
memory_ref pair_list(galley_rec* doc, const std::vector<gal_select_pair>& pairs)
{
    memory_manager* manager = doc->globals->manager;
    memory_ref list = gal_alloc_zero_memory_id(manager, sizeof(gal_select_pair), int64_t(pairs.size()), 0, record_id(manager));
    for (size_t i = 0; i < pairs.size(); ++i)
        *at<gal_select_pair>(list, int64_t(i)) = pairs[i];
    return list;
}

std::vector<gal_select_pair> pairs_in(memory_ref list)
{
    std::vector<gal_select_pair> pairs;
    for (int64_t i = 0; list && i < gal_get_memory_size(list); ++i)
        pairs.push_back(*at<gal_select_pair>(list, i));
    return pairs;
}

memory_ref selection_list(galley_rec* doc) { return adopt(doc->globals->manager, gal_selection_ranges(doc->own_ref, 0)); }

memory_ref copy_selection(galley_rec* doc)
{
    const std::vector<gal_select_pair> ranges = gal_copy_internal::ranges_of(doc, nullptr);
    return ranges.empty() ? nullptr : gal_copy_internal::copy_ranges(doc, nullptr, ranges);
}

void select_pairs(galley_rec* doc, const std::vector<gal_select_pair>& pairs, int64_t fallback)
{
    // A single pair such as 12 to 12 is an insertion point and not a range, so it does not go
    // through the range call.
    if (pairs.empty() || (pairs.size() == 1 && pairs[0].start == pairs[0].end)) {
        gal_set_insertion_point(doc, pairs.empty() ? fallback : pairs[0].start);
        return;
    }
    // The temporary owner keeps the list alive for the length of the call and frees it afterwards.
    gal_set_selection_ranges(doc->own_ref, gal_owned_ref(pair_list(doc, pairs)).get(), 0, 0);
}

int64_t paste_saved(galley_rec* doc, memory_ref saved_ref)
{
    if (doc->select_count > 0)
        gal_edit_internal::delete_ranges(doc, nullptr, gal_draw_none);
    // Read after the deletion, which can move the selection start.
    const int64_t at = gal_edit_internal::selection_start(doc);
    // The state bit is set on the saved document, not on the target. The record keeps that
    // document, so its state is put back on success and on failure alike.
    gal_locked<galley_rec> saved(saved_ref);
    // The saved text pastes as an undo's: its paragraphs take their formats along.
    const int64_t kept = saved->state;
    saved->state |= gal_state_undo_running;
    try {
        gal_copy_internal::paste(doc, saved.get(), at, false, gal_draw_none, true);
    } catch (...) {
        saved->state = kept;
        throw;
    }
    saved->state = kept;
    std::vector<gal_select_pair> stored = gal_copy_internal::stored_ranges(saved.get());
    // Without stored ranges the whole saved text counts as one.
    if (stored.empty())
        stored.push_back({0, saved->text_size});
    for (gal_select_pair& pair : stored) {
        // Stored ranges count from the start of the saved text. Pasted at 40, the range 0 to 5
        // becomes 40 to 45, or 40 to 43 if the document ends at 43.
        pair.start = std::min(pair.start + at, doc->text_size);
        pair.end = std::min(pair.end + at, doc->text_size);
    }
    select_pairs(doc, stored, at);
    return at;
}

} // namespace gal_undo_internal

void gal_dispose_undo(memory_ref record) { gal_undo_internal::dispose(record); }

// Answers the kind, not the action that steers gal_undo; it can be negative for a record made by
// an undo. Null gives 0.
int64_t gal_get_undo_verb(memory_ref record) { return record ? gal_undo_internal::record_of(record)->kind : 0; }

void gal_set_undo_refcon(memory_ref record, int64_t refcon)
{
    if (record)
        gal_undo_internal::record_of(record)->refcon = refcon;
}

int64_t gal_get_undo_refcon(memory_ref record) { return record ? gal_undo_internal::record_of(record)->refcon : 0; }

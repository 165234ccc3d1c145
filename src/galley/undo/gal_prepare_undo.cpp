// Preparing undo records: what an operation is about to destroy, saved before it runs.

#include "galley/copying/gal_copy_internal.h"
#include "galley/editing/gal_edit_internal.h"
#include "galley/memory/gal_frame.h"
#include "galley/undo/gal_undo_internal.h"

#include <algorithm>

using namespace gal_undo_internal;

namespace {

// Saves what an operation is about to overwrite into an undo record. gal_prepare_undo locks the
// document and lets prepare pick the path: typing verbs and the redo of typing go to the typing
// code, while other verbs get a new record that fill_other fills, handing pastes and inserts to
// their own functions. Saved text, formats and areas are read from the live document, so a record
// has to be prepared before its operation runs. A gal_error on the way becomes a null answer.
constexpr int64_t prepared_phase = 0;

// A null shape stays null, so a null saved_shape tells that the document had no such area.
memory_ref duplicate_shape(galley_rec* doc, memory_ref shape)
{
    return shape ? gal_duplicate_memory_id(shape, record_id(doc->globals->manager)) : nullptr;
}

// A document like this one holding copies of its runs and format lists.
memory_ref save_formats(galley_rec* doc)
{
    // made owns the new document until release, so an error during the copying below frees it.
    gal_copy_internal::owned_doc made(gal_new_like(doc->own_ref));
    if (!made.get())
        gal_raise_error(doc->globals->manager, gal_err_out_of_memory, doc->own_ref);
    gal_locked<galley_rec> saved(made.get());
    for (memory_ref galley_rec::*list : {&galley_rec::style_runs, &galley_rec::par_runs, &galley_rec::styles,
             &galley_rec::pars, &galley_rec::fonts})
        gal_copy_memory(doc->*list, saved.get()->*list);
    gal_forget_format_index(saved.get());
    gal_duplicate_format_lists(doc, saved.get(), saved->styles, saved->pars);
    saved.unlock();
    return made.release();
}

void fill_paste(galley_rec* doc, gal_undo_rec* record, memory_ref pasted_ref)
{
    // What the paste deletes first, and the size the document has then.
    int64_t size = doc->text_size;
    if (doc->select_count > 0) {
        record->saved_text = copy_selection(doc);
        for (const gal_select_pair& range : gal_copy_internal::ranges_of(doc, nullptr))
            size -= range.end - range.start;
    }
    record->begin = gal_edit_internal::selection_start(doc);
    std::vector<gal_select_pair> parts;
    int64_t pasted_size = 0;
    if (pasted_ref) {
        gal_locked<galley_rec> pasted(pasted_ref);
        pasted_size = pasted->text_size;
        parts = gal_copy_internal::stored_ranges(pasted.get());
    }
    record->end = record->begin + pasted_size;
    // Without stored ranges the whole pasted text is what a paste inserts. The parts go where
    // the paste puts them: at their distance from the first, none past the text.
    if (parts.empty())
        parts.push_back({0, pasted_size});
    std::vector<gal_select_pair> pairs;
    int64_t taken = 0;
    // With begin 40, a text of 100, parts {10,15} and {30,34} and 9 pasted units, the first part
    // lands at 40 to 45 and the second at 40 + 30 - 10, giving 60 to 64. size grows with each
    // part, so a later part is limited by the text as it will be then; taken stops the parts from
    // adding up to more than was pasted.
    for (const gal_select_pair& part : parts) {
        const int64_t length = std::min(part.end - part.start, pasted_size - taken);
        if (length <= 0)
            continue;
        const int64_t at = std::min(record->begin + part.start - parts.front().start, size);
        pairs.push_back({at, at + length});
        size += length;
        taken += length;
    }
    if (pairs.empty())
        pairs.push_back({record->begin, record->begin});
    // fill_other has already stored the current selection here, so that list is disposed of before
    // the new one takes its place.
    record->selection_ranges = gal_dispose_if(record->selection_ranges);
    record->selection_ranges = pair_list(doc, pairs);
}

// The layout of data depends on the verb: verb_insert has a count, verb_insert_two an offset with
// a fixed count of 2, and verb_insert_at an offset followed by a count. Null data leaves the place
// at the selection start. verb_insert_at saves no selected text.
void fill_insert(galley_rec* doc, gal_undo_rec* record, int64_t verb, const void* data)
{
    const auto* values = static_cast<const int64_t*>(data);
    if (verb != verb_insert_at && doc->select_count > 0)
        record->saved_text = copy_selection(doc);
    int64_t count = 0;
    record->begin = gal_edit_internal::selection_start(doc);
    if (verb == verb_insert) {
        count = values ? values[0] : 0;
    } else if (verb == verb_insert_two) {
        count = 2;
        if (values)
            record->begin = gal_fix_offset(doc, values[0]);
    } else {
        if (values) {
            record->begin = gal_fix_offset(doc, values[0]);
            count = values[1];
        }
        // Only action changes; kind keeps the verb that fill_other stored.
        record->action = verb_insert;
    }
    // A negative count is taken as zero, so end does not fall before begin.
    record->end = record->begin + std::max<int64_t>(count, 0);
    record->selection_ranges = gal_dispose_if(record->selection_ranges);
    record->selection_ranges = pair_list(doc, {{record->begin, record->end}});
}

// data means something else for each verb: a range list for a delete, a document for a paste,
// numbers for an insert. A verb without a case keeps just its number and the selection.
void fill_other(galley_rec* doc, gal_undo_rec* record, int64_t verb, void* data)
{
    record->kind = record->action = static_cast<int16_t>(verb);
    record->selection_ranges = selection_list(doc);
    switch (verb) {
    case verb_delete_range: {
        const auto ranges = gal_copy_internal::ranges_of(doc, static_cast<memory_ref>(data));
        if (!ranges.empty())
            record->saved_text = gal_copy_internal::copy_ranges(doc, nullptr, ranges);
        // A delete with its own range list must record those ranges in place of the selection,
        // since they are what goes away.
        if (data) {
            record->selection_ranges = gal_dispose_if(record->selection_ranges);
            record->selection_ranges = pair_list(doc, ranges);
        }
        // begin and end span the gaps as well: ranges {3,5} and {10,12} give 3 to 12. The exact
        // pieces stay in selection_ranges.
        if (!ranges.empty()) {
            record->begin = ranges.front().start;
            record->end = ranges.back().end;
        }
        break;
    }
    case verb_paste:
        fill_paste(doc, record, static_cast<memory_ref>(data));
        break;
    case verb_formats:
    case -verb_formats:
        record->saved_text = save_formats(doc);
        gal_get_selection_range(doc->own_ref, &record->begin, &record->end);
        break;
    case verb_insert:
    case verb_insert_two:
    case verb_insert_at:
        fill_insert(doc, record, verb, data);
        break;
    case verb_page_area:
    case -verb_page_area:
    case verb_doc_info:
    case -verb_doc_info:
        record->saved_shape = duplicate_shape(doc, doc->page_area);
        // The document info verbs save the page area too, so they share this case and add a copy
        // of the info.
        if (verb == verb_doc_info || verb == -verb_doc_info) {
            record->saved_doc_info = gal_new_memory_from(doc->globals->manager, &doc->doc_info, sizeof(gal_doc_info), 1);
            adopt(doc->globals->manager, record->saved_doc_info);
        }
        break;
    case verb_visible_area:
    case -verb_visible_area:
        record->saved_shape = duplicate_shape(doc, doc->visible_area);
        break;
    case verb_exclusion_area:
    case -verb_exclusion_area:
        record->saved_shape = duplicate_shape(doc, doc->exclusion_area);
        break;
    // These reversed verbs save the selected text and mark a single place, the selection start,
    // with no length.
    case -verb_paste:
    case -verb_insert:
    case -verb_insert_two:
        record->saved_text = copy_selection(doc);
        record->begin = record->end = gal_edit_internal::selection_start(doc);
        break;
    default:
        break;
    }
}

} // namespace

namespace gal_undo_internal {

// For the typing verbs data is the record to extend, or null for a new one; for the redo of typing
// it is the typing record, and null gives null.
memory_ref prepare(galley_rec* doc, int64_t verb, void* data)
{
    if (verb == verb_typing || verb == verb_backspace || verb == verb_forward_delete)
        return prepare_typing(doc, verb, static_cast<memory_ref>(data));
    if (verb == verb_redo_of_typing)
        return data ? prepare_typing_redo(doc, record_of(static_cast<memory_ref>(data))) : nullptr;
    owned_record made(new_record(doc));
    gal_locked<gal_undo_rec> record(made.get());
    fill_other(doc, record.get(), verb, data);
    record.unlock();
    return made.release();
}

} // namespace gal_undo_internal

memory_ref gal_prepare_undo(memory_ref doc_ref, int64_t verb, void* data)
{
    gal_locked<galley_rec> doc(doc_ref);
    memory_manager* manager = doc->globals->manager;
    // When the key has nothing to remove, prepare_typing hands back the given record unchanged, so
    // the hook below is not told of a preparation.
    const bool skipped = gal_undo_internal::typing_does_nothing(doc.get(), verb);
    gal_frame frame(manager);
    memory_ref record = nullptr;
    try {
        undo_state_scope running(doc.get());
        record = gal_undo_internal::prepare(doc.get(), verb, data);
        // Reached on success alone; a gal_error leaves the block before this line.
        frame.pop();
    } catch (const gal_error&) {
        // What was made is freed on the way out; the caller learns of it by the null answer.
        return nullptr;
    }
    if (record && !skipped && doc->hooks.undo_notify)
        doc->hooks.undo_notify(doc.get(), data, prepared_phase);
    return record;
}

#pragma once

#include "galley/records/gal_engine.h"

#include <utility>
#include <vector>

// Helpers of the undo records, on a document record that the caller holds locked. Failures are
// raised through the error frames.
namespace gal_undo_internal {

// The verbs of the records (their kind and action).
inline constexpr int64_t verb_typing = 1;
inline constexpr int64_t verb_backspace = 2;
inline constexpr int64_t verb_delete_range = 3;
inline constexpr int64_t verb_forward_delete = 4;
inline constexpr int64_t verb_paste = 5;
inline constexpr int64_t verb_formats = 6;
inline constexpr int64_t verb_insert = 7;
inline constexpr int64_t verb_page_area = 8;
inline constexpr int64_t verb_visible_area = 9;
inline constexpr int64_t verb_exclusion_area = 10;
inline constexpr int64_t verb_doc_info = 11;
inline constexpr int64_t verb_insert_two = 12;
inline constexpr int64_t verb_insert_at = 13;
inline constexpr int64_t verb_redo_of_typing = -1;

// One removed unit of a typing record: the unit, the indexes of its format and of its
// paragraph's format in the record's saved lists and, for a unit that ends a paragraph, the index
// of the format of the paragraph after it (no_par when it ends none).
struct removed_unit {
    char16_t unit;
    uint16_t style;
    uint16_t par;
    uint16_t par_after;
};
inline constexpr uint16_t no_par = 0xFFFF;

// The memory id that undo records and what they hold live under: none of a document's, so that
// disposing of a document never frees a record its caller still holds.
int64_t record_id(memory_manager* manager);
// Gives a reference made under a document's id to the undo records' id.
memory_ref adopt(memory_manager* manager, memory_ref ref);

// Sets the undo-running state bit for the extent of a scope and gives it its value back.
class undo_state_scope {
public:
    explicit undo_state_scope(galley_rec* doc) : mDoc(doc), mKept(doc->state & gal_state_undo_running)
    {
        doc->state |= gal_state_undo_running;
    }
    ~undo_state_scope() { mDoc->state = (mDoc->state & ~gal_state_undo_running) | mKept; }
    undo_state_scope(const undo_state_scope&) = delete;
    undo_state_scope& operator=(const undo_state_scope&) = delete;

private:
    galley_rec* mDoc;
    int64_t mKept;
};

// A new cleared record.
memory_ref new_record(galley_rec* doc);
// Frees everything the record holds and clears it.
void free_contents(gal_undo_rec* record);
void dispose(memory_ref record);

// A record disposed of when the scope ends, unless it was released to its new owner.
class owned_record {
public:
    explicit owned_record(memory_ref record = nullptr) : mRecord(record) {}
    ~owned_record() { dispose(mRecord); }
    owned_record(const owned_record&) = delete;
    owned_record& operator=(const owned_record&) = delete;
    memory_ref get() const { return mRecord; }
    memory_ref release() { return std::exchange(mRecord, nullptr); }
    void reset(memory_ref record)
    {
        dispose(mRecord);
        mRecord = record;
    }

private:
    memory_ref mRecord;
};

inline gal_undo_rec* record_of(memory_ref record) { return static_cast<gal_undo_rec*>(gal_get_memory_record(record, 0, false)); }

// A list of pairs, under the records' id.
memory_ref pair_list(galley_rec* doc, const std::vector<gal_select_pair>& pairs);
std::vector<gal_select_pair> pairs_in(memory_ref list);
// The selection's ranges, under the records' id.
memory_ref selection_list(galley_rec* doc);
// A copy of the selection (null for an insertion point) or of the ranges.
memory_ref copy_selection(galley_rec* doc);

// gal_prepare_undo on a locked document (the undo-running state and hook 22 are the caller's).
memory_ref prepare(galley_rec* doc, int64_t verb, void* data);
// Where typing takes place: the selection start after the keys waiting in the key buffer.
int64_t typing_place(galley_rec* doc);
// Backspace at the text start and forward delete at its end, with an insertion point.
bool typing_does_nothing(galley_rec* doc, int64_t verb);
// The typing verbs 1, 2 and 4: the given record extended or reused, or a new one.
memory_ref prepare_typing(galley_rec* doc, int64_t verb, memory_ref given);
// The redo record of a typing record.
memory_ref prepare_typing_redo(galley_rec* doc, gal_undo_rec* typing);
// Performs a typing record.
void undo_typing(galley_rec* doc, gal_undo_rec* record);

// Selects the pairs (an insertion point at `fallback` when there are none).
void select_pairs(galley_rec* doc, const std::vector<gal_select_pair>& pairs, int64_t fallback);
// Pastes a saved document at the caret as an undo does and selects what it inserted; answers
// the offset it was inserted at.
int64_t paste_saved(galley_rec* doc, memory_ref saved);

} // namespace gal_undo_internal

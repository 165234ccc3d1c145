// Performing undo records: the document put back as it was before the operation, and the record
// that undoes the undo.

#include "galley/copying/gal_copy_internal.h"
#include "galley/editing/gal_edit_internal.h"
#include "galley/memory/gal_frame.h"
#include "galley/selection/gal_select_internal.h"
#include "galley/undo/gal_undo_internal.h"

using namespace gal_undo_internal;

namespace {

// Performs an undo record on a document and hands back the record that reverses it. gal_undo locks
// both, runs the work inside an error frame and settles the change count; performing chooses its
// steps by the record's action, whose sign tells an undo (positive) from a redo (negative). A redo
// record has to be prepared while the document still holds what it must bring back, so the order
// of selecting, preparing and changing matters in every branch that changes text, formats or
// areas.
constexpr int64_t performed_phase = 1;

// Takes no locks itself: the document and the record must stay locked by the caller until run
// returns. The redo sits in mRedo meanwhile, so an exception part way disposes of it.
class performing {
public:
    performing(galley_rec* doc, gal_undo_rec* record, bool make_redo) : mDoc(doc), mRecord(record), mMakeRedo(make_redo) {}

    memory_ref run()
    {
        switch (mRecord->action) {
        case verb_typing:
        case verb_backspace:
        case verb_forward_delete:
            if (mMakeRedo) {
                // The undo-running bit covers only the preparing of the redo; it has its former
                // value again before undo_typing changes the text.
                undo_state_scope running(mDoc);
                mRedo.reset(prepare_typing_redo(mDoc, mRecord));
            }
            undo_typing(mDoc, mRecord);
            break;
        case verb_delete_range:
            reinsert_ranges();
            break;
        case -verb_delete_range:
            select_saved();
            // Prepared between selecting and deleting: a moment later the text that this redo
            // stands for is gone from the document.
            redo_of(verb_delete_range, nullptr);
            gal_edit_internal::delete_ranges(mDoc, nullptr, gal_draw_none);
            break;
        case verb_paste:
        case verb_insert:
        case verb_insert_two:
            remove_inserted();
            break;
        case -verb_paste:
            restore_selection();
            // A paste keeps its kind with the sign flipped from one record to the next, so a kind
            // of -5 here gives the redo 5.
            redo_of(verb_paste, mRecord->saved_text, -mRecord->kind);
            insert_saved();
            break;
        case -verb_insert:
        case -verb_insert_two: {
            restore_selection();
            // verb_insert is prepared with the size of the text about to go in, 0 when none was
            // saved, and verb_insert_two with the selection start. The latter is valid only
            // because restore_selection has already run.
            int64_t values[1] = {mRecord->action == -verb_insert ? saved_size() : gal_edit_internal::selection_start(mDoc)};
            redo_of(-mRecord->action, values);
            insert_saved();
            break;
        }
        case verb_formats:
        case -verb_formats:
            restore_selection();
            redo_of(-mRecord->action, nullptr);
            put_formats_back();
            break;
        case verb_page_area:
        case -verb_page_area:
        case verb_exclusion_area:
        case -verb_exclusion_area:
        case verb_visible_area:
        case -verb_visible_area:
            // Has to come before put_area_back, which replaces the area the redo must restore.
            redo_of(-mRecord->action, nullptr);
            put_area_back();
            break;
        case verb_doc_info:
        case -verb_doc_info:
            redo_of(-mRecord->action, nullptr);
            if (mRecord->saved_doc_info)
                gal_set_doc_info(mDoc->own_ref, static_cast<const gal_doc_info*>(gal_get_memory_record(mRecord->saved_doc_info, 0, false)),
                    true, gal_draw_none);
            if (mRecord->saved_shape)
                gal_set_areas(mDoc->own_ref, nullptr, mRecord->saved_shape, nullptr);
            gal_invalidate_range(mDoc->own_ref, 0, mDoc->text_size);
            break;
        default:
            break;
        }
        return mRedo.release();
    }

private:
    // The redo record: prepared as gal_prepare_undo prepares, while the undo-running bit is set.
    void redo_of(int64_t verb, void* data, int64_t kind = 0)
    {
        if (!mMakeRedo)
            return;
        undo_state_scope running(mDoc);
        mRedo.reset(prepare(mDoc, verb, data));
        // A kind of 0 means that the kind set by prepare stays; prepare may also have given no
        // record.
        if (kind != 0 && mRedo.get())
            record_of(mRedo.get())->kind = static_cast<int16_t>(kind);
    }

    void redo_takes_selection()
    {
        // Replaces the ranges that prepare stored, because they describe the document before
        // remove_inserted changed it.
        if (!mRedo.get())
            return;
        gal_undo_rec* redo = record_of(mRedo.get());
        redo->selection_ranges = gal_dispose_if(redo->selection_ranges);
        redo->selection_ranges = selection_list(mDoc);
    }

    int64_t saved_size() const { return mRecord->saved_text ? gal_text_size(mRecord->saved_text) : 0; }

    void select_saved() { select_pairs(mDoc, pairs_in(mRecord->selection_ranges), mRecord->begin); }

    void restore_selection()
    {
        // Without a saved list the range from begin to end serves instead; when both are 12,
        // select_pairs makes it an insertion point at 12.
        if (mRecord->selection_ranges)
            select_saved();
        else
            select_pairs(mDoc, {{mRecord->begin, mRecord->end}}, mRecord->begin);
    }

    void insert_saved()
    {
        // paste_saved deletes the selection itself before pasting. With nothing to paste the
        // deletion has to happen here, so the selected text goes either way.
        if (mRecord->saved_text)
            paste_saved(mDoc, mRecord->saved_text);
        else if (mDoc->select_count > 0)
            gal_edit_internal::delete_ranges(mDoc, nullptr, gal_draw_none);
    }

    void reinsert_ranges()
    {
        const std::vector<gal_select_pair> ranges = pairs_in(mRecord->selection_ranges);
        // The removed text is not in the document yet, so the saved ranges cannot be selected now;
        // only the start of the first one is a usable place.
        gal_set_insertion_point(mDoc, ranges.empty() ? mRecord->begin : ranges.front().start);
        if (mRecord->saved_text)
            paste_saved(mDoc, mRecord->saved_text);
        // Replaces the selection that paste_saved left with the record's own ranges, so that the
        // redo is prepared on exactly what the deletion had removed.
        select_saved();
        redo_of(-verb_delete_range, nullptr);
    }

    void remove_inserted()
    {
        select_saved();
        redo_of(-mRecord->action, nullptr, mRecord->action == verb_paste ? -mRecord->kind : 0);
        if (mDoc->select_count > 0)
            gal_edit_internal::delete_ranges(mDoc, nullptr, gal_draw_none);
        // The text that the insertion had replaced comes back at the caret left by the deletion,
        // and paste_saved selects it for redo_takes_selection to record.
        if (mRecord->saved_text)
            paste_saved(mDoc, mRecord->saved_text);
        redo_takes_selection();
    }

    void put_formats_back()
    {
        if (!mRecord->saved_text)
            return;
        gal_locked<galley_rec> saved(mRecord->saved_text);
        // The format procs hear of the replacement while the document still has its old lists;
        // after the copying below these could no longer be passed.
        gal_call_format_procs(mDoc, mDoc->globals, gal_format_lists_replaced, mDoc->styles, mDoc->pars);
        for (memory_ref galley_rec::*list : {&galley_rec::style_runs, &galley_rec::par_runs, &galley_rec::styles,
                 &galley_rec::pars, &galley_rec::fonts})
            gal_copy_memory(saved.get()->*list, mDoc->*list);
        gal_forget_format_index(mDoc);
        gal_duplicate_format_lists(saved.get(), mDoc, mDoc->styles, mDoc->pars);
        // The restored style list may be shorter than the one before. With 4 styles the valid
        // indexes are 0 to 3, so an insert_style of 4 is reset.
        if (mDoc->insert_style != gal_no_style && mDoc->insert_style >= gal_get_memory_size(mDoc->styles))
            mDoc->insert_style = gal_no_style;
        gal_invalidate_range(mDoc->own_ref, mRecord->begin, mRecord->end);
        gal_refresh_typing_style(mDoc);
    }

    void put_area_back()
    {
        if (!mRecord->saved_shape)
            return;
        // An undo and its redo put an area back in the same way, so the sign is dropped before the
        // shape is matched to its argument.
        const int64_t action = mRecord->action < 0 ? -mRecord->action : mRecord->action;
        gal_set_areas(mDoc->own_ref, action == verb_visible_area ? mRecord->saved_shape : nullptr,
            action == verb_page_area ? mRecord->saved_shape : nullptr,
            action == verb_exclusion_area ? mRecord->saved_shape : nullptr);
        if (action != verb_visible_area)
            gal_invalidate_range(mDoc->own_ref, 0, mDoc->text_size);
    }

    galley_rec* mDoc;
    gal_undo_rec* mRecord;
    bool mMakeRedo;
    owned_record mRedo;
};

} // namespace

// Answers null when either reference is null, when make_redo is 0 or when the action has no redo.
// The caller owns the returned record and still owns record_ref, which is not disposed of here.
memory_ref gal_undo(memory_ref doc_ref, memory_ref record_ref, int64_t make_redo, int16_t draw_mode)
{
    if (!doc_ref || !record_ref)
        return nullptr;
    gal_locked<galley_rec> doc(doc_ref);
    return gal_with_frame(doc->globals->manager, doc_ref, [&] {
        if (draw_mode == gal_draw_choose)
            draw_mode = gal_draw_erase;
        if (draw_mode != gal_draw_none && gal_select_internal::port_set(doc.get()))
            gal_hide_if_shown(doc.get(), true);
        // Read before performing, since the edits made on the way may change the count themselves.
        const int64_t count = doc->change_count;
        gal_locked<gal_undo_rec> record(record_ref);
        owned_record redo(performing(doc.get(), record.get(), make_redo != 0).run());
        if (doc->hooks.undo_notify)
            doc->hooks.undo_notify(doc.get(), record_ref, performed_phase);
        if (draw_mode != gal_draw_none)
            gal_redraw_all(doc_ref, draw_mode);
        // One undo counts as one step, however many edits it took: from 7, an action of 3 gives 6
        // and an action of -3 gives 8. With action 0 the count is left as it is.
        if (record->action != 0)
            doc->change_count = record->action > 0 ? count - 1 : count + 1;
        // Undo counts the change back down; the revision moves on either way.
        ++doc->revision;
        return redo.release();
    });
}

// Typing records: typed text, backspace and forward delete extended while the writer types at one
// place, the characters they remove saved with their formats, and undoing them.

#include "galley/copying/gal_copy_internal.h"
#include "galley/editing/gal_edit_internal.h"
#include "galley/formats/gal_formats_internal.h"
#include "galley/memory/gal_frame.h"
#include "galley/text/gal_text_internal.h"
#include "galley/undo/gal_undo_internal.h"

#include <algorithm>
#include <cstring>

using namespace gal_undo_internal;

namespace {

// Grows one undo record while keys are pressed at a single place, and plays it back.
// prepare_typing decides whether a given record is extended or started over, fill_typing notes
// typed text as a range, and save_character stores removed units with indices into the record's
// own style and paragraph lists. undo_typing goes by whether removed_chars has entries: without
// them it deletes the typed range, with them it inserts the units again. Both prepare functions
// read the live document, so they must run before the key or the undo changes it.
constexpr int64_t joins_previous = 0x3000;
constexpr int64_t copies_text = 0x200;
constexpr int64_t copy_told_verb = 2;
constexpr int64_t restored_verb = 3;
constexpr int hidden_slot = 10;
constexpr int hidden_slot33 = 33;

// Offsets count through the document, while a block's text starts at its own begin: in a block
// beginning at 100, offset 103 reads element 3.
char16_t unit_at(galley_rec* doc, int64_t offset)
{
    using namespace gal_text_internal;
    text_block* block = block_at(doc, block_index_at(doc, offset));
    return block_text(doc, block)[offset - block->begin];
}

using gal_copy_internal::par_at;
using gal_copy_internal::style_at;

// The index of an equal record in a saved list, appending a copy (which hears its duplicate
// procedure) when there is none.
template <class T, class Duplicate>
uint16_t saved_index(galley_rec* doc, memory_ref list, const T& record, int64_t format_bytes, Duplicate duplicate)
{
    // The search answers a position counted from 1 and 0 for no match, hence the subtraction.
    if (const int64_t found = gal_find_in_list(list, &record, 0, format_bytes))
        return static_cast<uint16_t>(found - 1);
    // The size before the append is the index the new record gets: with two records present it is
    // 2.
    const int64_t index = gal_get_memory_size(list);
    *static_cast<T*>(gal_append_memory(list, 1, false)) = record;
    gal_unlock_memory(list);
    T* added = static_cast<T*>(gal_get_memory_record(list, index, false));
    if (const auto proc = duplicate(added))
        proc(doc, doc, copy_told_verb, list, added);
    return static_cast<uint16_t>(index);
}

uint16_t saved_style(galley_rec* doc, memory_ref list, const style_info& style)
{
    return saved_index(doc, list, style, gal_style_format_bytes, [](style_info* s) { return s->procs.duplicate; });
}

uint16_t saved_par(galley_rec* doc, memory_ref list, const par_info& par)
{
    return saved_index(doc, list, par, gal_par_format_bytes, [](par_info* p) { return p->par_procs.par_duplicate_proc; });
}

// Lists that exist are kept, because the units already saved refer to their records by index.
void ensure_lists(galley_rec* doc, gal_undo_rec* record)
{
    memory_manager* manager = doc->globals->manager;
    const int64_t id = record_id(manager);
    if (!record->removed_chars)
        record->removed_chars = gal_alloc_zero_memory_id(manager, sizeof(removed_unit), 0, 8, id);
    if (!record->saved_styles)
        record->saved_styles = gal_alloc_zero_memory_id(manager, sizeof(style_info), 0, 2, id);
    if (!record->saved_pars)
        record->saved_pars = gal_alloc_zero_memory_id(manager, sizeof(par_info), 0, 1, id);
}

// Saves the character before the record's end (after moving the end over the character after
// it, for a forward delete) and moves the record's ends before it.
void save_character(galley_rec* doc, gal_undo_rec* record, bool forward)
{
    gal_text_internal::walk_scope walk(doc, 0, false);
    // The mask holds two bits, and either of them marks the unit at offset as belonging with the
    // one before it.
    const auto joined = [&](int64_t offset) {
        return (gal_text_internal::char_class_at(doc, walk.get(), offset, joins_previous) & joins_previous) != 0;
    };
    if (forward && record->end < doc->text_size) {
        // A character of several units goes as a whole. With end at 5 and unit 6 joined to unit 5,
        // end moves to 7; the search for the start then walks back from 6 to 5, and both units are
        // saved.
        do {
            ++record->end;
            ++record->replaced_end;
        } while (record->end < doc->text_size && joined(record->end));
    }
    int64_t start = record->end - 1;
    if (start < 0)
        return;
    while (start > 0 && joined(start))
        --start;
    const int64_t end = record->end;
    style_info* first = style_at(doc, start);
    // Called while the text is still in the document, once for the whole range, through the style
    // of its first unit.
    if ((first->class_bits & copies_text) && first->procs.copy_text)
        first->procs.copy_text(doc, first, start, end, copy_told_verb);
    // Backspace lists the units from the last to the first, so that the whole list runs
    // backwards through the text; forward delete lists them in text order.
    for (int64_t i = 0; i < end - start; ++i) {
        const int64_t offset = forward ? start + i : end - 1 - i;
        removed_unit entry{unit_at(doc, offset), 0, 0, no_par};
        entry.style = saved_style(doc, record->saved_styles, *style_at(doc, offset));
        entry.par = saved_par(doc, record->saved_pars, *par_at(doc, offset));
        // A paragraph starting at the next offset loses its separate start when this unit goes, so
        // its format is kept as well. Elsewhere par_after stays no_par, which the undo skips.
        if (offset + 1 < doc->text_size && gal_text_internal::starts_paragraph(doc, offset + 1))
            entry.par_after = saved_par(doc, record->saved_pars, *par_at(doc, offset + 1));
        *static_cast<removed_unit*>(gal_append_memory(record->removed_chars, 1, false)) = entry;
        gal_unlock_memory(record->removed_chars);
    }
    const int64_t count = end - start;
    // In a forward delete this takes back the step made above: end went from 5 to 7 and returns to
    // 5, where the next press is expected. In a backspace from 7 it moves to 5, the new caret
    // place.
    record->end -= count;
    record->begin = std::min(record->begin, record->end);
    if (record->replaced_end > record->replaced_begin)
        record->replaced_end = std::max(record->replaced_begin, record->replaced_end - count);
}

// p is the typing place, counting buffered keys. A selection arrives here only with a fresh
// record, as prepare_typing extends a record for a caret alone.
void fill_typing(galley_rec* doc, gal_undo_rec* record, int64_t verb, bool fresh, int64_t p)
{
    if (doc->select_count > 0) {
        record->selection_ranges = selection_list(doc);
        record->saved_text = copy_selection(doc);
        // Removing a selection needs no single units, as saved_text has it all. Typing goes on
        // below, since its new character must be counted too.
        if (verb != verb_typing) {
            record->action = verb_backspace;
            record->kind = static_cast<int16_t>(verb);
            record->begin = record->end = p;
            record->replaced_begin = record->replaced_end = pairs_in(record->selection_ranges).front().start;
            return;
        }
    }
    if (verb == verb_typing) {
        // The typed text itself is not stored, just its range. With the selection start at 10 and
        // two buffered keys, begin is 10 and end 12, and the key now pressed makes it 13, the
        // place where the next key has to come to extend the record.
        if (fresh) {
            record->kind = record->action = verb_typing;
            record->begin = gal_edit_internal::selection_start(doc);
            record->end = p;
        }
        ++record->end;
        return;
    }
    if (fresh) {
        record->kind = record->action = static_cast<int16_t>(verb);
        record->begin = record->end = p;
    }
    ensure_lists(doc, record);
    const int64_t removed = verb == verb_forward_delete ? p : p - 1;
    // With this attribute on, a unit whose style has both slots set is not saved, and the record's
    // ends stay as they are.
    if ((doc->attributes & gal_attr_hide_hidden) && p != 0 && removed < doc->text_size) {
        const style_info* style = style_at(doc, removed);
        if (style->styles[hidden_slot] && style->styles[hidden_slot33])
            return;
    }
    save_character(doc, record, verb == verb_forward_delete);
}

} // namespace

namespace gal_undo_internal {

// Buffered keys count as if they stood in the text: a selection start of 10 with three keys
// waiting gives 13.
int64_t typing_place(galley_rec* doc)
{
    return gal_edit_internal::selection_start(doc) + gal_get_memory_size(doc->key_buffer);
}

// True for a backspace at the start or a forward delete at the end, with no selection. Typing
// always does something.
bool typing_does_nothing(galley_rec* doc, int64_t verb)
{
    const int64_t p = typing_place(doc);
    return doc->select_count == 0
        && ((verb == verb_backspace && p == 0) || (verb == verb_forward_delete && p >= doc->text_size));
}

// Answers the given record, extended or refilled, or a new one that the caller then owns. If the
// key does nothing, given comes back untouched, even when it is null.
memory_ref prepare_typing(galley_rec* doc, int64_t verb, memory_ref given)
{
    if (typing_does_nothing(doc, verb))
        return given;
    const bool caret = doc->select_count == 0;
    const int64_t p = typing_place(doc);
    owned_record made(given ? nullptr : new_record(doc));
    const memory_ref record_ref = given ? given : made.get();
    gal_locked<gal_undo_rec> record(record_ref);
    bool fresh = given == nullptr;
    // Extending needs the same action, a caret and a key at the place the record ended. A
    // backspace from 9 leaves end at 8, so one at 8 goes on; one at 20 empties the record and
    // starts over.
    if (given && !(record->action == verb && record->end == p && caret)) {
        free_contents(record.get());
        fresh = true;
    }
    record->globals = doc->globals;
    try {
        fill_typing(doc, record.get(), verb, fresh, p);
    } catch (...) {
        // The caller's record stays theirs, emptied, never half filled.
        if (given)
            free_contents(record.get());
        throw;
    }
    // Until here an error frees a new record. For a given one made is empty, and this does
    // nothing.
    made.release();
    return record_ref;
}

// Must run before the typing is undone, since it copies text from the document. It moves the
// selection to do so and does not put it back.
memory_ref prepare_typing_redo(galley_rec* doc, gal_undo_rec* typing)
{
    owned_record made(new_record(doc));
    gal_locked<gal_undo_rec> redo(made.get());
    const int64_t removed = typing->removed_chars ? gal_get_memory_size(typing->removed_chars) : 0;
    // Undoing a removal puts text back, so the record describes a paste: the range that will hold
    // the restored units and the saved selection. With begin 5, 3 units and a saved text of 4, the
    // range is 5 to 12.
    if (removed > 0) {
        redo->action = verb_paste;
        if (typing->replaced_end > typing->replaced_begin) {
            gal_set_selection(doc->own_ref, typing->replaced_begin, typing->replaced_end, 0, 0);
            redo->saved_text = copy_selection(doc);
        }
        redo->begin = typing->begin;
        redo->end = typing->begin + removed + (typing->saved_text ? gal_text_size(typing->saved_text) : 0);
        redo->selection_ranges = pair_list(doc, {{redo->begin, redo->end}});
    } else {
        // Undoing typed text takes it out, so here the text is saved and the range is a single
        // place.
        redo->action = -verb_paste;
        redo->begin = redo->end = typing->begin;
        gal_set_selection(doc->own_ref, typing->begin, typing->end, 0, 0);
        redo->saved_text = copy_selection(doc);
        if (typing->saved_text) {
            std::vector<gal_select_pair> pairs = pairs_in(typing->selection_ranges);
            // The old selection's ranges keep their distances while the first moves to begin:
            // {10,12} and {20,25} with begin 8 become {8,10} and {18,23}.
            const int64_t shift = pairs.empty() ? 0 : typing->begin - pairs.front().start;
            for (gal_select_pair& pair : pairs)
                pair = {pair.start + shift, pair.end + shift};
            redo->selection_ranges = pair_list(doc, pairs);
            if (!redo->saved_text)
                redo->saved_text = gal_new_like(typing->saved_text);
        }
    }
    redo->kind = static_cast<int16_t>(-typing->action);
    redo.unlock();
    return made.release();
}

void undo_typing(galley_rec* doc, gal_undo_rec* record)
{
    const int64_t removed = record->removed_chars ? gal_get_memory_size(record->removed_chars) : 0;
    // No saved units means typed text or a removed selection. For the latter begin equals end, so
    // nothing is deleted before the saved text is pasted.
    if (removed == 0) {
        const gal_select_pair typed{record->begin, record->end};
        if (typed.end > typed.start)
            gal_edit_internal::delete_ranges(doc, &typed, gal_draw_none);
        gal_set_insertion_point(doc, record->begin);
        if (record->saved_text)
            paste_saved(doc, record->saved_text);
        return;
    }
    // This range is given in offsets of the present text, so it has to go before the units are
    // inserted.
    if (record->replaced_end > record->replaced_begin) {
        const gal_select_pair replaced{record->replaced_begin, record->replaced_end};
        gal_edit_internal::delete_ranges(doc, &replaced, gal_draw_none);
    }
    // The units in the order they had in the text.
    std::vector<removed_unit> units(size_t(removed), removed_unit{});
    for (int64_t i = 0; i < removed; ++i)
        units[size_t(i)] = *static_cast<const removed_unit*>(gal_get_memory_record(record->removed_chars, i, false));
    if (record->kind != verb_forward_delete)
        std::reverse(units.begin(), units.end());

    const int64_t begin = gal_fix_offset(doc, record->begin);
    int64_t at = begin;
    {
        gal_copy_internal::insert_style_scope no_style(doc);
        // Neighbouring units with the same style index go in together. Styles 0, 0, 1 from offset
        // 5 insert two units at 5 and style 5 to 7, then one unit at 7 and style 7 to 8.
        for (size_t first = 0; first < units.size();) {
            size_t last = first;
            std::vector<char16_t> chars;
            while (last < units.size() && units[last].style == units[first].style)
                chars.push_back(units[last++].unit);
            gal_set_insertion_point(doc, at);
            gal_insert_raw(doc, chars.data(), int64_t(chars.size()), at, nullptr, gal_insert_data);
            // Works on a copy, so the saved record is not what the call below receives.
            style_info style = *static_cast<const style_info*>(gal_get_memory_record(record->saved_styles, units[first].style, false));
            const int64_t index = gal_find_or_add_style(doc, doc, restored_verb, &style);
            gal_copy_internal::give_style(doc, at, at + int64_t(chars.size()), index);
            at += int64_t(chars.size());
            first = last;
        }
        gal_tidy_runs(doc, true, true);
    }
    record->end = at;
    // Paragraph formats where the paragraph now differs from the one the units had.
    const auto restore_par = [&](int64_t offset, uint16_t index) {
        // Skips units without a saved format. An offset equal to the text size is still allowed,
        // as a paragraph end put back last in the text has its following paragraph there.
        if (index == no_par || index >= gal_get_memory_size(record->saved_pars) || offset > doc->text_size)
            return;
        const par_info par = *static_cast<const par_info*>(gal_get_memory_record(record->saved_pars, index, false));
        if (!gal_copy_internal::same_par(*par_at(doc, offset), par))
            gal_copy_internal::give_par(doc, offset, par);
    };
    // The paragraph after a removed paragraph end was saved before the paragraphs merged: it
    // goes last, over what the units after the end saw of the merged paragraph.
    for (size_t i = 0; i < units.size(); ++i)
        restore_par(begin + int64_t(i), units[i].par);
    for (size_t i = 0; i < units.size(); ++i)
        restore_par(begin + int64_t(i) + 1, units[i].par_after);
    // Each style run of the restored text is announced separately and cut off at its end. The run
    // is looked up anew on each turn, so the walk does not depend on positions found before a
    // procedure was called.
    for (int64_t offset = begin; offset < at;) {
        int64_t position = 0;
        gal_find_run(doc->style_runs, offset, &position);
        const int64_t next = std::min(gal_formats_internal::run_record(doc->style_runs, position + 1)->offset, at);
        style_info* style = style_at(doc, offset);
        if ((style->class_bits & copies_text) && style->procs.copy_text)
            style->procs.copy_text(doc, style, offset, next, restored_verb);
        // Moves on by at least one unit, so the loop ends even if a run gives no later offset.
        offset = std::max(next, offset + 1);
    }
    // The caret goes back where the keys were pressed: after the text backspace removed, before
    // the text forward delete removed.
    gal_set_insertion_point(doc, record->kind == verb_forward_delete ? begin : at);
    // Comes after the units and the caret, so the offsets used above are not shifted by this text.
    if (record->saved_text)
        paste_saved(doc, record->saved_text);
}

} // namespace gal_undo_internal

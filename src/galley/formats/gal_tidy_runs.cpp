// The tidy-up that keeps the run lists minimal after every change of text or formats, and the
// removal of format records no run uses any more.

#include "galley/formats/gal_formats_internal.h"
#include "galley/memory/gal_frame.h"

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

using namespace gal_formats_internal;

namespace {

constexpr int64_t keep_unused_formats = 0x1000;
constexpr int64_t ends_with_paragraph = 0x1000000;

using use_proc = void (*)(galley_rec* doc, int64_t index, int64_t delta);

void remove_run(galley_rec* doc, memory_ref runs, int64_t position, use_proc drop)
{
    drop(doc, run_record(runs, position)->index, -1);
    gal_delete_memory(runs, position, 1);
}

// The offsets of the text an edit changed: the runs starting elsewhere were tidy before it.
struct edit_span {
    int64_t start;
    int64_t end;
};

// Step 1 of the tidy-up in one pass: a run goes when it starts at or before the run kept before
// it, names the same record, or starts past the terminator's place; with no text every real run
// but the first goes. The runs before the first that goes stay where they are. After an edit of
// a span of the text only the runs around it and the last ones are looked at for the first that
// goes: the others were tidy before the edit and kept their order.
void drop_redundant_runs(galley_rec* doc, memory_ref runs, use_proc drop, const edit_span* span = nullptr)
{
    const int64_t count = gal_get_memory_size(runs);
    if (count <= 2)
        return;
    const int64_t past_text = doc->text_size + 2;
    // The records lie one after another; the use counts the walk changes are in another list.
    style_run* const list = run_record(runs, 0);
    const bool empty = doc->text_size == 0;
    const auto redundant = [&](const style_run& run, const style_run& previous) {
        return empty | (run.offset <= previous.offset) | (run.index == previous.index) | (run.offset >= past_text);
    };
    int64_t i = 1;
    if (span && !empty) {
        int64_t from = 0;
        int64_t to = 0;
        gal_find_run(runs, span->start, &from);
        gal_find_run(runs, span->end, &to);
        from = std::max<int64_t>(from - 2, 1);
        to = std::min(to + 3, count - 1);
        const int64_t tail = std::max<int64_t>(count - 4, 1);
        i = from;
        while (i < to && !redundant(list[i], list[i - 1]))
            ++i;
        if (i >= to) {
            i = std::max(tail, to);
            while (i + 1 < count && !redundant(list[i], list[i - 1]))
                ++i;
        }
    } else {
        // The first that goes is looked for four runs at a time, without a branch per run.
        while (i + 4 < count
            && !(redundant(list[i], list[i - 1]) | redundant(list[i + 1], list[i]) | redundant(list[i + 2], list[i + 1])
                | redundant(list[i + 3], list[i + 2])))
            i += 4;
        while (i + 1 < count && !redundant(list[i], list[i - 1]))
            ++i;
    }
    if (i + 1 >= count)
        return;
    int64_t kept = i;
    for (; i + 1 < count; ++i) {
        const style_run run = list[i];
        if (redundant(run, list[kept - 1])) {
            drop(doc, run.index, -1);
            continue;
        }
        list[kept++] = run;
    }
    list[kept++] = list[count - 1];
    gal_set_memory_size(runs, kept);
}

// The positions the records move to once the records marked gone are removed, none of them
// before `first`, which stay where they are.
record_moves new_positions(const std::vector<uint8_t>& gone, int64_t first)
{
    record_moves moved{first, std::vector<int64_t>(gone.size() - size_t(first))};
    int64_t next = first;
    for (size_t i = size_t(first); i < gone.size(); ++i) {
        moved.from_first[i - size_t(first)] = next;
        next += 1 - int64_t(gone[i]);
    }
    return moved;
}

int64_t renumbered(const record_moves& moved, int64_t kept_count, int64_t index)
{
    if (index == gal_no_style)
        return index;
    if (index < 0 || index >= moved.size())
        return kept_count > 0 ? kept_count - 1 : 0;
    return moved[index] < kept_count ? moved[index] : kept_count - 1;
}

// The runs naming a record before `first`, the first that went, keep their index.
void renumber_list(memory_ref runs, const record_moves& moved, int64_t kept_count, int64_t first)
{
    const int64_t count = gal_get_memory_size(runs);
    style_run* run = count > 0 ? run_record(runs, 0) : nullptr;
    for (int64_t i = 0; i < count; ++i)
        if (run[i].index >= first)
            run[i].index = static_cast<uint16_t>(renumbered(moved, kept_count, run[i].index));
}

// Removes the records marked gone from a list, keeping the order of the others; none before
// `first` is gone.
void compact_records(memory_ref list, const std::vector<uint8_t>& gone, int64_t first)
{
    const int64_t size = gal_get_record_size(list);
    auto* base = static_cast<char*>(gal_get_memory_record(list, 0, false));
    int64_t kept = first;
    for (size_t i = size_t(first); i < gone.size(); ++i) {
        if (gone[i])
            continue;
        if (int64_t(i) != kept)
            std::memmove(base + kept * size, base + int64_t(i) * size, size_t(size));
        ++kept;
    }
    gal_set_memory_size(list, kept);
}

// Whether unused records may go: not while the document keeps them, and not from lists another
// document shares, whose runs this document cannot renumber.
bool may_remove_records(const galley_rec* doc)
{
    return !(doc->state & keep_unused_formats) && !lists_shared(doc);
}

// Removes the records of a list that nothing uses and `keep` does not hold, after their delete
// procedure heard of it, and renumbers the runs; `moved` tells where the others went, `first_out`
// the first that went. `before` hears of the first record to go and whether it goes alone, while
// the records still stand where they were. Answers whether any record went.
template <class T, class Keep, class Delete, class Before>
bool remove_unused(memory_ref list, memory_ref runs, int64_t T::*used, Keep keep, Delete call_delete, Before before,
    record_moves& moved, std::vector<uint8_t>* gone_out = nullptr, int64_t* first_out = nullptr)
{
    const int64_t count = gal_get_memory_size(list);
    const T* const records = count > 0 ? record_at<T>(list, 0) : nullptr;
    const auto unused = [&](int64_t i) { return records[i].*used == 0 && !keep(i); };
    int64_t first = 0;
    while (first < count && !unused(first))
        ++first;
    if (first == count)
        return false;
    std::vector<uint8_t> gone(size_t(count), 0);
    int64_t gone_count = 0;
    for (int64_t i = first; i < count; ++i) {
        gone[size_t(i)] = unused(i) ? 1 : 0;
        gone_count += gone[size_t(i)];
    }
    before(first, gone_count == 1);
    for (int64_t i = first; i < count; ++i)
        if (gone[size_t(i)])
            call_delete(record_at<T>(list, i));
    moved = new_positions(gone, first);
    compact_records(list, gone, first);
    renumber_list(runs, moved, gal_get_memory_size(list), first);
    if (gone_out)
        *gone_out = std::move(gone);
    if (first_out)
        *first_out = first;
    return true;
}

bool remove_unused_styles(galley_rec* doc)
{
    const int64_t count = gal_get_memory_size(doc->styles);
    const int64_t typing = doc->insert_style;
    int64_t typing_companion = -1;
    if (typing < count && has_small_caps(style_record(doc, typing)))
        typing_companion = style_record(doc, typing)->small_caps_index;
    record_moves moved;
    // The typing format is not counted by any run; neither is its small-capitals companion.
    const auto keep = [&](int64_t i) { return i == typing || i == typing_companion; };
    const auto call_delete = [&](style_info* style) {
        if (style->procs.delete_style)
            style->procs.delete_style(doc, doc->globals, 10, doc->styles, style);
    };
    std::vector<uint8_t> gone;
    std::vector<int64_t> slots;
    const auto find_slots = [&](int64_t first, bool one_gone) {
        slots = index_slots_from(&doc->style_index, doc->styles, first, one_gone);
    };
    int64_t first = 0;
    if (!remove_unused(doc->styles, doc->style_runs, &style_info::used_ctr, keep, call_delete, find_slots, moved, &gone,
            &first))
        return false;
    const int64_t kept = gal_get_memory_size(doc->styles);
    bool companions_moved = false;
    for (int64_t i = 0; i < kept; ++i) {
        style_info* style = style_record(doc, i);
        if (style->small_caps_index <= 0)
            continue;
        const int64_t companion = renumbered(moved, kept, style->small_caps_index);
        companions_moved |= companion != style->small_caps_index;
        style->small_caps_index = companion;
    }
    if (doc->insert_style != gal_no_style)
        doc->insert_style = static_cast<uint16_t>(renumbered(moved, kept, doc->insert_style));
    doc->default_style = static_cast<int16_t>(renumbered(moved, kept, doc->default_style));
    // A small-capitals companion renumbered is part of its style's format, which then hashes
    // anew: the index is rebuilt. Otherwise the records kept are unchanged and the index follows
    // them. The paragraph formats name no style record, so their index stays.
    if (companions_moved)
        index_forget(&doc->style_index);
    else
        index_note_removed(&doc->style_index, doc->styles, gone, moved, gal_style_format_bytes, first, slots);
    return true;
}

bool remove_unused_pars(galley_rec* doc)
{
    record_moves moved;
    const auto call_delete = [&](par_info* par) {
        if (par->par_procs.par_delete_proc)
            par->par_procs.par_delete_proc(doc, 10, doc->pars, par);
    };
    std::vector<uint8_t> gone;
    // The records that go are mostly the last ones made (a paste's, a read's): the index entries
    // of those from the first that goes on are found from their hashes while they stand.
    std::vector<int64_t> slots;
    const auto find_slots = [&](int64_t first, bool one_gone) {
        slots = index_slots_from(&doc->par_index, doc->pars, first, one_gone);
    };
    int64_t first = 0;
    // Every unused record goes, those kept for reuse with the others.
    doc->pars_kept = 0;
    if (!remove_unused(doc->pars, doc->par_runs, &par_info::par_used_ctr, [](int64_t) { return false; }, call_delete,
            find_slots, moved, &gone, &first))
        return false;
    // The records kept are unchanged: the paragraph index follows them instead of being rebuilt.
    index_note_removed(&doc->par_index, doc->pars, gone, moved, gal_par_format_bytes, first, slots);
    return true;
}

// Keeps the records a paragraph format change left unused for a later change back to them, when
// the document lets it and the limit holds, and answers whether it did. Only plain formats whose
// paragraph identity a record in use at the change still carries are kept: the delete procedure,
// which the text objects use to forget an identity no record in use carries, would have had
// nothing to do, and it is called when the record goes. The records stay in the find-or-add index.
bool keep_for_reuse(galley_rec* doc, memory_ref runs, int64_t first, int64_t last, const std::vector<int64_t>& unused)
{
    if (doc->par_reuse_limit <= 0 || doc->pars_kept + int64_t(unused.size()) > doc->par_reuse_limit)
        return false;
    const int64_t pars = gal_get_memory_size(doc->pars);
    for (const int64_t index : unused) {
        const par_info* par = par_record(doc, index);
        if (par->par_sheet_id > 0)
            return false;
        bool carried = false;
        for (int64_t i = first; i <= last && !carried; ++i) {
            const int64_t in_use = run_record(runs, i)->index;
            if (in_use == index || in_use >= pars)
                continue;
            const par_info* other = par_record(doc, in_use);
            carried = other->par_used_ctr > 0 && std::memcmp(other->par_values8, par->par_values8, sizeof par->par_values8) == 0;
        }
        if (!carried)
            return false;
    }
    for (const int64_t index : unused)
        par_record(doc, index)->par_maintenance |= gal_par_kept_for_reuse;
    doc->pars_kept += int64_t(unused.size());
    return true;
}

void tidy_style_side(galley_rec* doc, const edit_span* span = nullptr)
{
    memory_ref runs = doc->style_runs;
    drop_redundant_runs(doc, runs, add_style_use, span);
    while (gal_get_memory_size(runs) > 2) {
        const int64_t last = gal_get_memory_size(runs) - 2;
        const int64_t offset = run_record(runs, last)->offset;
        if (offset < doc->text_size || offset == 0)
            break;
        remove_run(doc, runs, last, add_style_use);
    }
    const int64_t count = gal_get_memory_size(runs);
    style_run* terminator = run_record(runs, count - 1);
    terminator->index = run_record(runs, count - 2)->index;
    terminator->offset = doc->text_size + 2;
    run_record(runs, 0)->offset = 0;
    if (may_remove_records(doc) && remove_unused_styles(doc))
        gal_compact_memory(doc->styles);
    gal_compact_memory(runs);
}

void tidy_par_side(galley_rec* doc, const edit_span* span = nullptr)
{
    memory_ref runs = doc->par_runs;
    drop_redundant_runs(doc, runs, add_par_use, span);
    run_record(runs, 0)->offset = 0;
    if (gal_get_memory_size(runs) > 2 && doc->text_size > 0 && !(doc->attributes & ends_with_paragraph)) {
        const int64_t last = gal_get_memory_size(runs) - 2;
        if (run_record(runs, last)->offset == doc->text_size)
            remove_run(doc, runs, last, add_par_use);
    }
    run_record(runs, gal_get_memory_size(runs) - 1)->offset = doc->text_size + 2;
    // The record and run lists keep their spare room, as after a change of formats: a text of
    // thousands of paragraphs, each with its own record, would otherwise move its whole list on
    // every deletion that frees a record and again on the next paragraph added.
    if (may_remove_records(doc))
        remove_unused_pars(doc);
}

// The tidy-up of the paragraph side after a change of formats in [start, end) of the text: the
// runs around the range lose what is redundant, and the records go through the removal of
// unused ones only when one the change took uses from is left without any. A change that reaches
// the text's end tidies the runs up to the last and keeps the whole tidy-up's rule for a run at
// the end of a text that does not end with a paragraph end. The run list keeps its spare room, so
// that changes one after another do not move it.
bool tidy_par_side_near(galley_rec* doc, const gal_format_change* change)
{
    memory_ref runs = doc->par_runs;
    const int64_t count = gal_get_memory_size(runs);
    if (change->dropped_overflow || doc->text_size == 0 || change->start < 0 || change->end < change->start
        || change->start > doc->text_size || count < 3)
        return false;
    const bool at_end = change->end >= doc->text_size;
    int64_t from = 0;
    gal_find_run(runs, change->start, &from);
    int64_t to = count - 2;
    if (!at_end)
        gal_find_run(runs, change->end, &to);
    from = std::max<int64_t>(from, 1);
    to = std::min(to + 1, count - 2);
    const int64_t past_text = doc->text_size + 2;
    std::vector<int64_t> candidates(change->dropped, change->dropped + change->dropped_count);
    int64_t kept = from;
    for (int64_t i = from; i <= to; ++i) {
        const style_run run = *run_record(runs, i);
        const style_run& previous = *run_record(runs, kept - 1);
        if (run.offset <= previous.offset || run.index == previous.index || run.offset >= past_text) {
            add_par_use(doc, run.index, -1);
            candidates.push_back(run.index);
            continue;
        }
        *run_record(runs, kept++) = run;
    }
    if (kept <= to)
        gal_delete_memory(runs, kept, to + 1 - kept);
    if (at_end && gal_get_memory_size(runs) > 2 && !(doc->attributes & ends_with_paragraph)) {
        const int64_t last = gal_get_memory_size(runs) - 2;
        if (run_record(runs, last)->offset == doc->text_size) {
            candidates.push_back(run_record(runs, last)->index);
            remove_run(doc, runs, last, add_par_use);
        }
    }
    if (!may_remove_records(doc))
        return true;
    // The list keeps its spare room too: the next change adds a record where this one left one.
    const int64_t pars = gal_get_memory_size(doc->pars);
    std::vector<int64_t> unused;
    for (const int64_t index : candidates)
        if (index >= 0 && index < pars && par_record(doc, index)->par_used_ctr == 0
            && std::find(unused.begin(), unused.end(), index) == unused.end())
            unused.push_back(index);
    if (unused.empty())
        return true;
    // The runs that now hold the changed paragraphs, with one on either side.
    const int64_t size = gal_get_memory_size(runs);
    if (!keep_for_reuse(doc, runs, from - 1, std::min(kept, size - 2), unused))
        remove_unused_pars(doc);
    return true;
}

// The tidy-up of the style side after a change of character formats in [start, end) of the
// text, as for paragraph formats: the runs around the range lose what is redundant, the
// terminator names the last run's record again, and the records go through the removal of unused
// ones only when one the change took uses from is left without any. A change that reaches the
// text's end tidies the runs up to the last, drops the runs left at or past the end and puts the
// terminator past the text, as the whole tidy-up does: text built run by run at its end (a file
// being read) costs the same for every run.
bool tidy_style_side_near(galley_rec* doc, const gal_format_change* change)
{
    memory_ref runs = doc->style_runs;
    const int64_t count = gal_get_memory_size(runs);
    if (change->dropped_overflow || doc->text_size == 0 || change->start < 0 || change->end < change->start
        || change->start > doc->text_size || count < 3)
        return false;
    const bool at_end = change->end >= doc->text_size;
    int64_t from = 0;
    gal_find_run(runs, change->start, &from);
    int64_t to = count - 2;
    if (!at_end)
        gal_find_run(runs, change->end, &to);
    from = std::max<int64_t>(from, 1);
    to = std::min(to + 1, count - 2);
    const int64_t past_text = doc->text_size + 2;
    std::vector<int64_t> candidates(change->dropped, change->dropped + change->dropped_count);
    int64_t kept = from;
    for (int64_t i = from; i <= to; ++i) {
        const style_run run = *run_record(runs, i);
        const style_run& previous = *run_record(runs, kept - 1);
        if (run.offset <= previous.offset || run.index == previous.index || run.offset >= past_text) {
            add_style_use(doc, run.index, -1);
            candidates.push_back(run.index);
            continue;
        }
        *run_record(runs, kept++) = run;
    }
    if (kept <= to)
        gal_delete_memory(runs, kept, to + 1 - kept);
    if (at_end) {
        while (gal_get_memory_size(runs) > 2) {
            const int64_t last = gal_get_memory_size(runs) - 2;
            const style_run run = *run_record(runs, last);
            if (run.offset < doc->text_size || run.offset == 0)
                break;
            candidates.push_back(run.index);
            remove_run(doc, runs, last, add_style_use);
        }
        run_record(runs, gal_get_memory_size(runs) - 1)->offset = doc->text_size + 2;
    }
    const int64_t size = gal_get_memory_size(runs);
    run_record(runs, size - 1)->index = run_record(runs, size - 2)->index;
    if (!may_remove_records(doc))
        return true;
    const int64_t styles = gal_get_memory_size(doc->styles);
    for (const int64_t index : candidates) {
        if (index >= 0 && index < styles && style_record(doc, index)->used_ctr == 0) {
            if (remove_unused_styles(doc))
                gal_compact_memory(doc->styles);
            break;
        }
    }
    return true;
}

} // namespace

void gal_tidy_runs(galley_rec* doc, bool styles, bool pars)
{
    if (styles)
        tidy_style_side(doc);
    if (pars)
        tidy_par_side(doc);
}

void gal_tidy_runs_after_edit(galley_rec* doc, int64_t start, int64_t end)
{
    const edit_span span{start, std::max(start, end)};
    tidy_style_side(doc, &span);
    tidy_par_side(doc, &span);
}

void gal_set_par_reuse_limit(galley_rec* doc, int64_t limit)
{
    doc->par_reuse_limit = std::max<int64_t>(limit, 0);
    if (doc->pars_kept > doc->par_reuse_limit)
        gal_remove_kept_pars(doc);
}

bool gal_remove_kept_pars(galley_rec* doc)
{
    if (doc->pars_kept == 0 || !may_remove_records(doc))
        return false;
    if (!remove_unused_pars(doc))
        return false;
    gal_compact_memory(doc->pars);
    return true;
}

bool gal_keep_unused_formats(memory_ref doc_ref, bool keep)
{
    gal_locked<galley_rec> doc(doc_ref);
    const bool before = (doc->state & keep_unused_formats) != 0;
    doc->state = keep ? (doc->state | keep_unused_formats) : (doc->state & ~keep_unused_formats);
    return before;
}

void gal_tidy_change(galley_rec* doc, gal_format_change* change)
{
    const bool pars = change->par_value != nullptr || change->tab_list != nullptr;
    if (pars && change->near && change->style_value == nullptr && tidy_par_side_near(doc, change))
        return;
    if (!pars && change->near && change->style_value != nullptr && tidy_style_side_near(doc, change))
        return;
    gal_tidy_runs(doc, change->style_value != nullptr, pars);
}

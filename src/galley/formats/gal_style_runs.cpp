// The style and paragraph runs: lookups, use counts, the run walker that gives a range of text new
// record indexes, renumbering, and the runs a deletion leaves behind.
//
// A run list is in increasing offset order, starts with a run at 0 and ends with a terminator past
// the text. A record's use count counts the real runs that name it (the terminator does not),
// one reference of a style-sheet definition, and one that keeps record 0 of each list.

#include "galley/formats/gal_formats_internal.h"

#include <iterator>

using namespace gal_formats_internal;

namespace {

bool style_side(const gal_format_change* change) { return change->style_value != nullptr; }

void add_use(gal_format_change* change, int64_t index, int64_t delta)
{
    if (style_side(change))
        add_style_use(change->doc, index, delta);
    else
        add_par_use(change->doc, index, delta);
}

// Notes a record the change took a use from, for the tidy-up near the change.
void note_dropped(gal_format_change* change, int64_t index)
{
    for (int16_t i = 0; i < change->dropped_count; ++i)
        if (change->dropped[i] == index)
            return;
    if (change->dropped_count < int16_t(std::size(change->dropped)))
        change->dropped[change->dropped_count++] = index;
    else
        change->dropped_overflow = 1;
}

// Sets the index of the run at a position, moving one use. The count of changed runs is the
// per-run procedure's to keep: the runs split off at the range ends are not changes of format.
void reindex(gal_format_change* change, memory_ref runs, int64_t position, int64_t index)
{
    style_run* run = run_record(runs, position);
    const int64_t old = run->index;
    if (old == index)
        return;
    run->index = static_cast<uint16_t>(index);
    gal_move_use(change, old, index);
}

int64_t run_position(memory_ref runs, int64_t offset)
{
    int64_t position = 0;
    gal_find_run(runs, offset, &position);
    return position;
}

} // namespace

style_run* gal_find_run(memory_ref run_list, int64_t offset, int64_t* index_out)
{
    // The last real run (the terminator is not one) whose offset is not greater than offset. The
    // runs lie one after another: the search reads them through one pointer.
    style_run* const runs = run_record(run_list, 0);
    int64_t low = 0;
    int64_t high = gal_get_memory_size(run_list) - 2;
    int64_t found = 0;
    // Most questions (a read appending, the typing format, the end of the text) fall in the last
    // run: it is looked at first, and answers as the search would.
    if (offset > 0 && high > 0 && runs[high].offset <= offset) {
        found = high;
        low = high + 1;
    }
    while (low <= high) {
        const int64_t middle = low + (high - low) / 2;
        if (runs[middle].offset <= offset) {
            found = middle;
            low = middle + 1;
        } else {
            high = middle - 1;
        }
    }
    if (offset <= 0)
        found = 0;
    if (index_out)
        *index_out = found;
    return runs + found;
}

style_run* gal_find_style_run(galley_rec* doc, int64_t offset, int64_t* index_out)
{
    gal_lock_memory(doc->style_runs);
    return gal_find_run(doc->style_runs, offset, index_out);
}

style_run* gal_find_par_run(galley_rec* doc, int64_t offset, int64_t* index_out)
{
    gal_lock_memory(doc->par_runs);
    return gal_find_run(doc->par_runs, offset, index_out);
}

int64_t gal_use_runs_at(galley_rec* doc, int64_t offset, int64_t* style_out, int64_t* par_out, int64_t count)
{
    const int64_t style = gal_find_run(doc->style_runs, offset, nullptr)->index;
    if (style_out)
        *style_out = style;
    if (count)
        add_style_use(doc, style, 1);
    if (par_out) {
        *par_out = gal_find_run(doc->par_runs, offset, nullptr)->index;
        if (count)
            add_par_use(doc, *par_out, 1);
    }
    return style;
}

void gal_move_use(gal_format_change* change, int64_t old_index, int64_t new_index)
{
    if (old_index != gal_no_style) {
        add_use(change, old_index, -1);
        note_dropped(change, old_index);
    }
    if (new_index != gal_no_style)
        add_use(change, new_index, 1);
}

void gal_renumber_runs(memory_ref run_list, int64_t removed_index, int64_t new_count)
{
    const int64_t count = gal_get_memory_size(run_list);
    for (int64_t i = 0; i < count; ++i) {
        style_run* run = run_record(run_list, i);
        if (run->index == gal_no_style)
            continue;
        if (run->index > removed_index)
            --run->index;
        else if (run->index >= new_count)
            run->index = static_cast<uint16_t>(new_count > 0 ? new_count - 1 : 0);
    }
}

int64_t gal_change_runs(memory_ref runs, gal_format_change* change, gal_run_proc per_run, int64_t start, int64_t end)
{
    galley_rec* doc = change->doc;
    const style_run kept = *gal_find_run(runs, end, nullptr);
    int64_t position = run_position(runs, start);
    const int64_t first = per_run(change, run_record(runs, position));
    const style_run* run = run_record(runs, position);
    if (doc->text_size == 0 || (start == end && end == run->offset && end == doc->text_size)) {
        reindex(change, runs, position, first);
        return change->changed_runs;
    }
    if (first != run->index) {
        if (run->offset < start) {
            const style_run copy = *run;
            insert_run(runs, position + 1, start, gal_no_style);
            ++position;
            style_run* split = run_record(runs, position);
            split->carried32 = copy.carried32;
            split->carried16 = copy.carried16;
        }
        reindex(change, runs, position, first);
    }
    // The runs that start inside the range; the terminator is never one of them.
    for (++position; position + 1 < gal_get_memory_size(runs) && run_record(runs, position)->offset < end; ++position)
        reindex(change, runs, position, per_run(change, run_record(runs, position)));
    // The text after the range keeps the format it had.
    if (position + 1 < gal_get_memory_size(runs) && run_record(runs, position)->offset == end) {
        reindex(change, runs, position, kept.index);
    } else {
        insert_run(runs, position, end, gal_no_style);
        style_run* after = run_record(runs, position);
        after->carried32 = kept.carried32;
        after->carried16 = kept.carried16;
        reindex(change, runs, position, kept.index);
    }
    return change->changed_runs;
}

void gal_restore_runs_after_delete(galley_rec* doc, int64_t style_index, int64_t par_index, int64_t offset)
{
    gal_format_change styles{};
    styles.doc = doc;
    styles.style_value = style_record(doc, 0);
    memory_ref runs = doc->style_runs;
    if (offset < doc->text_size) {
        const int64_t position = run_position(runs, offset);
        if (run_record(runs, position)->offset == offset) {
            reindex(&styles, runs, position, style_index);
            add_style_use(doc, style_index, -1); // the use the caller took goes to the run
        } else {
            insert_run(runs, position + 1, offset, static_cast<uint16_t>(style_index));
        }
    } else {
        add_style_use(doc, style_index, -1);
    }

    // The paragraph around the offset joins the text before the deletion with the text after it.
    // The paragraphs after it keep their format; the joined paragraph keeps the format of its
    // first part, or takes the one of the text after the deletion when the deletion began at a
    // paragraph start.
    runs = doc->par_runs;
    int64_t pair[2] = {offset, offset};
    if (doc->hooks.par_bounds)
        doc->hooks.par_bounds(doc, pair);
    int64_t uses = 1;
    const auto take_use = [&] {
        if (uses > 0)
            --uses;
        else
            add_par_use(doc, par_index, 1);
    };
    if (pair[1] < doc->text_size) {
        const int64_t position = run_position(runs, pair[1]);
        if (run_record(runs, position)->offset != pair[1]) {
            insert_run(runs, position + 1, pair[1], static_cast<uint16_t>(par_index));
            take_use();
        }
    }
    if (offset == pair[0]) {
        const int64_t position = run_position(runs, pair[0]);
        if (run_record(runs, position)->offset == pair[0]) {
            if (run_record(runs, position)->index != par_index) {
                add_par_use(doc, run_record(runs, position)->index, -1);
                run_record(runs, position)->index = static_cast<uint16_t>(par_index);
                take_use();
            }
        } else {
            insert_run(runs, position + 1, pair[0], static_cast<uint16_t>(par_index));
            take_use();
        }
    }
    add_par_use(doc, par_index, -uses);
}

// Building a document paragraph by paragraph: text appended at the end with its paragraph and
// character formats, each a run added after the last one, without the tidy-up of the whole run
// lists that a format change over a selection makes.

#include "galley/styling/gal_append_paragraph.h"

#include "galley/formats/gal_formats_internal.h"
#include "galley/memory/gal_frame.h"
#include "galley/selection/gal_select_internal.h"
#include "galley/styling/gal_styling_internal.h"
#include "galley/text/gal_text_internal.h"

#include <algorithm>

using gal_formats_internal::add_par_use;
using gal_formats_internal::add_style_use;
using gal_formats_internal::run_record;

namespace {

using append_use_proc = void (*)(galley_rec* doc, int64_t index, int64_t delta);

// Gives the text from `start` to the end record `index` in a run list; answers whether a record
// lost its last use, so that the lists need their tidy-up.
bool append_to_last_run(galley_rec* doc, memory_ref runs, int64_t start, int64_t index, append_use_proc uses, bool style_side)
{
    const int64_t count = gal_get_memory_size(runs);
    style_run* last = run_record(runs, count - 2);
    bool emptied = false;
    if (last->index != index) {
        if (last->offset >= start) {
            // A run of its own already starts here (record 0 at the start of the text, or the run of
            // an empty last paragraph): it takes the record.
            const int64_t old = last->index;
            last->index = static_cast<uint16_t>(index);
            uses(doc, index, 1);
            uses(doc, old, -1);
            if (old != 0 && old != gal_no_style)
                emptied = style_side ? gal_formats_internal::style_record(doc, old)->used_ctr == 0
                                     : gal_formats_internal::par_record(doc, old)->par_used_ctr == 0;
            // The run before may name the record now.
            if (count > 2 && last->offset > 0 && run_record(runs, count - 3)->index == index) {
                uses(doc, index, -1);
                gal_delete_memory(runs, count - 2, 1);
            }
        } else {
            gal_formats_internal::insert_run(runs, count - 1, start, static_cast<uint16_t>(index));
            uses(doc, index, 1);
        }
    }
    if (style_side) {
        const int64_t size = gal_get_memory_size(runs);
        run_record(runs, size - 1)->index = run_record(runs, size - 2)->index;
    }
    return emptied;
}

// Gives the paragraph format to the paragraph at the end, which begins at par_start. When it began
// before the appended text at `start`, its run keeps its place and only the record changes;
// otherwise the format goes to a run from par_start. Answers whether the paragraph runs need
// their tidy-up.
bool give_last_paragraph(galley_rec* doc, const par_info* par, int64_t par_start, int64_t start)
{
    par_info copy = gal_styling_internal::fresh_par(par);
    const int64_t index = gal_find_or_add_par(doc, doc, gal_reason_change, &copy);
    if (par_start < start) {
        const gal_select_pair range{par_start, doc->text_size};
        par_info mask;
        gal_fill_par_info(&mask, 0xFF);
        gal_styling_internal::set_par(doc, &range, &copy, &mask, gal_draw_none);
        return false;
    }
    return append_to_last_run(doc, doc->par_runs, par_start, index, add_par_use, false);
}

} // namespace

int64_t gal_append_paragraph(memory_ref doc_ref, const char16_t* text, int64_t length, const par_info* par,
    const style_info* style)
{
    gal_locked<galley_rec> lock(doc_ref);
    galley_rec* doc = lock.get();
    return gal_with_frame(doc->globals->manager, doc_ref, [&]() -> int64_t {
        const int64_t start = doc->text_size;
        // Where the paragraph at the end begins: at the end itself when the text is empty or ends
        // with a paragraph end.
        const auto last_par_start = [&] {
            int64_t found = start;
            if (start > 0)
                gal_find_par_bounds(doc_ref, start, &found, nullptr);
            return std::min(found, start);
        };
        if (!text || length <= 0) {
            // No text: an empty paragraph at the end takes the paragraph format. The record it
            // leaves is tidied as a format change of that paragraph tidies it: kept for a change
            // back while the new record carries its identity and the limit holds.
            if (!par || last_par_start() != start)
                return start;
            const int64_t runs = gal_get_memory_size(doc->par_runs);
            const int64_t old = run_record(doc->par_runs, runs - 2)->index;
            const bool emptied = give_last_paragraph(doc, par, start, start);
            // Another format for the paragraph is a change of the text, counted as a format
            // change over a selection counts it.
            if (run_record(doc->par_runs, gal_get_memory_size(doc->par_runs) - 2)->index != old)
                gal_count_change(*doc);
            if (emptied) {
                gal_format_change change{};
                change.doc = doc;
                change.par_value = par;
                change.start = start;
                change.end = start;
                change.dropped[0] = old;
                change.dropped_count = 1;
                change.near = 1;
                gal_tidy_change(doc, &change);
            }
            return start;
        }
        gal_insert_raw(doc, text, length, start, nullptr, gal_insert_data);
        if (doc->text_size == start)
            return start;
        gal_count_change(*doc);
        bool tidy_styles = false;
        bool tidy_pars = false;
        // The paragraph format belongs to the whole paragraph: from its start when the text
        // before did not end with a paragraph end.
        if (par)
            tidy_pars = give_last_paragraph(doc, par, last_par_start(), start);
        if (style) {
            style_info copy = *style;
            copy.used_ctr = 0;
            copy.maintenance = 0;
            const int64_t index = gal_find_or_add_style(doc, doc, gal_reason_change, &copy);
            tidy_styles = append_to_last_run(doc, doc->style_runs, start, index, add_style_use, true);
        }
        if (tidy_styles || tidy_pars)
            gal_tidy_runs(doc, tidy_styles, tidy_pars);
        return start;
    });
}

int64_t gal_append_new_paragraph(memory_ref doc_ref, const char16_t* text, int64_t length, const par_info* par)
{
    gal_locked<galley_rec> lock(doc_ref);
    galley_rec* doc = lock.get();
    return gal_with_frame(doc->globals->manager, doc_ref, [&]() -> int64_t {
        const int64_t start = doc->text_size;
        if (!text || length <= 0)
            return start;
        gal_insert_raw(doc, text, length, start, nullptr, gal_insert_data);
        if (doc->text_size == start)
            return start;
        gal_count_change(*doc);
        if (!par)
            return start;
        // The paragraph that holds the new end; when the text began it after a paragraph end,
        // the format goes to it alone, as to an empty paragraph there before the rest came.
        // Without a paragraph end in the text, the paragraph began before.
        int64_t par_start = doc->text_size;
        gal_find_par_bounds(doc_ref, doc->text_size, &par_start, nullptr);
        par_start = std::min(par_start, doc->text_size);
        if (give_last_paragraph(doc, par, par_start, start))
            gal_tidy_runs(doc, false, true);
        return start;
    });
}

namespace {

bool plain_style(const style_info& format)
{
    return format.embed_object == 0 &&
           (!format.procs.alter_style || format.procs.alter_style == gal_default_alter_style);
}

// gal_restyle_end once the record is known: -1 before any change when the runs are not in the
// shape it needs.
int64_t restyle_end_to(galley_rec* doc, int64_t start, int64_t index)
{
    const int64_t count = gal_get_memory_size(doc->style_runs);
    if (index == run_record(doc->style_runs, count - 2)->index)
        return 0;
    // Only a record other than the typing format can be left unused: the typing format stays.
    const int64_t old = run_record(doc->style_runs, count - 2)->index;
    if (append_to_last_run(doc, doc->style_runs, start, index, add_style_use, true) && old != doc->insert_style)
        gal_tidy_runs(doc, true, false);
    gal_invalidate_formats(doc, start, doc->text_size, true, false);
    doc->attributes |= gal_attr_formats_changed;
    gal_count_change(*doc);
    gal_text_internal::refresh_ends_with_paragraph(doc);
    return 1;
}

// Whether the text from start to the end lies in the last style run, whose record is plain.
bool restylable_end(galley_rec* doc, int64_t start)
{
    const int64_t count = gal_get_memory_size(doc->style_runs);
    if (start < 0 || start >= doc->text_size || count < 2)
        return false;
    const style_run* last = run_record(doc->style_runs, count - 2);
    return last->offset <= start && plain_style(*gal_styling_internal::style_at(doc, last->index));
}

} // namespace

int64_t gal_restyle_end(memory_ref doc_ref, int64_t start, const style_info* style)
{
    gal_locked<galley_rec> lock(doc_ref);
    galley_rec* doc = lock.get();
    return gal_with_frame(doc->globals->manager, doc_ref, [&]() -> int64_t {
        if (!style || !restylable_end(doc, start) || !plain_style(*style))
            return -1;
        style_info copy = *style;
        copy.used_ctr = 0;
        copy.maintenance = 0;
        return restyle_end_to(doc, start, gal_find_or_add_style(doc, doc, gal_reason_change, &copy));
    });
}

int64_t gal_restyle_end_as_typed(memory_ref doc_ref, int64_t start)
{
    gal_locked<galley_rec> lock(doc_ref);
    galley_rec* doc = lock.get();
    // Nothing between the settling and the restyle may change the records: no selection hook.
    const bool quiet = !doc->hooks.selection_change;
    const int64_t settled = gal_select_internal::set_selection(doc, doc->text_size, doc->text_size, 0, gal_draw_none);
    const int64_t typing = doc->insert_style;
    if (typing == gal_no_style || typing >= gal_get_memory_size(doc->styles))
        return -2;
    if (settled && quiet)
        return gal_restyle_end_record(doc_ref, start, typing);
    style_info copy = *gal_styling_internal::style_at(doc, typing);
    return gal_restyle_end(doc_ref, start, &copy);
}

int64_t gal_append_keeping_typing(memory_ref doc_ref, const char16_t* text, int64_t length)
{
    gal_locked<galley_rec> lock(doc_ref);
    galley_rec* doc = lock.get();
    const int64_t typing = doc->insert_style;
    const int64_t size = doc->text_size;
    const auto* caret = static_cast<const t_select*>(gal_get_memory_record(doc->selection, 0, false));
    if (!text || length <= 0 || doc->select_count > 0 || caret->offset != size || typing == gal_no_style
        || typing >= gal_get_memory_size(doc->styles) || !plain_style(*gal_styling_internal::style_at(doc, typing))
        || (size > 0 && !plain_style(*gal_styling_internal::style_at(doc, gal_find_run(doc->style_runs, size - 1, nullptr)->index)))
        || (doc->hooks.par_bounds && doc->hooks.par_bounds != gal_default_par_bounds)
        || std::find(text, text + length, doc->globals->controls.cr_char) != text + length)
        return 0;
    gal_append_paragraph(doc_ref, text, length, nullptr, nullptr);
    // The text took the typing format at the caret, after plain text, so no object's format
    // reaches it. Where its record is that format's, the caret after it, inside its paragraph,
    // finds that record, which the insert procedure leaves as it is.
    const bool kept = doc->text_size > size && gal_find_run(doc->style_runs, doc->text_size - 1, nullptr)->index == typing;
    gal_select_internal::set_selection(doc, doc->text_size, doc->text_size, 0, gal_draw_none, !kept);
    return 1;
}

int64_t gal_restyle_end_record(memory_ref doc_ref, int64_t start, int64_t index)
{
    gal_locked<galley_rec> lock(doc_ref);
    galley_rec* doc = lock.get();
    return gal_with_frame(doc->globals->manager, doc_ref, [&]() -> int64_t {
        if (index < 0 || index >= gal_get_memory_size(doc->styles) || !restylable_end(doc, start) ||
            !plain_style(*gal_styling_internal::style_at(doc, index)))
            return -1;
        return restyle_end_to(doc, start, index);
    });
}

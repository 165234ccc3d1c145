// Copying ranges of a document into a new document (or a given one), and cutting them.

#include "galley/copying/gal_copy_internal.h"
#include "galley/editing/gal_edit_internal.h"
#include "galley/memory/gal_frame.h"
#include "galley/text/gal_text_internal.h"

#include <algorithm>

namespace {

void report_progress(galley_rec* doc, int64_t verb, int64_t done, int64_t total)
{
    if (doc->hooks.progress)
        doc->hooks.progress(doc, verb, done, total);
}

// Appends the source's [start, end) to the target's text block by block; answers how much was
// appended.
int64_t append_text(galley_rec* source, int64_t start, int64_t end, galley_rec* target, int64_t done, int64_t total)
{
    const int64_t before = target->text_size;
    gal_copy_internal::for_each_block_piece(source, start, end, [&](const char16_t* text, int64_t from, int64_t to) {
        if (total > gal_copy_internal::progress_threshold)
            report_progress(source, 1, done + from - start, total);
        gal_insert_raw(target, text, to - from, target->text_size, nullptr, gal_insert_data);
    });
    return target->text_size - before;
}

// A copy that ends where a paragraph of the source begins keeps that paragraph's format on its
// empty last paragraph: an undo that pastes the copy back gives it to the paragraph again. A
// format equal to that of the copy's last paragraph is in effect there already and takes no run.
void keep_following_format(galley_rec* doc, int64_t end, galley_rec* target)
{
    if (end <= 0 || end >= doc->text_size || target->text_size == 0 || !gal_text_internal::starts_paragraph(doc, end))
        return;
    if (!gal_text_internal::starts_paragraph(target, target->text_size))
        return;
    const par_info following = *gal_copy_internal::par_at(doc, end);
    if (!gal_copy_internal::same_par(*gal_copy_internal::par_at(target, target->text_size), following))
        gal_copy_internal::give_par(target, target->text_size, following);
}

} // namespace

namespace gal_copy_internal {

std::vector<gal_select_pair> ranges_of(galley_rec* doc, memory_ref given)
{
    std::vector<gal_select_pair> ranges;
    const auto clip = [&](int64_t offset) { return std::clamp<int64_t>(offset, 0, doc->text_size); };
    if (given) {
        for (int64_t i = 0; i < gal_get_memory_size(given); ++i) {
            const auto* pair = static_cast<const gal_select_pair*>(gal_get_memory_record(given, i, false));
            ranges.push_back({clip(std::min(pair->start, pair->end)), clip(std::max(pair->start, pair->end))});
        }
        return ranges;
    }
    memory_ref selected = gal_selection_ranges(doc->own_ref, 1);
    gal_owned_ref owned(selected);
    return ranges_of(doc, selected);
}

std::vector<gal_select_pair> stored_ranges(galley_rec* copy)
{
    std::vector<gal_select_pair> ranges;
    if (!copy->further_ref)
        return ranges;
    for (int64_t i = 0; i < gal_get_memory_size(copy->further_ref); ++i)
        ranges.push_back(*static_cast<const gal_select_pair*>(gal_get_memory_record(copy->further_ref, i, false)));
    return ranges;
}

void set_stored_ranges(galley_rec* copy, const std::vector<gal_select_pair>& ranges)
{
    memory_ref list = gal_alloc_memory_id(copy->globals->manager, sizeof(gal_select_pair), int64_t(ranges.size()), 0,
        copy->memory_id);
    for (size_t i = 0; i < ranges.size(); ++i)
        *static_cast<gal_select_pair*>(gal_get_memory_record(list, int64_t(i), false)) = ranges[i];
    copy->further_ref = gal_dispose_if(copy->further_ref);
    copy->further_ref = list;
}

memory_ref copy_ranges(galley_rec* doc, memory_ref given_target, const std::vector<gal_select_pair>& ranges,
    copy_road road)
{
    int64_t total = 0;
    for (const gal_select_pair& range : ranges)
        total += range.end - range.start;
    owned_doc made(given_target ? nullptr : gal_new_default(doc->globals));
    const memory_ref target_ref = given_target ? given_target : made.get();
    if (!target_ref)
        gal_raise_error(doc->globals->manager, gal_err_out_of_memory, doc->own_ref);
    gal_locked<galley_rec> target(target_ref);
    target->state = (target->state & ~gal_state_undo_running) | (doc->state & gal_state_undo_running);
    std::vector<gal_select_pair> stored;
    try {
        insert_style_scope no_style(target.get());
        int64_t done = 0;
        for (const gal_select_pair& range : ranges) {
            const int64_t first = target->text_size;
            const int64_t length = append_text(doc, range.start, range.end, target.get(), done, total);
            copy_formats(doc, range.start, range.start + length, target.get(), first, copy_verb, false, road);
            if (&range == &ranges.back())
                keep_following_format(doc, range.start + length, target.get());
            stored.push_back({range.start - ranges.front().start, range.end - ranges.front().start});
            done += length;
        }
    } catch (const gal_error&) {
        // A target the caller keeps gets runs that are sound again, with what was copied so far.
        if (given_target)
            gal_tidy_runs(target.get(), true, true);
        throw;
    }
    if (total > progress_threshold)
        report_progress(doc, 1, total, total);
    set_stored_ranges(target.get(), stored);
    made.release();
    return target_ref;
}

} // namespace gal_copy_internal

memory_ref gal_copy(memory_ref doc_ref, memory_ref target, memory_ref ranges)
{
    // Copying into the document itself would read the text it is appending to.
    if (target == doc_ref)
        return nullptr;
    gal_locked<galley_rec> doc(doc_ref);
    memory_manager* manager = doc->globals->manager;
    gal_frame frame(manager);
    try {
        const std::vector<gal_select_pair> pairs = gal_copy_internal::ranges_of(doc.get(), ranges);
        if (pairs.empty()) {
            frame.pop();
            return nullptr;
        }
        memory_ref copy = gal_copy_internal::copy_ranges(doc.get(), target, pairs);
        frame.pop();
        return copy;
    } catch (const gal_error&) {
        // What the copy made is gone again; a target the caller gave stays theirs.
        return nullptr;
    }
}

memory_ref gal_cut_selection(memory_ref doc_ref, memory_ref ranges, int16_t draw_mode)
{
    gal_locked<galley_rec> doc(doc_ref);
    memory_manager* manager = doc->globals->manager;
    std::vector<gal_select_pair> pairs = gal_with_frame(manager, doc_ref,
        [&] { return gal_copy_internal::ranges_of(doc.get(), ranges); });
    // An insertion point has nothing to cut: no copy, and no failure either.
    if (pairs.empty())
        return nullptr;
    memory_ref copy = gal_copy(doc_ref, nullptr, ranges);
    if (!copy)
        gal_raise_error(manager, gal_err_out_of_memory, doc_ref);
    gal_copy_internal::owned_doc owned(copy);
    gal_with_frame(manager, doc_ref, [&] {
        const int64_t count = doc->change_count;
        if (!ranges) {
            gal_edit_internal::delete_ranges(doc.get(), nullptr, draw_mode);
        } else {
            // The last range first, so that the earlier ones stay where they are.
            std::sort(pairs.begin(), pairs.end(), [](const gal_select_pair& a, const gal_select_pair& b) { return a.start > b.start; });
            for (size_t i = 0; i < pairs.size(); ++i)
                gal_edit_internal::delete_ranges(doc.get(), &pairs[i], i + 1 == pairs.size() ? draw_mode : gal_draw_none);
        }
        doc->change_count = count + 1;
        ++doc->revision;
    });
    return owned.release();
}

// Reading and writing paragraph formats over the whole paragraphs of a selection, the indents, and
// the page rectangle and text width a paragraph has.

#include "galley/formats/gal_formats_internal.h"
#include "galley/memory/gal_frame.h"
#include "galley/styling/gal_paragraph_formats.h"
#include "galley/styling/gal_styling_internal.h"
#include "galley/text/gal_text_internal.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <memory_resource>
#include <vector>

using namespace gal_styling_internal;

namespace {

constexpr int64_t par_kind = 1;

bool field_common(const par_info& mask, int64_t par_info::*field) { return mask.*field != 0; }

// gal_merge_by_mask over a paragraph record's format part for a mask of a few fields: each
// 16-bit unit the mask selects takes the source's, and the answer is whether one differed. The
// mask is looked at 32 bytes at a time, so that the stretches it leaves cost a test each and
// the record is read and written only where the mask selects.
bool merge_selected_units(par_info* target, const par_info* source, const par_info* mask)
{
    constexpr size_t units = size_t(gal_par_format_bytes) / 2;
    constexpr size_t block = 16;
    static_assert(units % block == 8 && units % 4 == 0);
    auto* to = reinterpret_cast<unsigned char*>(target);
    const auto* from = reinterpret_cast<const unsigned char*>(source);
    const auto* selected = reinterpret_cast<const unsigned char*>(mask);
    bool differs = false;
    const auto merge_units = [&](size_t first, size_t count) {
        for (size_t u = first; u < first + count; ++u) {
            uint16_t chosen = 0;
            std::memcpy(&chosen, selected + 2 * u, 2);
            if (chosen == 0 || std::memcmp(to + 2 * u, from + 2 * u, 2) == 0)
                continue;
            std::memcpy(to + 2 * u, from + 2 * u, 2);
            differs = true;
        }
    };
    const auto words_clear = [&](size_t first, size_t count) {
        uint64_t any = 0;
        for (size_t w = 0; w < count / 4; ++w) {
            uint64_t word = 0;
            std::memcpy(&word, selected + 2 * first + 8 * w, 8);
            any |= word;
        }
        return any == 0;
    };
    size_t u = 0;
    for (; u + block <= units; u += block) {
        if (words_clear(u, block))
            continue;
        for (size_t w = u; w < u + block; w += 4) {
            if (!words_clear(w, 4))
                merge_units(w, 4);
        }
    }
    for (; u < units; u += 4) {
        if (!words_clear(u, 4))
            merge_units(u, 4);
    }
    return differs;
}

} // namespace

int64_t gal_par_change_proc(gal_format_change* change, style_run* run)
{
    galley_rec* doc = change->doc;
    par_info old = fresh_par(par_at(doc, run->index));
    par_info changed = old;
    if (!gal_merge_by_mask(&changed, change->par_value, change->par_mask, gal_par_format_bytes))
        return run->index;
    ++change->changed_runs;
    if (old.par_procs.par_alter_proc)
        old.par_procs.par_alter_proc(doc, &old, &changed, change->par_mask);
    return gal_find_or_add_par(doc, doc, gal_reason_change, &changed);
}

namespace gal_styling_internal {

int64_t set_par(galley_rec* doc, const gal_select_pair* range, const par_info* value, const par_info* mask,
    int16_t draw_mode)
{
    gal_format_change change{};
    change.par_value = value;
    change.par_mask = mask;
    return change_pars(doc, &change, gal_format_ranges(doc, range, gal_ranges_whole_pars), gal_par_change_proc, true,
        draw_mode);
}

int64_t get_par(galley_rec* doc, const gal_select_pair* range, int64_t mode, par_info* value, par_info* mask)
{
    gal_owned_ref ranges(gal_format_ranges(doc, range, gal_ranges_whole_pars));
    return read_pars(doc, pairs_of(ranges.get()), mode, value, mask);
}

int64_t read_pars(galley_rec* doc, const std::vector<gal_select_pair>& pairs, int64_t mode, par_info* value,
    par_info* mask)
{
    struct reading {
        par_info* value;
        par_info* mask;
        int64_t mode;
        bool first;
    } state{value, mask, mode, true};
    gal_format_change change{};
    change.doc = doc;
    change.list_base = &state;
    for (const gal_select_pair& pair : pairs)
        gal_collect_runs(doc->par_runs, &change, [](gal_format_change* c, style_run* run, int64_t) {
            auto* s = static_cast<reading*>(c->list_base);
            const par_info* record = par_at(c->doc, run->index);
            if (s->mode == 0 && s->first) {
                *s->value = *record;
                gal_fill_par_info(s->mask, 0xFF);
            } else if (s->mode == 0) {
                gal_build_mask(s->value, record, s->mask, par_kind, 0);
            } else {
                if (s->first)
                    gal_fill_par_info(s->mask, 0);
                gal_build_mask(s->value, record, s->mask, par_kind, 1);
            }
            s->first = false;
        }, pair.start, pair.end);
    return pairs.empty() ? 0 : pairs.front().start;
}

} // namespace gal_styling_internal

int64_t gal_get_par_info(memory_ref doc_ref, const gal_select_pair* range, int64_t mode, par_info* value,
    par_info* mask)
{
    gal_locked<galley_rec> doc(doc_ref);
    return gal_with_frame(doc->globals->manager, doc_ref, [&] { return get_par(doc.get(), range, mode, value, mask); });
}

int64_t gal_read_paragraph_formats(memory_ref doc_ref, int64_t first, int64_t last, gal_paragraph_formats* out)
{
    gal_locked<galley_rec> doc(doc_ref);
    return gal_with_frame(doc->globals->manager, doc_ref, [&]() -> int64_t {
        galley_rec* record = doc.get();
        if (record->hooks.par_bounds && record->hooks.par_bounds != gal_default_par_bounds)
            return 0;
        const int64_t start = gal_fix_offset(record, first);
        const int64_t end = gal_fix_offset(record, last);
        if (end < start)
            return 0;
        // The formats' reads widen [start, end] to the paragraphs of start and of end's last
        // character; the paragraph of any offset before the one's end is the same paragraph.
        int64_t bounds[2] = {start, start};
        gal_text_internal::par_bounds(record, bounds);
        const int64_t probe = end > start ? end - 1 : start;
        if (probe != start && probe >= bounds[1])
            return 0;
        gal_paragraph_formats read;
        read.start = bounds[0];
        read.end = bounds[1];
        read_pars(record, {gal_select_pair{bounds[0], bounds[1]}}, 0, &read.par, &read.par_mask);
        const gal_select_pair at{start, start};
        get_style(record, &at, 0, &read.style, &read.style_mask);
        *out = read;
        return 1;
    });
}

int64_t gal_set_par_info(memory_ref doc_ref, const gal_select_pair* range, const par_info* value, const par_info* mask,
    int16_t draw_mode)
{
    gal_locked<galley_rec> doc(doc_ref);
    return gal_with_frame(doc->globals->manager, doc_ref,
        [&] { return set_par(doc.get(), range, value, mask, draw_mode); });
}

namespace {

struct changes_from {
    const gal_par_change_from* first;
    int64_t count;
};

// Whether the changes start at 0 and then in order, each where a paragraph run inside the text
// starts.
bool starts_at_runs(galley_rec* doc, const gal_par_change_from* changes, int64_t count)
{
    if (count <= 0 || changes[0].start != 0)
        return false;
    for (int64_t i = 1; i < count; ++i) {
        if (changes[i].start <= changes[i - 1].start || changes[i].start >= doc->text_size ||
            gal_find_run(doc->par_runs, changes[i].start, nullptr)->offset != changes[i].start)
            return false;
    }
    return true;
}

// The run takes the fields of the last change that starts at or before it.
int64_t par_change_from_proc(gal_format_change* change, style_run* run)
{
    const auto* changes = static_cast<const changes_from*>(change->list_base);
    const gal_par_change_from* chosen = changes->first;
    for (int64_t i = 1; i < changes->count && changes->first[i].start <= run->offset; ++i)
        chosen = &changes->first[i];
    change->par_value = chosen->value;
    change->par_mask = chosen->mask;
    return gal_par_change_proc(change, run);
}

} // namespace

int64_t gal_set_par_infos(memory_ref doc_ref, const gal_par_change_from* changes, int64_t count, int16_t draw_mode)
{
    gal_locked<galley_rec> doc(doc_ref);
    return gal_with_frame(doc->globals->manager, doc_ref, [&]() -> int64_t {
        galley_rec* record = doc.get();
        if (!starts_at_runs(record, changes, count))
            return -1;
        const changes_from chosen{changes, count};
        gal_format_change change{};
        change.par_value = changes[0].value;
        change.par_mask = changes[0].mask;
        change.list_base = const_cast<changes_from*>(&chosen);
        const gal_select_pair whole{0, record->text_size};
        return change_pars(record, &change, gal_format_ranges(record, &whole, gal_ranges_whole_pars),
            par_change_from_proc, true, draw_mode);
    });
}

void gal_get_indents(memory_ref doc_ref, const gal_select_pair* range, gal_indents* indents_out, gal_indents* mask_out,
    int64_t* left_out, int64_t* right_out)
{
    gal_locked<galley_rec> doc(doc_ref);
    gal_with_frame(doc->globals->manager, doc_ref, [&] {
        par_info value;
        par_info mask;
        const int64_t start = get_par(doc.get(), range, 0, &value, &mask);
        if (indents_out)
            *indents_out = {value.left_indent, value.right_indent, value.first_indent};
        if (mask_out)
            *mask_out = {field_common(mask, &par_info::left_indent) ? -1 : 0,
                field_common(mask, &par_info::right_indent) ? -1 : 0,
                field_common(mask, &par_info::first_indent) ? -1 : 0};
        if (left_out || right_out) {
            rectangle page;
            gal_page_rect_at(doc.get(), start, 0, &page);
            if (left_out)
                *left_out = page.top_left.h;
            if (right_out)
                *right_out = page.bot_right.h;
        }
    });
}

int64_t gal_set_indents(memory_ref doc_ref, const gal_select_pair* range, const gal_indents* indents,
    const gal_indents* mask, int16_t draw_mode)
{
    par_info value;
    par_info applied;
    gal_fill_par_info(&value, 0);
    gal_fill_par_info(&applied, 0);
    value.left_indent = indents->left_indent;
    value.right_indent = indents->right_indent;
    value.first_indent = indents->first_indent;
    for (auto [given, field] : {std::pair{mask->left_indent, &par_info::left_indent},
             std::pair{mask->right_indent, &par_info::right_indent}, std::pair{mask->first_indent, &par_info::first_indent}})
        if (given != 0)
            mask_field(&applied, field, 0xFF);
    return gal_set_par_info(doc_ref, range, &value, &applied, draw_mode);
}

void gal_page_rect_at(galley_rec* doc, int64_t offset, int64_t shift, rectangle* out)
{
    gal_shape_bounds(doc->page_area, out);
    if (shift == -1)
        return;
    rectangle line;
    gal_char_rect(doc->own_ref, offset, false, false, &line);
    co_ordinate repeat{0, 0};
    gal_page_index_of(doc, &line.top_left, &repeat, nullptr, nullptr, nullptr, false);
    gal_offset_rect(out, repeat.h + (shift > 0 ? shift : 0), repeat.v);
}

int64_t gal_par_text_width(memory_ref doc_ref, int64_t offset)
{
    gal_locked<galley_rec> doc(doc_ref);
    rectangle page;
    gal_shape_bounds(doc->page_area, &page);
    offset = gal_fix_offset(doc.get(), offset);
    const par_info* par = par_at(doc.get(), gal_find_run(doc->par_runs, offset, nullptr)->index);
    const int64_t first_extension = par->first_indent < 0 ? -par->first_indent : 0;
    return page.bot_right.h - page.top_left.h - par->left_indent - par->right_indent + first_extension;
}

int64_t gal_set_par_infos_in_place(memory_ref doc_ref, const gal_par_change_from* changes, int64_t count)
{
    gal_locked<galley_rec> doc(doc_ref);
    return gal_with_frame(doc->globals->manager, doc_ref, [&]() -> int64_t {
        galley_rec* record = doc.get();
        if (record->text_size == 0 || record->share_count > 0 || !starts_at_runs(record, changes, count))
            return -1;
        // The change each record takes, from the runs the whole-text change reaches: the run
        // holding 0 and those that start before the text's end.
        const memory_ref runs = record->par_runs;
        const int64_t run_count = gal_get_memory_size(runs) - 1;
        const int64_t par_count = gal_get_memory_size(record->pars);
        constexpr int64_t untouched = -1;
        constexpr int64_t kept = -2;
        // The lists below are kept in room on the stack, which holds those of a text of a few
        // paragraph records and runs.
        alignas(std::max_align_t) std::byte room[8192];
        std::pmr::monotonic_buffer_resource scratch(room, sizeof(room));
        // For each record the change it takes, then the copy made of it (at par_count + index).
        std::pmr::vector<int64_t> taken(static_cast<size_t>(2 * par_count), untouched, &scratch);
        std::pmr::vector<uint16_t> run_records(&scratch);
        run_records.reserve(static_cast<size_t>(std::max<int64_t>(run_count, 0)));
        int64_t change = 0;
        for (int64_t i = 0; i < run_count; ++i) {
            const style_run* run = gal_formats_internal::run_record(runs, i);
            const bool reached = i == 0 || run->offset < record->text_size;
            const int64_t index = run->index;
            if (index >= par_count)
                return -1;
            while (reached && change + 1 < count && changes[change + 1].start <= run->offset)
                ++change;
            const int64_t wanted = reached ? change : kept;
            int64_t& chosen = taken[static_cast<size_t>(index)];
            if (chosen != untouched && chosen != wanted)
                return -1;
            chosen = wanted;
            if (reached)
                run_records.push_back(run->index);
        }
        // Each run's record takes the change as gal_par_change_proc and find-or-add make the changed
        // copy for the run, from the record as it was: the selected fields, what the record's alter
        // procedure makes of them, the default procedures where it has none, the normalised
        // indents and tab count. Runs of one record make one copy of it.
        // A record's first copy is made in its place in the list of copies and changed there;
        // a later run of the record changes a copy of its own, which then replaces it.
        std::pmr::vector<par_info> made(&scratch);
        made.reserve(run_records.size());
        par_info again;
        int64_t changed_runs = 0;
        for (const uint16_t index : run_records) {
            const int64_t chosen = taken[index];
            par_info old = fresh_par(gal_formats_internal::par_record(record, index));
            int64_t& slot = taken[static_cast<size_t>(par_count + index)];
            const bool first_copy = slot == untouched;
            par_info* changed = &again;
            if (first_copy)
                changed = &made.emplace_back(old);
            else
                again = old;
            if (!merge_selected_units(changed, changes[chosen].value, changes[chosen].mask)) {
                if (first_copy)
                    made.pop_back();
                continue;
            }
            ++changed_runs;
            if (old.par_procs.par_alter_proc)
                old.par_procs.par_alter_proc(record, &old, changed, changes[chosen].mask);
            gal_formats_internal::prepare_par(record, changed);
            if (first_copy)
                slot = static_cast<int64_t>(made.size()) - 1;
            else
                made[static_cast<size_t>(slot)] = again;
        }
        for (int64_t index = 0; index < par_count; ++index) {
            if (const int64_t slot = taken[static_cast<size_t>(par_count + index)]; slot != untouched)
                std::memcpy(gal_formats_internal::par_record(record, index), &made[static_cast<size_t>(slot)],
                    static_cast<size_t>(gal_par_format_bytes));
        }
        if (changed_runs == 0 && !(record->attributes & gal_attr_formats_changed))
            return 0;
        gal_forget_format_index(record);
        gal_invalidate_formats(record, 0, record->text_size, false, true);
        if (changed_runs != 0) {
            record->attributes |= gal_attr_formats_changed;
            gal_count_change(*record);
        }
        return changed_runs;
    });
}

int64_t gal_paragraph_starts(memory_ref doc_ref, std::vector<int64_t>& starts)
{
    gal_locked<galley_rec> doc(doc_ref);
    if (doc->hooks.par_bounds && doc->hooks.par_bounds != gal_default_par_bounds)
        return 0;
    gal_text_internal::default_paragraph_starts(doc.get(), starts);
    return 1;
}

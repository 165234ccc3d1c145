// The run walkers of the format operations and what every change shares: running a change over
// the ranges, finishing it (tidy-up, invalidation, the count of changed runs, drawing), and
// folding format records that became alike when they were changed in place.

#include "galley/editing/gal_edit_internal.h"
#include "galley/formats/gal_formats_internal.h"
#include "galley/selection/gal_select_internal.h"
#include "galley/styling/gal_styling_internal.h"
#include "galley/text/gal_text_internal.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <string>
#include <unordered_map>

using gal_formats_internal::add_par_use;
using gal_formats_internal::add_style_use;
using gal_formats_internal::run_record;

namespace {

// Carries a format change through the run lists and settles what follows from it. change_styles
// and change_pars send each range through gal_change_runs, gather the span touched in the shared
// gal_format_change, and end in finish_format_change, which tidies, invalidates, counts and draws
// in that order. The fold functions serve callers that have edited format records in place:
// first_alike maps each record to its earliest twin, repoint_runs moves the runs and their use
// counts there, and the runs are then tidied.
std::string format_key(const void* record, int64_t length)
{
    return std::string(static_cast<const char*>(record), size_t(length));
}

// For every record, the first record with the same format part.
template <class T>
std::vector<int64_t> first_alike(memory_ref list, int64_t length, bool* any)
{
    const int64_t count = gal_get_memory_size(list);
    std::vector<int64_t> target(static_cast<size_t>(count), 0);
    std::unordered_map<std::string, int64_t> seen;
    *any = false;
    // emplace keeps the entry already present, so a later twin gets the index of the earliest one.
    // Records A, B, A, A give 0, 1, 0, 0 and set any. A target is therefore never above its own
    // index.
    for (int64_t i = 0; i < count; ++i) {
        const auto found = seen.emplace(format_key(gal_get_memory_record(list, i, false), length), i);
        target[size_t(i)] = found.first->second;
        *any = *any || !found.second;
    }
    return target;
}

using use_proc = void (*)(galley_rec* doc, int64_t index, int64_t delta);

// Answers whether a run moved.
bool repoint_runs(galley_rec* doc, memory_ref runs, const std::vector<int64_t>& target, use_proc uses)
{
    bool moved = false;
    for (int64_t i = 0; i < gal_get_memory_size(runs); ++i) {
        style_run* run = run_record(runs, i);
        // Runs without a format, with an index past the map, or already on the earliest twin stay
        // as they are.
        if (run->index == gal_no_style || run->index >= target.size() || target[run->index] == run->index)
            continue;
        const int64_t to = target[run->index];
        // The terminator repeats the last run's record and holds no use.
        if (i + 1 < gal_get_memory_size(runs)) {
            uses(doc, run->index, -1);
            uses(doc, to, 1);
        }
        run->index = static_cast<uint16_t>(to);
        moved = true;
    }
    return moved;
}

// One pass over everything that refers to a character format by index: companions, runs, the
// typing format and the default format. The later twins themselves stay in the list, so the
// indexes in the map hold for the whole pass.
bool fold_styles_once(galley_rec* doc)
{
    bool any = false;
    const std::vector<int64_t> target = first_alike<style_info>(doc->styles, gal_style_format_bytes, &any);
    if (!any)
        return false;
    bool changed = false;
    // A companion that has an earlier twin: the formats it serves take the twin and their uses.
    for (int64_t i = 0; i < int64_t(target.size()); ++i) {
        style_info* style = gal_formats_internal::style_record(doc, i);
        const int64_t companion = style->small_caps_index;
        if (!style->styles[17] || companion < 0 || companion >= int64_t(target.size()) || target[companion] == companion)
            continue;
        // The uses move with the reference. If a format used 4 times has companion 7, whose
        // earliest twin is 3, record 7 loses 4 uses and record 3 gains 4.
        gal_formats_internal::style_record(doc, companion)->used_ctr -= style->used_ctr;
        gal_formats_internal::style_record(doc, target[companion])->used_ctr += style->used_ctr;
        style->small_caps_index = target[companion];
        changed = true;
    }
    changed = repoint_runs(doc, doc->style_runs, target, add_style_use) || changed;
    if (doc->insert_style != gal_no_style && doc->insert_style < target.size() &&
        target[doc->insert_style] != doc->insert_style) {
        doc->insert_style = static_cast<uint16_t>(target[doc->insert_style]);
        changed = true;
    }
    // A moved default format does not count as a change, so it alone does not cause another pass.
    if (doc->default_style >= 0 && doc->default_style < int64_t(target.size()))
        doc->default_style = static_cast<int16_t>(target[size_t(doc->default_style)]);
    // Records that changed nothing more are left to the tidy-up.
    return changed;
}

} // namespace

// Hands the runs that meet the range to per_run, numbered from 0 in text order, without changing
// the run list itself.
void gal_collect_runs(memory_ref runs, gal_format_change* change, gal_collect_proc per_run, int64_t start, int64_t end)
{
    int64_t position = 0;
    gal_find_run(runs, start, &position);
    int64_t i = 0;
    // The test comes after the call, so an empty range still delivers the run found for its start.
    // With runs at 0, 5 and 9, a terminator at 12, and a range 3 to 9 that starts in the first
    // run, runs 0 and 5 are delivered; the run at 9 is not, because its offset is not below the
    // end.
    do {
        per_run(change, run_record(runs, position), i++);
        ++position;
    } while (position + 1 < gal_get_memory_size(runs) && run_record(runs, position)->offset < end);
}

namespace {

enum class format_change_kind { unknown, characters, paragraphs };

// Tidies the runs after a change and invalidates what it changed: the lines of the changed text
// when the kind of formats is known, or all of its blocks.
int64_t finish_format_change(galley_rec* doc, gal_format_change* change, memory_ref ranges, bool invalidate,
    int16_t draw_mode, format_change_kind kind)
{
    // The list of ranges is owned here and is gone after this line, on the path that changes
    // nothing too. Callers must not use it again.
    if (ranges)
        gal_dispose_memory(ranges);
    gal_tidy_change(doc, change);
    // With gal_attr_formats_changed already set, the work goes on even when this change altered no
    // run; the answer is then still 0.
    if (change->changed_runs == 0 && !(doc->attributes & gal_attr_formats_changed))
        return 0;
    // Both ends are held within the text, and the end is not allowed before the start. With a text
    // of 10, a span of 8 to 15 becomes 8 to 10.
    const int64_t start = std::min(change->start, doc->text_size);
    const int64_t end = std::min(std::max(change->end, start), doc->text_size);
    if (invalidate && kind == format_change_kind::unknown)
        gal_invalidate_range(doc->own_ref, start, end);
    else if (invalidate)
        gal_invalidate_formats(doc, start, end, kind == format_change_kind::characters, kind == format_change_kind::paragraphs);
    if (change->changed_runs != 0) {
        doc->attributes |= gal_attr_formats_changed;
        gal_count_change(*doc);
    }
    gal_styling_internal::draw_changed(doc, start, end, draw_mode);
    return change->changed_runs;
}

} // namespace

int64_t gal_finish_change(galley_rec* doc, gal_format_change* change, memory_ref ranges, bool invalidate,
    int16_t draw_mode)
{
    return finish_format_change(doc, change, ranges, invalidate, draw_mode, format_change_kind::unknown);
}

namespace gal_styling_internal {

// Copies the pairs out, so the caller can go on after the list is disposed of. A null list gives
// no pairs.
std::vector<gal_select_pair> pairs_of(memory_ref ranges)
{
    std::vector<gal_select_pair> pairs;
    for (int64_t i = 0; ranges && i < gal_get_memory_size(ranges); ++i)
        pairs.push_back(*static_cast<const gal_select_pair*>(gal_get_memory_record(ranges, i, false)));
    return pairs;
}

// An explicit typing format wins if its index still names a record; otherwise the format is worked
// out from the caret.
int64_t typing_index(galley_rec* doc)
{
    if (doc->insert_style != gal_no_style && doc->insert_style < gal_get_memory_size(doc->styles))
        return doc->insert_style;
    return gal_typing_style_at_caret(doc);
}

// An index outside the list, such as -1, falls back to record 0, so the list must hold at least
// one record.
const style_info* style_at(galley_rec* doc, int64_t index)
{
    if (index < 0 || index >= gal_get_memory_size(doc->styles))
        index = 0;
    return gal_formats_internal::style_record(doc, index);
}

const par_info* par_at(galley_rec* doc, int64_t index)
{
    if (index < 0 || index >= gal_get_memory_size(doc->pars))
        index = 0;
    return gal_formats_internal::par_record(doc, index);
}

namespace {

// Shared by both kinds of run; which list is passed also decides which kind of lines is
// invalidated.
int64_t change_runs(galley_rec* doc, memory_ref runs, gal_format_change* change, memory_ref ranges,
    gal_run_proc per_run, bool skip_empty, bool invalidate, int16_t draw_mode)
{
    change->doc = doc;
    bool first = true;
    for (const gal_select_pair& pair : pairs_of(ranges)) {
        // An empty pair has no characters to format, but it does lie in a paragraph, so only
        // change_styles asks for it to be skipped.
        if (skip_empty && pair.start == pair.end)
            continue;
        gal_change_runs(runs, change, per_run, pair.start, pair.end);
        // One span is kept to cover all pairs: 2 to 4 and 10 to 12 give 2 to 12, and the gap is
        // invalidated and drawn with them.
        change->start = first ? pair.start : std::min(change->start, pair.start);
        change->end = first ? pair.end : std::max(change->end, pair.end);
        first = false;
    }
    return finish_format_change(doc, change, ranges, invalidate, draw_mode,
        runs == doc->par_runs ? format_change_kind::paragraphs : format_change_kind::characters);
}

} // namespace

int64_t change_styles(galley_rec* doc, gal_format_change* change, memory_ref ranges, gal_run_proc per_run,
    bool invalidate, int16_t draw_mode)
{
    change->near = 1;
    const int64_t changed = change_runs(doc, doc->style_runs, change, ranges, per_run, true, invalidate, draw_mode);
    // Whether the last character ends a paragraph follows its format (an object's format makes
    // a break part of the object), so a change that reaches it asks again.
    if (changed != 0 && change->end >= doc->text_size)
        gal_text_internal::refresh_ends_with_paragraph(doc);
    return changed;
}

int64_t change_pars(galley_rec* doc, gal_format_change* change, memory_ref ranges, gal_run_proc per_run,
    bool invalidate, int16_t draw_mode)
{
    // The caret leaves before paragraphs move under it.
    if (draw_mode != gal_draw_none && gal_select_internal::port_set(doc))
        gal_edit_internal::send_cursor_in_port(doc, gal_cursor_hide);
    change->near = 1;
    const int64_t changed = change_runs(doc, doc->par_runs, change, ranges, per_run, false, invalidate, draw_mode);
    // The caret comes back only after change_runs has tidied the runs and drawn the text.
    if (draw_mode != gal_draw_none)
        gal_edit_internal::show_caret(doc);
    return changed;
}

void fold_duplicate_styles(galley_rec* doc)
{
    bool folded = false;
    // A pass can rewrite small_caps_index inside records, so they are compared afresh until a pass
    // changes nothing. Each move goes to a lower index, which is why the loop ends.
    while (fold_styles_once(doc))
        folded = true;
    // Needed even when nothing folded: the caller has edited records in place, so what the index
    // knew of their contents no longer holds.
    gal_forget_format_index(doc);
    if (folded)
        gal_tidy_runs(doc, true, false);
}

// A colour counts in a mask as a whole or not at all. If only green is 0, the masks of red, blue
// and alpha are reset too, so no colour is mixed from two sources.
void whole_colours(style_info* mask)
{
    for (color_value* colour : {&mask->fg_color, &mask->bk_color})
        if (colour->red == 0 || colour->green == 0 || colour->blue == 0 || colour->alpha == 0)
            *colour = color_value{};
}

// A single pass is enough, since repointing the runs does not alter the paragraph records and so
// cannot create new twins.
void fold_duplicate_pars(galley_rec* doc)
{
    bool any = false;
    const std::vector<int64_t> target = first_alike<par_info>(doc->pars, gal_par_format_bytes, &any);
    gal_forget_format_index(doc);
    if (!any)
        return;
    repoint_runs(doc, doc->par_runs, target, add_par_use);
    gal_tidy_runs(doc, false, true);
}

void draw_changed(galley_rec* doc, int64_t start, int64_t end, int16_t draw_mode)
{
    if (draw_mode == gal_draw_none || !gal_select_internal::port_set(doc))
        return;
    // gal_draw_choose leaves the mode to this function, which takes gal_draw_erase; other modes
    // pass through.
    gal_draw_range(doc->own_ref, nullptr, start, end, nullptr, nullptr,
        draw_mode == gal_draw_choose ? gal_draw_erase : draw_mode, true);
}

} // namespace gal_styling_internal

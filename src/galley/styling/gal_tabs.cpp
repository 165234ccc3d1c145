// Tab stops over the whole paragraphs of a selection: setting and removing tabs, the state flags
// above the kind bits of each tab, the tabs a selection has with the ones they share, and the
// document's tab base.

#include "galley/formats/gal_formats_internal.h"
#include "galley/memory/gal_frame.h"
#include "galley/styling/gal_styling_internal.h"

#include <algorithm>
#include <cstring>

using namespace gal_styling_internal;

namespace {

// Changes tabs by giving each paragraph run of the selection a format with the altered tab list,
// found or added in the document's list, so that paragraphs elsewhere with the same format keep
// theirs. The setters lock the document, turn the selection into whole paragraphs and pass
// change_pars a per-run procedure, which answers the run's new format index, or the old one when
// nothing changed. Reading collects the formats of the selected runs and merges their tabs by
// position. The kind of a tab sits in the low 12 bits of tab_kind, with its state flags above.
constexpr int64_t kind_bits = 0xFFF;

const tab_rec* tab_of(memory_ref list, int64_t index) { return static_cast<const tab_rec*>(gal_get_memory_record(list, index, false)); }

// Compares whole records, so tabs that differ just in a state flag are not the same.
bool same_tab(const tab_rec& a, const tab_rec& b) { return std::memcmp(&a, &b, sizeof(tab_rec)) == 0; }

// Applies one tab to a paragraph format; answers whether it changed.
bool apply_tab(par_info* par, const tab_rec& tab)
{
    tab_rec* first = par->tabs;
    tab_rec* last = par->tabs + par->num_tabs;
    tab_rec* found = std::find_if(first, last, [&](const tab_rec& t) { return t.tab_position == tab.tab_position; });
    if (found != last) {
        if (tab.tab_kind == 0) {
            // Closes the gap and clears the freed slot: removing 20 from 10, 20, 30 leaves 10, 30
            // and a zeroed third entry. Otherwise the leftover tab could make this format differ
            // from an equal one.
            std::move(found + 1, last, found);
            --par->num_tabs;
            par->tabs[par->num_tabs] = tab_rec{};
            return true;
        }
        if (same_tab(*found, tab))
            return false;
        *found = tab;
        return true;
    }
    // A full paragraph takes no new position; a kind of 0 adds nothing.
    if (tab.tab_kind == 0 || par->num_tabs >= gal_max_tabs)
        return false;
    par->tabs[par->num_tabs++] = tab;
    return true;
}

// The tab state of the first range's paragraphs, changed through find-or-add like any format, so
// that paragraphs outside the range keep theirs.
struct tab_state_change {
    // Must stay the first member, because set_state_proc gets a pointer to it and casts that back
    // to the whole structure.
    gal_format_change change;
    // Flags to add, one record per tab by index; null means that the flags are cleared.
    memory_ref states;
};

int64_t set_state_proc(gal_format_change* change, style_run* run)
{
    const auto* self = reinterpret_cast<tab_state_change*>(change);
    par_info par = fresh_par(par_at(change->doc, run->index));
    bool changed = false;
    // Tabs beyond the end of the state list keep their flags: two states for five tabs touch just
    // the first two.
    const int64_t count = self->states ? std::min<int64_t>(gal_get_memory_size(self->states), par.num_tabs) : par.num_tabs;
    for (int64_t n = 0; n < count; ++n) {
        // Adding a state is an OR, so flags already there remain: 0x002 with 0x1000 gives 0x1002.
        // Clearing keeps the kind alone, which turns 0x1002 back into 0x002.
        const int64_t kind = self->states ? par.tabs[n].tab_kind | tab_of(self->states, n)->tab_kind
                                          : par.tabs[n].tab_kind & kind_bits;
        changed = changed || kind != par.tabs[n].tab_kind;
        par.tabs[n].tab_kind = kind;
    }
    // Keeping the old index avoids a new record and leaves the run out of the count of changes.
    if (!changed)
        return run->index;
    ++change->changed_runs;
    return gal_find_or_add_par(change->doc, change->doc, gal_reason_change, &par);
}

int64_t change_tab_state(memory_ref doc_ref, const gal_select_pair* range, memory_ref states, bool invalidate,
    int16_t draw_mode)
{
    gal_locked<galley_rec> doc(doc_ref);
    return gal_with_frame(doc->globals->manager, doc_ref, [&]() -> int64_t {
        memory_ref ranges = gal_format_ranges(doc.get(), range, gal_ranges_whole_pars);
        // Only the first range is changed, even when the selection has several.
        if (gal_get_memory_size(ranges) > 1)
            gal_set_memory_size(ranges, 1);
        tab_state_change change{};
        // A tab list marks the change as one of paragraph formats for the tidy-up.
        change.change.tab_list = states ? states : ranges;
        change.states = states;
        return change_pars(doc.get(), &change.change, ranges, set_state_proc, invalidate, draw_mode);
    });
}

int64_t set_tab_list(memory_ref doc_ref, const gal_select_pair* range, memory_ref tabs, memory_ref flags,
    int16_t draw_mode)
{
    gal_locked<galley_rec> doc(doc_ref);
    return gal_with_frame(doc->globals->manager, doc_ref, [&]() -> int64_t {
        gal_format_change change{};
        change.tab_list = tabs;
        change.tab_flags = flags;
        // Entries past gal_max_tabs are ignored, as no paragraph could hold more.
        change.tab_count = std::min<int64_t>(gal_get_memory_size(tabs), gal_max_tabs);
        return change_pars(doc.get(), &change, gal_format_ranges(doc.get(), range, gal_ranges_whole_pars), gal_apply_tabs,
            true, draw_mode);
    });
}

} // namespace

// The per-run procedure behind gal_set_tab and gal_set_tabs. It applies the listed tabs in order
// to a copy, so a later entry for the same position wins.
int64_t gal_apply_tabs(gal_format_change* change, style_run* run)
{
    galley_rec* doc = change->doc;
    // Kept beside the changed copy because the alter procedure is shown both.
    par_info old = fresh_par(par_at(doc, run->index));
    par_info par = old;
    bool changed = false;
    for (int64_t i = 0; i < change->tab_count; ++i) {
        // A flag of 0 skips its tab, and tabs past the end of the flag list are applied: four tabs
        // with the flags 0 and -1 apply the last three.
        if (change->tab_flags && i < gal_get_memory_size(change->tab_flags) &&
            *static_cast<const int64_t*>(gal_get_memory_record(change->tab_flags, i, false)) == 0)
            continue;
        // apply_tab stands first in the expression so that it runs for every tab; the other way
        // round, the first change would stop all later ones.
        changed = apply_tab(&par, *tab_of(change->tab_list, i)) || changed;
    }
    if (!changed)
        return run->index;
    ++change->changed_runs;
    // The alteration of a tab list has no field mask.
    if (old.par_procs.par_alter_proc)
        old.par_procs.par_alter_proc(doc, &old, &par, nullptr);
    return gal_find_or_add_par(doc, doc, gal_reason_change, &par);
}

// Wraps the tab in a list of one record and takes the path of gal_set_tabs. A kind of 0 removes
// the tab at that position.
int64_t gal_set_tab(memory_ref doc_ref, const gal_select_pair* range, const tab_rec* tab, int16_t draw_mode)
{
    memory_manager* manager = nullptr;
    int64_t id = 0;
    {
        // This lock only reads what the allocation needs and ends with the block; set_tab_list
        // takes its own.
        gal_locked<galley_rec> doc(doc_ref);
        manager = doc->globals->manager;
        id = doc->memory_id;
    }
    // Owns the list until the function returns, so it outlives the call that reads it.
    gal_owned_ref one([&] {
        gal_memory_id_scope scope(manager, id);
        return gal_new_memory_from(manager, tab, sizeof(tab_rec), 1);
    }());
    return set_tab_list(doc_ref, range, one.get(), nullptr, draw_mode);
}

int64_t gal_set_tabs(memory_ref doc_ref, const gal_select_pair* range, memory_ref tabs, memory_ref flags,
    int16_t draw_mode)
{
    return set_tab_list(doc_ref, range, tabs, flags, draw_mode);
}

int64_t gal_set_tab_state(memory_ref doc_ref, const gal_select_pair* range, memory_ref states, bool invalidate,
    int16_t draw_mode)
{
    // In change_tab_state a null list means clearing, so it is caught here and answered as no
    // change.
    if (!states)
        return 0;
    return change_tab_state(doc_ref, range, states, invalidate, draw_mode);
}

int64_t gal_clear_tab_state(memory_ref doc_ref, const gal_select_pair* range, bool invalidate, int16_t draw_mode)
{
    return change_tab_state(doc_ref, range, nullptr, invalidate, draw_mode);
}

void gal_get_selection_runs(memory_ref doc_ref, const gal_select_pair* range, memory_ref tabs_out, memory_ref common_out,
    int64_t* tab_base_out)
{
    gal_locked<galley_rec> doc(doc_ref);
    gal_with_frame(doc->globals->manager, doc_ref, [&] {
        gal_owned_ref ranges(gal_format_ranges(doc.get(), range, gal_ranges_whole_pars));
        const std::vector<gal_select_pair> pairs = pairs_of(ranges.get());
        // The paragraph formats of the selection that have tabs, in text order.
        std::vector<int64_t> formats;
        gal_format_change change{};
        change.doc = doc.get();
        // The collecting procedure is a lambda without captures, so the vector travels to it
        // through this field.
        change.list_base = &formats;
        for (const gal_select_pair& pair : pairs)
            gal_collect_runs(doc->par_runs, &change, [](gal_format_change* c, style_run* run, int64_t) {
                // Formats without tabs are left out and so do not stop a tab from counting as
                // common.
                if (fresh_par(par_at(c->doc, run->index)).num_tabs > 0)
                    static_cast<std::vector<int64_t>*>(c->list_base)->push_back(run->index);
            }, pair.start, pair.end);
        std::vector<tab_rec> tabs;
        for (const int64_t index : formats) {
            const par_info par = fresh_par(par_at(doc.get(), index));
            // The first tab met at a position stands for it. If one format has kind 1 at 100 and
            // another kind 2, the result lists kind 1 once, and its common entry is 0.
            for (int64_t i = 0; i < par.num_tabs; ++i)
                if (std::none_of(tabs.begin(), tabs.end(), [&](const tab_rec& t) { return t.tab_position == par.tabs[i].tab_position; }))
                    tabs.push_back(par.tabs[i]);
        }
        gal_set_memory_size(tabs_out, int64_t(tabs.size()));
        for (size_t i = 0; i < tabs.size(); ++i)
            *static_cast<tab_rec*>(gal_get_memory_record(tabs_out, int64_t(i), false)) = tabs[i];
        // Runs parallel to tabs_out: -1 where each collected format has exactly this tab, flags
        // included, and 0 elsewhere.
        if (common_out) {
            gal_set_memory_size(common_out, int64_t(tabs.size()));
            for (size_t i = 0; i < tabs.size(); ++i) {
                const bool everywhere = std::all_of(formats.begin(), formats.end(), [&](int64_t index) {
                    const par_info par = fresh_par(par_at(doc.get(), index));
                    return std::any_of(par.tabs, par.tabs + par.num_tabs, [&](const tab_rec& t) { return same_tab(t, tabs[i]); });
                });
                *static_cast<int64_t*>(gal_get_memory_record(common_out, int64_t(i), false)) = everywhere ? -1 : 0;
            }
        }
        if (tab_base_out) {
            // A negative base stands for the left edge of the page, taken where the first range
            // starts, or at offset 0 when there are no ranges.
            if (doc->tab_base >= 0) {
                *tab_base_out = doc->tab_base;
            } else {
                rectangle page;
                gal_page_rect_at(doc.get(), pairs.empty() ? 0 : pairs.front().start, 0, &page);
                *tab_base_out = page.top_left.h;
            }
        }
    });
}

// Answers the stored value as it is, so it can be negative; gal_get_selection_runs turns that into
// a page position.
int64_t gal_get_tab_base(memory_ref doc_ref)
{
    gal_locked<galley_rec> doc(doc_ref);
    return doc->tab_base;
}

void gal_set_tab_base(memory_ref doc_ref, int64_t base)
{
    gal_locked<galley_rec> doc(doc_ref);
    // Setting the same base again costs no new layout.
    if (doc->tab_base == base)
        return;
    doc->tab_base = base;
    // The base belongs to the document and not to a paragraph, so all the text is invalidated.
    // Nothing is drawn here.
    gal_invalidate_range(doc_ref, 0, doc->text_size);
}

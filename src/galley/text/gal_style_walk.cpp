// The style walk: a cursor over the text that knows the character format, paragraph format, font
// and hyperlinks in effect at its offset, and moves both ways by following the runs from where it
// is.

#include "galley/text/gal_text_internal.h"

#include <algorithm>
#include <initializer_list>

namespace {

constexpr int64_t no_link_overlay = 1 << 24;
constexpr int64_t font_not_looked_up = -3;

style_run* runs_base(memory_ref runs) { return static_cast<style_run*>(gal_get_memory_record(runs, 0, false)); }

// The first link whose range ends after the offset; the terminator when there is none.
link_rec* link_after(link_rec* first, link_rec* terminator, int64_t offset)
{
    link_rec* link = first;
    while (link < terminator && link->end <= offset)
        ++link;
    return link;
}

bool link_holds(const link_rec* link, const link_rec* terminator, int64_t offset)
{
    return link < terminator && link->start <= offset && offset < link->end;
}

// The pointers and the overlay of the walk's current runs and links.
void compute(style_walk* walk)
{
    const int64_t style_index = walk->style_run_at->index < walk->style_count ? walk->style_run_at->index : 0;
    walk->style = walk->style_base + style_index;
    walk->next_style_run = walk->style_run_at + 1;
    const int64_t font_index = walk->style->font_index >= 0 && walk->style->font_index < walk->font_count
        ? walk->style->font_index
        : 0;
    walk->font = walk->font_base + font_index;
    if (walk->par_base) {
        const int64_t par_index = walk->par_run_at->index < walk->par_count ? walk->par_run_at->index : 0;
        walk->par = walk->par_base + par_index;
        walk->next_par_run = walk->par_run_at + 1;
    }
    walk->overlay = walk->style->styles[21];
    if (!(walk->doc_flags & no_link_overlay)) {
        // A source link wins over a target link.
        if (link_holds(walk->target_link, walk->target_terminator, walk->offset))
            walk->overlay = walk->target_link->current_style;
        if (link_holds(walk->source_link, walk->source_terminator, walk->offset))
            walk->overlay = walk->source_link->current_style;
    }
}

// Follows a run list from the current run to the one holding the offset.
style_run* follow(style_run* run, style_run* first, style_run* terminator, int64_t offset)
{
    while (run > first && offset < run->offset)
        --run;
    while (run + 1 < terminator && (run + 1)->offset <= offset)
        ++run;
    return run;
}

// Keeps the current link while the offset stays in its range; otherwise searches the list again.
// Answers whether the move entered or left a link, or stays before the next one.
bool follow_link(link_rec*& link, link_rec* first, link_rec* terminator, int64_t offset)
{
    const link_rec* before = link;
    if (!link_holds(link, terminator, offset))
        link = link_after(first, terminator, offset);
    return link != before || (link < terminator && offset <= link->start);
}

} // namespace

void gal_prepare_style_walk(galley_rec* doc, int64_t offset, style_walk* walk, bool with_pars)
{
    if (!walk) {
        for (memory_ref list : {doc->styles, doc->fonts, doc->style_runs, doc->source_links, doc->target_links})
            gal_unlock_memory(list);
        if (with_pars) {
            gal_unlock_memory(doc->pars);
            gal_unlock_memory(doc->par_runs);
        }
        return;
    }
    *walk = style_walk{};
    walk->doc = doc;
    walk->offset = std::max<int64_t>(offset, 0);
    walk->style_base = static_cast<style_info*>(gal_lock_memory(doc->styles));
    walk->style_count = gal_get_memory_size(doc->styles);
    walk->font_base = static_cast<font_rec*>(gal_lock_memory(doc->fonts));
    walk->font_count = gal_get_memory_size(doc->fonts);
    style_run* style_runs = static_cast<style_run*>(gal_lock_memory(doc->style_runs));
    walk->style_terminator = style_runs + gal_get_memory_size(doc->style_runs) - 1;
    walk->style_run_at = gal_find_run(doc->style_runs, walk->offset, nullptr);
    walk->source_links = static_cast<link_rec*>(gal_lock_memory(doc->source_links));
    walk->source_terminator = walk->source_links + gal_get_memory_size(doc->source_links) - 1;
    walk->target_links = static_cast<link_rec*>(gal_lock_memory(doc->target_links));
    walk->target_terminator = walk->target_links + gal_get_memory_size(doc->target_links) - 1;
    walk->source_link = link_after(walk->source_links, walk->source_terminator, walk->offset);
    walk->target_link = link_after(walk->target_links, walk->target_terminator, walk->offset);
    if (with_pars) {
        walk->par_base = static_cast<par_info*>(gal_lock_memory(doc->pars));
        walk->par_count = gal_get_memory_size(doc->pars);
        style_run* par_runs = static_cast<style_run*>(gal_lock_memory(doc->par_runs));
        walk->par_terminator = par_runs + gal_get_memory_size(doc->par_runs) - 1;
        walk->par_run_at = gal_find_run(doc->par_runs, walk->offset, nullptr);
    }
    walk->text_size = doc->text_size;
    walk->doc_flags = doc->state;
    walk->font_index = font_not_looked_up;
    compute(walk);
}

int64_t gal_walk_move(style_walk* walk, int64_t delta)
{
    const int64_t offset = std::max<int64_t>(walk->offset + delta, 0);
    walk->offset = offset;
    galley_rec* doc = walk->doc;
    bool changed = false;
    style_run* style_run_at = follow(walk->style_run_at, runs_base(doc->style_runs), walk->style_terminator, offset);
    changed |= style_run_at != walk->style_run_at;
    walk->style_run_at = style_run_at;
    if (walk->par_base) {
        style_run* par_run_at = follow(walk->par_run_at, runs_base(doc->par_runs), walk->par_terminator, offset);
        changed |= par_run_at != walk->par_run_at;
        walk->par_run_at = par_run_at;
    }
    // Entering a link at its start, leaving it, and every move before the first link of a list
    // count as a change.
    const bool source = follow_link(walk->source_link, walk->source_links, walk->source_terminator, offset);
    const bool target = follow_link(walk->target_link, walk->target_links, walk->target_terminator, offset);
    changed |= source || target;
    if (changed)
        compute(walk);
    return changed ? 1 : 0;
}

int64_t gal_walk_to(style_walk* walk, int64_t offset)
{
    if (offset == walk->offset)
        return 0;
    return gal_walk_move(walk, offset - walk->offset);
}

namespace {

// To the start of the run after `run`, unless that lies past the text.
int64_t step_forward(style_walk* walk, const style_run* run, const style_run* terminator)
{
    const style_run* next = run + 1;
    if (next >= terminator || next->offset > walk->text_size)
        return 0;
    gal_walk_to(walk, next->offset);
    return 1;
}

// To the last character of the run before `run`, unless `run` starts the text.
int64_t step_back(style_walk* walk, const style_run* run)
{
    if (run->offset == 0)
        return 0;
    gal_walk_to(walk, run->offset - 1);
    return 1;
}

} // namespace

int64_t gal_walk_next_style(style_walk* walk) { return step_forward(walk, walk->style_run_at, walk->style_terminator); }
int64_t gal_walk_prev_style(style_walk* walk) { return step_back(walk, walk->style_run_at); }
int64_t gal_walk_next_par(style_walk* walk)
{
    return walk->par_base ? step_forward(walk, walk->par_run_at, walk->par_terminator) : 0;
}
int64_t gal_walk_prev_par(style_walk* walk) { return walk->par_base ? step_back(walk, walk->par_run_at) : 0; }

int64_t gal_walk_skip_hidden(galley_rec* doc, style_walk* walk)
{
    const auto hidden = [&] {
        return ((doc->attributes & gal_attr_hide_hidden) && walk->style->styles[10]) ||
               ((doc->attributes & gal_attr_hide_slot33) && walk->style->styles[33]);
    };
    bool moved = false;
    while (hidden()) {
        const style_run* next = walk->style_run_at + 1;
        if (next >= walk->style_terminator || next->offset >= walk->text_size)
            break;
        gal_walk_to(walk, next->offset);
        moved = true;
    }
    return moved ? 1 : 0;
}

int64_t gal_walk_char_class(galley_rec* doc, style_walk* walk, const char16_t* text, int64_t text_offset,
    int64_t length, int64_t index, int64_t mask)
{
    gal_walk_to(walk, text_offset + index);
    const gal_style_char_info_fn char_info = walk->style->procs.char_info;
    if (!char_info)
        return 0;
    return char_info(doc, walk, text, text_offset, 0, length, index, mask) & mask;
}

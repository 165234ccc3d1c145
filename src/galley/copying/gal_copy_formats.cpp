// Copying the formats of a range of one document to the same text in another: style runs with
// their records merged into the target's lists, paragraph formats and hyperlinks.

#include "galley/copying/gal_copy_internal.h"
#include "galley/formats/gal_formats_internal.h"
#include "galley/text/gal_text_internal.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <map>
#include <utility>
#include <vector>

using namespace gal_formats_internal;

namespace {

constexpr int64_t copies_text = 0x200;
// The document attribute that the text ends in a paragraph mark.
constexpr int64_t ends_with_paragraph_bit = 0x1000000;

// A paragraph record is its format part and the two maintenance words after it.
static_assert(gal_par_format_bytes + int64_t(2 * sizeof(int64_t)) == int64_t(sizeof(par_info)));

int64_t fixed_index(gal_format_change* change, style_run*) { return reinterpret_cast<intptr_t>(change->list_base); }

// The target's font for each source font a copy met: a font found or added once is found again
// at its place (the list only grows at its end), so it is looked up once; the general road looks
// it up for every record.
using met_fonts = gal_copy_internal::few<std::pair<int64_t, int64_t>, 8>;

// The pieces of a copy's range in a new text, each with its target record, in order.
using style_pieces = gal_copy_internal::few<style_run, 32>;

// The target's record for a source style: the record copied, its font found or added by name.
int64_t target_style(galley_rec* source, galley_rec* target, int64_t index, int64_t verb, met_fonts& fonts,
    gal_copy_internal::copy_road road)
{
    if (index < 0 || index >= count_of(source->styles))
        index = 0;
    style_info style = *style_record(source, index);
    if (style.font_index >= 0) {
        const font_rec* source_font = font_of(source, &style);
        const int64_t source_index = source_font - record_at<font_rec>(source->fonts, 0);
        size_t known = 0;
        while (known < fonts.size() && fonts[known].first != source_index)
            ++known;
        int64_t font_index = 0;
        if (known < fonts.size() && road == gal_copy_internal::copy_road::in_order_when_new) {
            font_index = fonts[known].second;
        } else {
            font_rec font = *source_font;
            font_index = gal_find_or_add_font(target, &font);
            fonts.push_back({source_index, font_index});
        }
        style.font_index = static_cast<int16_t>(font_index >= 0 ? font_index : 0);
    }
    return gal_find_or_add_style(target, source, verb, &style);
}

// A run split off another at an offset, as the run walker makes it: it carries the other's values.
style_run split_run(const style_run& from, int64_t offset, int64_t index)
{
    style_run run{};
    run.offset = offset;
    run.index = static_cast<uint16_t>(index);
    run.carried32 = from.carried32;
    run.carried16 = from.carried16;
    return run;
}

// Writes the style runs that giving each piece of a new text its record, one after another, leaves
// (tidied afterwards with the rest of the copy): the text's first run given the first piece's
// record, a run for every later piece and one after the last naming the first run's record, each
// run holding one use; the terminator stays.
void write_given_style_runs(galley_rec* target, const style_pieces& pieces, int64_t pieces_end)
{
    memory_ref runs = target->style_runs;
    const style_run first_run = *run_record(runs, 0);
    const style_run terminator = *run_record(runs, 1);
    add_style_use(target, first_run.index, -1);
    gal_set_memory_size(runs, int64_t(pieces.size()) + 2);
    style_run* written = run_record(runs, 0);
    for (size_t i = 0; i < pieces.size(); ++i) {
        written[i] = i == 0 ? first_run : split_run(first_run, pieces[i].offset, pieces[i].index);
        written[i].index = pieces[i].index;
        add_style_use(target, pieces[i].index, 1);
    }
    written[pieces.size()] = split_run(first_run, pieces_end, first_run.index);
    add_style_use(target, first_run.index, 1);
    written[pieces.size() + 1] = terminator;
}

void copy_style_runs(galley_rec* source, int64_t start, int64_t end, galley_rec* target, int64_t target_start,
    int64_t verb, gal_copy_internal::copy_road road)
{
    // The target record of each source record met: the first few in a row searched in turn (a
    // range mostly holds a few), any others in a map.
    std::array<std::pair<int64_t, int64_t>, 16> first_met;
    size_t first_count = 0;
    std::map<int64_t, int64_t> later_met;
    met_fonts fonts;
    const auto target_of = [&](int64_t index) {
        for (size_t i = 0; i < first_count; ++i)
            if (first_met[i].first == index)
                return first_met[i].second;
        if (const auto known = later_met.find(index); known != later_met.end())
            return known->second;
        const int64_t target_index = target_style(source, target, index, verb, fonts, road);
        if (first_count < first_met.size())
            first_met[first_count++] = {index, target_index};
        else
            later_met.emplace(index, target_index);
        return target_index;
    };
    // Into a new text, which holds only the copied characters in its one run of its first record,
    // the pieces' runs are written once they are all known, as giving each piece its record in
    // turn leaves them; a record with a copy procedure, which may read the runs, has them written
    // first and the general road goes on.
    bool into_new = road == gal_copy_internal::copy_road::in_order_when_new && target_start == 0
        && target->text_size == end - start && count_of(target->style_runs) == 2
        && run_record(target->style_runs, 0)->offset == 0 && run_record(target->style_runs, 0)->index == 0;
    style_pieces pieces;
    int64_t pieces_end = 0;
    int64_t position = 0;
    gal_find_run(source->style_runs, start, &position);
    for (; position + 1 < count_of(source->style_runs); ++position) {
        const style_run run = *run_record(source->style_runs, position);
        if (run.offset >= end)
            break;
        const int64_t from = std::max(run.offset, start);
        const int64_t to = std::min(run_record(source->style_runs, position + 1)->offset, end);
        if (to <= from)
            continue;
        const int64_t target_index = target_of(run.index);
        const int64_t at = target_start + from - start;
        style_info* style = style_record(target, target_index);
        const bool copies = (style->class_bits & copies_text) && style->procs.copy_text;
        if (into_new && !copies) {
            style_run piece{};
            piece.offset = at;
            piece.index = static_cast<uint16_t>(target_index);
            pieces.push_back(piece);
            pieces_end = at + to - from;
            continue;
        }
        if (into_new && !pieces.empty())
            write_given_style_runs(target, pieces, pieces_end);
        into_new = false;
        gal_copy_internal::give_style(target, at, at + to - from, target_index);
        style = style_record(target, target_index);
        if (copies)
            style->procs.copy_text(target, style, at, at + to - from, verb);
    }
    if (into_new && !pieces.empty())
        write_given_style_runs(target, pieces, pieces_end);
}

// A paragraph of the source's copied range and the paragraph of the target that holds its text.
struct copied_paragraph {
    int64_t from;   // where the piece starts in the source
    int64_t at;     // and in the target, where the target's paragraph starts
    int64_t target_end;
};

// The paragraphs of a copy into a new text, which holds nothing but the copied characters, one
// paragraph run of its first paragraph record (that record its only one) and no laid-out block:
// each copied piece starts a paragraph of the target that ends where the next starts, the last
// at the target's end. Left empty when the copy goes into another text, or its paragraphs lie
// otherwise, which the general road copies.
using copied_paragraphs = gal_copy_internal::few<copied_paragraph, 16>;

// Where the paragraphs of [start, end) of a document without a paragraph-bounds procedure end
// (each offset, from start, after a paragraph mark that ends its paragraph), as the default
// paragraph bounds find them.
void paragraph_ends(galley_rec* doc, int64_t start, int64_t end, gal_copy_internal::few<int64_t, 16>& ends)
{
    const char16_t cr = doc->globals->controls.cr_char;
    gal_copy_internal::for_each_block_piece(doc, start, end, [&](const char16_t* text, int64_t from, int64_t to) {
        const int64_t count = to - from;
        for (int64_t at = gal_text_internal::first_unit_from(text, 0, count, cr); at >= 0;
             at = gal_text_internal::first_unit_from(text, at + 1, count, cr)) {
            if (gal_text_internal::ends_paragraph(doc, text, at, from + at))
                ends.push_back(from + at + 1 - start);
        }
    });
}

// The pieces of a copy into a new text by the paragraph ends of the source's range and of the
// new text, found in one pass over each: each copied piece starts a target paragraph that ends
// where the next starts (the last at the text's end) exactly when both texts end paragraphs at
// the same places, and the pieces are left empty otherwise. Answers false, with nothing found,
// for documents whose paragraph bounds come from a procedure of their own.
bool paragraphs_by_their_ends(galley_rec* source, int64_t start, int64_t end, galley_rec* target,
    copied_paragraphs& pieces)
{
    const auto own_bounds = [](const galley_rec* doc) {
        return !doc->hooks.par_bounds || doc->hooks.par_bounds == gal_default_par_bounds;
    };
    if (!own_bounds(source) || !own_bounds(target)
        || source->globals->controls.cr_char != target->globals->controls.cr_char)
        return false;
    gal_copy_internal::few<int64_t, 16> in_source;
    gal_copy_internal::few<int64_t, 16> in_target;
    paragraph_ends(source, start, end, in_source);
    paragraph_ends(target, 0, target->text_size, in_target);
    if (in_source.size() != in_target.size())
        return true;
    for (size_t i = 0; i < in_source.size(); ++i)
        if (in_source[i] != in_target[i])
            return true;
    int64_t at = 0;
    for (size_t i = 0; i < in_source.size(); ++i) {
        pieces.push_back({start + at, at, in_source[i]});
        at = in_source[i];
    }
    if (at < target->text_size)
        pieces.push_back({start + at, at, target->text_size});
    return true;
}

void paragraphs_of_new_text(galley_rec* source, int64_t start, int64_t end, galley_rec* target,
    int64_t target_start, int64_t verb, bool first_by_undo, copied_paragraphs& pieces)
{
    const bool undo = (source->state & gal_state_undo_running) != 0;
    if (verb != gal_copy_internal::copy_verb || first_by_undo || undo || target_start != 0
        || target->text_size != end - start || count_of(target->pars) != 1 || target->pars_kept != 0
        || count_of(target->par_runs) != 2 || run_record(target->par_runs, 0)->index != 0)
        return;
    for (int64_t i = 0; i < count_of(target->text_blocks); ++i)
        if (record_at<text_block>(target->text_blocks, i)->flags & gal_block_valid)
            return;
    if (paragraphs_by_their_ends(source, start, end, target, pieces))
        return;
    for (int64_t from = start; from < end;) {
        int64_t piece[2] = {from, from};
        gal_text_internal::par_bounds(source, piece);
        const int64_t to = piece[1] > from ? std::min(piece[1], end) : end;
        const int64_t at = from - start;
        int64_t bounds[2] = {at, at};
        gal_text_internal::par_bounds(target, bounds);
        if (bounds[0] != at || (!pieces.empty() && pieces.back().target_end != at) || bounds[1] > target->text_size) {
            pieces.clear();
            return;
        }
        pieces.push_back({from, at, bounds[1]});
        from = to;
    }
    if (pieces.empty() || pieces.back().target_end != target->text_size)
        pieces.clear();
}

// The paragraph formats of a copy into a new text, written in order: each paragraph's format is
// found or added as the general road's change of its paragraph finds or adds it, and the runs,
// their use counts, the change count and the invalidated lines are those the changes one after
// another leave, without a change made for each paragraph. In the new text every change takes
// the paragraph from the first record, which the run after it keeps, so each piece's format
// depends on the piece alone.
void copy_par_formats_into_new(galley_rec* source, galley_rec* target, const copied_paragraphs& pieces,
    int64_t verb)
{
    memory_ref runs = target->par_runs;
    const style_run first_run = *run_record(runs, 0);
    const style_run terminator = *run_record(runs, 1);
    par_info mask;
    gal_fill_par_info(&mask, 0xFF);
    gal_copy_internal::few<style_run, 16> made;
    // The stretches of paragraphs a change invalidated, one after another.
    gal_copy_internal::few<gal_select_pair, 16> invalidated;
    for (size_t i = 0; i < pieces.size(); ++i) {
        const copied_paragraph& piece = pieces[i];
        par_info par = *gal_copy_internal::par_at(source, piece.from);
        if (par.par_procs.par_duplicate_proc)
            par.par_procs.par_duplicate_proc(source, target, verb, target->pars, &par);
        int64_t index = first_run.index;
        bool invalidates = false;
        if (!gal_copy_internal::same_par(*par_record(target, first_run.index), par)) {
            // The change of the paragraph from the first record to the whole format, as
            // gal_par_change_proc makes it with the full mask: the record taken afresh (unused,
            // no maintenance, its tab count in range), its format part replaced by the piece's.
            par_info old = gal_formats_internal::fresh_par(par_record(target, first_run.index));
            const bool changed = std::memcmp(&old, &par, size_t(gal_par_format_bytes)) != 0;
            if (changed) {
                // The piece's format part over the fresh record's maintenance words (the piece's
                // copy becomes the whole format: nothing reads it afterwards).
                par.par_maintenance = old.par_maintenance;
                par.par_used_ctr = old.par_used_ctr;
                if (old.par_procs.par_alter_proc)
                    old.par_procs.par_alter_proc(target, &old, &par, &mask);
                index = gal_find_or_add_par(target, target, gal_reason_change, &par);
            }
            invalidates = changed || (target->attributes & gal_attr_formats_changed);
            if (changed) {
                target->attributes |= gal_attr_formats_changed;
                gal_count_change(*target);
            }
        }
        if (invalidates && !invalidated.empty() && invalidated.back().end == piece.at)
            invalidated.back().end = piece.target_end;
        else if (invalidates)
            invalidated.push_back({piece.at, piece.target_end});
        if (made.empty()) {
            made.push_back(first_run);
            made.back().index = static_cast<uint16_t>(index);
        } else if (made.back().index != index) {
            made.push_back(split_run(first_run, piece.at, index));
        }
    }
    // A text ending in a paragraph mark keeps the first record on its empty last paragraph.
    if ((target->attributes & ends_with_paragraph_bit) && made.back().index != first_run.index)
        made.push_back(split_run(first_run, target->text_size, first_run.index));
    add_par_use(target, first_run.index, -1);
    for (size_t i = 0; i < made.size(); ++i)
        add_par_use(target, made[i].index, 1);
    gal_set_memory_size(runs, int64_t(made.size()) + 1);
    style_run* written = run_record(runs, 0);
    for (size_t i = 0; i < made.size(); ++i)
        written[i] = made[i];
    written[made.size()] = terminator;
    written[made.size()].offset = target->text_size + 2;
    for (size_t i = 0; i < invalidated.size(); ++i)
        gal_invalidate_formats(target, invalidated[i].start, invalidated[i].end, false, true);
}

void copy_par_formats(galley_rec* source, int64_t start, int64_t end, galley_rec* target, int64_t target_start,
    int64_t verb, bool first_by_undo, gal_copy_internal::copy_road road)
{
    if (road == gal_copy_internal::copy_road::in_order_when_new) {
        copied_paragraphs pieces;
        paragraphs_of_new_text(source, start, end, target, target_start, verb, first_by_undo, pieces);
        if (!pieces.empty()) {
            copy_par_formats_into_new(source, target, pieces, verb);
            return;
        }
    }
    const bool undo = (source->state & gal_state_undo_running) != 0;
    const int64_t target_end = target_start + end - start;
    const auto apply = [&](int64_t at, const par_info& copied) {
        // The format's copy procedure adjusts the copy first, with the verb as its reason (5 a
        // copy, 6 a paste): the host may give a copied paragraph an identity of its own.
        par_info par = copied;
        if (par.par_procs.par_duplicate_proc)
            par.par_procs.par_duplicate_proc(source, target, verb, target->pars, &par);
        if (!gal_copy_internal::same_par(*gal_copy_internal::par_at(target, at), par))
            gal_copy_internal::give_par(target, at, par);
    };
    bool first = true;
    for (int64_t from = start; from < end; first = false) {
        int64_t piece[2] = {from, from};
        gal_text_internal::par_bounds(source, piece);
        const int64_t to = piece[1] > from ? std::min(piece[1], end) : end;
        const int64_t at = target_start + from - start;
        int64_t bounds[2] = {at, at};
        gal_text_internal::par_bounds(target, bounds);
        // A target paragraph that begins before the copied text keeps its own format; one that
        // the copied text ends (or the text's last paragraph) takes the source's.
        const bool begins_before = bounds[0] < target_start;
        bool take = undo || bounds[1] <= target_end;
        if (begins_before && !(first && first_by_undo))
            take = false;
        if (take)
            apply(at, *gal_copy_internal::par_at(source, from));
        from = to;
    }
    // The paragraph that follows the copied text takes the source's format there: the format of
    // the source's next paragraph, or the one in effect on a copy's empty last paragraph, which
    // is the format of the paragraph that followed the copied text (a run of its own when that
    // differs from the copy's last paragraph, none when they are alike).
    if (undo && end > start && gal_text_internal::starts_paragraph(source, end) && target_end <= target->text_size)
        apply(target_end, *gal_copy_internal::par_at(source, end));
}

void copy_links(memory_ref from_list, int64_t start, int64_t end, galley_rec* target,
    memory_ref to_list, int64_t target_start)
{
    const int64_t shift = target_start - start;
    for (int64_t i = 0; i + 1 < count_of(from_list); ++i) {
        link_rec link = *record_at<link_rec>(from_list, i);
        if (link.start < start || link.end > end || link.start >= link.end)
            continue;
        link.start += shift;
        link.end += shift;
        if (link.long_name)
            link.long_name = gal_duplicate_memory_id(link.long_name, target->memory_id);
        // Kept sorted by their ends; the terminator stays last.
        int64_t at = 0;
        while (at + 1 < count_of(to_list) && record_at<link_rec>(to_list, at)->end <= link.end)
            ++at;
        auto* room = static_cast<link_rec*>(gal_insert_memory(to_list, at, 1));
        gal_unlock_memory(to_list);
        *room = link;
    }
}

} // namespace

namespace gal_copy_internal {

style_info* style_at(galley_rec* doc, int64_t offset)
{
    int64_t index = gal_find_run(doc->style_runs, offset, nullptr)->index;
    if (index >= count_of(doc->styles))
        index = 0;
    return style_record(doc, index);
}

par_info* par_at(galley_rec* doc, int64_t offset)
{
    int64_t index = gal_find_run(doc->par_runs, offset, nullptr)->index;
    if (index >= count_of(doc->pars))
        index = 0;
    return par_record(doc, index);
}

bool same_style(const style_info& a, const style_info& b)
{
    return std::memcmp(&a, &b, size_t(gal_style_format_bytes)) == 0;
}

bool same_par(const par_info& a, const par_info& b) { return std::memcmp(&a, &b, size_t(gal_par_format_bytes)) == 0; }

void give_style(galley_rec* doc, int64_t start, int64_t end, int64_t index)
{
    gal_format_change change{};
    change.doc = doc;
    change.style_value = style_record(doc, index);
    change.list_base = reinterpret_cast<void*>(intptr_t(index));
    change.start = start;
    change.end = end;
    gal_change_runs(doc->style_runs, &change, fixed_index, start, end);
}

void give_par(galley_rec* doc, int64_t offset, const par_info& par)
{
    par_info mask;
    gal_fill_par_info(&mask, 0xFF);
    const gal_select_pair range{offset, offset};
    gal_set_par_info(doc->own_ref, &range, &par, &mask, gal_draw_none);
}

void copy_formats(galley_rec* source, int64_t start, int64_t end, galley_rec* target, int64_t target_start,
    int64_t verb, bool first_by_undo, copy_road road)
{
    if (end <= start)
        return;
    try {
        copy_style_runs(source, start, end, target, target_start, verb, road);
        copy_par_formats(source, start, end, target, target_start, verb, first_by_undo, road);
        copy_links(source->source_links, start, end, target, target->source_links, target_start);
        copy_links(source->target_links, start, end, target, target->target_links, target_start);
    } catch (...) {
        // A copy that fails part-way has split runs it has not given their formats yet: the
        // tidy-up merges them again, so that the text keeps sound runs under the failure.
        try {
            gal_tidy_runs(target, true, true);
        } catch (...) {
        }
        throw;
    }
    gal_tidy_runs_after_edit(target, target_start, target_start + (end - start));
}

} // namespace gal_copy_internal

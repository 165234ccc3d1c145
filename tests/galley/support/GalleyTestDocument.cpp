/*
 * Wraps one engine document for tests and edits it through the engine's raw insert, delete and
 * run-change calls. The document stays locked from construction to destruction, so the record
 * pointer kept beside the reference serves every method. Formatting goes in two steps: a record is
 * found or added in its list, then its index is written over a range of runs and the change is
 * tidied.
 */
#include "galley/support/GalleyTestDocument.h"

#include "galley/support/GalleyTestProcs.h"

namespace {

// The change's list_base carries a plain index cast to a pointer, not an address; the run passed
// in is ignored, so every run changed gets that same index.
int64_t fixed_index(gal_format_change* change, style_run*) { return reinterpret_cast<intptr_t>(change->list_base); }

std::vector<std::pair<int64_t, int64_t>> runs_of(memory_ref list)
{
    std::vector<std::pair<int64_t, int64_t>> runs;
    // Stops one short of the list's size, which leaves out the terminator run; an empty list gives
    // no pairs.
    for (int64_t i = 0; i + 1 < gal_get_memory_size(list); ++i)
        runs.emplace_back(galley_record<style_run>(list, i)->offset, galley_record<style_run>(list, i)->index);
    return runs;
}

} // namespace

GalleyTestDocument::GalleyTestDocument(int64_t attributes, bool measured)
{
    // The procedures go into the globals first because the document is created from those globals.
    if (measured)
        gal_install_fixed_measurer(mEngine.globals());
    else
        gal_install_test_procs(mEngine.globals());
    mRef = gal_new(mEngine.globals(), gal_shared_port, nullptr, nullptr, nullptr, attributes);
    mDoc = static_cast<galley_rec*>(gal_lock_memory(mRef));
}

GalleyTestDocument::~GalleyTestDocument()
{
    gal_unlock_memory(mRef);
    gal_dispose(mRef);
}

int64_t GalleyTestDocument::insert(const std::u16string& text, int64_t at, int64_t mode)
{
    return gal_insert_raw(mDoc, text.data(), int64_t(text.size()), at, nullptr, mode);
}

void GalleyTestDocument::remove(int64_t start, int64_t end)
{
    // One call may delete less than asked and reports in cut how far it got. For 2 to 10 with cut
    // coming back as 6, four characters are gone, end becomes 6 and the loop goes on from 2. A
    // call that deletes nothing ends the loop.
    while (end > start) {
        int64_t cut = end;
        gal_delete_raw(mDoc, start, &cut, 0, nullptr);
        if (cut <= start)
            return;
        end -= cut - start;
    }
}

std::u16string GalleyTestDocument::text() const
{
    std::u16string all;
    for (int64_t i = 0; i < block_count(); ++i) {
        const text_block* b = block(i);
        if (b->text)
            all.append(galley_record<char16_t>(b->text, 0), size_t(gal_get_memory_size(b->text)));
    }
    return all;
}

style_info GalleyTestDocument::plain_style() const
{
    style_info style = *galley_record<style_info>(mDoc->styles, 0);
    // The copy starts with no uses and no maintenance bits of its own, since those belong to the
    // record in the list.
    style.used_ctr = 0;
    style.maintenance = 0;
    return style;
}

style_info GalleyTestDocument::style_with(int slot, int16_t value) const
{
    style_info style = plain_style();
    style.styles[slot] = value;
    return style;
}

par_info GalleyTestDocument::plain_par() const
{
    par_info par = *galley_record<par_info>(mDoc->pars, 0);
    par.par_used_ctr = 0;
    par.par_maintenance = 0;
    return par;
}

int64_t GalleyTestDocument::add_style(style_info style) { return gal_find_or_add_style(mDoc, mDoc, 9, &style); }
int64_t GalleyTestDocument::add_par(par_info par) { return gal_find_or_add_par(mDoc, mDoc, 9, &par); }

void GalleyTestDocument::format(int64_t start, int64_t end, int64_t style_index)
{
    gal_format_change change{};
    change.doc = mDoc;
    change.style_value = galley_record<style_info>(mDoc->styles, style_index);
    change.list_base = reinterpret_cast<void*>(intptr_t(style_index));
    gal_change_runs(mDoc->style_runs, &change, fixed_index, start, end);
    gal_tidy_change(mDoc, &change);
}

void GalleyTestDocument::format_pars(int64_t start, int64_t end, int64_t par_index)
{
    int64_t first = 0;
    int64_t last = 0;
    gal_find_par_bounds(mRef, start, &first, nullptr);
    // Asks about the last character inside the range, so a range ending where a paragraph starts
    // leaves that paragraph alone: with paragraphs 0 to 5 and 5 to 9, formatting 0 to 5 asks about
    // 4 and stops at 5. An empty range takes the paragraph around start.
    gal_find_par_bounds(mRef, end > start ? end - 1 : start, nullptr, &last);
    gal_format_change change{};
    change.doc = mDoc;
    change.par_value = galley_record<par_info>(mDoc->pars, par_index);
    change.list_base = reinterpret_cast<void*>(intptr_t(par_index));
    gal_change_runs(mDoc->par_runs, &change, fixed_index, first, last);
    gal_tidy_change(mDoc, &change);
}

int64_t GalleyTestDocument::format_as(int64_t start, int64_t end, const style_info& style)
{
    format(start, end, add_style(style));
    // The index is read back from the runs after the tidy, so the answer is what the document now
    // holds at start.
    return style_index_at(start);
}

int64_t GalleyTestDocument::format_pars_as(int64_t start, int64_t end, const par_info& par)
{
    format_pars(start, end, add_par(par));
    return par_index_at(start);
}

int64_t GalleyTestDocument::style_index_at(int64_t offset) const { return gal_find_run(mDoc->style_runs, offset, nullptr)->index; }
int64_t GalleyTestDocument::par_index_at(int64_t offset) const { return gal_find_run(mDoc->par_runs, offset, nullptr)->index; }
std::vector<std::pair<int64_t, int64_t>> GalleyTestDocument::style_runs() const { return runs_of(mDoc->style_runs); }
std::vector<std::pair<int64_t, int64_t>> GalleyTestDocument::par_runs() const { return runs_of(mDoc->par_runs); }
int64_t GalleyTestDocument::block_count() const { return gal_get_memory_size(mDoc->text_blocks); }
const text_block* GalleyTestDocument::block(int64_t index) const { return galley_record<text_block>(mDoc->text_blocks, index); }

void GalleyTestDocument::set_caret(int64_t offset)
{
    // The list keeps two points even with no range selected; both at one offset with a count of 0
    // make a caret.
    auto* points = galley_record<t_select>(mDoc->selection, 0);
    points[0].offset = offset;
    points[1].offset = offset;
    mDoc->select_count = 0;
}

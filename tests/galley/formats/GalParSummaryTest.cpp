#include "galley/support/GalleyDocumentCheck.h"
#include "galley/support/GalleyTestDocument.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

// What a pass over every paragraph record of the document answers now.
struct scanned {
    int64_t most_space_before = 0;
    bool any_keeps = false;
};

scanned scan(galley_rec* doc)
{
    scanned out;
    for (int64_t i = 0; i < gal_get_memory_size(doc->pars); ++i) {
        const par_info* par = galley_record<par_info>(doc->pars, i);
        out.most_space_before = std::max(out.most_space_before, par->spacing_before);
        out.any_keeps = out.any_keeps
            || ((par->par_flags & gal_par_keep_together)
                && !(par->par_used_ctr == 0 && (par->par_maintenance & gal_par_kept_for_reuse)));
    }
    return out;
}

// Gives the paragraphs holding [start, end) a space before and the keep-together flag, under an
// undo record that the caller owns.
memory_ref set_pars(GalleyTestDocument& doc, int64_t start, int64_t end, int64_t space, bool keep)
{
    memory_ref undo = gal_prepare_undo(doc.ref(), 6, nullptr);
    par_info value = doc.plain_par();
    value.spacing_before = space;
    value.par_flags = keep ? gal_par_keep_together : 0;
    par_info mask;
    gal_fill_par_info(&mask, 0);
    std::fill_n(reinterpret_cast<unsigned char*>(&mask.spacing_before), sizeof(mask.spacing_before), 0xFF);
    std::fill_n(reinterpret_cast<unsigned char*>(&mask.par_flags), sizeof(mask.par_flags), 0xFF);
    const gal_select_pair range{start, end};
    gal_set_par_info(doc.ref(), &range, &value, &mask, gal_draw_none);
    return undo;
}

// The largest space before any paragraph and whether any paragraph keeps together, as drawing
// and page layout ask them again and again, are what a pass over the formats answers after every
// kind of change of the formats: formats given and taken back, paragraphs deleted and typed,
// undone and redone, a record changed in place, the default format replaced.
TEST(GalParSummaryTest, TheAnswersFollowEveryChangeOfTheFormats)
{
    GalleyTestDocument doc;
    doc.append(u"Scene one\rAction here\rMARGARET\rA line of dialogue\rThe end");
    std::vector<memory_ref> undos;
    const std::function<void()> steps[] = {
        [&] {},
        [&] { undos.push_back(set_pars(doc, 10, 12, 40, false)); },
        [&] { undos.push_back(set_pars(doc, 22, 24, 12, true)); },
        [&] { undos.push_back(set_pars(doc, 10, 12, 0, false)); },
        [&] { undos.push_back(set_pars(doc, 0, 2, 96, true)); },
        [&] { undos.push_back(set_pars(doc, 0, doc->text_size, 0, false)); },
        [&] {
            memory_ref redo = gal_undo(doc.ref(), undos.back(), 1, gal_draw_none);
            gal_dispose_undo(undos.back());
            undos.back() = redo;
        },
        [&] { doc.remove(5, 30); },
        [&] { doc.insert(u"\rINSERTED\r", 3); },
        [&] {
            galley_record<par_info>(doc->pars, gal_get_memory_size(doc->pars) - 1)->spacing_before = 300;
            gal_forget_format_index(doc.rec());
        },
        [&] {
            par_info par = doc.plain_par();
            par.spacing_before = 500;
            par.par_flags = gal_par_keep_together;
            gal_set_default_par(doc.ref(), &par, gal_draw_none);
        },
        [&] { doc.remove(0, doc->text_size); },
    };
    int step = 0;
    for (const auto& change : steps) {
        SCOPED_TRACE("step " + std::to_string(step++));
        change();
        const scanned now = scan(doc.rec());
        // Asked twice: the second answer is the kept one.
        for (int ask = 0; ask < 2; ++ask) {
            const gal_par_summary& summary = gal_paragraph_summary(doc.rec());
            EXPECT_EQ(summary.most_space_before, now.most_space_before);
            EXPECT_EQ(summary.any_keeps != 0, now.any_keeps);
        }
    }
    for (memory_ref undo : undos)
        gal_dispose_undo(undo);
    EXPECT_GALLEY_DOCUMENT_SOUND(doc.ref());
}

// A document that shares its source's format lists answers what the lists hold after the source
// changed a record in place, which the shared document's own revision does not count.
TEST(GalParSummaryTest, ADocumentSharingItsListsAnswersAfterTheSourceChangedThem)
{
    GalleyTestDocument doc;
    doc.append(u"one\rtwo");
    memory_ref derived_ref = gal_new_from(doc.ref(), false, nullptr, nullptr, nullptr, 0);
    {
        gal_locked<galley_rec> derived(derived_ref);
        EXPECT_EQ(gal_paragraph_summary(derived.get()).most_space_before, scan(derived.get()).most_space_before);
        par_info* first = galley_record<par_info>(doc->pars, 0);
        first->spacing_before = 72;
        first->par_flags |= gal_par_keep_together;
        gal_forget_format_index(doc.rec());
        const gal_par_summary& summary = gal_paragraph_summary(derived.get());
        EXPECT_EQ(summary.most_space_before, 72);
        EXPECT_EQ(summary.any_keeps, 1);
    }
    gal_dispose(derived_ref);
}

} // namespace

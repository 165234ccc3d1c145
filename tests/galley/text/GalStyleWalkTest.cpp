/*
 * Checks the style walk, a cursor that keeps the style, paragraph, font and overlay in force at
 * one text offset. Each test lays down known runs, prepares a walk at an offset, moves it by
 * distance, to an offset or from run to run, and compares the result and the walk's fields with
 * those runs. A prepared walk holds locks on the document's lists, so a second prepare with a null
 * walk ends it before the next one begins.
 */
#include "galley/support/GalleyDocumentCheck.h"
#include "galley/support/GalleyTestDocument.h"

#include <gtest/gtest.h>

namespace {

// Inserts at the list's size minus one, so the record that closes the list stays last; the list
// must already hold at least that one record.
void add_link(memory_ref list, int64_t start, int64_t end, int16_t state_style)
{
    auto* link = static_cast<link_rec*>(gal_insert_memory(list, gal_get_memory_size(list) - 1, 1));
    gal_unlock_memory(list);
    *link = link_rec{};
    link->start = start;
    link->end = end;
    link->current_style = state_style;
}

// "aaaa" plain, "bbbb" bold, "cccc" italic; a paragraph end after the bold text.
struct walk_text {
    GalleyTestDocument doc;
    int64_t bold;
    int64_t italic;
    int64_t wide;

    walk_text()
    {
        // The a's lie at 0 to 3, the b's at 4 to 6, the paragraph end at 7 and the c's at 8 to 11.
        // The italic run and the indented paragraph both begin at 8, so one move can cross both
        // kinds of run.
        doc.insert(u"aaaabbb\rcccc", 0);
        bold = doc.format_as(4, 8, doc.style_with(0));
        italic = doc.format_as(8, 12, doc.style_with(1));
        par_info par = doc.plain_par();
        par.left_indent = 30;
        wide = doc.format_pars_as(8, 12, par);
    }
};

TEST(GalStyleWalkTest, AWalkKnowsTheFormatsAtItsOffset)
{
    walk_text t;
    style_walk walk{};
    gal_prepare_style_walk(t.doc.rec(), 5, &walk, true);
    EXPECT_EQ(walk.style, galley_record<style_info>(t.doc->styles, t.bold));
    EXPECT_EQ(walk.par, galley_record<par_info>(t.doc->pars, 0));
    EXPECT_EQ(walk.font, galley_record<font_rec>(t.doc->fonts, 0));
    EXPECT_EQ(walk.font_index, -3);
    EXPECT_EQ(walk.text_size, 12);
    EXPECT_EQ(gal_get_lock_count(t.doc->styles), 1);
    EXPECT_EQ(gal_get_lock_count(t.doc->par_runs), 1);

    // From 5 to 6 stays within [4, 8); from 6 to 8 enters two new runs at once, and the result is
    // still 1, not a count of changes.
    EXPECT_EQ(gal_walk_move(&walk, 1), 0) << "inside one run";
    EXPECT_EQ(gal_walk_move(&walk, 2), 1) << "into the next style and paragraph runs";
    EXPECT_EQ(walk.style, galley_record<style_info>(t.doc->styles, t.italic));
    EXPECT_EQ(walk.par, galley_record<par_info>(t.doc->pars, t.wide));
    EXPECT_EQ(gal_walk_to(&walk, 8), 0) << "already there";
    // 8 - 100 is -92, which is clamped to 0, in the first, plain run.
    EXPECT_EQ(gal_walk_move(&walk, -100), 1);
    EXPECT_EQ(walk.offset, 0) << "never below 0";
    EXPECT_EQ(walk.style, galley_record<style_info>(t.doc->styles, 0));

    gal_prepare_style_walk(t.doc.rec(), 0, nullptr, true);
    EXPECT_EQ(gal_get_lock_count(t.doc->styles), 0);
    EXPECT_EQ(gal_get_lock_count(t.doc->par_runs), 0);
    EXPECT_EQ(gal_get_lock_count(t.doc->source_links), 0);
}

TEST(GalStyleWalkTest, StepsGoFromRunToRun)
{
    walk_text t;
    style_walk walk{};
    gal_prepare_style_walk(t.doc.rec(), 2, &walk, true);
    EXPECT_EQ(gal_walk_prev_style(&walk), 0) << "the first run has none before it";
    EXPECT_EQ(walk.offset, 2);
    EXPECT_EQ(gal_walk_next_style(&walk), 1);
    EXPECT_EQ(walk.offset, 4);
    EXPECT_EQ(gal_walk_next_style(&walk), 1);
    EXPECT_EQ(walk.offset, 8);
    EXPECT_EQ(gal_walk_next_style(&walk), 0) << "the terminator lies past the text";
    EXPECT_EQ(walk.offset, 8);
    // Going back lands on the end of the previous run, not its start: from 8 into [4, 8) gives 7.
    // There the paragraph run is [0, 8), with none before it.
    EXPECT_EQ(gal_walk_prev_style(&walk), 1);
    EXPECT_EQ(walk.offset, 7) << "the last character of the previous run";
    EXPECT_EQ(gal_walk_prev_par(&walk), 0);
    EXPECT_EQ(gal_walk_next_par(&walk), 1);
    EXPECT_EQ(walk.offset, 8);
    EXPECT_EQ(gal_walk_next_par(&walk), 0);
    EXPECT_EQ(gal_walk_prev_par(&walk), 1);
    EXPECT_EQ(walk.offset, 7);
    gal_prepare_style_walk(t.doc.rec(), 0, nullptr, true);

    gal_prepare_style_walk(t.doc.rec(), 9, &walk, false);
    EXPECT_EQ(walk.par, nullptr);
    EXPECT_EQ(gal_walk_next_par(&walk), 0) << "a walk without paragraphs has no paragraph steps";
    gal_prepare_style_walk(t.doc.rec(), 0, nullptr, false);
    EXPECT_EQ(gal_get_lock_count(t.doc->pars), 0);
}

TEST(GalStyleWalkTest, LinksReportWhereTheyBeginAndEnd)
{
    walk_text t;
    add_link(t.doc->source_links, 5, 7, 44); // inside the bold run [4, 8)
    EXPECT_GALLEY_DOCUMENT_SOUND(t.doc.ref());
    style_walk walk{};
    gal_prepare_style_walk(t.doc.rec(), 4, &walk, false);
    EXPECT_EQ(walk.overlay, 0);
    // Offsets 4 and 5 share the bold run, so the 1 comes from the link's edge alone.
    EXPECT_EQ(gal_walk_to(&walk, 5), 1) << "onto the link's first character";
    EXPECT_EQ(walk.overlay, 44) << "the link's state style is overlaid";
    EXPECT_EQ(gal_walk_to(&walk, 6), 0) << "inside the link, no run boundary crossed";
    EXPECT_EQ(gal_walk_to(&walk, 7), 1) << "onto the link's end";
    EXPECT_EQ(walk.overlay, 0);
    gal_walk_to(&walk, 9);
    EXPECT_EQ(gal_walk_to(&walk, 10), 0) << "past the last link";
    // Offsets 1 and 2 share the plain run [0, 4) and both lie outside the link, so a result of 1
    // does not prove that the format changed.
    gal_walk_to(&walk, 1);
    EXPECT_EQ(gal_walk_to(&walk, 2), 1) << "every move before a link reports a change";
    gal_prepare_style_walk(t.doc.rec(), 0, nullptr, false);

    // A source link wins over a target link; a document flag turns link overlays off.
    add_link(t.doc->target_links, 0, 12, 55);
    gal_prepare_style_walk(t.doc.rec(), 2, &walk, false);
    EXPECT_EQ(walk.overlay, 55);
    gal_walk_to(&walk, 6);
    EXPECT_EQ(walk.overlay, 44);
    gal_prepare_style_walk(t.doc.rec(), 0, nullptr, false);
    // At 6 both links cover the offset, [5, 7) and [0, 12), so an overlay of 0 shows that the flag
    // silences both lists.
    t.doc->state |= 1 << 24;
    gal_prepare_style_walk(t.doc.rec(), 6, &walk, false);
    EXPECT_EQ(walk.overlay, 0);
    gal_prepare_style_walk(t.doc.rec(), 0, nullptr, false);
}

TEST(GalStyleWalkTest, TheOverlayIsTheFormatsSheetSlot)
{
    GalleyTestDocument doc;
    doc.insert(u"xy", 0);
    doc.format_as(1, 2, doc.style_with(21, 9));
    style_walk walk{};
    gal_prepare_style_walk(doc.rec(), 1, &walk, false);
    EXPECT_EQ(walk.overlay, 9);
    gal_prepare_style_walk(doc.rec(), 0, nullptr, false);
}

TEST(GalStyleWalkTest, HiddenTextIsSkippedWhileItIsHidden)
{
    GalleyTestDocument doc;
    doc.insert(u"aabbccdd", 0);
    doc.format_as(2, 4, doc.style_with(10));
    doc.format_as(4, 6, doc.style_with(33));
    style_walk walk{};
    gal_prepare_style_walk(doc.rec(), 2, &walk, false);
    EXPECT_EQ(gal_walk_skip_hidden(doc.rec(), &walk), 0) << "hidden text is shown";
    // The bits are set after the walk was prepared and still take effect on the next call. Runs
    // [2, 4) and [4, 6) are hidden by different bits, yet one call passes both, from 2 to 6.
    doc->attributes |= gal_attr_hide_hidden | gal_attr_hide_slot33;
    EXPECT_EQ(gal_walk_skip_hidden(doc.rec(), &walk), 1);
    EXPECT_EQ(walk.offset, 6);
    gal_prepare_style_walk(doc.rec(), 0, nullptr, false);

    // Both bits are still set, so the last run is hidden too. The result is 0, the same as for
    // text that is shown, so 0 alone does not mean the walk stands on visible text.
    doc.format_as(6, 8, doc.style_with(10));
    gal_prepare_style_walk(doc.rec(), 6, &walk, false);
    EXPECT_EQ(gal_walk_skip_hidden(doc.rec(), &walk), 0) << "no visible run after the last";
    gal_prepare_style_walk(doc.rec(), 0, nullptr, false);
}

} // namespace

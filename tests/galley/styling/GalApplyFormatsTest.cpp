#include "galley/selection/GalSelectionFixture.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

style_info cleared_style()
{
    style_info style;
    gal_fill_style_info(&style, 0);
    return style;
}

par_info cleared_par()
{
    par_info par;
    gal_fill_par_info(&par, 0);
    return par;
}

// A value with one slot set and the mask of that slot only.
struct slot_change {
    style_info value = cleared_style();
    style_info mask = cleared_style();
    explicit slot_change(int slot, int16_t on = -1)
    {
        value.styles[slot] = on;
        mask.styles[slot] = -1;
    }
};

int16_t slot_at(GalleyTestDocument& doc, int64_t offset, int slot)
{
    return galley_record<style_info>(doc->styles, doc.style_index_at(offset))->styles[slot];
}

TEST(GalApplyFormatsTest, BoldOverTheMiddleSplitsIntoThreeRunsAndAgainChangesNothing)
{
    SelectionDocument doc(u"abc");
    const slot_change bold(0);
    const gal_select_pair middle{2, 1};
    EXPECT_EQ(gal_set_style_info(doc.ref(), &middle, &bold.value, &bold.mask, 0), 1);
    const auto runs = doc.style_runs();
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0].second, runs[2].second);
    EXPECT_EQ(slot_at(doc, 0, 0), 0);
    EXPECT_EQ(slot_at(doc, 1, 0), -1);
    EXPECT_EQ(slot_at(doc, 2, 0), 0);
    EXPECT_NE(gal_get_attributes(doc.ref()) & gal_attr_formats_changed, 0);
    EXPECT_GALLEY_DOCUMENT_SOUND(doc.ref());

    const int64_t changes = gal_get_change_count(doc.ref());
    EXPECT_EQ(gal_set_style_info(doc.ref(), &middle, &bold.value, &bold.mask, 0), 0);
    EXPECT_EQ(doc.style_runs(), runs);
    EXPECT_EQ(gal_get_change_count(doc.ref()), changes);

    // Plain again over everything: one run, and the bold record goes.
    const slot_change plain(0, 0);
    const gal_select_pair all{0, 3};
    EXPECT_EQ(gal_set_style_info(doc.ref(), &all, &plain.value, &plain.mask, 0), 1);
    EXPECT_EQ(doc.style_runs().size(), 1u);
    EXPECT_EQ(gal_get_memory_size(doc->styles), 1);
    EXPECT_GALLEY_DOCUMENT_SOUND(doc.ref());
}

TEST(GalApplyFormatsTest, ReadingGivesTheCommonFormatOrWhereAValueOccurs)
{
    SelectionDocument doc(u"abcdef");
    doc.format_as(0, 3, doc.style_with(0));
    const gal_select_pair both{1, 5};
    style_info value;
    style_info mask;
    EXPECT_EQ(gal_get_style_info(doc.ref(), &both, 0, &value, &mask), 1);
    EXPECT_EQ(value.styles[0], -1); // the first run's format
    EXPECT_EQ(mask.styles[0], 0);
    EXPECT_NE(mask.styles[1], 0);
    EXPECT_NE(mask.point, 0);

    // Mode 1: which units of a given value occur anywhere.
    style_info wanted = doc.plain_style();
    wanted.styles[0] = -1;
    wanted.styles[1] = -1;
    const gal_select_pair plain_part{4, 6};
    gal_get_style_info(doc.ref(), &plain_part, 1, &wanted, &mask);
    EXPECT_EQ(mask.styles[0], 0);
    EXPECT_EQ(mask.styles[1], 0);
    gal_get_style_info(doc.ref(), &both, 1, &wanted, &mask);
    EXPECT_NE(mask.styles[0], 0);
    EXPECT_EQ(mask.styles[1], 0);

    // The selection is read when no range is given; an insertion point reads the typing format.
    doc.select(4, 6);
    gal_get_style_info(doc.ref(), nullptr, 0, &value, &mask);
    EXPECT_EQ(value.styles[0], 0);
    EXPECT_NE(mask.styles[0], 0);
    doc.select(2, 2);
    gal_refresh_typing_style(doc.rec());
    EXPECT_EQ(gal_get_style_info(doc.ref(), nullptr, 0, &value, &mask), 2);
    EXPECT_EQ(value.styles[0], -1);
}

TEST(GalApplyFormatsTest, AnInsertionPointChangesTheTypingFormatOnly)
{
    SelectionDocument doc(u"abc");
    doc.select(3, 3);
    const slot_change italic(1);
    const auto runs = doc.style_runs();
    EXPECT_EQ(gal_set_style_info(doc.ref(), nullptr, &italic.value, &italic.mask, 0), 0);
    EXPECT_EQ(doc.style_runs(), runs);
    EXPECT_EQ(galley_record<style_info>(doc->styles, doc->insert_style)->styles[1], -1);
    // An explicit empty range away from the caret changes nothing.
    const int64_t typing = doc->insert_style;
    const slot_change bold(0);
    const gal_select_pair away{1, 1};
    gal_set_style_info(doc.ref(), &away, &bold.value, &bold.mask, 0);
    EXPECT_EQ(doc->insert_style, typing);
    EXPECT_EQ(doc.style_runs(), runs);
    // Typing takes the typing format.
    gal_insert(doc.ref(), u"d", 1, -1, gal_insert_data, 0, 0);
    EXPECT_EQ(slot_at(doc, 3, 1), -1);
    EXPECT_EQ(slot_at(doc, 2, 1), 0);
    EXPECT_GALLEY_DOCUMENT_SOUND(doc.ref());
}

TEST(GalApplyFormatsTest, AnEmptyDocumentsOnlyRunFollowsTheTypingFormat)
{
    SelectionDocument doc(u"");
    const slot_change bold(0);
    gal_set_style_info(doc.ref(), nullptr, &bold.value, &bold.mask, 0);
    EXPECT_EQ(slot_at(doc, 0, 0), -1);
    EXPECT_EQ(doc.style_index_at(0), doc->insert_style);
    EXPECT_GALLEY_DOCUMENT_SOUND(doc.ref());
}

TEST(GalApplyFormatsTest, ParagraphFormatsCoverWholeParagraphs)
{
    SelectionDocument doc(u"ab\rcd\ref");
    par_info value = cleared_par();
    par_info mask = cleared_par();
    value.left_indent = 36;
    mask.left_indent = -1;
    const gal_select_pair two{1, 4};
    EXPECT_EQ(gal_set_par_info(doc.ref(), &two, &value, &mask, 0), 1);
    const auto indent_at = [&](int64_t offset) {
        return galley_record<par_info>(doc->pars, doc.par_index_at(offset))->left_indent;
    };
    EXPECT_EQ(indent_at(0), 36);
    EXPECT_EQ(indent_at(5), 36);
    EXPECT_EQ(indent_at(6), 0);
    EXPECT_GALLEY_DOCUMENT_SOUND(doc.ref());

    par_info read;
    par_info common;
    const gal_select_pair all{0, 8};
    EXPECT_EQ(gal_get_par_info(doc.ref(), &all, 0, &read, &common), 0);
    EXPECT_EQ(read.left_indent, 36);
    EXPECT_EQ(common.left_indent, 0);
    EXPECT_NE(common.right_indent, 0);

    // A full mask copies the whole format, as pasting does; the caret's paragraph when no range.
    par_info full;
    gal_fill_par_info(&full, 0xFF);
    par_info copied = *galley_record<par_info>(doc->pars, doc.par_index_at(0));
    copied.justification = 1;
    doc.select(7, 7);
    EXPECT_EQ(gal_set_par_info(doc.ref(), nullptr, &copied, &full, 0), 1);
    const par_info* last = galley_record<par_info>(doc->pars, doc.par_index_at(7));
    EXPECT_EQ(last->justification, 1);
    EXPECT_EQ(last->left_indent, 36);
    EXPECT_EQ(galley_record<par_info>(doc->pars, doc.par_index_at(0))->justification, 0);
    EXPECT_GALLEY_DOCUMENT_SOUND(doc.ref());
}

} // namespace

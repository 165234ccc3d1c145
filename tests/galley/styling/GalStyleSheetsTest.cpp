/*
 * Exercises style sheets for characters and paragraphs, and the named styles that bind them. A
 * sheet is a record in the same list as the text's own formats: the definition carries a positive
 * id and the formats made from it carry that id negated. This sign is the link between them, so a
 * change to sheet 1 looks for formats marked -1, and removing the sheet sets their mark to 0. A
 * typical test adds a sheet, applies it, then changes or removes it and runs the document check.
 */
#include "galley/glue/gal_context.h"
#include "galley/selection/GalSelectionFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Answers the record itself and not a copy. Fetch it again after a call that changes formats,
// because the offset may then name another record.
const style_info& style_at(GalleyTestDocument& doc, int64_t offset)
{
    return *galley_record<style_info>(doc->styles, doc.style_index_at(offset));
}

const par_info& par_at(GalleyTestDocument& doc, int64_t offset)
{
    return *galley_record<par_info>(doc->pars, doc.par_index_at(offset));
}

// Starts from the plain style, so that two results differ in their text colour alone and a test
// can tell which field a sheet brought in.
style_info coloured(GalleyTestDocument& doc, uint16_t red, uint16_t blue)
{
    style_info style = doc.plain_style();
    style.fg_color = {red, 0, blue, 0xFFFF};
    return style;
}

int64_t add_sheet(GalleyTestDocument& doc, const style_info& style) { return gal_add_style(doc.ref(), &style, nullptr); }

void change_sheet(GalleyTestDocument& doc, int64_t id, const style_info& style)
{
    gal_change_style(doc.ref(), id, &style, nullptr, 0);
}

int64_t apply(GalleyTestDocument& doc, int64_t start, int64_t end, int64_t id)
{
    const gal_select_pair range{start, end};
    return gal_apply_style_number(doc.ref(), &range, id, 0);
}

TEST(GalStyleSheetsTest, SheetIdsGrowFromTheLargestAndStayWithinSixteenBits)
{
    SelectionDocument doc(u"abc");
    const style_info plain = doc.plain_style();
    // A sheet may look just like the document's plain format and still gets an id of its own.
    EXPECT_EQ(gal_add_style(doc.ref(), &plain, nullptr), 1);
    EXPECT_EQ(add_sheet(doc, coloured(doc, 1, 0)), 2);
    EXPECT_EQ(gal_count_styles(doc.ref()), 2);
    EXPECT_EQ(gal_max_style_id(doc.ref()), 2);
    style_info found;
    // Positions count from 0 and the answer is the sheet's id: position 1 holds the second sheet,
    // id 2. Position 2 is past the end and answers 0.
    EXPECT_EQ(gal_get_nth_style(doc.ref(), 1, &found), 2);
    EXPECT_EQ(found.fg_color.red, 1);
    EXPECT_EQ(gal_get_nth_style(doc.ref(), 2, nullptr), 0);
    EXPECT_EQ(gal_find_style_info(doc.ref(), 2, &found), 1);
    EXPECT_EQ(gal_find_style_info(doc.ref(), 3, &found), 0);

    // The highest id comes back once removed; a lower one does not while a higher one exists.
    gal_remove_style(doc.ref(), 2);
    EXPECT_EQ(gal_count_styles(doc.ref()), 1);
    EXPECT_EQ(add_sheet(doc, coloured(doc, 2, 0)), 2);
    gal_remove_style(doc.ref(), 1);
    // Sheet 2 is still there, so the next id is 3 and id 1 stays free. The last part of this test
    // depends on that gap.
    EXPECT_EQ(add_sheet(doc, coloured(doc, 3, 0)), 3);
    EXPECT_GALLEY_DOCUMENT_SOUND(doc.ref());

    // Past the largest 16-bit id the lowest free one is taken.
    int64_t index = 0;
    style_info* top = gal_find_style_by_id(doc.rec(), 3, &index);
    // Writing the id into the record reaches the 16-bit limit without adding all the sheets below
    // it.
    top->style_sheet_id = gal_max_sheet_id;
    gal_unlock_memory(doc->styles);
    // The find-or-add index does not know that the record was altered by hand, so it has to be
    // dropped before the next sheet is added.
    gal_forget_format_index(doc.rec());
    // Ids 2 and the largest are in use here, so the lowest free one is 1. With 1 and 2 taken the
    // next is 3, which was given up above.
    EXPECT_EQ(add_sheet(doc, coloured(doc, 4, 0)), 1);
    EXPECT_EQ(add_sheet(doc, coloured(doc, 5, 0)), 3);
    EXPECT_EQ(gal_max_style_id(doc.ref()), gal_max_sheet_id);
}

TEST(GalStyleSheetsTest, TextOfARemovedSheetNeverFollowsANewSheetWithItsId)
{
    SelectionDocument doc(u"abcdef");
    EXPECT_EQ(add_sheet(doc, coloured(doc, 0, 100)), 1);
    EXPECT_GT(apply(doc, 0, 6, 1), 0);
    EXPECT_EQ(style_at(doc, 3).style_sheet_id, -1);
    int64_t id = 0;
    doc.select(1, 4);
    // No range is given, so the question is about the selection, [1, 4).
    EXPECT_EQ(gal_get_style_number(doc.ref(), nullptr, &id), 1);
    EXPECT_EQ(id, 1);

    gal_remove_style(doc.ref(), 1);
    // A mark of -1 left behind would tie this text to the next sheet that gets id 1, and the
    // change to red 9 below would then reach it.
    EXPECT_EQ(style_at(doc, 3).style_sheet_id, 0);
    EXPECT_EQ(style_at(doc, 3).fg_color.blue, 100); // the text keeps its look
    EXPECT_EQ(add_sheet(doc, coloured(doc, 7, 0)), 1);
    change_sheet(doc, 1, coloured(doc, 9, 0));
    EXPECT_EQ(style_at(doc, 3).fg_color.blue, 100);
    EXPECT_EQ(style_at(doc, 3).fg_color.red, 0);
    EXPECT_EQ(doc.style_runs().size(), 1u);
    EXPECT_GALLEY_DOCUMENT_SOUND(doc.ref());
}

// A change works field by field: where the text still equals the old sheet it takes the new value,
// and where it was formatted on its own it keeps what it has. At offset 2 the colour was set
// separately and stays red, but slot 0 still matched the sheet's 0 and becomes -1.
TEST(GalStyleSheetsTest, AChangedSheetReachesEveryFieldTheTextStillShares)
{
    SelectionDocument doc(u"abcdef");
    add_sheet(doc, coloured(doc, 0, 0));
    apply(doc, 0, 6, 1);
    const gal_rgba red{1.0, 0.0, 0.0, 1.0};
    const gal_select_pair word{2, 4};
    gal_set_text_color(doc.ref(), &red, &word, 0);
    ASSERT_EQ(style_at(doc, 2).style_sheet_id, -1);

    style_info changed = coloured(doc, 0, 0xFFFF);
    changed.styles[0] = -1;
    gal_change_style(doc.ref(), 1, &changed, nullptr, 0);
    for (int64_t offset : {0, 1, 4, 5}) {
        EXPECT_EQ(style_at(doc, offset).fg_color.blue, 0xFFFF) << offset;
        EXPECT_EQ(style_at(doc, offset).styles[0], -1) << offset;
    }
    EXPECT_EQ(style_at(doc, 2).fg_color.red, 0xFFFF);
    // The colour is one field. Its blue part still equalled the old sheet's 0, yet it does not
    // take 0xFFFF, because the colour as a whole had changed.
    EXPECT_EQ(style_at(doc, 2).fg_color.blue, 0);
    EXPECT_EQ(style_at(doc, 2).styles[0], -1);
    // The runs 0-2 and 4-6 look alike again but do not touch, so the red word between them keeps
    // them apart.
    EXPECT_EQ(doc.style_runs().size(), 3u);
    EXPECT_GALLEY_DOCUMENT_SOUND(doc.ref());

    // Another sheet applied over the text keeps the colour changed after the first one.
    add_sheet(doc, coloured(doc, 0, 0x7777));
    apply(doc, 0, 6, 2);
    EXPECT_EQ(style_at(doc, 0).fg_color.blue, 0x7777);
    EXPECT_EQ(style_at(doc, 0).style_sheet_id, -2);
    EXPECT_EQ(style_at(doc, 2).fg_color.red, 0xFFFF);
    // Slot 0 came from sheet 1 and was not the text's own doing, so it goes when sheet 2 brings 0.
    EXPECT_EQ(style_at(doc, 2).styles[0], 0);
    EXPECT_GALLEY_DOCUMENT_SOUND(doc.ref());
}

// A sheet changed to what it is changes nothing: no line waits for a layout and the change count
// stays; a sheet changed in one field has the lines that use it laid out again.
TEST(GalStyleSheetsTest, ASheetChangedToWhatItIsLeavesTheTextAsItWas)
{
    for (const bool same : {true, false}) {
        SelectionDocument doc(u"abcdef ghijkl mnopqr stuvwx");
        const style_info sheet = coloured(doc, 0, 0);
        add_sheet(doc, sheet);
        apply(doc, 0, 13, 1);
        const gal_rgba red{1.0, 0.0, 0.0, 1.0};
        const gal_select_pair word{2, 4};
        gal_set_text_color(doc.ref(), &red, &word, 0);
        // Every line is laid out first, so a layout pending after the change can come from the
        // sheet alone.
        gal_build_all_lines(doc.rec());
        ASSERT_FALSE(gal_layout_pending(doc.rec()));
        const int64_t changes = gal_get_change_count(doc.ref());
        const auto runs = doc.style_runs();

        change_sheet(doc, 1, same ? sheet : coloured(doc, 0, 0x7777));
        EXPECT_EQ(gal_layout_pending(doc.rec()), !same) << same;
        EXPECT_EQ(gal_get_change_count(doc.ref()) == changes, same) << same;
        // The runs compare equal in both passes. A new colour shows in the records that the runs
        // name, not in the list of runs.
        EXPECT_EQ(doc.style_runs(), runs) << same;
        EXPECT_EQ(style_at(doc, 0).fg_color.blue, same ? 0 : 0x7777) << same;
        EXPECT_EQ(style_at(doc, 2).fg_color.red, 0xFFFF) << same;
        EXPECT_GALLEY_DOCUMENT_SOUND(doc.ref());
    }
}

// A format with slot 17 on points through small_caps_index to a companion record at 75 percent of
// its size: 12 points give 9 and 16 give 12. A sheet that changes its size therefore has to bring
// the companion along.
TEST(GalStyleSheetsTest, SmallCapitalsCompanionsFollowTheSheetsPointSize)
{
    SelectionDocument doc(u"abcdef");
    style_info caps = doc.style_with(17);
    gal_add_style(doc.ref(), &caps, nullptr);
    apply(doc, 0, 6, 1);
    // Looks the companion up at each call, since a change of sheet may give the format another
    // one.
    const auto companion_points = [&] {
        const style_info& format = style_at(doc, 0);
        return galley_record<style_info>(doc->styles, format.small_caps_index)->point >> 16;
    };
    EXPECT_EQ(companion_points(), 9);
    caps.point = 16 << 16;
    gal_change_style(doc.ref(), 1, &caps, nullptr, 0);
    EXPECT_EQ(style_at(doc, 0).point, 16 << 16);
    EXPECT_EQ(companion_points(), 12);
    EXPECT_GALLEY_DOCUMENT_SOUND(doc.ref());
    // With slot 17 off the format no longer uses its companion. A use count that still included it
    // would show up in the document check.
    caps.styles[17] = 0;
    gal_change_style(doc.ref(), 1, &caps, nullptr, 0);
    EXPECT_EQ(style_at(doc, 0).styles[17], 0);
    EXPECT_GALLEY_DOCUMENT_SOUND(doc.ref());
}

// The ascent and the sheet id are not part of the look that is compared, so a key with both
// altered still finds sheet 2. A different red matches no sheet and answers 0.
TEST(GalStyleSheetsTest, FindingASheetIgnoresDerivedFields)
{
    SelectionDocument doc(u"abc");
    add_sheet(doc, coloured(doc, 5, 0));
    add_sheet(doc, coloured(doc, 6, 0));
    style_info key;
    gal_find_style_info(doc.ref(), 2, &key);
    key.ascent = 99;
    key.style_sheet_id = 0;
    EXPECT_EQ(gal_find_style_in_list(doc.ref(), &key, nullptr), 2);
    key.fg_color.red = 77;
    EXPECT_EQ(gal_find_style_in_list(doc.ref(), &key, nullptr), 0);
    // Looking for a format that no sheet has must not add one.
    EXPECT_EQ(gal_count_styles(doc.ref()), 2);
}

TEST(GalStyleSheetsTest, ParagraphSheetsApplyAndFollowChangesAroundWhatTheTextChanged)
{
    SelectionDocument doc(u"ab\rcd\ref");
    par_info sheet = doc.plain_par();
    sheet.left_indent = 10;
    sheet.spacing_before = 4;
    EXPECT_EQ(gal_add_par_style(doc.ref(), &sheet), 1);
    EXPECT_EQ(gal_count_par_styles(doc.ref()), 1);
    const gal_select_pair all{0, 8};
    gal_apply_par_style_number(doc.ref(), &all, 1, 0);
    EXPECT_EQ(par_at(doc, 4).par_sheet_id, -1);
    // The middle paragraph gets its own indent.
    par_info value = doc.plain_par();
    par_info mask;
    // The mask starts at zero and -1 marks a field to be taken from the value. Only the indent is
    // marked, so the spacing stays as the sheet set it and can follow it later.
    gal_fill_par_info(&mask, 0);
    value.left_indent = 50;
    mask.left_indent = -1;
    // One character is enough: a paragraph format goes to the whole paragraph, here offsets 3 to
    // 5.
    const gal_select_pair middle{3, 4};
    gal_set_par_info(doc.ref(), &middle, &value, &mask, 0);

    sheet.left_indent = 20;
    sheet.spacing_before = 8;
    gal_change_par_style(doc.ref(), 1, &sheet, 0);
    EXPECT_EQ(par_at(doc, 0).left_indent, 20);
    EXPECT_EQ(par_at(doc, 7).left_indent, 20);
    EXPECT_EQ(par_at(doc, 4).left_indent, 50);
    // The spacing still equalled the sheet's old 4 and follows it to 8, while the paragraph's own
    // indent of 50 stays.
    EXPECT_EQ(par_at(doc, 4).spacing_before, 8);
    int64_t id = 0;
    // A paragraph with an indent of its own still carries the mark of its sheet, so all three
    // agree on sheet 1.
    EXPECT_EQ(gal_get_par_style_number(doc.ref(), &all, &id), 1);
    EXPECT_EQ(id, 1);
    EXPECT_EQ(gal_find_par_style_in_list(doc.ref(), &sheet, nullptr), 1);
    EXPECT_GALLEY_DOCUMENT_SOUND(doc.ref());

    gal_remove_par_style(doc.ref(), 1);
    EXPECT_EQ(par_at(doc, 0).par_sheet_id, 0);
    EXPECT_EQ(gal_count_par_styles(doc.ref()), 0);
    EXPECT_GALLEY_DOCUMENT_SOUND(doc.ref());
}

TEST(GalStyleSheetsTest, NamedStylesBindSheetsByNameAndRenumberWhenOneGoes)
{
    SelectionDocument doc(u"ab\rcd");
    const std::u16string long_name(70, u'n');
    style_info style = coloured(doc, 0, 40);
    par_info par = doc.plain_par();
    par.left_indent = 12;
    EXPECT_EQ(gal_add_named_style(doc.ref(), u"Dialogue", &style, nullptr, &par), 1);
    const style_info other = coloured(doc, 0, 80);
    EXPECT_EQ(gal_add_named_style(doc.ref(), long_name.c_str(), &other, nullptr, nullptr), 2);
    EXPECT_EQ(gal_count_named_styles(doc.ref()), 2);
    named_style_rec named;
    ASSERT_EQ(gal_get_named_style(doc.ref(), 2, &named), 1);
    // The record keeps 63 of the 70 characters. The lookup below succeeds with the full name, so
    // it has to allow for the same cut.
    EXPECT_EQ(std::u16string(named.name), long_name.substr(0, 63));
    EXPECT_EQ(gal_find_named_style(doc.ref(), long_name.c_str()), 2);
    EXPECT_EQ(gal_find_named_style(doc.ref(), u"Action"), 0);
    EXPECT_EQ(gal_get_named_style(doc.ref(), 3, &named), 0);

    const gal_select_pair second{3, 5};
    gal_apply_named_style_by_name(doc.ref(), &second, long_name.c_str(), 0);
    // Applied over the same text, style 1 takes the place of style 2, and the checks below see its
    // colour and indent.
    gal_apply_named_style(doc.ref(), &second, 1, 0);
    EXPECT_EQ(style_at(doc, 3).fg_color.blue, 40);
    EXPECT_EQ(par_at(doc, 3).left_indent, 12);
    doc.select(3, 5);
    // A null name asks for the named style of the selection instead of looking one up.
    EXPECT_EQ(gal_find_named_style(doc.ref(), nullptr), 1);
    char16_t name[gal_named_style_chars + 1];
    EXPECT_EQ(gal_named_style_of_selection(doc.ref(), nullptr, name), 1);
    EXPECT_EQ(std::u16string(name), u"Dialogue");
    style_info sheet;
    par_info par_sheet;
    font_rec font;
    EXPECT_EQ(gal_get_named_style_info(doc.ref(), 1, &sheet, &font, &par_sheet), 1);
    EXPECT_EQ(sheet.fg_color.blue, 40);
    EXPECT_EQ(par_sheet.left_indent, 12);
    EXPECT_GALLEY_DOCUMENT_SOUND(doc.ref());

    // Deleting the first renumbers the second everywhere; the text's index of the first goes.
    gal_set_current_named_style(doc.ref(), 2);
    gal_delete_named_style(doc.ref(), 1);
    // The current style was the second one; it falls back to 0 and does not follow that style to
    // its new number 1.
    EXPECT_EQ(gal_get_current_named_style(doc.ref()), 0);
    EXPECT_EQ(gal_count_named_styles(doc.ref()), 1);
    EXPECT_EQ(style_at(doc, 3).named_style_index, 0);
    int64_t index = 0;
    // The sheet keeps its id 2; what moves from 2 to 1 is its index of the named style.
    EXPECT_EQ(gal_find_style_by_id(doc.rec(), 2, &index)->named_style_index, 1);
    gal_unlock_memory(doc->styles);
    gal_rename_named_style(doc.ref(), 1, u"Shot");
    EXPECT_EQ(gal_find_named_style(doc.ref(), u"Shot"), 1);
    EXPECT_GALLEY_DOCUMENT_SOUND(doc.ref());

    // Rebinding a name lets go of the sheets it named, without touching their uses.
    EXPECT_EQ(gal_set_named_style(doc.ref(), u"Shot", 1, 0), 1);
    // The name is now bound to sheet 1, so sheet 2 forgets its named style. It remains a sheet,
    // which is why the count below is still 2.
    EXPECT_EQ(gal_find_style_by_id(doc.rec(), 2, &index)->named_style_index, 0);
    gal_unlock_memory(doc->styles);
    EXPECT_EQ(gal_count_styles(doc.ref()), 2);
    EXPECT_GALLEY_DOCUMENT_SOUND(doc.ref());
}

} // namespace

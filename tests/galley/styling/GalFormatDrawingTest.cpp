/*
 * Checks when formatting calls on a two-line document cause drawing, and from which text offset.
 * The fixture builds the document, draws it once and then empties the recording, so the tests look
 * at what their own calls add. Each test makes a change, reads the recorded draws or events, and
 * calls clear() before its next independent stage. The second test also reads the stored style and
 * paragraph records back.
 */
#include "galley/render/GalRenderFixture.h"
#include "galley/support/GalleyDocumentCheck.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

class GalFormatDrawingTest : public GalRenderTest {
protected:
    GalFormatDrawingTest()
    {
        doc.append(u"First line\rSecond line");
        open_scope();
        draw(gal_draw_erase);
        clear();
    }

    // Drawing passes over the text: each draws the first segment once.
    int64_t passes()
    {
        // A draw that starts further down does not count, so a redraw of the second line alone
        // gives 0 passes.
        return std::count_if(draws().begin(), draws().end(), [](const gal_recorded_draw& d) { return d.offset == 0; });
    }

    // Covers the whole text: 10 characters, the return at offset 10, then 11 more make 22.
    const gal_select_pair all{0, 22};
};

TEST_F(GalFormatDrawingTest, WritersDrawOnlyWithADrawModeAndFromTheChangedLine)
{
    style_info value;
    style_info mask;
    gal_fill_style_info(&value, 0);
    gal_fill_style_info(&mask, 0);
    value.styles[0] = -1;
    mask.styles[0] = -1;
    const gal_select_pair second{13, 15};
    gal_set_style_info(doc.ref(), &second, &value, &mask, gal_draw_none);
    EXPECT_TRUE(draws().empty());
    // Adds a second style so that this call asks for something the silent call did not.
    value.styles[1] = -1;
    mask.styles[1] = -1;
    gal_set_style_info(doc.ref(), &second, &value, &mask, gal_draw_choose);
    ASSERT_FALSE(draws().empty());
    EXPECT_EQ(passes(), 0);
    // The selection starts at 13, but drawing starts at 11, the first offset after the return.
    EXPECT_EQ(draws().front().offset, 11);

    // A paragraph change hides the caret before it draws.
    clear();
    par_info par;
    par_info par_mask;
    gal_fill_par_info(&par, 0);
    gal_fill_par_info(&par_mask, 0);
    par.left_indent = 8;
    par_mask.left_indent = -1;
    gal_set_par_info(doc.ref(), &all, &par, &par_mask, gal_draw_choose);
    const auto hide = std::find(events().begin(), events().end(), "cursor 4");
    EXPECT_NE(hide, events().end());
    EXPECT_EQ(passes(), 1);
}

TEST_F(GalFormatDrawingTest, SheetsDrawOnceAndOnlyWhenTextUsesThem)
{
    style_info style = doc.plain_style();
    style.styles[0] = -1;
    par_info par = doc.plain_par();
    par.left_indent = 6;
    const int64_t both = gal_add_named_style(doc.ref(), u"Both", &style, nullptr, &par);
    gal_apply_named_style(doc.ref(), &all, both, gal_draw_choose);
    EXPECT_EQ(passes(), 1);
    EXPECT_EQ(galley_record<style_info>(doc->styles, doc.style_index_at(3))->styles[0], -1);
    EXPECT_EQ(galley_record<par_info>(doc->pars, doc.par_index_at(3))->left_indent, 6);

    // A sheet no text uses changes without drawing; the one the text uses redraws it.
    clear();
    const int64_t unused = gal_add_style(doc.ref(), &style, nullptr);
    style.styles[1] = -1;
    gal_change_style(doc.ref(), unused, &style, nullptr, gal_draw_choose);
    EXPECT_TRUE(draws().empty());
    // gal_change_style takes a sheet number, so the character sheet behind the named style is
    // looked up first.
    named_style_rec named;
    gal_get_named_style(doc.ref(), both, &named);
    gal_change_style(doc.ref(), named.char_sheet, &style, nullptr, gal_draw_choose);
    EXPECT_EQ(passes(), 1);
    EXPECT_EQ(galley_record<style_info>(doc->styles, doc.style_index_at(3))->styles[1], -1);
    EXPECT_GALLEY_DOCUMENT_SOUND(doc.ref());
}

} // namespace

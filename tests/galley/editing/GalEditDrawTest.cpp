#include "galley/render/GalRenderFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

constexpr char16_t backspace = 8;
constexpr char16_t del = 127;

int64_t more_keys_answer = 0;
int64_t more_keys(galley_rec*, const char16_t*, int64_t) { return more_keys_answer; }

// What typing draws, through the recording draw procedure and hooks of the drawing tests, on a
// page 200 units wide (27 characters a row).
class GalEditDrawTest : public GalRenderTest {
protected:
    GalEditDrawTest() { open_scope(); }

    int64_t type(const std::u16string& keys, int16_t draw_mode = gal_draw_choose)
    {
        return gal_insert(doc.ref(), keys.data(), int64_t(keys.size()), -1, gal_insert_key, 0, draw_mode);
    }
    // The text laid out and drawn once, the caret placed, the records cleared.
    void show(const std::u16string& text, int64_t caret)
    {
        doc.append(text);
        draw(3);
        gal_set_selection(doc.ref(), caret, caret, 0, 0);
        clear();
    }
    size_t modes_drawn(int16_t mode)
    {
        return size_t(std::count_if(draws().begin(), draws().end(), [&](const gal_recorded_draw& d) { return d.mode == mode; }));
    }
};

TEST_F(GalEditDrawTest, TypedCharactersAreDrawnInPlaceWhenTheyEndTheirRow)
{
    const std::u16string full = u"abcdefghijklm nopqrstuvwxyz\rX"; // the first row is full
    const struct {
        std::u16string text;
        int64_t caret;
        int64_t attributes;
        bool in_place;
        size_t rows;
    } cases[] = {
        {u"Hello\rWorld", 5, 0, true, 1},        // before the paragraph end
        {u"Hello\rWorld", 11, 0, true, 1},       // at the text end
        {u"Hello\rWorld", 2, 0, false, 1},       // inside the row: the row is drawn again
        {u"Hello\rWorld", 5, gal_attr_mark_invisibles, false, 1},
        {full, 27, 0, false, 3},                 // the last word wraps, the next row moves down
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.caret) + " in " + std::string(c.text.begin(), c.text.end()));
        doc.remove(0, doc->text_size);
        doc->attributes = (doc->attributes & ~gal_attr_mark_invisibles) | c.attributes;
        show(c.text, c.caret);
        EXPECT_EQ(type(u"!"), 1);
        ASSERT_FALSE(draws().empty());
        if (c.in_place) {
            ASSERT_EQ(draws().size(), 1u);
            EXPECT_EQ(draws()[0].offset, c.caret);
            EXPECT_EQ(draws()[0].count, 1);
            EXPECT_EQ(draws()[0].mode, 3);
            EXPECT_TRUE(fills().empty());
        } else {
            // Erased and drawn again by range; only rows the edit changed have a mode.
            EXPECT_FALSE(fills().empty());
            EXPECT_EQ(modes_drawn(3), c.rows);
        }
        EXPECT_FALSE(events_of("cursor 8").empty());
    }
}

TEST_F(GalEditDrawTest, WaitingKeysDrawNothingUntilTheyGoIn)
{
    show(u"Hello", 5);
    doc->hooks.more_keys = more_keys;
    more_keys_answer = 1;
    EXPECT_EQ(type(u" w"), 0);
    EXPECT_EQ(type(u"o"), 0);
    EXPECT_TRUE(draws().empty());
    EXPECT_TRUE(fills().empty());
    EXPECT_TRUE(events().empty());

    more_keys_answer = 0;
    EXPECT_EQ(type(u"r"), 1);
    EXPECT_EQ(doc.text(), u"Hello wor");
    ASSERT_EQ(draws().size(), 1u);
    EXPECT_EQ(draws()[0].offset, 5);
    EXPECT_EQ(draws()[0].count, 4);
}

TEST_F(GalEditDrawTest, DeletionRedrawsTheChangedRowAndAKeyAtTheEndOnlyTheCaret)
{
    show(u"Hello\rWorld\rAgain", 3);
    EXPECT_EQ(type(std::u16string(1, backspace)), 1);
    EXPECT_EQ(doc.text(), u"Helo\rWorld\rAgain");
    EXPECT_FALSE(fills().empty());
    EXPECT_EQ(modes_drawn(3), 1u);
    EXPECT_EQ(draws()[0].offset, 0);

    gal_set_selection(doc.ref(), doc->text_size, doc->text_size, 0, 0);
    clear();
    type(std::u16string(1, del));
    EXPECT_TRUE(draws().empty());
    EXPECT_EQ(events_of("cursor"), std::vector<std::string>{"cursor 8"});

    // A selected range goes with the whole text drawn again: its highlight is taken away first.
    gal_set_selection(doc.ref(), 0, 6, 0, 0);
    clear();
    type(std::u16string(1, del));
    EXPECT_EQ(doc.text(), u"orld\rAgain");
    ASSERT_EQ(modes_drawn(3), 5u);
    EXPECT_EQ(draws()[3].offset, 0);
    EXPECT_EQ(draws()[4].offset, 5);
}

TEST_F(GalEditDrawTest, TheNullPairIsDrawnWhenAsked)
{
    show(u"ab", 1);
    gal_insert_null_pair(doc.rec(), 1, false);
    EXPECT_TRUE(draws().empty());
    gal_insert_null_pair(doc.rec(), 1, true);
    EXPECT_EQ(doc->text_size, 6);
    EXPECT_FALSE(draws().empty());
    EXPECT_FALSE(fills().empty());
}

TEST_F(GalEditDrawTest, PagesThatComeAndGoAreDrawnAndErased)
{
    set_page(100, 200);
    repeat_pages(20);
    set_visible(rectangle{{0, 0}, {250, 200}});
    std::u16string text;
    for (int i = 0; i < 8; ++i)
        text += u"Row\r";
    text.pop_back(); // eight rows: one page
    show(text, int64_t(text.size()));
    gal_draw_pages(doc.ref(), nullptr, nullptr, nullptr, 2, nullptr);
    ASSERT_EQ(doc->doc_info.page_count, 1);
    doc->port.change_bits = 0;
    clear();

    // A second page: everything is drawn again, with the decorations of both pages.
    type(u"\r");
    EXPECT_EQ(doc->doc_info.page_count, 2);
    EXPECT_TRUE(doc->port.change_bits & gal_port_page_changed);
    EXPECT_GE(modes_drawn(3), 9u);
    const std::vector<std::string> pages = events_of("page ");
    ASSERT_GE(pages.size(), 2u);
    EXPECT_EQ(pages.back().rfind("page 1 ", 0), 0u);

    // The page goes again: its area is handed to the page-drawing hook.
    clear();
    type(std::u16string(1, backspace));
    EXPECT_EQ(doc->doc_info.page_count, 1);
    const std::vector<std::string> erased = events_of("pagedraw 2 1 ");
    EXPECT_FALSE(erased.empty());
}

} // namespace

/*
 * Checks how a character is classed for line breaking, word selection and similar questions. The
 * caller passes a mask of the classes it asks about, and the answer depends on the character, the
 * font, the style and the place in the walk. The fixture builds the walk by hand over two style
 * runs, so a test can change a font, a style or the offset and ask again through one helper. The
 * last test calls the classing by Unicode category directly, without a document.
 */
#include "galley/GalleyTestEngine.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace {

// A document and a walk over two style runs [0, 2) and [2, text size), whose fonts the cases set.
class GalCharInfoTest : public ::testing::Test {
protected:
    // The walk stands in the first run with style 0 and font 0; the next run starts at offset 2
    // with style 1, whose font is 1. The third run starts at 102, beyond the text size of 100, and
    // is used only where a test makes it the next run.
    void SetUp() override
    {
        ref = gal_new(engine.globals(), gal_shared_port, nullptr, nullptr, nullptr, 0);
        ASSERT_NE(ref, nullptr);
        doc = static_cast<galley_rec*>(gal_lock_memory(ref));
        styles[1].font_index = 1;
        runs[0] = style_run{0, 0, 0, 0, 0, {}};
        runs[1] = style_run{2, 1, 0, 0, 0, {}};
        runs[2] = style_run{102, 1, 0, 0, 0, {}};
        walk.style = &styles[0];
        walk.font = &fonts[0];
        walk.style_base = styles;
        walk.font_base = fonts;
        walk.style_run_at = &runs[0];
        walk.next_style_run = &runs[1];
        walk.text_size = 100;
    }

    // The lock taken in SetUp keeps doc valid for the whole test, so it is released before the
    // document is disposed of.
    void TearDown() override
    {
        gal_unlock_memory(ref);
        gal_dispose(ref);
    }

    // The text is classed as a range from 0 to its own length. A doc_offset of -1 means that the
    // position in the document is not known, which leaves the check for a script change out.
    int64_t info(std::u16string_view text, int64_t index, int64_t mask, int64_t doc_offset = -1)
    {
        return gal_style_char_info_proc(doc, &walk, text.data(), doc_offset, 0, static_cast<int64_t>(text.size()), index,
            mask);
    }

    GalleyTestEngine engine;
    memory_ref ref = nullptr;
    galley_rec* doc = nullptr;
    style_info styles[2] = {};
    font_rec fonts[2] = {};
    style_run runs[3] = {};
    style_walk walk = {};
};

TEST_F(GalCharInfoTest, ClassesByCharacterMaskAndFont)
{
    // Each expected value lies within its mask, and the mask can change the class itself. A hyphen
    // asked with 0x37 gives 0x32, but with 0x35, which lacks bit 2, it is classed like a comma:
    // 0x14. A full stop gains 0x80000 only when that bit is asked.
    const struct {
        const char16_t* text;
        int64_t index;
        int64_t mask;
        int64_t expected;
        int16_t script;      // font_class_hint of the font
        int16_t font_class;
        const char* what;
    } cases[] = {
        {u"a", 0, 0x37, 48, 0, 2, "a letter"},
        {u"-", 0, 0x37, 50, 0, 2, "the hyphen"},
        {u",", 0, 0x37, 20, 0, 2, "a comma"},
        {u" ", 0, 0x37, 7, 0, 2, "a blank (1 + 6)"},
        {u":", 0, 0x37, 20, 0, 2, "a colon"},
        {u".", 0, 0x37, 20, 0, 2, "a full stop, not asked as the decimal"},
        {u".", 0, 0x80037, 0x80014, 0, 2, "the decimal character"},
        {u"-", 0, 0x35, 20, 0, 2, "a hyphen not asked as the hyphen"},
        {u"\r", 0, 0x100, 0x100, 0, 2, "a carriage return as paragraph end (327)"},
        {u"\r", 0, 0x40, 0x40, 0, 2, "a carriage return as control (70)"},
        {u"\n", 0, 0x200, 0x200, 0, 2, "a line feed as line end"},
        {u"\t", 0, 0x400, 0x400, 0, 2, "a tab"},
        {u"\x0E", 0, 0x4000, 0x4000, 0, 2, "the first break character"},
        {u"\x0C", 0, 0x8000, 0x8000, 0, 2, "the second break character"},
        {u"\x1F", 0, 0xFF, 0xF9, 0, 2, "the zero-width character (192 + 57)"},
        {u"\x1F", 0, 0x7F, 0x79, 0, 2, "the zero-width character (64 + 57)"},
        {u"\x01", 0, 0xFF, 0xC6, 0, 2, "another control (192 + 6)"},
        {u"\x7F", 0, 0xFF, 0x80, 0, 2, "delete"},
        {u"'", 0, 0x3C000000, 0xC000000, 0, 2, "the apostrophe"},
        {u"\"", 0, 0x3C000000, 0x4000000, 0, 2, "the quotation mark"},
        {u"\u2018", 0, 0x3C000000, 0x18000000, 0, 2, "a left single quotation mark"},
        {u"\u201D", 0, 0x3C000037, 0x20000014, 0, 2, "a right double quotation mark"},
        {u"a", 0, 1, 0, 0, 2, "a letter asked only whether blank"},
        {u"\t", 0, 1, 1, 0, 2, "a tab asked only whether blank"},
        {u"a", 0, 0x1800, 0, 0, 2, "continuation bits on Roman text"},
        {u"a", 0, 0x3000, 0, 0, 2, "continuation bits outside the Devanagari font"},
        {u"A", 0, 0x100000, 0x100000, 0, 2, "an upper-case letter"},
        {u"a", 0, 0x100000, 0, 0, 2, "a lower-case letter"},
        {u"a", 0, 0x200000, 0x200000, 0, 2, "none of the word bits"},
        {u"'", 0, 0x3C200000, 0xC000000, 0, 2, "a quotation class is a word bit"},
        {u" ", 0, 0x36, 48, 1, 2, "a blank in a font with a script code"},
        {u"ab", 0, 0x3F, 0x30, 1, 2, "a word character before another"},
        {u"a!", 0, 0x3F, 0x34, 1, 2, "a word character before punctuation"},
        {u"!", 0, 0x3F, 0x34, 1, 2, "punctuation"},
        {u"A", 0, 0x1100000, 0x1100000, 1, 2, "an upper-case letter by category"},
        {u"a", 0, 0x1100000, 0x1000000, 1, 2, "a letter by category"},
        {u"\u0301", 0, 0x3000, 0x2000, 1, 2, "a mark"},
        {u"\r", 0, 0x42, 0x42, 1, 2, "a control by the Roman rules in any font"},
        {u"\u0915\u093F", 1, 0x3000, 0x2000, 0, 136, "a Devanagari vowel sign in the product's font"},
        {u"\u0915\u093F", 1, 0x3000, 0, 0, 8, "the same in another Devanagari font"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Only the font of the current run varies. The second font keeps script code 0, so cases
        // with code 1 do have a script change ahead of them; the unknown document offset keeps it
        // from adding break bits.
        fonts[0].font_class_hint = c.script;
        fonts[0].font_class = c.font_class;
        EXPECT_EQ(info(c.text, c.index, c.mask), c.expected);
    }
}

TEST_F(GalCharInfoTest, UnitsOfMultiUnitStylesAreClassedByTheirPlace)
{
    // char_bytes counts the units after the first, so a value of 2 makes characters of three
    // units. Offset 1 is then a middle unit (0x2000), offset 2 the last (0x1036) and offset 3 the
    // first of the next character (0x806). With char_bytes 0, the two class bits used here give
    // the answer of a first unit.
    const struct {
        int16_t char_bytes;
        int64_t class_bits;
        int64_t offset;  // of the walk; its run starts at 0
        int64_t expected;
    } cases[] = {
        {1, 0, 0, 0x2000806}, {1, 0, 1, 0x2001036}, {1, 0, 2, 0x2000806},
        {2, 0, 1, 0x2002000}, {2, 0, 2, 0x2001036}, {2, 0, 3, 0x2000806},
        {0, 0x20, 1, 0x2000806}, {0, 0x100, 0, 0x2000806},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.offset);
        styles[0].char_bytes = c.char_bytes;
        styles[0].class_bits = c.class_bits;
        walk.offset = c.offset;
        EXPECT_EQ(info(u"ab", 0, 0x2003FFF), c.expected);
        EXPECT_EQ(info(u"ab", 0, 0x3000), c.expected & 0x3000);
    }
}

TEST_F(GalCharInfoTest, HiddenTextOfSlot33IsNothing)
{
    styles[0].styles[33] = 1;
    // The style slot alone hides nothing; the document attribute has to be set as well before the
    // answer becomes 0.
    EXPECT_EQ(info(u"a", 0, 0x37), 48);
    doc->attributes |= gal_attr_hide_slot33;
    EXPECT_EQ(info(u"a", 0, 0x37), 0);
}

TEST_F(GalCharInfoTest, TheLastCharacterBeforeAScriptChangeBreaks)
{
    fonts[1].font_class_hint = 1;
    // 'b' at document offset 1 ends before the run at 2, whose font has another script code.
    EXPECT_EQ(gal_ends_before_script_change(&walk, 1), 1);
    EXPECT_EQ(gal_ends_before_script_change(&walk, 0), 0);
    // The character at offset 1 ends where the run at 2 begins, so 0x06 is added to the letter's
    // usual 0x30.
    EXPECT_EQ(info(u"ab", 1, 0x37, 0), 0x36);
    EXPECT_EQ(info(u"ab", 1, 0x37, -1), 48); // the document offset is not known
    // In the script font the break is added to the category class.
    fonts[0].font_class_hint = 2;
    EXPECT_EQ(info(u"ab", 1, 0x37, 0), 0x36);
    // The added break bits are still limited by the mask: 0x21 asks for neither, so only 0x20 is
    // left.
    EXPECT_EQ(info(u"ab", 1, 0x21, 0), 0x20);
    // The same script code, the terminator past the text, or no next run: no change.
    fonts[1].font_class_hint = 2;
    EXPECT_EQ(gal_ends_before_script_change(&walk, 1), 0);
    fonts[1].font_class_hint = 1;
    // Offset 101 ends exactly where this run starts, 101 + 1 = 102, and the script codes differ;
    // it is the text size of 100 that rules the change out.
    walk.next_style_run = &runs[2];
    EXPECT_EQ(gal_ends_before_script_change(&walk, 101), 0);
    walk.next_style_run = nullptr;
    EXPECT_EQ(gal_ends_before_script_change(&walk, 1), 0);
}

std::vector<int64_t> filtered;
// The added bit 0x20000 shows in the answer whether the hook was called, and the recorded values
// show with what.
int64_t add_no_line_start(galley_rec*, const char16_t* text, int64_t units, style_info*, font_rec*, int64_t answer)
{
    filtered.push_back(text[0]);
    filtered.push_back(units);
    return answer | 0x20000;
}

TEST_F(GalCharInfoTest, TheClassFilterHookSeesBreakQuestionsOnly)
{
    filtered.clear();
    doc->hooks.class_filter = add_no_line_start;
    // The engine itself answers 0x4 for the blank, and the hook adds 0x20000.
    EXPECT_EQ(info(u"a ", 1, 0x20004), 0x20004);
    EXPECT_EQ(filtered, (std::vector<int64_t>{u' ', 1}));
    // Not for other questions, nor for continuation units.
    EXPECT_EQ(info(u"a ", 1, 0x41), 1);
    styles[0].char_bytes = 1;
    walk.offset = 1;
    // With two units to a character, offset 1 is the trailing unit. Its class 0x1036 leaves 0x4
    // under this mask, and the missing 0x20000 shows that the hook was passed over.
    EXPECT_EQ(info(u"a ", 1, 0x20004), 0x4);
    EXPECT_EQ(filtered.size(), 2u);
}

TEST(GalCharCategoryTest, CategoryClasses)
{
    // end limits how far the classing may look. The capital U+1D400 is stored as two units: with
    // end 2 it is seen whole and gives 0x4001, with end 1 only half of it is seen and the answer
    // is 1.
    const struct {
        std::u16string text;
        int64_t end;
        int64_t expected;
    } cases[] = {
        {u"a", 1, 1}, {u"7", 1, 1}, {u" ", 1, 1}, {u"$", 1, 1}, {u"_", 1, 1}, {u"\u0378", 1, 1},
        {u"A", 1, 0x4001}, {u"\u0301", 1, 0x900}, {u"\u093F", 1, 0x800}, {u"\u20DD", 1, 1},
        {u"-", 1, 0}, {u"(", 1, 0}, {u"!", 1, 0}, {u"\u00AB", 1, 0}, {u"\u00BB", 1, 0}, {u"+", 1, 0},
        {u"\U0001D400", 2, 0x4001}, // a capital letter outside the first plane
        {u"\U0001D400", 1, 1},      // its first half alone
    };
    for (const auto& c : cases)
        EXPECT_EQ(gal_char_category_class(c.text.data(), 0, c.end), c.expected) << std::hex << uint32_t(c.text[0]);
}

} // namespace

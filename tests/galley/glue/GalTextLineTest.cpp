#include "galley/GalleyTestFonts.h"
#include "galley/glue/gal_font.h"
#include "galley/glue/gal_text_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Courier Prime's advance is 1228 of 2048 units: 7.1953125 points at 12 points. Shaping at the
// 12-point size would round it to 7.203125 (461/64) and move every line break.
constexpr double courier_advance = 7.1953125;

class GalTextLineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(GalleyTestFonts::Load());
        courier = gal_font::with_name(u"Courier Scrivora", 12);
        ASSERT_NE(courier, nullptr);
    }

    gal_text_line line(std::u16string_view text) const
    {
        return gal_text_line(text, {{0, static_cast<int64_t>(text.size()), courier}});
    }

    std::shared_ptr<const gal_font> courier;
};

TEST_F(GalTextLineTest, TheScriptFontMeasuresItsExactDesignAdvance)
{
    const gal_text_line abc = line(u"abc");
    ASSERT_EQ(abc.glyph_runs().size(), 1u);
    const gal_glyph_run& run = abc.glyph_runs()[0];
    EXPECT_TRUE(run.font->same_font(*courier));
    ASSERT_EQ(run.glyph_count(), 3u);
    for (size_t g = 0; g < 3; ++g) {
        EXPECT_NE(run.glyphs[g], 0u);
        EXPECT_EQ(run.string_indices[g], static_cast<int64_t>(g));
        EXPECT_EQ(run.advances[g].x, courier_advance);
        EXPECT_EQ(run.positions[g].x, g * courier_advance);
        EXPECT_EQ(run.positions[g].y, 0.0);
    }
    EXPECT_EQ(abc.typographic_bounds().width, 3 * courier_advance);
    EXPECT_EQ(abc.typographic_bounds().ascent, courier->ascent());
    EXPECT_EQ(abc.typographic_bounds().descent, courier->descent());
    EXPECT_EQ(abc.typographic_bounds().leading, 0.0);
    for (int64_t index = 0; index <= 3; ++index)
        EXPECT_EQ(abc.offset_for_string_index(index), index * courier_advance);
    // A whole script line keeps the exact advance: no drift from rounding.
    const gal_text_line long_line = line(std::u16string(61, u'x'));
    EXPECT_EQ(long_line.typographic_bounds().width, 61 * courier_advance);
    EXPECT_EQ(long_line.glyph_runs()[0].positions[60].x, 60 * courier_advance);
    // Ligatures are off: "fi" keeps a glyph for each character.
    EXPECT_EQ(line(u"fi").glyph_runs()[0].glyph_count(), 2u);
}

TEST_F(GalTextLineTest, AGlyphTheFaceLacksIsShapedAndMeasuredInAStandIn)
{
    const gal_text_line text = line(u"a\u03B1b");
    ASSERT_EQ(text.glyph_runs().size(), 3u);
    const gal_glyph_run& greek = text.glyph_runs()[1];
    EXPECT_NE(greek.font->file(), courier->file());
    EXPECT_EQ(greek.font->size(), 12.0);
    EXPECT_EQ(greek.start, 1);
    EXPECT_EQ(greek.length, 1);
    ASSERT_EQ(greek.glyph_count(), 1u);
    EXPECT_NE(greek.glyphs[0], 0u);
    EXPECT_EQ(greek.string_indices[0], 1);
    // Measured as the stand-in measures it alone, and the text after it follows on.
    const gal_text_line alone(u"\u03B1", {{0, 1, greek.font}});
    EXPECT_EQ(greek.advances[0].x, alone.typographic_bounds().width);
    EXPECT_EQ(greek.positions[0].x, courier_advance);
    EXPECT_EQ(text.glyph_runs()[2].positions[0].x, courier_advance + greek.advances[0].x);
    EXPECT_EQ(text.typographic_bounds().width, 2 * courier_advance + greek.advances[0].x);
    EXPECT_EQ(text.typographic_bounds().ascent, std::max(courier->ascent(), greek.font->ascent()));
    EXPECT_EQ(text.offset_for_string_index(2), courier_advance + greek.advances[0].x);

    // Fallback is per run: each run's stand-in has that run's size.
    const auto large = courier->copy_at_size(24);
    const gal_text_line sized(u"\u03B1a\u03B1a", {{0, 2, courier}, {2, 2, large}});
    ASSERT_EQ(sized.glyph_runs().size(), 4u);
    EXPECT_EQ(sized.glyph_runs()[0].font->size(), 12.0);
    EXPECT_EQ(sized.glyph_runs()[2].font->size(), 24.0);
    EXPECT_EQ(sized.glyph_runs()[2].advances[0].x, 2 * sized.glyph_runs()[0].advances[0].x);
}

TEST_F(GalTextLineTest, AMarkTheBaseFontLacksMovesItsClusterToAFontWithBoth)
{
    const gal_text_line text = line(u"xe\u0301");
    ASSERT_EQ(text.glyph_runs().size(), 2u);
    const gal_glyph_run& accented = text.glyph_runs()[1];
    EXPECT_EQ(accented.start, 1);
    EXPECT_EQ(accented.length, 2);
    EXPECT_TRUE(accented.font->has_glyph(U'\u0301'));
    for (uint32_t glyph : accented.glyphs)
        EXPECT_NE(glyph, 0u);
}

TEST_F(GalTextLineTest, RightToLeftTextRunsFromTheRight)
{
    const gal_text_line text = line(u"ab \u05D0\u05D1");
    ASSERT_EQ(text.glyph_runs().size(), 2u);
    const gal_glyph_run& hebrew = text.glyph_runs()[1];
    EXPECT_TRUE(hebrew.right_to_left);
    EXPECT_FALSE(text.glyph_runs()[0].right_to_left);
    ASSERT_EQ(hebrew.glyph_count(), 2u);
    // Visual order: the second letter is drawn first.
    EXPECT_EQ(hebrew.string_indices[0], 4);
    EXPECT_EQ(hebrew.string_indices[1], 3);
    EXPECT_EQ(hebrew.origin, 3 * courier_advance);
    // The caret of a right-to-left character stands at its right edge.
    EXPECT_EQ(text.offset_for_string_index(3), text.typographic_bounds().width);
    EXPECT_EQ(text.offset_for_string_index(4), hebrew.origin + hebrew.advances[0].x);
    EXPECT_EQ(text.offset_for_string_index(5), text.typographic_bounds().width);
}

TEST_F(GalTextLineTest, ControlCharactersTakeNoRoomAndShowNoMissingGlyph)
{
    const gal_text_line text = line(u"a\tb\r");
    ASSERT_EQ(text.glyph_runs().size(), 1u);
    const gal_glyph_run& run = text.glyph_runs()[0];
    ASSERT_EQ(run.glyph_count(), 4u);
    EXPECT_EQ(run.advances[1].x, 0.0);
    EXPECT_EQ(run.advances[3].x, 0.0);
    EXPECT_NE(run.glyphs[1], 0u);
    EXPECT_NE(run.glyphs[3], 0u);
    EXPECT_EQ(run.positions[2].x, courier_advance);
    EXPECT_EQ(text.typographic_bounds().width, 2 * courier_advance);
}

TEST_F(GalTextLineTest, CharactersNoRunCoversTakeTheFontOfTheRunBefore)
{
    const auto large = courier->copy_at_size(24);
    // Unit 0 in the 12-point run, units 1 and 2 in the 24-point one (2 by the gap rule).
    const gal_text_line gap(u"abc", {{1, 1, large}, {0, 1, courier}});
    EXPECT_EQ(gap.typographic_bounds().width, 5 * courier_advance);
    // Leading units take the first run's font; runs past the text are cut off.
    const gal_text_line leading(u"abc", {{2, 40, large}});
    EXPECT_EQ(leading.typographic_bounds().width, 6 * courier_advance);
    // No font, or no text: no glyph runs and empty bounds.
    for (const gal_text_line& empty : {gal_text_line(u"abc", {}), gal_text_line(u"", {{0, 0, courier}}),
             gal_text_line(u"abc", {{0, 3, nullptr}})}) {
        EXPECT_TRUE(empty.glyph_runs().empty());
        EXPECT_EQ(empty.typographic_bounds().width, 0.0);
        EXPECT_EQ(empty.typographic_bounds().ascent, 0.0);
        EXPECT_EQ(empty.offset_for_string_index(0), 0.0);
    }
}

// The UTF-8 text a line keeps for drawing, and where each 16-bit unit's character starts in it.
TEST_F(GalTextLineTest, TheLineKeepsItsUtf8TextAndEachUnitsByteOffset)
{
    struct Case {
        std::u16string text;
        std::string utf8;
        std::vector<uint32_t> offsets;
    };
    const Case cases[] = {
        {u"", "", {0}},
        {u"abc", "abc", {0, 1, 2, 3}},
        {u"a\u03B1\u20ACb", "a\xCE\xB1\xE2\x82\xAC" "b", {0, 1, 3, 6, 7}},
        // A pair's two units share one offset.
        {u"a\U0001F600b", "a\xF0\x9F\x98\x80" "b", {0, 1, 1, 5, 6}},
        // Unpaired surrogates are U+FFFD.
        {std::u16string{u'a', char16_t(0xDC00), char16_t(0xD800)}, "a\xEF\xBF\xBD\xEF\xBF\xBD", {0, 1, 4, 7}},
    };
    for (const Case& c : cases) {
        const gal_text_line text = line(c.text);
        EXPECT_EQ(text.utf8(), c.utf8) << c.utf8;
        EXPECT_EQ(text.utf8_offsets(), c.offsets) << c.utf8;
    }
}

} // namespace

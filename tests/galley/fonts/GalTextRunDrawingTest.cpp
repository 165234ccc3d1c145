#include "galley/GalleyTestFonts.h"
#include "galley/fonts/gal_font_state.h"
#include "galley/glue/gal_context.h"
#include "galley/glue/gal_font.h"
#include "galley/glue/gal_font_face.h"
#include "galley/support/GalleyFontDocument.h"
#include "support/SVHeadlessGraphicsFactory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

// The script font: 7 points a character at 12 points, ascent 10, descent 2; the first line's
// baseline lies at 10.
class GalTextRunDrawingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(GalleyTestFonts::Load());
        context = gal_context::make_bitmap(612, 792);
        ASSERT_NE(context, nullptr);
        factory->ClearLog();
    }

    std::vector<std::string> calls(const std::string& word) const
    {
        std::vector<std::string> found;
        for (const std::string& line : factory->GetLog())
            if (line.rfind(word + " ", 0) == 0)
                found.push_back(line);
        return found;
    }

    // The calls that put ink down.
    std::vector<std::string> drawn() const
    {
        std::vector<std::string> found;
        for (const std::string& line : factory->GetLog())
            if (line.rfind("Draw", 0) == 0 || line.rfind("Fill", 0) == 0)
                found.push_back(line);
        return found;
    }

    // The log form of the glyphs of the text in the script font at the x positions.
    static std::string glyphs_at(const std::u16string& text, const std::vector<double>& x, int baseline)
    {
        const auto font = gal_font::with_name(u"Courier Scrivora", 12);
        std::string out;
        for (size_t i = 0; i < text.size(); ++i)
            out += " " + std::to_string(font->face().glyph_for(text[i])) + "@" + sv::test::Number(x[i]) + "," +
                std::to_string(baseline);
        return out;
    }

    SVScopedGraphicsFactory factory;
    std::unique_ptr<gal_context> context;
};

TEST_F(GalTextRunDrawingTest, GlyphsAreDrawnByNumberAtTheirMeasuredPositions)
{
    GalleyFontDocument doc(u"Courier Scrivora", 12, u"Hi there\r");
    doc.draw(context.get(), 3);
    // The face advances 7.1953125, the script font's rule sets 7: the measured positions win.
    EXPECT_EQ(calls("DrawGlyphRun"),
        (std::vector<std::string>{"DrawGlyphRun font \"Courier Scrivora\" 12 rgb(0,0,0) glyphs" +
            glyphs_at(u"Hi there", {0, 7, 14, 21, 28, 35, 42, 49}, 10) + " text \"Hi there\""}));
    // Nothing but glyphs for plain text: no background, no lines.
    EXPECT_TRUE(calls("FillRect").empty());
    EXPECT_TRUE(calls("DrawLine").empty());

    // Moved by the drawing origin, in the style's colour.
    style_info red = doc.plain_style();
    red.fg_color = color_value{0xFFFF, 0, 0, 0};
    doc.format(3, 8, red);
    factory->ClearLog();
    doc.draw(context.get(), 5, co_ordinate{100, 72});
    const std::vector<std::string> runs = calls("DrawGlyphRun");
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0], "DrawGlyphRun font \"Courier Scrivora\" 12 rgb(0,0,0) glyphs" +
        glyphs_at(u"Hi ", {72, 79, 86}, 110) + " text \"Hi \"");
    EXPECT_EQ(runs[1], "DrawGlyphRun font \"Courier Scrivora\" 12 rgb(65535,0,0) glyphs" +
        glyphs_at(u"there", {93, 100, 107, 114, 121}, 110) + " text \"there\"");
}

TEST_F(GalTextRunDrawingTest, NothingIsDrawnInModeZeroForRoomlessStylesOrWithoutAContext)
{
    GalleyFontDocument doc(u"Courier Scrivora", 12, u"Quiet\r");
    doc.draw(context.get(), gal_draw_none);
    EXPECT_TRUE(drawn().empty());

    style_info roomless = doc.plain_style();
    roomless.class_bits |= 0x20;
    doc.format(0, 5, roomless);
    doc.draw(context.get(), 3);
    EXPECT_TRUE(calls("DrawGlyphRun").empty());

    factory->ClearLog();
    doc.draw(nullptr, 3);
    EXPECT_TRUE(factory->GetLog().empty());
}

// Lines: width 1, no antialiasing, in the text colour, placed from the style's ascent 10.
TEST_F(GalTextRunDrawingTest, UnderlinesOverlinesStrikeoutAndTheirPatterns)
{
    struct lines_case {
        int slot;
        std::vector<std::string> lines;
    };
    const std::string pen = " pen 1x1 rgb(0,0,0) style 0";
    const std::vector<lines_case> cases = {
        {2, {"DrawLine (0,12) (35,12)" + pen}},                                   // underline: 10 / 3 - 1 below
        {18, {"DrawLine (0,1) (35,1)" + pen}},                                    // overline: 11 higher
        {7, {"DrawLine (0,12) (35,12)" + pen, "DrawLine (0,15) (35,15)" + pen}}, // double: 3 lower
        {9, {"DrawLine (0,12) (35,12)" + pen + " dashes 2 2 phase 0"}},         // dotted
        {11, {"DrawLine (0,7) (35,7)" + pen}},                                    // strikeout: 10 / 3 above
    };
    for (const lines_case& c : cases) {
        SCOPED_TRACE(c.slot);
        GalleyFontDocument doc(u"Courier Scrivora", 12, u"lined\r");
        doc.format(0, 5, [&] {
            style_info style = doc.plain_style();
            style.styles[c.slot] = 1;
            return style;
        }());
        factory->ClearLog();
        doc.draw(context.get(), 3);
        EXPECT_EQ(calls("DrawLine"), c.lines);
        const std::vector<std::string> modes = calls("SetAntialias");
        EXPECT_NE(std::find(modes.begin(), modes.end(), "SetAntialias false"), modes.end());
    }
}

TEST_F(GalTextRunDrawingTest, WordUnderlinesLeaveTheBlanksOut)
{
    GalleyFontDocument doc(u"Courier Scrivora", 12, u"to be  seen\r");
    style_info words = doc.plain_style();
    words.styles[8] = 1;
    doc.format(0, 11, words);
    factory->ClearLog();
    doc.draw(context.get(), 3);
    const std::string pen = " pen 1x1 rgb(0,0,0) style 0";
    EXPECT_EQ(calls("DrawLine"), (std::vector<std::string>{"DrawLine (0,12) (14,12)" + pen,
                                     "DrawLine (21,12) (35,12)" + pen, "DrawLine (49,12) (77,12)" + pen}));
}

TEST_F(GalTextRunDrawingTest, ABackgroundOtherThanTheDefaultIsFilledToTheRunsEnd)
{
    GalleyFontDocument doc(u"Courier Scrivora", 12, u"marked text\r");
    style_info white = doc.plain_style();
    white.bk_color = doc.rec()->globals->default_bk_color;
    style_info yellow = doc.plain_style();
    yellow.bk_color = color_value{0xFFFF, 0xFFFF, 0, 0};
    doc.format(0, 6, yellow);
    doc.format(6, 11, white);
    factory->ClearLog();
    doc.draw(context.get(), 3);
    // Ascent 10 above the baseline, ascent + descent + leading high; the white run fills nothing.
    EXPECT_EQ(calls("FillRect"), (std::vector<std::string>{"FillRect {0,0,42,12} rgb(65535,65535,0)"}));
    // The background goes down before the glyphs.
    const auto& log = factory->GetLog();
    const auto fill = std::find_if(log.begin(), log.end(), [](const std::string& l) { return l.rfind("FillRect", 0) == 0; });
    const auto glyphs = std::find_if(log.begin(), log.end(), [](const std::string& l) { return l.rfind("DrawGlyphRun", 0) == 0; });
    EXPECT_LT(fill, glyphs);
}

TEST_F(GalTextRunDrawingTest, CapitalsAndSmallCapitalsDrawTheirCaseForms)
{
    GalleyFontDocument doc(u"Courier Scrivora", 12, u"Cast list\r");
    style_info capitals = doc.plain_style();
    capitals.styles[15] = 1;
    doc.format(0, 9, capitals);
    factory->ClearLog();
    doc.draw(context.get(), 3);
    ASSERT_EQ(calls("DrawGlyphRun").size(), 1u);
    EXPECT_NE(calls("DrawGlyphRun")[0].find("text \"CAST LIST\""), std::string::npos);

    // Small capitals: the upper-case letters in the run's style, the rest in capitals of the
    // small-capitals style, each piece where the run's measure puts it.
    style_info small = doc.plain_style();
    small.styles[17] = -1; // the default companion size
    doc.format(0, 9, small);
    factory->ClearLog();
    doc.draw(context.get(), 3);
    const std::vector<std::string> runs = calls("DrawGlyphRun");
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_NE(runs[0].find("font \"Courier Scrivora\" 12 rgb(0,0,0) glyphs " +
        std::to_string(gal_font::with_name(u"Courier Scrivora", 12)->face().glyph_for(u'C')) + "@0,10 text \"C\""),
        std::string::npos) << runs[0];
    EXPECT_NE(runs[1].find("@7,10 "), std::string::npos) << runs[1];
    EXPECT_NE(runs[1].find("text \"AST LIST\""), std::string::npos) << runs[1] << "\n" << runs[0];
    EXPECT_EQ(runs[1].find("font \"Courier Scrivora\" 12 "), std::string::npos) << runs[1]; // smaller
}

// A run far down a long document is drawn where it is, not at a 16-bit limit.
TEST_F(GalTextRunDrawingTest, RunsBeyondSixteenBitsLandWhereTheyAre)
{
    GalleyFontDocument doc(u"Courier Scrivora", 12, u"deep\r");
    doc.draw(context.get(), 3, co_ordinate{40000, 0});
    ASSERT_EQ(calls("DrawGlyphRun").size(), 1u);
    EXPECT_NE(calls("DrawGlyphRun")[0].find("@0,40010 "), std::string::npos) << calls("DrawGlyphRun")[0];
}

} // namespace

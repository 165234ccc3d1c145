#include "core/strings/SVEncodings.h"
#include "galley/GalleyTestFonts.h"
#include "galley/fonts/gal_font_state.h"
#include "galley/glue/gal_context.h"
#include "galley/glue/gal_font.h"
#include "galley/glue/gal_font_face.h"
#include "galley/glue/gal_text_line.h"
#include "galley/support/GalleyFontDocument.h"
#include "support/fakes/SVHeadlessGraphicsFactory.h"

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

    // Gives [start, end) the plain style with one slot set and draws the document afresh.
    void draw_with_slot(GalleyFontDocument& doc, int64_t start, int64_t end, int slot, int16_t value = 1)
    {
        style_info style = doc.plain_style();
        style.styles[slot] = value;
        doc.format(start, end, style);
        factory->ClearLog();
        doc.draw(context.get(), 3);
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

    // The log form of one glyph: its number at its position.
    static std::string glyph_at(uint32_t glyph, double x, double y)
    {
        return std::to_string(glyph) + "@" + sv::test::Number(x) + "," + sv::test::Number(y);
    }

    // The log form of the glyphs of the text in the script font at the x positions.
    static std::string glyphs_at(const std::u16string& text, const std::vector<double>& x, int baseline)
    {
        const auto font = gal_font::with_name(u"Courier Scrivora", 12);
        std::string out;
        for (size_t i = 0; i < text.size(); ++i)
            out.append(" ").append(glyph_at(font->face().glyph_for(text[i]), x[i], baseline));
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

// A character the script font lacks is drawn in the font that stands in for it, at its measured place.
TEST_F(GalTextRunDrawingTest, FallbackGlyphsAreDrawnInTheirOwnFont)
{
    ASSERT_FALSE(gal_font::with_name(u"Courier Scrivora", 12)->has_glyph(U'\u03BB'));
    GalleyFontDocument doc(u"Courier Scrivora", 12, u"a\u03BBb\r");
    doc.draw(context.get(), 3);
    const std::vector<std::string> runs = calls("DrawGlyphRun");
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0], "DrawGlyphRun font \"Courier Scrivora\" 12 rgb(0,0,0) glyphs" + glyphs_at(u"a", {0}, 10) +
        " text \"a\"");
    EXPECT_EQ(runs[1].find("font \"Courier Scrivora\""), std::string::npos) << runs[1];
    EXPECT_NE(runs[1].find("@7,10 text \"\u03BB\""), std::string::npos) << runs[1];
    EXPECT_EQ(runs[2], "DrawGlyphRun font \"Courier Scrivora\" 12 rgb(0,0,0) glyphs" + glyphs_at(u"b", {14}, 10) +
        " text \"b\"");
}

// Clusters move to their measured places whole: a combining mark keeps its place on its base.
// Only the product's Devanagari face is placed by its shaper alone, conjuncts and reordered
// vowel signs included.
TEST_F(GalTextRunDrawingTest, MarksStayOnTheirBaseAndShapedFacesKeepTheShapersPlaces)
{
    {
        GalleyFontDocument doc(u"Courier Scrivora", 12, u"q\u0326x\r");
        doc.draw(context.get(), 3);
        const auto font = gal_font::with_name(u"Courier Scrivora", 12);
        const gal_text_line line(u"q\u0326x", {{0, 3, font}});
        const gal_glyph_run& glyphs = line.glyph_runs().at(0);
        ASSERT_EQ(glyphs.glyph_count(), 3u);
        // The mark under the q where the shaper put it, the x at the next measured place.
        const std::string mark = glyph_at(glyphs.glyphs[1], glyphs.positions[1].x - glyphs.positions[0].x,
            10 - glyphs.positions[1].y);
        EXPECT_EQ(calls("DrawGlyphRun"),
            (std::vector<std::string>{"DrawGlyphRun font \"Courier Scrivora\" 12 rgb(0,0,0) glyphs " +
                glyph_at(glyphs.glyphs[0], 0, 10) + ' ' + mark + ' ' + glyph_at(glyphs.glyphs[2], 14, 10) +
                " text \"q\u0326x\""}));
    }
}

// Justification spreads the measured clusters; the product's Devanagari face keeps the places its
// shaper gives, conjuncts and reordered vowel signs included.
TEST_F(GalTextRunDrawingTest, ExtraWidthMovesMeasuredClustersButNotShapedFaces)
{
    auto draw_with_extra = [&](GalleyFontDocument& doc, int64_t length, int64_t extra) {
        gal_port port;
        gal_open_port(doc.rec()->globals, context.get(), 0, &port);
        gal_port_proc(doc.rec(), 0, &port, nullptr);
        style_walk walk{};
        gal_prepare_style_walk(doc.rec(), 0, &walk, true);
        draw_points points{};
        points.start = co_ordinate{10, 0};
        points.end = co_ordinate{10, 100};
        factory->ClearLog();
        gal_draw_text_run(doc.rec(), &walk, galley_record<char16_t>(doc.doc().block(0)->text), 0, length, &points,
            extra, 3);
        gal_prepare_style_walk(doc.rec(), 0, nullptr, true);
        gal_port_proc(doc.rec(), 1, &port, nullptr);
        gal_close_port(0, &port);
        std::vector<std::string> runs = calls("DrawGlyphRun");
        for (std::string& run : runs)
            run = run.substr(run.find(" glyphs "));
        return runs;
    };
    GalleyFontDocument script(u"Courier Scrivora", 12, u"a b\r");
    EXPECT_EQ(draw_with_extra(script, 3, 6),
        (std::vector<std::string>{" glyphs" + glyphs_at(u"a b", {0, 7, 20}, 10) + " text \"a b\""}));

    const std::u16string word = u"\u0915\u093F \u0937";
    GalleyFontDocument devanagari(u"Sans Devanagari Scrivora", 12, word + u"\r");
    const gal_text_line line(word, {{0, int64_t(word.size()), gal_font::with_name(u"Sans Devanagari Scrivora", 12)}});
    std::vector<std::string> expected;
    for (const gal_glyph_run& glyphs : line.glyph_runs()) {
        std::string run = " glyphs";
        for (size_t g = 0; g < glyphs.glyph_count(); ++g)
            run.append(" ").append(glyph_at(glyphs.glyphs[g], glyphs.positions[g].x, 10 - glyphs.positions[g].y));
        expected.push_back(run + " text \"" + sv::ToUTF8(word.substr(size_t(glyphs.start), size_t(glyphs.length))) +
            "\"");
    }
    EXPECT_EQ(draw_with_extra(devanagari, int64_t(word.size()), 6), expected);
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
        draw_with_slot(doc, 0, 5, c.slot);
        EXPECT_EQ(calls("DrawLine"), c.lines);
        const std::vector<std::string> modes = calls("SetAntialias");
        EXPECT_NE(std::find(modes.begin(), modes.end(), "SetAntialias false"), modes.end());
    }
}

TEST_F(GalTextRunDrawingTest, WordUnderlinesLeaveTheBlanksOut)
{
    GalleyFontDocument doc(u"Courier Scrivora", 12, u"to be  seen\r");
    draw_with_slot(doc, 0, 11, 8);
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
    auto first = [&](const std::string& word) {
        return std::find_if(log.begin(), log.end(), [&](const std::string& l) { return l.rfind(word, 0) == 0; });
    };
    EXPECT_LT(first("FillRect"), first("DrawGlyphRun"));
}

TEST_F(GalTextRunDrawingTest, CapitalsAndSmallCapitalsDrawTheirCaseForms)
{
    GalleyFontDocument doc(u"Courier Scrivora", 12, u"Cast list\r");
    draw_with_slot(doc, 0, 9, 15);
    ASSERT_EQ(calls("DrawGlyphRun").size(), 1u);
    EXPECT_NE(calls("DrawGlyphRun")[0].find("text \"CAST LIST\""), std::string::npos);

    // Small capitals: the upper-case letters in the run's style, the rest in capitals of the
    // small-capitals style, each piece where the run's measure puts it.
    draw_with_slot(doc, 0, 9, 17, -1); // -1: the companion at its default size
    const std::vector<std::string> runs = calls("DrawGlyphRun");
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_NE(runs[0].find("font \"Courier Scrivora\" 12 rgb(0,0,0) glyphs " +
        std::to_string(gal_font::with_name(u"Courier Scrivora", 12)->face().glyph_for(u'C')) + "@0,10 text \"C\""),
        std::string::npos) << runs[0];
    EXPECT_NE(runs[1].find("@7,10 "), std::string::npos) << runs[1];
    EXPECT_NE(runs[1].find("text \"AST LIST\""), std::string::npos) << runs[1] << "\n" << runs[0];
    EXPECT_EQ(runs[1].find("font \"Courier Scrivora\" 12 "), std::string::npos) << runs[1]; // smaller
}

// A scaled document draws its font at the scale and spreads the measured positions with it.
TEST_F(GalTextRunDrawingTest, AScaledDocumentScalesFontAndPositions)
{
    GalleyFontDocument doc(u"Courier Scrivora", 12, u"abc\r");
    const scale_record twice{{0, 0}, (int64_t(2) << 16) | 1};
    gal_set_scale(doc.doc().ref(), &twice, gal_draw_none);
    doc.draw(context.get(), 3);
    ASSERT_EQ(calls("DrawGlyphRun").size(), 1u);
    const auto font = gal_font::with_name(u"Courier Scrivora", 24);
    auto glyph = [&](char16_t c) { return std::to_string(font->face().glyph_for(c)); };
    EXPECT_EQ(calls("DrawGlyphRun")[0], "DrawGlyphRun font \"Courier Scrivora\" 24 rgb(0,0,0) glyphs " + glyph(u'a') +
        "@0,10 " + glyph(u'b') + "@14,10 " + glyph(u'c') + "@28,10 text \"abc\"");
    // The flip of text drawing: the current port's height minus the position.
    co_ordinate point{30, 5};
    gal_flip_y(doc.rec(), &point);
    EXPECT_EQ(point.v, -30);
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

namespace {

// Marks are drawn in the mark font by the top of their line: the recording graphics' ascent is 9.
TEST_F(GalTextRunDrawingTest, InvisibleCharactersAreMarkedWithVisibleSigns)
{
    struct marks_case {
        std::u16string text;
        std::vector<std::string> marks;
    };
    const std::string font = " font \"Helvetica\" 12 0x0 false";
    const std::vector<marks_case> cases = {
        // A blank, and the paragraph end past the segment's width; the text's end has its
        // paragraph mark.
        {u"a b\r", {"DrawText \"\u00B7\" (7,1)" + font, "DrawText \"\u00B6\" (28,1)" + font}},
        // The last line without a paragraph end shows the end of the text.
        {u"ab", {"DrawText \"\u00A7\" (14,1)" + font}},
    };
    for (const marks_case& c : cases) {
        GalleyFontDocument doc(u"Courier Scrivora", 12, c.text);
        doc.rec()->attributes |= gal_attr_mark_invisibles;
        factory->ClearLog();
        doc.draw(context.get(), 3);
        std::vector<std::string> marks = calls("DrawText");
        std::sort(marks.begin(), marks.end());
        std::vector<std::string> expected = c.marks;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(marks, expected);
    }
    // No mark record draws nothing.
    GalleyFontDocument doc(u"Courier Scrivora", 12, u"x");
    factory->ClearLog();
    const co_ordinate at{10, 10};
    gal_draw_mark(doc.rec(), nullptr, &at);
    EXPECT_TRUE(calls("DrawText").empty());
}

// The tab gap of an underlined style is underlined from the gap's left edge over its width, on
// the baseline the style's descent above the gap's bottom.
TEST_F(GalTextRunDrawingTest, TabGapsOfUnderlinedTextAreUnderlined)
{
    GalleyFontDocument doc(u"Courier Scrivora", 12, u"a\tb\r");
    style_info underlined = doc.plain_style();
    underlined.styles[2] = 1;
    doc.format(0, 4, underlined);
    gal_port port;
    gal_open_port(doc.rec()->globals, context.get(), 0, &port);
    gal_port_proc(doc.rec(), 0, &port, nullptr);
    style_walk walk{};
    gal_prepare_style_walk(doc.rec(), 1, &walk, true);
    const tab_rec tab{};
    const rectangle gap{{0, 7}, {12, 48}};
    factory->ClearLog();
    gal_par_draw_tab_proc(doc.rec(), &walk, &tab, &gap);
    EXPECT_EQ(calls("DrawLine"), (std::vector<std::string>{"DrawLine (7,12) (48,12) pen 1x1 rgb(0,0,0) style 0"}));
    // A plain style draws nothing there.
    walk.style->styles[2] = 0;
    factory->ClearLog();
    gal_par_draw_tab_proc(doc.rec(), &walk, &tab, &gap);
    EXPECT_TRUE(calls("DrawLine").empty());
    walk.style->styles[2] = 1;
    gal_prepare_style_walk(doc.rec(), 0, nullptr, true);
    gal_port_proc(doc.rec(), 1, &port, nullptr);
    gal_close_port(0, &port);
}

} // namespace

#include "core/graphics/SVGraphics.h"
#include "galley/GalleyTestFonts.h"
#include "galley/glue/gal_context.h"
#include "galley/glue/gal_font.h"
#include "galley/glue/gal_font_face.h"
#include "support/fakes/SVHeadlessGraphicsFactory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

class GalContextTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        context = gal_context::make_bitmap(200, 100);
        ASSERT_NE(context, nullptr);
        factory->ClearLog();
    }

    // The log lines that start with the word.
    std::vector<std::string> calls(const std::string& word) const
    {
        std::vector<std::string> found;
        for (const std::string& line : factory->GetLog())
            if (line == word || line.rfind(word + " ", 0) == 0)
                found.push_back(line);
        return found;
    }

    SVScopedGraphicsFactory factory;
    std::unique_ptr<gal_context> context;
};

TEST(GalContextBitmapTest, NoBitmapWithoutAGraphicsFactoryOrASize)
{
    EXPECT_EQ(gal_context::make_bitmap(10, 10), nullptr);
    SVScopedGraphicsFactory factory;
    EXPECT_EQ(gal_context::make_bitmap(0, 10), nullptr);
    EXPECT_NE(gal_context::make_bitmap(10, 10), nullptr);
    const auto& log = factory->GetLog();
    EXPECT_NE(std::find(log.begin(), log.end(), "CreateBitmap {0,0,10,10} -> true"), log.end());
}

// A bottom-up drawing model flips y with translate(0, height) scale(1, -1); the context maps
// that back onto the graphics' top-down units.
TEST_F(GalContextTest, AFlippedTransformLandsWhereTheTopDownRectangleIs)
{
    context->translate(0, 100);
    context->scale(1, -1);
    context->set_fill_color({1, 0.5, 0, 1});
    context->fill_rect({10, 10, 20, 30});
    ASSERT_EQ(calls("FillRect").size(), 1u);
    EXPECT_EQ(calls("FillRect")[0], "FillRect {10,60,20,30} rgb(65535,32768,0)");
}

TEST_F(GalContextTest, ClipsIntersectAndSavedStatesComeBack)
{
    context->save_state();
    context->translate(5, 5);
    context->clip_to_rect({0, 0, 50, 50});
    context->clip_to_rect({20, 20, 100, 100});
    const gal_rect clip = context->clip_bounds();
    EXPECT_EQ(clip.x, 20);
    EXPECT_EQ(clip.y, 20);
    EXPECT_EQ(clip.width, 30);
    EXPECT_EQ(clip.height, 30);
    EXPECT_EQ(calls("SetClipRegion").back(), "SetClipRegion {25,25,30,30}");
    context->set_fill_color({0, 0, 1, 1});
    context->set_blend_mode(gal_blend_mode::exclusion);
    context->set_antialias(false);
    context->restore_state();
    EXPECT_EQ(context->transform().tx, 0);
    EXPECT_EQ(context->fill_color().blue, 0);
    EXPECT_EQ(context->blend_mode(), gal_blend_mode::normal);
    EXPECT_TRUE(context->antialias());
    EXPECT_EQ(context->clip_bounds().width, 200);
    EXPECT_EQ(calls("RestoreState").size(), 1u);
    // A restore without a saved state changes nothing.
    context->restore_state();
    EXPECT_EQ(calls("RestoreState").size(), 1u);
}

TEST_F(GalContextTest, PathsAreStrokedWithTheLineWidthColourAndDash)
{
    context->scale(2, 2);
    context->set_stroke_color({0, 0, 0, 1});
    context->set_line_width(1);
    context->set_line_dash(0, {2, 2});
    context->move_to(1, 1);
    context->add_line_to(11, 1);
    context->move_to(1, 5);
    context->add_line_to(1, 9);
    context->add_line_to(5, 9);
    context->stroke_path();
    const std::vector<std::string> lines = calls("DrawPolyline");
    ASSERT_EQ(lines.size(), 2u);
    // The pattern is scaled with the drawing, like the width.
    EXPECT_EQ(lines[0], "DrawPolyline 1 pen 2x2 rgb(0,0,0) style 0 dashes 4 4 phase 0");
    EXPECT_EQ(lines[1], "DrawPolyline 2 pen 2x2 rgb(0,0,0) style 0 dashes 4 4 phase 0");
    // The path is used up; a solid dash strokes solid.
    context->stroke_path();
    EXPECT_EQ(calls("DrawPolyline").size(), 2u);
    context->set_line_dash(0, {});
    context->move_to(0, 0);
    context->add_line_to(1, 0);
    context->stroke_path();
    EXPECT_EQ(calls("DrawPolyline").back(), "DrawPolyline 1 pen 2x2 rgb(0,0,0) style 0");
}

// Glyphs are drawn by their numbers in the font's file, at their positions mapped onto the
// graphics' top-down units, with the text of their clusters.
TEST_F(GalContextTest, AGlyphRunIsDrawnByGlyphNumbersAtItsPositions)
{
    ASSERT_TRUE(GalleyTestFonts::Load());
    const auto font = gal_font::with_name(u"Courier Scrivora", 12);
    auto glyph = [&](char16_t c) { return std::to_string(font->face().glyph_for(c)); };
    const gal_text_line line(u"abc", {{0, 3, font}});
    context->set_fill_color({0, 0, 0, 1});
    context->set_text_position(10, 30);
    context->draw_glyph_run(line, 0);
    // The face's own advances, 7.1953125 points.
    EXPECT_EQ(calls("DrawGlyphRun"),
        (std::vector<std::string>{"DrawGlyphRun font \"Courier Scrivora\" 12 rgb(0,0,0) glyphs " + glyph(u'a') +
            "@10,30 " + glyph(u'b') + "@17.1953,30 " + glyph(u'c') + "@24.3906,30 text \"abc\""}));

    // Positions given by the caller, in the context's font at its size, under a flipped
    // text matrix (translate by the height, scale (1, -1)) as a bottom-up model sets it.
    factory->ClearLog();
    context->set_font(font->copy_at_size(24));
    context->set_text_matrix(gal_transform{}.translated(0, 100).scaled(1, -1));
    const gal_glyph_point at[] = {{50, 60}, {70, 60}};
    context->show_glyphs_at_positions(line, 0, 1, 2, at);
    EXPECT_EQ(calls("DrawGlyphRun"),
        (std::vector<std::string>{"DrawGlyphRun font \"Courier Scrivora\" 24 rgb(0,0,0) glyphs " + glyph(u'b') +
            "@50,40 " + glyph(u'c') + "@70,40 text \"bc\""}));

    // A string at a point in the selected font.
    factory->ClearLog();
    context->set_text_matrix(gal_transform{});
    context->select_font(u"Helvetica", 12);
    context->show_text_at_point(u"\u00B6", 5, 40);
    EXPECT_EQ(calls("DrawText"), (std::vector<std::string>{"DrawText \"\u00B6\" (5,31) font \"Helvetica\" 12 0x0 false"}));
}

} // namespace

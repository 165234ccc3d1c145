/*
 * Checks what highlight and caret drawing send to the graphics, by comparing text lines in the log
 * of a headless factory. The fixture opens a port on a bitmap context and gives it to the
 * document. Each test then changes the selection or sends a cursor verb, and filters the log by
 * the first word of the call. The log keeps growing until it is cleared, so the tests clear it
 * just before the step they measure. Highlight colours are set without a document and are
 * therefore reset after each test.
 */
#include "galley/glue/gal_context.h"
#include "galley/support/GalleyHeldContext.h"
#include "core/graphics/SVGraphics.h"
#include "galley/selection/GalSelectionFixture.h"
#include "support/fakes/SVHeadlessGraphicsFactory.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A document drawing into a recording graphics through its own port, with a port scope open.
class GalHiliteDrawingTest : public ::testing::Test {
protected:
    // The port must be opened on the context before the document can take it, and the state bit
    // then tells drawing that a port scope is open. The log is cleared last, so that nothing
    // logged during the set-up counts in a test.
    void SetUp() override
    {
        const co_ordinate size{200, 200};
        held.context = gal_make_bitmap_context(&size);
        ASSERT_NE(held.context, nullptr);
        gal_port port;
        gal_open_port(doc.globals(), held.context, 0, &port);
        gal_set_port(doc.ref(), &port);
        doc->state |= gal_state_port_set;
        const gal_rgba yellow{1, 1, 0, 1};
        gal_set_hilite_fill(&yellow);
        factory->ClearLog();
    }

    // The port bit was set by hand, so it is cleared by hand before the document goes. The fill,
    // stroke and width would otherwise carry over into the next test.
    void TearDown() override
    {
        doc->state &= ~gal_state_port_set;
        gal_set_hilite_colors(nullptr, nullptr, 0);
    }

    std::vector<std::string> calls(const std::string& word) const
    {
        return gal_log_lines_starting(factory->GetLog(), word);
    }

    // Members are destroyed in reverse order: the document goes first, then the context it draws
    // into, then the factory.
    SVScopedGraphicsFactory factory;
    GalleyHeldContext held;
    SelectionDocument doc{u"hello world\rxy"};
};

TEST_F(GalHiliteDrawingTest, HighlightBlendsByTheBackground)
{
    // The limit lies between the last two greys: 0x4000 / 0xFFFF is about 0.25 and gives multiply,
    // while 0x3000 / 0xFFFF is about 0.19 and still gives exclusion.
    const struct {
        color_value background;
        const char* mode;
    } cases[] = {
        {{0, 0, 0, 0}, "SetBlendMode exclusion"},
        {{0xFFFF, 0xFFFF, 0xFFFF, 0}, "SetBlendMode multiply"},
        {{0x4000, 0x4000, 0x4000, 0}, "SetBlendMode multiply"}, // a channel above 0.2
        {{0x3000, 0x3000, 0x3000, 0}, "SetBlendMode exclusion"},
    };
    for (const auto& c : cases) {
        // The previous case left 1 to 3 selected. Going back to a caret makes the next
        // gal_set_selection a real change that has to draw.
        doc.select(0, 0);
        doc->bk_color = c.background;
        factory->ClearLog();
        gal_set_selection(doc.ref(), 1, 3, 0, gal_draw_choose);
        ASSERT_EQ(calls("SetBlendMode").size(), 1u) << c.mode;
        EXPECT_EQ(calls("SetBlendMode")[0], c.mode);
        const auto fills = calls("FillRect");
        ASSERT_EQ(fills.size(), 1u);
        // The rectangle is left, top, width, height. Characters are 7.25 wide, so offsets 1 and 3
        // lie at 7.25 and 21.75, rounded to 7 and 22, which makes the width 15.
        EXPECT_EQ(fills[0], "FillRect {7,0,15,12} rgb(65535,65535,0)");
    }
    // The blend mode does not outlive the highlight.
    EXPECT_EQ(held.context->graphics().GetBlendMode(), SVBlendMode::kNormal);
}

TEST_F(GalHiliteDrawingTest, HighlightIsStrokedWhenAStrokeIsSet)
{
    const gal_rgba red{1, 0, 0, 1};
    gal_set_hilite_stroke(&red);
    gal_set_hilite_width(2);
    EXPECT_EQ(gal_get_hilite_width(), 2);
    ASSERT_NE(gal_get_hilite_stroke(), nullptr);
    gal_set_selection(doc.ref(), 1, 3, 0, gal_draw_choose);
    // One line for each side of the rectangle; the first is the top edge from 7 to 22, and its pen
    // takes the width of 2.
    EXPECT_EQ(calls("DrawLine").size(), 4u);
    EXPECT_EQ(calls("DrawLine")[0], "DrawLine (7,0) (22,0) pen 2x2 rgb(65535,0,0) style 0");
}

TEST_F(GalHiliteDrawingTest, ShapeTakenAwayIsErasedWithTheBackground)
{
    gal_set_selection(doc.ref(), 1, 3, 0, gal_draw_none);
    gal_rebuild_highlight(doc.rec());
    // The test needs the old shape after the selection has moved on, so it takes its own copy
    // before the second rebuild and disposes of it below.
    memory_ref old = gal_duplicate_memory(doc->work_shapes[0]);
    gal_set_selection(doc.ref(), 5, 5, 0, gal_draw_none);
    gal_rebuild_highlight(doc.rec());
    factory->ClearLog();
    // gal_port_proc with 0 and with 1 bracket the direct call to gal_draw_selection_hilite, which
    // is made here without gal_set_selection around it.
    gal_port_proc(doc.rec(), 0, &doc->port, nullptr);
    gal_draw_selection_hilite(doc.rec(), old);
    gal_port_proc(doc.rec(), 1, &doc->port, nullptr);
    EXPECT_TRUE(calls("SetBlendMode").empty());
    const auto fills = calls("FillRect");
    ASSERT_FALSE(fills.empty());
    // Erasing fills the old area with plain white, the background, and sets no blend mode. That
    // also wipes the glyphs, which is why the text has to be drawn again.
    EXPECT_EQ(fills[0], "FillRect {7,0,15,12} rgb(65535,65535,65535)");
    // The text under it is drawn again.
    const auto runs = calls("DrawGlyphRun");
    ASSERT_FALSE(runs.empty());
    EXPECT_NE(runs[0].find("text \"hello \""), std::string::npos);
    gal_dispose_shape(old);

    // With no port scope nothing is drawn.
    doc->state &= ~gal_state_port_set;
    factory->ClearLog();
    gal_set_selection(doc.ref(), 1, 3, 0, gal_draw_choose);
    EXPECT_TRUE(calls("FillRect").empty());
}

TEST_F(GalHiliteDrawingTest, CaretIsALineInTheContrastColourDrawnOnce)
{
    const struct {
        color_value background;
        const char* colour;
    } cases[] = {
        {{0xFFFF, 0xFFFF, 0xFFFF, 0}, "rgb(0,0,0)"},
        {{0, 0, 0x8000, 0}, "rgb(65535,65535,65535)"},
    };
    for (const auto& c : cases) {
        doc->bk_color = c.background;
        doc.select(3, 3);
        // If the caret were still marked as shown, the first show verb would count as already
        // drawn and log no line.
        doc->attributes &= ~gal_attr_caret_shown;
        factory->ClearLog();
        gal_draw_cursor(doc.ref(), gal_cursor_show);
        gal_draw_cursor(doc.ref(), gal_cursor_show); // already drawn: nothing
        const auto lines = calls("DrawLine");
        ASSERT_EQ(lines.size(), 1u);
        // From the line's top to ascent + descent below it.
        EXPECT_EQ(lines[0], "DrawLine (22,0) (22,11) pen 1x1 " + std::string(c.colour) + " style 0");
        EXPECT_EQ(gal_is_blink_on(doc.ref()), 1);
        EXPECT_EQ(calls("SetAntialias false").size(), 1u);

        // Erasing paints the background colour over it, once.
        factory->ClearLog();
        gal_draw_cursor(doc.ref(), gal_cursor_hide);
        gal_draw_cursor(doc.ref(), gal_cursor_hide);
        ASSERT_EQ(calls("DrawLine").size(), 1u);
        // Only the red part is compared, and that is enough to tell erasing from drawing: it is
        // 65535 against a black caret in the first case and 0 against a white one in the second.
        EXPECT_NE(calls("DrawLine")[0].find("rgb(" + std::to_string(c.background.red)), std::string::npos);
        EXPECT_EQ(gal_is_blink_on(doc.ref()), 0);
    }
}

TEST_F(GalHiliteDrawingTest, ComputingTheCaretPointDrawsNothing)
{
    doc.select(0, 0);
    factory->ClearLog();
    gal_draw_cursor(doc.ref(), gal_cursor_compute);
    EXPECT_TRUE(calls("DrawLine").empty());
    EXPECT_EQ(doc->caret_point.h, 1); // an x of 0 is stored as 1
    // The stored point is the lower end of the caret, the same 11 at which the caret lines in the
    // other tests end.
    EXPECT_EQ(doc->caret_point.v, gal_test_ascent + gal_test_descent);

    // The cursor hook draws nothing while caret drawing is held.
    doc->state |= gal_state_no_cursor;
    gal_draw_cursor(doc.ref(), gal_cursor_show);
    EXPECT_TRUE(calls("DrawLine").empty());
    doc->state &= ~gal_state_no_cursor;
}

TEST_F(GalHiliteDrawingTest, ANewSelectionHidesTheOldHighlightAndPlacesTheCaret)
{
    gal_set_selection(doc.ref(), 1, 3, 0, gal_draw_choose);
    factory->ClearLog();
    gal_set_selection(doc.ref(), 5, 5, 0, gal_draw_choose);
    const auto fills = calls("FillRect");
    ASSERT_FALSE(fills.empty());
    for (const std::string& fill : fills)
        EXPECT_NE(fill.find("rgb(65535,65535,65535)"), std::string::npos) << fill; // never the highlight again
    EXPECT_FALSE(calls("DrawGlyphRun").empty());
    ASSERT_EQ(calls("DrawLine").size(), 1u);
    // Offset 5 lies at 5 x 7.25 = 36.25, rounded to 36.
    EXPECT_EQ(calls("DrawLine")[0], "DrawLine (36,0) (36,11) pen 1x1 rgb(0,0,0) style 0");

    // Back to a range: the caret goes and the highlight comes.
    factory->ClearLog();
    gal_set_selection(doc.ref(), 6, 8, 0, gal_draw_choose);
    EXPECT_EQ(calls("DrawLine").size(), 1u); // the caret erased
    // Offsets 6 to 8 are the first two characters of the second line: from 0 to 14.5, rounded to
    // 15, one line height of 12 further down.
    EXPECT_EQ(calls("FillRect").back(), "FillRect {0,12,15,12} rgb(65535,65535,0)");
    EXPECT_EQ(gal_is_blink_on(doc.ref()), 0);
}

TEST_F(GalHiliteDrawingTest, BlinkingStylesAreRedrawnOnADueBlink)
{
    style_info blinking = doc.plain_style();
    // This style slot makes the text blink. A tick verb leaves such text alone; only the toggle
    // verb redraws it.
    blinking.styles[24] = 1;
    doc.format_as(2, 4, blinking);
    gal_port_proc(doc.rec(), 0, &doc->port, nullptr);
    factory->ClearLog();
    gal_idle_proc(doc.rec(), gal_cursor_tick);
    EXPECT_TRUE(calls("DrawGlyphRun").empty());
    gal_idle_proc(doc.rec(), gal_cursor_toggle);
    // The line that holds the blinking text, and no other.
    const auto runs = calls("DrawGlyphRun");
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_NE(runs[0].find("text \"hello \""), std::string::npos);
    gal_port_proc(doc.rec(), 1, &doc->port, nullptr);
}

TEST_F(GalHiliteDrawingTest, ACaretDrawnForActivationIsErasedLater)
{
    doc.select(3, 3);
    doc->attributes &= ~gal_attr_caret_shown;
    factory->ClearLog();
    gal_draw_cursor(doc.ref(), gal_cursor_activate);
    EXPECT_EQ(gal_is_blink_on(doc.ref()), 1); // drawn, so that the erase below takes it away
    gal_draw_cursor(doc.ref(), gal_cursor_hide);
    const auto lines = calls("DrawLine");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[1].find("rgb(65535,65535,65535)"), std::string::npos);

    // A blink toggles: drawn, then erased.
    factory->ClearLog();
    // The hide above left the caret unshown, so the first toggle draws in black and the second
    // erases in white.
    gal_draw_cursor(doc.ref(), gal_cursor_toggle);
    gal_draw_cursor(doc.ref(), gal_cursor_toggle);
    ASSERT_EQ(calls("DrawLine").size(), 2u);
    EXPECT_NE(calls("DrawLine")[0].find("rgb(0,0,0)"), std::string::npos);
    EXPECT_NE(calls("DrawLine")[1].find("rgb(65535,65535,65535)"), std::string::npos);
    EXPECT_EQ(gal_is_blink_on(doc.ref()), 0);
}

} // namespace

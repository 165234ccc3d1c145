/*
 * Checks the layer between the engine's drawing types and a graphics context: colours, rectangles,
 * ports, clipping and bitmap contexts. The plain tests convert a value and compare numbers. The
 * fixture opens a port on a bitmap context for a test document, then reads back what was drawn as
 * text lines from the headless factory's log. Port calls work in pairs, verb 0 to begin and verb 1
 * to end, and share the current port held in the engine globals. A test that begins a scope
 * therefore ends it too.
 */
#include "galley/glue/gal_context.h"
#include "galley/support/GalleyHeldContext.h"
#include "galley/support/GalleyTestDocument.h"
#include "support/fakes/SVHeadlessGraphicsFactory.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

TEST(GalDrawingColorTest, EngineColoursBecomeContextColoursAndBack)
{
    gal_rgba rgba;
    // The fourth field, 0x1234, must not leak into the result: alpha comes out as 1.0 whatever it
    // holds.
    const color_value orange{0xFFFF, 0x8000, 0, 0x1234};
    gal_make_cgcolor(&orange, &rgba);
    EXPECT_DOUBLE_EQ(rgba.red, 1.0);
    EXPECT_DOUBLE_EQ(rgba.green, 32768.0 / 65535.0);
    EXPECT_DOUBLE_EQ(rgba.blue, 0.0);
    EXPECT_DOUBLE_EQ(rgba.alpha, 1.0);

    // Each channel is taken from 1, so full red becomes 0 and absent blue becomes 1, while the
    // output record is simply overwritten.
    gal_make_inverse_cgcolor(&orange, &rgba);
    EXPECT_DOUBLE_EQ(rgba.red, 0.0);
    EXPECT_DOUBLE_EQ(rgba.green, 1.0 - 32768.0 / 65535.0);
    EXPECT_DOUBLE_EQ(rgba.blue, 1.0);

    color_value back{};
    // 0.5 * 65535 is 32767.5, which shows truncation apart from rounding; 1.5 lies above the
    // range, and the 0.3 alpha is dropped, leaving 0.
    const gal_rgba half{0.5, 1.0, 1.5, 0.3};
    gal_cgcolor_to_color_value(&half, &back);
    EXPECT_EQ(back.red, 32767); // truncated
    EXPECT_EQ(back.green, 0xFFFF);
    EXPECT_EQ(back.blue, 0xFFFF); // out of range is pinned, never wrapped
    EXPECT_EQ(back.alpha, 0);
}

TEST(GalDrawingColorTest, ContrastColourIsWhiteOnDarkAndBlackOnLight)
{
    const struct {
        color_value color;
        double channel;
    } cases[] = {
        {{0, 0, 0x8000, 0}, 1.0},           // dark blue
        {{0xFFFF, 0xFFFF, 0x8000, 0}, 0.0}, // light yellow
        {{0, 0, 0, 0}, 1.0},
        {{0xFFFF, 0xFFFF, 0xFFFF, 0}, 0.0},
    };
    for (const auto& c : cases) {
        gal_rgba rgba;
        gal_make_contrast_cgcolor(&c.color, &rgba);
        EXPECT_EQ(rgba.red, c.channel);
        EXPECT_EQ(rgba.green, c.channel);
        EXPECT_EQ(rgba.blue, c.channel);
        EXPECT_EQ(rgba.alpha, 1.0);
    }
}

TEST(GalDrawingRectTest, RectanglesConvertWithOffsetAndRounding)
{
    // Engine records put the vertical value first: top 10, left 20, bottom 40, right 70. With the
    // offset of 5 down and 3 across, x is 20 + 3 = 23 and y is 10 + 5 = 15, while the size stays
    // 50 by 30.
    const rectangle rect{{10, 20}, {40, 70}};
    const co_ordinate offset{5, 3};
    gal_rect out;
    gal_rect_to_cgrect(&rect, &offset, &out);
    EXPECT_EQ(out.x, 23);
    EXPECT_EQ(out.y, 15);
    EXPECT_EQ(out.width, 50);
    EXPECT_EQ(out.height, 30);
    gal_rect_to_cgrect(&rect, nullptr, &out);
    EXPECT_EQ(out.x, 20);

    // The edges are rounded, not the size: the right edge is 1.4 + 10.2 = 11.6, so 12, and the
    // bottom is 2.6 + 3.3 = 5.9, so 6. Rounding the width to 10 and adding it to 1 would give 11.
    const gal_rect fractional{1.4, 2.6, 10.2, 3.3};
    rectangle back;
    gal_cgrect_to_rect(&fractional, &back);
    EXPECT_EQ(back.top_left.h, 1);
    EXPECT_EQ(back.top_left.v, 3);
    EXPECT_EQ(back.bot_right.h, 12);
    EXPECT_EQ(back.bot_right.v, 6);
}

class GalDrawingPortTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Vertical first again: the bitmap is 200 wide and 100 high.
        const co_ordinate size{100, 200};
        held.context = gal_make_bitmap_context(&size);
        ASSERT_NE(held.context, nullptr);
        context = held.context;
        gal_port port;
        gal_open_port(doc.globals(), context, 0, &port);
        gal_set_port(doc.ref(), &port);
        // Whatever setup drew is dropped, so that the tests can count log lines from zero.
        factory->ClearLog();
    }

    std::vector<std::string> calls(const std::string& word) const
    {
        return gal_log_lines_starting(factory->GetLog(), word);
    }

    SVScopedGraphicsFactory factory;
    GalleyHeldContext held; // outlives the document's port
    GalleyTestDocument doc;
    gal_context* context = nullptr;
};

TEST_F(GalDrawingPortTest, NestedBeginsAndEndsRestoreThePreviousPort)
{
    engine_globals* globals = doc.globals();
    gal_port* outer_before = globals->current_port;
    gal_port inner;
    gal_open_port(globals, nullptr, 0, &inner);

    gal_port_proc(doc.rec(), 0, &doc->port, nullptr);
    EXPECT_EQ(globals->current_port, &doc->port);
    gal_port_proc(doc.rec(), 0, &inner, nullptr);
    EXPECT_EQ(globals->current_port, &inner);
    gal_port_proc(doc.rec(), 1, &inner, nullptr);
    EXPECT_EQ(globals->current_port, &doc->port);
    gal_port_proc(doc.rec(), 1, &doc->port, nullptr);
    EXPECT_EQ(globals->current_port, outer_before);

    // An end with no begin left goes nowhere and keeps the current port.
    gal_port_proc(doc.rec(), 1, &doc->port, nullptr);
    EXPECT_EQ(globals->current_port, outer_before);
    // A verb that is neither begin nor end leaves the current port alone.
    gal_port_proc(doc.rec(), 7, &doc->port, nullptr);
    EXPECT_EQ(globals->current_port, outer_before);
    gal_close_port(0, &inner);
}

TEST_F(GalDrawingPortTest, EraseFillsWithTheDocumentBackgroundAndKeepsThePortColour)
{
    engine_globals* globals = doc.globals();
    gal_port_proc(doc.rec(), 0, &doc->port, nullptr);
    // The background is set on the document, not on its port, so the two fills below can be told
    // apart by colour.
    doc->bk_color = color_value{0xFFFF, 0, 0, 0};
    const rectangle rect{{10, 20}, {30, 60}};
    gal_erase_rect_with(doc.rec(), &rect);
    const auto fills = calls("FillRect");
    ASSERT_EQ(fills.size(), 1u);
    EXPECT_EQ(fills[0], "FillRect {20,10,40,20} rgb(65535,0,0)");
    EXPECT_EQ(doc->port.bk_color.green, 0xFFFF); // the port's own white again

    gal_erase_rect(globals, &rect, nullptr, nullptr);
    EXPECT_EQ(calls("FillRect").back(), "FillRect {20,10,40,20} rgb(65535,65535,65535)");

    // Top and bottom are both 10, so the height is zero and no third fill may reach the log.
    const rectangle empty{{10, 20}, {10, 60}};
    gal_erase_rect(globals, &empty, nullptr, nullptr);
    EXPECT_EQ(calls("FillRect").size(), 2u);
    gal_port_proc(doc.rec(), 1, &doc->port, nullptr);
}

TEST_F(GalDrawingPortTest, ClipNeedsAPortScopeAndVerbOneIgnoresTheExclusionArea)
{
    const rectangle visible{{10, 10}, {50, 90}};
    gal_set_shape(doc->visible_area, &visible);
    const rectangle excluded{{10, 10}, {50, 50}};
    gal_set_shape(doc->exclusion_area, &excluded);

    gal_set_clip(doc.rec(), 1, nullptr);
    gal_rect bounds = context->clip_bounds();
    EXPECT_EQ(bounds.width, 200); // no scope: nothing clipped

    doc->state |= gal_state_port_set;
    // The clip is narrowed inside a saved state, so restoring it gives the verb 0 check below the
    // full bitmap again.
    context->save_state();
    gal_set_clip(doc.rec(), 1, nullptr);
    bounds = context->clip_bounds();
    // Had the exclusion area been cut out, the columns from 10 to 50 would be gone and x would be
    // 50 with a width of 40.
    EXPECT_EQ(bounds.x, 10);
    EXPECT_EQ(bounds.y, 10);
    EXPECT_EQ(bounds.width, 80);
    EXPECT_EQ(bounds.height, 40);
    context->restore_state();

    // Verb 0 on a changed port takes the exclusion area away.
    gal_set_clip(doc.rec(), 0, nullptr);
    memory_ref probe = gal_rect_to_shape(doc.globals()->manager, nullptr);
    const rectangle whole{{0, 0}, {100, 200}};
    gal_clip_shape_to_context(&whole, probe, context);
    rectangle clipped;
    gal_shape_bounds(probe, &clipped);
    EXPECT_EQ(clipped.top_left.h, 0);
    EXPECT_EQ(clipped.bot_right.h, 200);
    gal_dispose_shape(probe);
    doc->state &= ~gal_state_port_set;
}

TEST(GalDrawingBitmapTest, NoContextWithoutGraphicsOrSize)
{
    const co_ordinate size{10, 10};
    // This call must come before the factory is constructed, because it checks the answer when no
    // graphics are installed.
    EXPECT_EQ(gal_make_bitmap_context(&size), nullptr);
    SVScopedGraphicsFactory factory;
    // One zero dimension, here the height, is enough to be refused.
    const co_ordinate empty{0, 10};
    EXPECT_EQ(gal_make_bitmap_context(&empty), nullptr);
    gal_context* context = gal_make_bitmap_context(&size);
    EXPECT_NE(context, nullptr);
    gal_release_context(context);
}

} // namespace

/*
 * Checks how the areas of a document become regions in window coordinates, and when a port has to
 * clip to them again. The fixture's tests share one region object, which the calls under test fill
 * and region_rects turns into strings for comparison. The change tests depend on order:
 * gal_areas_changed with true settles the current state, and later answers are measured against
 * it. Tests of short rectangles, port accessors and a selection point's position stand beside
 * these. Coordinates are written vertical first, so a rectangle reads top, left, bottom, right.
 */
#include "galley/view/GalViewFixture.h"

#include "galley/glue/gal_context.h"
#include "galley/memory/gal_frame.h"

#include <cmath>
#include <vector>

namespace {

// The rectangles of a region as strings, in their order.
std::vector<std::string> region_rects(memory_ref region)
{
    std::vector<std::string> out;
    // Record 0 is left out of the list, and empty rectangles are dropped, so a region with nothing
    // in it compares equal to an empty vector.
    for (int64_t i = 1; i < gal_get_memory_size(region); ++i) {
        rectangle rect;
        gal_copy_memory_record(region, i, &rect);
        if (!gal_rect_is_empty(&rect))
            out.push_back(rect_string(rect));
    }
    return out;
}

// The hook below is a plain function and can't capture anything, so a test hands it its insets
// through this variable.
rectangle page_insets;

void insets_of_page_two(galley_rec*, int64_t page, rectangle* insets, int64_t)
{
    // For other pages the insets are left as the caller passed them.
    if (page == 2)
        *insets = page_insets;
}

class GalClipRegionsTest : public GalViewTest {
protected:
    memory_ref region() { return owned.get(); }
    // The document belongs to the base class, so it exists before this shape is made from its
    // memory manager and outlives it.
    gal_owned_ref owned{gal_rect_to_shape(doc.globals()->manager, nullptr)};
};

} // namespace

TEST(GalShortRectTest, LongRectanglesAreClampedToSixteenBits)
{
    const co_ordinate shift{10, 20};
    const co_ordinate far{10, -32770};
    // The offset is added before clamping. In the last case 32760 + 10 = 32770 is cut to 32767,
    // and 0 - 32770 is cut to -32768.
    const struct {
        rectangle rect;
        const co_ordinate* offset;
        short_rect expected;
    } cases[] = {
        {{{0, 0}, {40000, 100}}, nullptr, {0, 0, 32767, 100}},
        {{{-40000, -5}, {10, 70000}}, nullptr, {-32768, -5, 10, 32767}},
        {{{1, 2}, {3, 4}}, &shift, {11, 22, 13, 24}},
        {{{32760, 0}, {32760, 0}}, &far, {32767, -32768, 32767, -32768}},
    };
    for (const auto& c : cases) {
        short_rect out{};
        gal_long_rect_to_short(&c.rect, c.offset, &out);
        EXPECT_EQ(out.top, c.expected.top);
        EXPECT_EQ(out.left, c.expected.left);
        EXPECT_EQ(out.bottom, c.expected.bottom);
        EXPECT_EQ(out.right, c.expected.right);
    }
    short_rect rect{10, -3, 21, 40};
    rectangle wide;
    gal_short_rect_to_long(&rect, &wide);
    EXPECT_EQ(rect_string(wide), "{10,-3,21,40}");
    // Doubles each side, negative ones too: -3 becomes -6.
    const scale_record twice{{0, 0}, 0x20001};
    gal_scale_short_rect(&twice, &rect);
    EXPECT_EQ(rect.top, 20);
    EXPECT_EQ(rect.left, -6);
    EXPECT_EQ(rect.bottom, 42);
    EXPECT_EQ(rect.right, 80);
}

TEST_F(GalClipRegionsTest, AreasChangedAnswersWhatMovedSinceThePortLastDrew)
{
    lines(5);
    EXPECT_EQ(gal_areas_changed(doc.rec(), false), 1); // a new port: every change bit set
    // The answer is worked out before the state is settled, so this call still reports 1 and only
    // the next one reports 0.
    EXPECT_EQ(gal_areas_changed(doc.rec(), true), 1);
    EXPECT_EQ(doc->port.change_bits, 0);
    EXPECT_EQ(gal_areas_changed(doc.rec(), false), 0);

    // The scroll and origin rows write their fields directly and set no change bit, so the answer
    // can't rest on change_bits alone. The last row changes nothing but a bit.
    const struct {
        const char* what;
        void (*change)(galley_rec* doc);
    } cases[] = {
        {"scroll", [](galley_rec* d) { d->scroll_pos.v += 12; }},
        {"origin", [](galley_rec* d) { d->port.origin.h = 5; }},
        {"page", [](galley_rec* d) {
             const rectangle page{{0, 0}, {900, 200}};
             gal_set_shape(d->page_area, &page);
         }},
        {"exclusion", [](galley_rec* d) { d->port.change_bits |= gal_port_exclusion_changed; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.change(doc.rec());
        // Asking with false must not use up the change, or the call with true after it would
        // answer 0. That second call also gives the next case a settled start.
        EXPECT_EQ(gal_areas_changed(doc.rec(), false), 1);
        EXPECT_EQ(gal_areas_changed(doc.rec(), true), 1);
        EXPECT_EQ(gal_areas_changed(doc.rec(), false), 0);
    }
}

TEST_F(GalClipRegionsTest, ShapeRegionsAreCutMovedScaledAndInset)
{
    gal_owned_ref shape(gal_rect_to_shape(doc.globals()->manager, nullptr));
    const rectangle first{{0, 0}, {10, 100}};
    const rectangle second{{20, 0}, {40, 50}};
    gal_add_rect_to_shape(shape.get(), &first);
    gal_add_rect_to_shape(shape.get(), &second);
    const rectangle clip{{5, 0}, {30, 200}};
    const scale_record twice{{0, 0}, 0x20001};
    // The clip is in the shape's own coordinates and cuts before the move or the scale. In the
    // second case {0,0,10,100} is cut to {5,0,10,100}, then moved by 100 down and 10 across to
    // {105,10,110,110}. In the fourth the same cut rectangle is doubled to {10,0,20,200}.
    const struct {
        int64_t h;
        int64_t v;
        const scale_record* scale;
        int64_t inset;
        const rectangle* clip;
        std::vector<std::string> expected;
    } cases[] = {
        {0, 0, nullptr, 0, nullptr, {"{0,0,10,100}", "{20,0,40,50}"}},
        {10, 100, nullptr, 0, &clip, {"{105,10,110,110}", "{120,10,130,60}"}},
        {0, 0, nullptr, 3, nullptr, {"{3,3,7,97}", "{23,3,37,47}"}},
        {0, 0, &twice, 0, &clip, {"{10,0,20,200}", "{40,0,60,100}"}},
        {0, 0, nullptr, 6, nullptr, {"{26,6,34,44}"}}, // the first rectangle insets to nothing
    };
    for (const auto& c : cases) {
        // gal_shape_region adds to what the region already holds, so the result of the case before
        // has to be emptied out first.
        gal_set_shape(region(), nullptr);
        gal_shape_region(shape.get(), c.h, c.v, c.scale, c.inset, c.clip, region());
        EXPECT_EQ(region_rects(region()), c.expected);
    }
    // A rectangle that overlaps one already there adds only what lies outside it.
    const rectangle overlapping{{5, 50}, {30, 150}};
    gal_set_shape(shape.get(), &overlapping);
    gal_set_shape(region(), &first);
    gal_shape_region(shape.get(), 0, 0, nullptr, 0, nullptr, region());
    rectangle bounds;
    gal_shape_bounds(region(), &bounds);
    EXPECT_EQ(rect_string(bounds), "{0,0,30,150}");
    // The bounds would be the same if the pieces overlapped, so the areas are summed as well. The
    // rectangles share rows 5 to 10 and columns 50 to 100, which must count once: 1000 + 2500 -
    // 250 = 3250.
    int64_t area = 0;
    for (int64_t i = 1; i < gal_get_memory_size(region()); ++i) {
        rectangle r;
        gal_copy_memory_record(region(), i, &r);
        area += (r.bot_right.v - r.top_left.v) * (r.bot_right.h - r.top_left.h);
    }
    EXPECT_EQ(area, 10 * 100 + 25 * 100 - 5 * 50);
}

TEST_F(GalClipRegionsTest, ExclusionRegionIsInWindowCoordinatesWhenItCanBeSeen)
{
    lines(20);
    // The answer 1 means that no exclusion can be seen and the region is left empty; 0 means that
    // the region was filled.
    EXPECT_EQ(gal_exclusion_region(doc.rec(), nullptr, region()), 1);
    EXPECT_TRUE(region_rects(region()).empty());

    const rectangle excluded{{100, 0}, {150, 50}};
    gal_set_shape(doc->exclusion_area, &excluded);
    doc->scroll_pos = co_ordinate{20, 0};
    EXPECT_EQ(gal_exclusion_region(doc.rec(), nullptr, region()), 0);
    // Scrolling by 20 moves 100 to 80 and 150 to 130. The visible area ends at 120, so the region
    // isn't cut to it.
    EXPECT_EQ(region_rects(region()), std::vector<std::string>{"{80,0,130,50}"});

    doc->scroll_pos = co_ordinate{0, 0};
    const rectangle below{{300, 0}, {350, 50}};
    gal_set_shape(doc->exclusion_area, &below);
    EXPECT_EQ(gal_exclusion_region(doc.rec(), nullptr, region()), 1);
    EXPECT_TRUE(region_rects(region()).empty());
}

TEST_F(GalClipRegionsTest, PageRegionHoldsEveryRepetitionThatCanBeSeen)
{
    set_page(100, 200);
    set_visible(rectangle{{0, 0}, {250, 200}});
    gal_page_region(doc.rec(), nullptr, region());
    EXPECT_EQ(region_rects(region()), std::vector<std::string>{"{0,0,100,200}"});

    repeat_pages(20);
    doc->scroll_pos = co_ordinate{50, 0};
    gal_page_region(doc.rec(), nullptr, region());
    // The gap of 20 puts pages 120 apart: with the scroll of 50 they start at -50, 70 and 190. The
    // next would start at 310, past the visible bottom of 250.
    EXPECT_EQ(region_rects(region()), (std::vector<std::string>{"{-50,0,50,200}", "{70,0,170,200}", "{190,0,290,200}"}));

    // Page-rectangle insets cut the page they are given for (the hook counts pages from 1).
    page_insets = rectangle{{10, 5}, {0, 20}};
    doc->hooks.page_rect = insets_of_page_two;
    gal_page_region(doc.rec(), nullptr, region());
    // Page two started as {70,0,170,200}; its top moves down 10, its left edge in 5 and its right
    // edge in 20.
    EXPECT_EQ(region_rects(region()), (std::vector<std::string>{"{-50,0,50,200}", "{80,5,170,180}", "{190,0,290,200}"}));

    const scale_record twice{{0, 0}, 0x20001};
    doc->hooks.page_rect = nullptr;
    doc->scroll_pos = co_ordinate{0, 0};
    gal_page_region(doc.rec(), &twice, region());
    // Doubled, the pages start 240 apart. The second still begins above 250, while a third at 480
    // would not.
    EXPECT_EQ(region_rects(region()), (std::vector<std::string>{"{0,0,200,400}", "{240,0,440,400}"}));
}

TEST_F(GalClipRegionsTest, TheClipTakesTheAreasOnlyWhenTheyChanged)
{
    lines(5);
    gal_context* context = held.context;
    const rectangle page{{10, 10}, {50, 90}};
    gal_set_shape(doc->page_area, &page);
    doc->doc_info.info_flags = gal_info_keep_last_page; // clipped to the page rectangles
    open_scope();

    // Each clip is set inside a saved state, so that the narrowed one is gone before the next is
    // measured.
    context->save_state();
    gal_set_clip(doc.rec(), 0, nullptr);
    EXPECT_EQ(context->clip_bounds().width, 80);
    context->restore_state();

    // Until here the port counts as changed because it is new. Settling it makes the next
    // gal_set_clip find nothing to do.
    gal_areas_changed(doc.rec(), true);
    context->save_state();
    gal_set_clip(doc.rec(), 0, nullptr);
    EXPECT_EQ(context->clip_bounds().width, 400); // nothing changed: the context's own clip
    context->restore_state();

    doc->scroll_pos.v = 12;
    context->save_state();
    gal_set_clip(doc.rec(), 0, nullptr);
    EXPECT_EQ(context->clip_bounds().width, 80);
    context->restore_state();
}

TEST_F(GalClipRegionsTest, PortAccessorsReadAndReplaceThePortsFields)
{
    lines(5);
    const color_value grey{0x8000, 0x8000, 0x8000, 0};
    const color_value before = gal_get_page_color(doc.ref());
    EXPECT_EQ(before.red, 0xFFFF);
    // The setter returns the colour it replaced, so green is still the old 0xFFFF here.
    EXPECT_EQ(gal_set_page_color(doc.ref(), &grey).green, 0xFFFF);
    EXPECT_EQ(gal_get_page_color(doc.ref()).blue, 0x8000);
    EXPECT_EQ(gal_port_resolution(&doc->port), (int64_t(72) << 16) | 72);

    gal_context* own = doc->port.context;
    EXPECT_EQ(gal_set_port_context(doc.ref(), nullptr), own);
    gal_put_port_context(doc.ref(), own);
    EXPECT_EQ(doc->port.context, own);

    gal_set_port_value(doc.ref(), 77);
    const rectangle rect{{10, 20}, {110, 220}};
    // The call answers the port value set just before, and the lines after it check that the
    // port's context and value are the same as they were.
    EXPECT_EQ(gal_with_context(doc.ref(), nullptr, &rect), 77);
    EXPECT_EQ(doc->port.context, own);
    EXPECT_EQ(gal_get_port_value(doc.ref()), 77);

    // A new port has its change bits set already. They are cleared first, so that the exact
    // comparison below sees only what replacing the proc adds.
    gal_areas_changed(doc.rec(), true);
    EXPECT_EQ(gal_set_port_proc(doc.ref(), 5), 1);
    EXPECT_EQ(gal_get_port_proc(doc.ref()), 5);
    EXPECT_NE(doc.block(0)->flags & gal_block_rebuild, 0); // the whole text is laid out again
    EXPECT_EQ(doc->port.change_bits, gal_port_replaced);
    // Laying out clears the rebuild flag. Only then can the second call show that setting the same
    // proc again asks for no new layout.
    gal_build_all_lines(doc.rec());
    EXPECT_EQ(gal_set_port_proc(doc.ref(), 5), 0);
    EXPECT_EQ(doc.block(0)->flags & gal_block_rebuild, 0);
}

TEST_F(GalClipRegionsTest, SelectionPointPositionIsItsSegmentsLeftEdgePlusItsOffset)
{
    lines(5);
    t_select point{};
    point.offset = 7; // line 1, after "Li"
    // Marks the point as not yet located, so the call has to work out its position and clear the
    // flag.
    point.flags = gal_select_stale;
    rectangle line;
    int64_t descent = -1;
    const double h = gal_selection_point_h(doc.rec(), nullptr, &point, &line, &descent);
    EXPECT_EQ(point.flags & gal_select_stale, 0);
    EXPECT_DOUBLE_EQ(h, double(point.secondary_h));
    // std::lround rounds halves away from zero, so 14.5 is stored as 15, and the returned position
    // is that rounded value.
    EXPECT_EQ(point.secondary_h, std::lround(2 * gal_test_advance)); // 14.5
    EXPECT_EQ(line.top_left.v, line_height);
    EXPECT_EQ(line.bot_right.v, 2 * line_height);
    EXPECT_EQ(descent, gal_test_descent + gal_test_leading);
    // A located point and its block give the same.
    EXPECT_DOUBLE_EQ(gal_selection_point_h(doc.rec(), const_cast<text_block*>(doc.block(0)), &point, nullptr, nullptr), h);
}

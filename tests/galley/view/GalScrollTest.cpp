#include "galley/support/GalleyDocumentCheck.h"
#include "galley/view/GalViewFixture.h"

#include <string>
#include <vector>

namespace {

int64_t v_max(galley_rec* doc)
{
    int64_t v = -1;
    gal_max_scroll(doc, nullptr, &v);
    return v;
}

} // namespace

TEST_F(GalViewTest, AmountsAreAlignedToTheGranularityAndStopAtTheLimits)
{
    lines(50); // 600 high under 120: the maximum is 480
    EXPECT_EQ(v_max(doc.rec()), 480);
    gal_set_scroll_granularity(doc.ref(), 0, 3);
    int64_t h_granularity = 0;
    int64_t v_granularity = 0;
    gal_get_scroll_granularity(doc.ref(), &h_granularity, &v_granularity);
    EXPECT_EQ(h_granularity, 1);
    EXPECT_EQ(v_granularity, 3);

    const struct {
        int64_t amount;
        int64_t origin;
        int64_t delta;
    } steps[] = {
        {-5, 8, -8},      // away from zero to a multiple of 4
        {-5, 16, -8},
        {5, 8, 8},
        {100, 0, 8},      // no further than the top: the applied amount is the origin
        {-1000, 480, -480}, // to the maximum, unaligned
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.amount);
        gal_scroll_pixels(doc.ref(), 0, step.amount, 0);
        EXPECT_EQ(v_origin(), step.origin);
        EXPECT_EQ(doc->scroll_pos.v, step.origin);
        int64_t h = -1;
        int64_t v = 0;
        gal_last_scroll_delta(doc.ref(), &h, &v);
        EXPECT_EQ(h, 0);
        EXPECT_EQ(v, step.delta);
    }
    // Amounts and bar values at the ends of their range stop at the limits.
    gal_scroll_pixels(doc.ref(), INT64_MAX, INT64_MAX, 0);
    EXPECT_EQ(v_origin(), 0);
    gal_scroll_pixels(doc.ref(), INT64_MIN, INT64_MIN, 0);
    EXPECT_EQ(v_origin(), 480);
    gal_set_scroll_bars(doc.ref(), INT64_MIN, INT64_MIN, true, 0);
    EXPECT_EQ(v_origin(), 0);
    gal_set_scroll_bars(doc.ref(), INT64_MAX, INT64_MAX, true, 0);
    EXPECT_EQ(v_origin(), 480);
    EXPECT_EQ(gal_scroll_to_view(doc.ref(), 0, INT64_MIN, INT64_MAX, true, 0), 480);
    EXPECT_EQ(v_origin(), 0);

    // A maximum of 103 is masked to 100.
    gal_set_scroll_values(doc.ref(), 0, 0, 0, 103 - 480);
    EXPECT_EQ(v_max(doc.rec()), 100);
}

TEST_F(GalViewTest, VerbsScrollByLinesPagesAndToTheEnds)
{
    lines(50, 128); // the visible area cuts the eleventh line in two
    gal_set_scroll_values(doc.ref(), 0, 0, 100, 0);
    const struct {
        int64_t h_verb;
        int64_t v_verb;
        co_ordinate origin;
    } steps[] = {
        {0, -1, {4, 0}},    // the line cut by the bottom edge comes fully into view
        {0, -1, {16, 0}},   // a line that starts at the edge: its full height
        {0, 1, {12, 0}},    // the line cut by the top edge
        {0, -2, {132, 0}},  // a page: the cut line, more than half visible, becomes the top line
        {0, 2, {16, 0}},    // back: the line at the top becomes the bottom line
        {0, 4, {472, 0}},
        {0, 3, {0, 0}},
        {-1, 0, {0, 25}},   // an eighth of the width
        {4, 0, {0, 100}},   // the right end
        {3, 0, {0, 0}},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(std::to_string(step.h_verb) + "," + std::to_string(step.v_verb));
        gal_scroll(doc.ref(), step.h_verb, step.v_verb, 0);
        EXPECT_EQ(origin().v, step.origin.v);
        EXPECT_EQ(origin().h, step.origin.h);
    }
    gal_set_scroll_values(doc.ref(), 30, 5, 100, 0);
    gal_scroll(doc.ref(), -1, -1, 0);
    EXPECT_EQ(origin().h, 30);
    EXPECT_EQ(origin().v, 5);
}

TEST_F(GalViewTest, AUnitScrollWithoutALineAtTheTopMovesSixteen)
{
    const rectangle page{{200, 0}, {1200, 200}};
    gal_set_area_rects(doc.ref(), &page, nullptr);
    lines(50);
    gal_scroll_pixels(doc.ref(), 0, -50, 0);
    gal_scroll(doc.ref(), 0, 1, 0);
    EXPECT_EQ(v_origin(), 34);
}

TEST_F(GalViewTest, ScrollBarsReportOnlyValuesThatChanged)
{
    lines(50);
    gal_set_scroll_values(doc.ref(), 0, 0, 40, 0);
    int64_t h = -1;
    int64_t v = -1;
    int64_t h_max = -1;
    int64_t v_max = -1;
    EXPECT_EQ(gal_get_scroll_bars(doc.ref(), &h, &v, &h_max, &v_max), 1); // against zeros
    EXPECT_EQ(h, 0);
    EXPECT_EQ(v, 0);
    EXPECT_EQ(h_max, 40);
    EXPECT_EQ(v_max, 480);
    EXPECT_EQ(gal_get_scroll_bars(doc.ref(), &h, &v, &h_max, &v_max), 0);

    gal_scroll_pixels(doc.ref(), -10, -24, 0);
    EXPECT_EQ(gal_get_scroll_bars(doc.ref(), nullptr, &v, nullptr, nullptr), 1);
    EXPECT_EQ(v, 24);
    // The horizontal value was not given out, so it is not compared either.
    EXPECT_EQ(gal_get_scroll_bars(doc.ref(), nullptr, &v, nullptr, nullptr), 0);
    EXPECT_EQ(gal_get_scroll_bars(doc.ref(), &h, nullptr, nullptr, nullptr), 1);
    EXPECT_EQ(h, 10);
}

TEST_F(GalViewTest, TallDocumentsKeepTheirScrollBarValues)
{
    lines(3000); // 36,000 high: past the 16-bit range
    gal_scroll_pixels(doc.ref(), 0, -35000, 0);
    int64_t v = -1;
    int64_t v_max = -1;
    EXPECT_EQ(gal_get_scroll_bars(doc.ref(), nullptr, &v, nullptr, &v_max), 1);
    EXPECT_EQ(v, 35000);
    EXPECT_EQ(v_max, 35880);
    EXPECT_EQ(gal_get_scroll_bars(doc.ref(), nullptr, &v, nullptr, &v_max), 0);

    // Values set are taken as they are, not as 16-bit values.
    gal_set_scroll_bars(doc.ref(), 0, 30000, false, 0);
    EXPECT_EQ(v_origin(), 30000);
    gal_set_scroll_bars(doc.ref(), 0, v_max, false, 0);
    EXPECT_EQ(v_origin(), 35880);
}

TEST_F(GalViewTest, DocumentsTallerThanTheBarRangeAreDivided)
{
    repeat_pages(0x40000000);
    lines(100); // the second page lies a gap of 2^30 below the first
    const int64_t max = v_max(doc.rec());
    ASSERT_GT(doc->doc_bounds.bot_right.v, 0x3FFFFFFC);
    int64_t v = -1;
    int64_t v_max = -1;
    gal_get_scroll_bars(doc.ref(), nullptr, &v, nullptr, &v_max);
    EXPECT_EQ(v_max, max / 2);
    EXPECT_LT(v_max, INT32_MAX);

    gal_set_scroll_bars(doc.ref(), 0, 1000, false, 0);
    EXPECT_EQ(v_origin(), 2000);
    gal_set_scroll_bars(doc.ref(), 0, v_max, false, 0);
    EXPECT_EQ(v_origin(), max);
    gal_get_scroll_bars(doc.ref(), nullptr, &v, nullptr, nullptr);
    EXPECT_EQ(v, v_max);
}

TEST_F(GalViewTest, SettingABarValueLaysOutTheTextUpToTheTarget)
{
    lines(12000); // several text blocks
    ASSERT_GT(doc.block_count(), 3);
    int64_t v_max = 0;
    gal_get_scroll_bars(doc.ref(), nullptr, nullptr, nullptr, &v_max);
    gal_invalidate_range(doc.ref(), 0, doc->text_size);
    clear();

    gal_set_scroll_bars(doc.ref(), 0, v_max / 2 + 5, true, 0);
    // Aligned to a line, about half way down.
    EXPECT_EQ(v_origin() % line_height, 0);
    EXPECT_NEAR(double(v_origin()), double(v_max / 2), 2 * line_height);
    // The text past the target waits for its layout.
    EXPECT_NE(doc.block(doc.block_count() - 1)->flags & (gal_block_rebuild | gal_block_moved), 0);
    // The walk's own calls count the blocks (laying out one block may report its progress too).
    const std::string blocks = std::to_string(doc.block_count());
    std::string total = "/";
    total += blocks;
    std::vector<std::string> progress;
    for (const std::string& line : events_of("progress 0"))
        if (line.size() > total.size() && line.compare(line.size() - total.size(), total.size(), total) == 0)
            progress.push_back(line);
    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(progress.front(), std::string("progress 0 1") += total);
    EXPECT_EQ(progress.back(), (std::string("progress 0 ") += blocks) += total);
}

TEST_F(GalViewTest, ScrollToViewMovesOnlyWhenTheCaretIsOutOfView)
{
    lines(50);
    open_scope();
    EXPECT_EQ(gal_scroll_to_view(doc.ref(), 5, 0, 0, false, 1), 0);
    EXPECT_TRUE(events().empty());
    EXPECT_TRUE(draws().empty());

    const int64_t line20 = 20 * 5; // its caret rectangle is {240, 252}
    const struct {
        int64_t margin;
        bool align;
        int64_t origin;
    } cases[] = {
        {0, false, 132}, // the caret's line at the bottom
        {24, false, 156},
        {5, true, 144},  // 137, then aligned to the line cut by the bottom edge
        {50, false, 132}, // a margin over a third of the height is dropped
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.margin);
        gal_scroll(doc.ref(), 0, 3, 0);
        EXPECT_NE(gal_scroll_to_view(doc.ref(), line20, 0, c.margin, c.align, 0), 0);
        EXPECT_EQ(v_origin(), c.origin);
    }
    gal_scroll(doc.ref(), 0, 4, 0);
    gal_scroll_to_view(doc.ref(), 0, 0, 0, false, 0);
    EXPECT_EQ(v_origin(), 0);

    doc->state |= gal_state_no_v_autoscroll;
    EXPECT_EQ(gal_scroll_to_view(doc.ref(), line20, 0, 0, false, 0), 0);
    EXPECT_EQ(v_origin(), 0);
}

TEST_F(GalViewTest, AScrollTellsItsHooksAndRedrawsTheVisibleArea)
{
    lines(50);
    doc->scroll_inset = 10;
    // Without a port scope nothing is drawn, but the hooks hear of the move.
    gal_scroll_pixels(doc.ref(), 0, -24, 1);
    EXPECT_EQ(events_of("notify16"), (std::vector<std::string>{"notify16 0,-24 mode 0", "notify16 0,0 mode 0"}));
    EXPECT_EQ(events_of("draw17"), (std::vector<std::string>{"draw17 1 {0,0,0,0} at 24,0"}));
    EXPECT_TRUE(draws().empty());

    open_scope();
    clear();
    gal_scroll_pixels(doc.ref(), 0, -24, 1);
    EXPECT_EQ(events_of("notify16"), (std::vector<std::string>{"notify16 0,-24 mode 9", "notify16 0,0 mode 9"}));
    EXPECT_EQ(events_of("draw17"),
        (std::vector<std::string>{"draw17 0 {10,10,110,190} at 48,0", "draw17 1 {10,10,110,190} at 48,0"}));
    ASSERT_FALSE(draws().empty());
    EXPECT_EQ(draws().front().offset, 4 * 5); // the first line of the text now at the top
    EXPECT_EQ(draws().front().mode, 3);
    EXPECT_EQ(doc->port.clip_region, nullptr);
    EXPECT_EQ(events().front(), "port 0");
    EXPECT_EQ(events().back(), "port 1");

    // Nothing moves: no hook is called.
    gal_scroll(doc.ref(), 0, 3, 0);
    clear();
    gal_scroll_pixels(doc.ref(), 0, 0, 1);
    gal_scroll(doc.ref(), 0, 3, 1);
    EXPECT_TRUE(events().empty());
    EXPECT_TRUE(draws().empty());
}

TEST_F(GalViewTest, ClampingBringsTheOriginBackAfterTheTextShrank)
{
    lines(50);
    gal_scroll(doc.ref(), 0, 4, 0);
    EXPECT_EQ(v_origin(), 480);
    doc.remove(0, 25 * 5);
    EXPECT_EQ(gal_clamp_scroll(doc.ref(), 0), 1);
    EXPECT_EQ(v_origin(), 180);
    EXPECT_EQ(doc->scroll_pos.v, 180);
    int64_t v = 0;
    gal_last_scroll_delta(doc.ref(), nullptr, &v);
    EXPECT_EQ(v, 300);
    EXPECT_EQ(gal_clamp_scroll(doc.ref(), 0), 0);
}

// At the top left no limit can move the origin: clamping there answers 0 without laying out the
// text changed meanwhile, and the later layout is the one clamping would have made.
TEST_F(GalViewTest, ClampingAtTheOriginLaysNothingOut)
{
    lines(50);
    doc.remove(0, 25 * 5);
    EXPECT_TRUE(gal_layout_pending(doc.rec()));
    const int64_t laid = doc->layout_count;
    EXPECT_EQ(gal_clamp_scroll(doc.ref(), 0), 0);
    EXPECT_EQ(doc->layout_count, laid);
    EXPECT_TRUE(gal_layout_pending(doc.rec()));
    EXPECT_EQ(v_origin(), 0);
    EXPECT_EQ(doc->scroll_pos.v, 0);
    const int64_t height = gal_total_height(doc.ref(), true);
    gal_invalidate_range(doc.ref(), 0, doc->text_size);
    EXPECT_EQ(gal_total_height(doc.ref(), true), height);
}

TEST_F(GalViewTest, ScrollAmountRestoresTheOriginUnlessKept)
{
    lines(50);
    gal_scroll_pixels(doc.ref(), 0, -24, 0);
    clear();
    const int64_t attributes = doc->attributes;
    int64_t h = -1;
    int64_t v = 0;
    gal_scroll_amount(doc.ref(), 0, -1, false, false, &h, &v);
    EXPECT_EQ(h, 0);
    EXPECT_EQ(v, -12);
    EXPECT_EQ(v_origin(), 24);
    EXPECT_EQ(doc->scroll_pos.v, 24);
    EXPECT_EQ(doc->attributes, attributes);
    EXPECT_TRUE(events().empty());

    gal_scroll_amount(doc.ref(), 0, -1, true, true, nullptr, &v);
    EXPECT_EQ(v, -12);
    EXPECT_EQ(v_origin(), 36);
    EXPECT_EQ(doc->scroll_pos.v, 24); // the scroll position is always restored
    rectangle visible;
    gal_get_areas(doc.ref(), nullptr, &visible);
    EXPECT_EQ(rect_string(visible), "{36,0,156,200}"); // the visible area followed the origin
}

TEST_F(GalViewTest, UncoveredStripsAreRedrawnAtTheEdgeTheyCameIn)
{
    lines(50);
    open_scope();
    const struct {
        int64_t h;
        int64_t v;
        const char* strip;
        bool text;
    } cases[] = {
        {0, 12, "{0,0,12,200}", true},
        {0, -12, "{108,0,120,200}", true},
        {20, 0, "{0,0,120,20}", true},
        {-20, 0, "{0,180,120,200}", false}, // right of every line
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.strip);
        clear();
        gal_draw_scrolled_strips(doc.ref(), c.h, c.v, nullptr, nullptr, 1);
        const std::vector<std::string> hooks = events_of("draw17");
        ASSERT_EQ(hooks.size(), 2u);
        EXPECT_EQ(hooks[0], std::string("draw17 0 ") + c.strip + " at 0,0");
        EXPECT_EQ(hooks[1], std::string("draw17 1 ") + c.strip + " at 0,0");
        EXPECT_EQ(!draws().empty(), c.text);
        for (const gal_recorded_draw& d : draws())
            EXPECT_EQ(d.mode, 3);
    }
    // With an origin the visible area first follows it: its top-left is the home corner plus the
    // origin less the offset.
    const co_ordinate at{30, 0};
    const co_ordinate offset{10, 0};
    gal_draw_scrolled_strips(doc.ref(), 0, 0, &offset, &at, 0);
    rectangle visible;
    gal_get_areas(doc.ref(), nullptr, &visible);
    EXPECT_EQ(rect_string(visible), "{20,0,140,200}");
    EXPECT_EQ(doc->port.change_bits & gal_port_visible_changed, gal_port_visible_changed);
}

TEST_F(GalViewTest, TheDefaultAutoScrollHookScrollsAndKeepsThePointOnItsText)
{
    lines(50);
    ASSERT_EQ(doc->hooks.auto_scroll, &gal_auto_scroll);
    co_ordinate point{130, 5};
    doc->hooks.auto_scroll(doc.rec(), 0, -1, 0, &point);
    EXPECT_EQ(v_origin(), 12);
    EXPECT_EQ(point.v, 130); // the application moves its view: the point stays

    gal_set_attributes(doc.ref(), doc->attributes | gal_attr_reset_scroll);
    doc->hooks.auto_scroll(doc.rec(), 0, -1, 0, &point);
    EXPECT_EQ(v_origin(), 24);
    EXPECT_EQ(doc->scroll_pos.v, 0);
    EXPECT_EQ(point.v, 142);
}

TEST_F(GalViewTest, TheScrollRegionIsThePortsAnswerForTheLastAmount)
{
    lines(50);
    open_scope();
    doc->scroll_inset = 4;
    EXPECT_EQ(gal_scroll_region(doc.ref(), 0, 0), nullptr);
    for (const co_ordinate amount : {co_ordinate{12, 0}, co_ordinate{0, -3}, co_ordinate{5, 5}}) {
        memory_ref region = gal_scroll_region(doc.ref(), amount.h, amount.v);
        ASSERT_NE(region, nullptr);
        rectangle bounds;
        gal_shape_bounds(region, &bounds);
        EXPECT_EQ(rect_string(bounds), "{4,4,116,196}");
        EXPECT_EQ(doc->port.clip_region, nullptr);
        gal_dispose_shape(region);
    }
}

TEST_F(GalViewTest, TheCaretKeepsItsPlaceInTheViewWhileTheTextScrolls)
{
    lines(50);
    open_scope();
    ASSERT_EQ(doc->hooks.point_to_select, &gal_point_to_select); // the caret is placed by hit-testing
    doc->hooks.cursor = drawing_cursor;
    doc->doc_info.info_flags |= gal_info_caret_follows;
    const struct {
        int64_t from;
        int64_t caret;
        int64_t amount;
        int64_t followed;
    } cases[] = {
        {0, 2 * 5 + 2, -36, 5 * 5 + 2},  // three lines down, the same column
        {48, 6 * 5 + 2, 24, 4 * 5 + 2}, // two lines up
        {0, 0, -11, 2 * 5},              // the line under the caret's place is cut by the top edge
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caret);
        gal_scroll(doc.ref(), 0, 3, 0);
        gal_scroll_pixels(doc.ref(), 0, -c.from, 0);
        gal_set_selection(doc.ref(), c.caret, c.caret, 0, 2);
        clear();
        gal_scroll_pixels(doc.ref(), 0, c.amount, 2);
        int64_t start = -1;
        int64_t end = -1;
        gal_get_selection_range(doc.ref(), &start, &end);
        EXPECT_EQ(start, c.followed);
        EXPECT_EQ(end, c.followed);
        const std::vector<std::string> cursor = events_of("cursor");
        ASSERT_FALSE(cursor.empty());
        EXPECT_EQ(cursor.back(), "cursor 8");
        EXPECT_NE(doc->attributes & gal_attr_caret_shown, 0);
    }
    EXPECT_GALLEY_DOCUMENT_SOUND(doc.ref());

    // Without the flag the caret stays on its text and is only drawn again.
    doc->doc_info.info_flags &= ~gal_info_caret_follows;
    gal_set_selection(doc.ref(), 12, 12, 0, 2);
    clear();
    gal_scroll_pixels(doc.ref(), 0, -24, 2);
    int64_t start = -1;
    gal_get_selection_range(doc.ref(), &start, nullptr);
    EXPECT_EQ(start, 12);
    EXPECT_EQ(events_of("cursor").back(), "cursor 8");
}

TEST_F(GalViewTest, AnEmptyDocumentHasNothingToScroll)
{
    set_visible(rectangle{{0, 0}, {120, 200}});
    open_scope();
    clear();
    EXPECT_EQ(gal_scroll_to_view(doc.ref(), 0, 0, 10, true, 1), 0);
    gal_scroll(doc.ref(), -2, -4, 1);
    gal_set_scroll_bars(doc.ref(), 3, 3, true, 1);
    EXPECT_EQ(gal_clamp_scroll(doc.ref(), 1), 0);
    EXPECT_EQ(origin().v, 0);
    EXPECT_EQ(origin().h, 0);
    EXPECT_TRUE(events_of("notify16").empty());
    EXPECT_TRUE(draws().empty());
    int64_t v = -1;
    int64_t v_max = -1;
    gal_get_scroll_bars(doc.ref(), nullptr, &v, nullptr, &v_max);
    EXPECT_EQ(v, 0);
    EXPECT_EQ(v_max, 0);
}

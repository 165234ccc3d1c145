/*
 * Drives idle time, activation and selection on a small document and checks which caret verbs
 * reach the cursor and idle hooks. Two recording functions take the place of the document's hooks
 * and append each verb to file-level lists, so the tests read those lists rather than pixels. Time
 * comes from a manual clock or a replaced tick source. The caret rectangle and the activation
 * calls to styles are checked directly. The lists are shared by the tests, so they are emptied
 * before each one.
 */
#include "galley/selection/GalSelectionFixture.h"
#include "support/runtime/SVManualClock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

namespace {

std::vector<int> cursor_verbs;
std::vector<int64_t> idle_verbs;

void recording_cursor(galley_rec*, t_select*, int16_t verb) { cursor_verbs.push_back(verb); }
void recording_idle(galley_rec*, int64_t verb) { idle_verbs.push_back(verb); }

class GalCaretTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        cursor_verbs.clear();
        idle_verbs.clear();
        doc->hooks.cursor = recording_cursor;
        doc->hooks.idle = recording_idle;
    }

    // The text lies on three lines, "hello ", "world\r" and "xy": offset 8 is on the second line
    // and offset 13 on the third.
    SelectionDocument doc{u"hello world\rxy"};
};

TEST_F(GalCaretTest, TheCaretBlinksEveryThirtyFourTicks)
{
    SVScopedManualClock clock;
    doc.select(3, 3);
    // A tick is a sixtieth of a second. 550 ms is 33 ticks and 550 + 17 = 567 ms is 34.02, so the
    // blink falls due there. The count restarts at that blink: 566 ms is 33.96 ticks, and one more
    // millisecond completes the 34.
    const struct {
        int advance_ms;
        int verb;
    } steps[] = {
        {0, gal_cursor_toggle},  // never blinked yet
        {550, gal_cursor_tick},  // 33 ticks later
        {17, gal_cursor_toggle}, // 34 ticks after the blink
        {566, gal_cursor_tick},  // 33.96 ticks
        {1, gal_cursor_toggle},
    };
    for (const auto& step : steps) {
        clock.Advance(std::chrono::milliseconds(step.advance_ms));
        cursor_verbs.clear();
        EXPECT_EQ(gal_idle(doc.ref()), 0);
        ASSERT_EQ(cursor_verbs.size(), 1u);
        EXPECT_EQ(cursor_verbs[0], step.verb) << step.advance_ms;
        EXPECT_EQ(idle_verbs.back(), step.verb);
    }
    const int64_t phase = gal_blink_phase();
    clock.Advance(std::chrono::seconds(1));
    gal_idle(doc.ref());
    EXPECT_NE(gal_blink_phase(), phase);

    // Inactive documents and ranges tell the idle hook but draw no caret.
    cursor_verbs.clear();
    doc.select(1, 4);
    clock.Advance(std::chrono::seconds(1));
    gal_idle(doc.ref());
    EXPECT_TRUE(cursor_verbs.empty());
    doc.select(2, 2);
    gal_set_hilite_state(doc.ref(), 0, 2, false);
    gal_idle(doc.ref());
    EXPECT_TRUE(cursor_verbs.empty());
    // idle_verbs is not cleared along the way: five steps, the phase check, the range and the
    // inactive document make eight.
    EXPECT_EQ(idle_verbs.size(), 8u);
}

TEST_F(GalCaretTest, TickSourceCanBeReplaced)
{
    // Static, because a lambda without captures can use a local variable only if it has static
    // storage.
    static uint64_t now = 1000;
    const gal_tick_source before = gal_set_tick_source([] { return now; });
    doc.select(3, 3);
    gal_idle(doc.ref());
    now += 33;
    gal_idle(doc.ref());
    now += 1;
    gal_idle(doc.ref());
    EXPECT_EQ(cursor_verbs, (std::vector<int>{1, 2, 1}));
    EXPECT_EQ(gal_tick_count(), 1034u);
    // The source is set without naming a document, so the old one has to be put back by hand for
    // the tests that follow.
    gal_set_tick_source(before);
}

TEST_F(GalCaretTest, ActivationSendsCaretVerbsOnlyWhenItChanges)
{
    doc->state |= gal_state_port_set;
    doc.select(3, 3);
    const struct {
        int64_t first, second;
        int64_t state1, state2;
        std::vector<int> verbs;
    } steps[] = {
        {2, 0, 2, 1, {gal_cursor_deactivate}},
        {2, 0, 2, 1, {}},
        {0, 7, 2, 1, {}}, // unknown verbs change nothing
        {1, 0, 1, 1, {gal_cursor_activate}},
        {0, 0, 1, 1, {gal_cursor_place}}, // still active: the caret is redrawn
    };
    for (const auto& step : steps) {
        cursor_verbs.clear();
        gal_set_hilite_state(doc.ref(), step.first, step.second, true);
        int64_t first = 0, second = 0;
        gal_get_hilite_state(doc.ref(), &first, &second);
        EXPECT_EQ(first, step.state1);
        EXPECT_EQ(second, step.state2);
        EXPECT_EQ(cursor_verbs, step.verbs);
    }

    // One deactivation bit is enough to keep gal_draw_cursor from drawing.
    gal_set_hilite_state(doc.ref(), 0, 2, false);
    cursor_verbs.clear();
    gal_draw_cursor(doc.ref(), gal_cursor_show);
    EXPECT_TRUE(cursor_verbs.empty());
    gal_set_hilite_state(doc.ref(), 0, 1, false);
    gal_draw_cursor(doc.ref(), gal_cursor_show);
    EXPECT_EQ(cursor_verbs, (std::vector<int>{gal_cursor_show}));
    doc->state &= ~gal_state_port_set;
}

TEST_F(GalCaretTest, CaretRectangleIsOnePixelWideAtThePoint)
{
    rectangle rect{};
    doc.select(2, 5);
    EXPECT_EQ(gal_caret_rect(doc.ref(), -1, &rect), 0);
    EXPECT_EQ(rect.top_left.v, 0);
    EXPECT_EQ(rect.bot_right.v, SelectionDocument::line_height);
    EXPECT_EQ(rect.top_left.h, 15); // 2 x 7.25, rounded
    EXPECT_EQ(rect.bot_right.h, 16);

    // Offset 13 is one character into the third line: 7.25 rounds to 7, less the horizontal scroll
    // of 3. Offset 8 is two characters into the second: 14.5 rounds to 15, less 3.
    doc.select(13, 13);
    doc->scroll_pos = co_ordinate{5, 3};
    EXPECT_EQ(gal_caret_rect(doc.ref(), -1, &rect), 1);
    EXPECT_EQ(rect.top_left.v, 2 * SelectionDocument::line_height - 5);
    EXPECT_EQ(rect.top_left.h, 7 - 3);
    EXPECT_EQ(gal_caret_rect(doc.ref(), 8, &rect), 1);
    EXPECT_EQ(rect.top_left.v, SelectionDocument::line_height - 5);
    EXPECT_EQ(rect.top_left.h, 15 - 3);
}

TEST_F(GalCaretTest, StylesThatTrackActivationHearOfIt)
{
    static std::vector<int64_t> calls;
    calls.clear();
    style_info tracking = doc.plain_style();
    tracking.class_bits |= 0x800;
    tracking.procs.activate_proc = [](galley_rec*, style_info*, int64_t activate) { calls.push_back(activate); };
    doc.format_as(2, 4, tracking);
    // Both states change in each call, yet the style is told once per call: 0 for the verb 2, and
    // 1 for the verb 1.
    gal_set_hilite_state(doc.ref(), 2, 2, false);
    gal_set_hilite_state(doc.ref(), 1, 1, false);
    EXPECT_EQ(calls, (std::vector<int64_t>{0, 1}));
}

} // namespace

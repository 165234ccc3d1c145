/*
 * Drives gal_mouse_select with button-down, drag and button-up steps at window points and compares
 * the resulting selection with expected text offsets. The cases cover plain, extending, word,
 * paragraph, column and added-range selection, then auto-scroll, tracking styles, links and the
 * notification hooks. Hooks write their calls to function-local static vectors, which outlive a
 * single test, so a test clears the ones it uses before its first step. Most gestures must run
 * down, drag, up, because the final order and merging of ranges are settled only at button up.
 */
#include "galley/selection/GalSelectionFixture.h"
#include "support/runtime/SVManualClock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <utility>
#include <vector>

namespace {

using namespace std::chrono_literals;

// Lines of ten characters: "aaaa bbbb " (wrapped), "cccc dddd\r", "xy"; each 12 high.
const std::u16string three_lines = u"aaaa bbbb cccc dddd\rxy";
// Wide enough to keep the test strings on one line: 36 characters at 7.25 take 261. The at()
// helper depends on this, since it works from the offset alone. It cuts fractions off, so offset 3
// gives 21 rather than 21.75, which is still nearest to caret 3.
constexpr int64_t wide = 400;

// The window point of an offset's caret on a single-line document (no scroll, no origin).
co_ordinate at(int64_t offset, int64_t v = 5) { return co_ordinate{v, int64_t(offset * 7.25)}; }

// The point is taken by value, so the callee gets the address of a copy and the caller's point
// stays as it was. Auto-scroll stays off unless a test asks for it.
int64_t mouse(SelectionDocument& doc, int64_t verb, co_ordinate point, int16_t modifiers = 0, bool scroll = false)
{
    return gal_mouse_select(doc.ref(), &point, verb, modifiers, nullptr, scroll);
}

void click(SelectionDocument& doc, int64_t offset, int16_t modifiers = 0)
{
    mouse(doc, gal_mouse_down, at(offset), modifiers);
    mouse(doc, gal_mouse_up, at(offset), modifiers);
}

// Makes a single drag step; tests that need to look at the selection between steps call mouse()
// themselves.
void drag(SelectionDocument& doc, int64_t from, int64_t to, int16_t modifiers = 0)
{
    mouse(doc, gal_mouse_down, at(from), modifiers);
    mouse(doc, gal_mouse_drag, at(to), modifiers);
    mouse(doc, gal_mouse_up, at(to), modifiers);
}

// Gives the stored point pairs in their raw order, so a backward drag in progress shows as {16,
// 2}.
std::vector<std::pair<int64_t, int64_t>> ranges(const SelectionDocument& doc)
{
    std::vector<std::pair<int64_t, int64_t>> out;
    // A caret has a select_count of 0 but still occupies points 0 and 1, so at least one pair is
    // read.
    const int64_t pairs = doc->select_count > 0 ? doc->select_count : 1;
    for (int64_t i = 0; i < pairs; ++i)
        out.emplace_back(doc.point(2 * i).offset, doc.point(2 * i + 1).offset);
    return out;
}

using range_list = std::vector<std::pair<int64_t, int64_t>>;

TEST(GalMouseSelectTest, ClicksAndDragsSelect)
{
    SelectionDocument doc(three_lines);
    // Lines are 12 high, so v 17 falls in the second line, which starts at offset 10. There h 8 is
    // nearest to the caret at 7.25, one character in, which gives offset 11.
    mouse(doc, gal_mouse_down, co_ordinate{17, 8});
    EXPECT_NE(doc->state & gal_state_mouse_tracking, 0);
    EXPECT_EQ(doc.range(), std::make_pair(int64_t(11), int64_t(11)));
    mouse(doc, gal_mouse_up, co_ordinate{17, 8});
    EXPECT_EQ(doc->state & gal_state_mouse_tracking, 0);
    EXPECT_EQ(doc->select_count, 0);
    EXPECT_EQ(doc->anchor, 11);
    EXPECT_GALLEY_DOCUMENT_SOUND(doc.ref());

    // A drag backward ends as a forward range; a drag back onto its start leaves a caret.
    mouse(doc, gal_mouse_down, co_ordinate{17, 44});
    // From offset 16 (second line, 44 / 7.25 is about 6) back to offset 2 in the first line. The
    // pair stays in drag order until the button goes up.
    mouse(doc, gal_mouse_drag, co_ordinate{5, 15});
    EXPECT_EQ(ranges(doc), (range_list{{16, 2}}));
    mouse(doc, gal_mouse_up, co_ordinate{5, 15});
    EXPECT_EQ(ranges(doc), (range_list{{2, 16}}));
    EXPECT_EQ(doc->select_count, 1);
    EXPECT_GALLEY_DOCUMENT_SOUND(doc.ref());

    mouse(doc, gal_mouse_down, co_ordinate{5, 15});
    mouse(doc, gal_mouse_drag, co_ordinate{17, 8});
    // The middle step made a real range, so this checks that returning to the start removes it
    // again and select_count goes back to 0.
    mouse(doc, gal_mouse_drag, co_ordinate{5, 15});
    mouse(doc, gal_mouse_up, co_ordinate{5, 15});
    EXPECT_EQ(doc->select_count, 0);
    EXPECT_EQ(doc.range(), std::make_pair(int64_t(2), int64_t(2)));
    EXPECT_GALLEY_DOCUMENT_SOUND(doc.ref());
}

TEST(GalMouseSelectTest, ExtendClicksMoveTheNearerEnd)
{
    // Each case starts from the selection 5 to 15. A click at 7 is 2 away from the start and 8
    // from the end, so the start moves and {7, 15} remains. An anchor of -1 leaves the one set by
    // the drag. With gal_mod_keep_anchor the anchor is the fixed end whatever the distances:
    // anchor 5 and a click at 3 give {3, 5}, dropping the rest of the old selection.
    const struct {
        const char* name;
        int64_t click;
        int16_t modifiers;
        int64_t anchor;
        std::pair<int64_t, int64_t> expected;
    } cases[] = {
        {"nearer the start", 3, gal_mouse_extend, -1, {3, 15}},
        {"nearer the end", 18, gal_mouse_extend, -1, {5, 18}},
        {"inside, nearer the start", 7, gal_mouse_extend, -1, {7, 15}},
        {"the anchor decides: the start is the anchor", 3, gal_mouse_extend | gal_mod_keep_anchor, 5, {3, 5}},
        {"the anchor decides: the end is the anchor", 18, gal_mouse_extend | gal_mod_keep_anchor, 15, {15, 18}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SelectionDocument doc(u"abcdefghijklmnopqrstuvwxyz", wide);
        drag(doc, 5, 15);
        if (c.anchor >= 0)
            doc->anchor = c.anchor;
        click(doc, c.click, c.modifiers);
        EXPECT_EQ(doc.range(), c.expected);
        EXPECT_GALLEY_DOCUMENT_SOUND(doc.ref());
    }

    // From a caret, an extend-click selects from the caret.
    SelectionDocument doc(u"abcdefghijklmnopqrstuvwxyz", wide);
    click(doc, 10);
    click(doc, 4, gal_mouse_extend);
    EXPECT_EQ(doc.range(), std::make_pair(int64_t(4), int64_t(10)));
}

TEST(GalMouseSelectTest, UnitDragsKeepTheFirstUnit)
{
    SelectionDocument doc(u"hello world again", wide);
    // Offset 8 lies in "world", which covers 6 to 11. Those bounds are kept as the anchor unit,
    // and each later drag joins them with the word under the mouse.
    mouse(doc, gal_mouse_down, at(8), gal_mod_word);
    EXPECT_EQ(doc.range(), std::make_pair(int64_t(6), int64_t(11)));
    EXPECT_EQ(doc->anchor_unit_start, 6);
    EXPECT_EQ(doc->anchor_unit_end, 11);

    // Backward over the first word: "world" stays selected with "hello".
    mouse(doc, gal_mouse_drag, at(2), gal_mod_word);
    EXPECT_EQ(doc.range(), std::make_pair(int64_t(0), int64_t(11)));
    // Forward again past the anchor word: the range runs from its start.
    mouse(doc, gal_mouse_drag, at(14), gal_mod_word);
    EXPECT_EQ(doc.range(), std::make_pair(int64_t(6), int64_t(17)));
    // Back inside the anchor word, the range shrinks to that word and not to a caret.
    mouse(doc, gal_mouse_drag, at(9), gal_mod_word);
    EXPECT_EQ(doc.range(), std::make_pair(int64_t(6), int64_t(11)));
    mouse(doc, gal_mouse_up, at(9), gal_mod_word);
    EXPECT_EQ(ranges(doc), (range_list{{6, 11}}));
    EXPECT_GALLEY_DOCUMENT_SOUND(doc.ref());

    // Paragraph clicks take the whole paragraph; column drags mark both ends.
    SelectionDocument pars(u"one two\rthree four\rfive", wide);
    // The second paragraph starts at 8, after "one two" and its return. Its end at 19 includes its
    // own return.
    mouse(pars, gal_mouse_down, co_ordinate{17, 15}, gal_mod_paragraph);
    mouse(pars, gal_mouse_up, co_ordinate{17, 15}, gal_mod_paragraph);
    EXPECT_EQ(pars.range(), std::make_pair(int64_t(8), int64_t(19)));
    SelectionDocument column(three_lines);
    mouse(column, gal_mouse_down, at(1), gal_mouse_vertical);
    mouse(column, gal_mouse_drag, co_ordinate{17, 22}, gal_mouse_vertical);
    // The flags are checked before button up, while the column drag is still in progress.
    EXPECT_NE(column.point(0).flags & gal_select_vertical, 0);
    EXPECT_NE(column.point(1).flags & gal_select_vertical, 0);
    mouse(column, gal_mouse_up, co_ordinate{17, 22}, gal_mouse_vertical);
    EXPECT_GALLEY_DOCUMENT_SOUND(column.ref());
}

TEST(GalMouseSelectTest, AddedRangesThatTouchJoinAtButtonUp)
{
    SelectionDocument doc(u"abcdefghijklmnopqrstuvwxyz0123456789", wide);
    drag(doc, 10, 20);
    // The new range starts exactly where the first one ends, so 10-20 and 20-30 become one range
    // and the count stays 1.
    drag(doc, 20, 30, gal_mod_add_range);
    EXPECT_EQ(ranges(doc), (range_list{{10, 30}}));
    EXPECT_EQ(doc->select_count, 1);

    // Apart they stay two ranges; an empty added range disappears.
    drag(doc, 32, 34, gal_mod_add_range);
    EXPECT_EQ(ranges(doc), (range_list{{10, 30}, {32, 34}}));
    // An added click makes an empty range at 2, which must vanish without disturbing the two
    // existing ranges.
    click(doc, 2, gal_mod_add_range);
    EXPECT_EQ(ranges(doc), (range_list{{10, 30}, {32, 34}}));
    EXPECT_EQ(doc->select_count, 2);
    EXPECT_GALLEY_DOCUMENT_SOUND(doc.ref());

    // A plain click starts over.
    click(doc, 5);
    EXPECT_EQ(doc->select_count, 0);
    EXPECT_EQ(doc.points(), 2);
}

struct scroll_call {
    int64_t h, v;
    int16_t mode;
};
// The hook is a plain function without captures, so its calls are collected in static storage that
// the test body can reach.
std::vector<scroll_call>& scroll_calls()
{
    static std::vector<scroll_call> calls;
    return calls;
}
void record_scroll(galley_rec*, int64_t h, int64_t v, int16_t mode, co_ordinate*) { scroll_calls().push_back({h, v, mode}); }

// A step is due only when more than the interval has passed since the last one: 50 ms gives none,
// and 1 ms more gives one. The manual clock makes these limits exact, with no real waiting.
TEST(GalMouseSelectTest, AutoScrollIsPacedByTheMonotonicClock)
{
    SVScopedManualClock clock;
    SelectionDocument doc(three_lines);
    doc->hooks.auto_scroll = record_scroll;
    scroll_calls().clear();
    mouse(doc, gal_mouse_down, at(2));
    // Above the top edge but within the width, so only the vertical direction scrolls: h 0 and v
    // 1.
    const co_ordinate above{-5, 20};
    // Advances the clock, makes one drag and returns how many scroll calls that drag caused. The
    // cast drops fractions of a millisecond, so the waits must be whole milliseconds.
    const auto steps_after = [&](std::chrono::microseconds wait) {
        clock->Advance(std::chrono::duration_cast<std::chrono::milliseconds>(wait));
        const size_t before = scroll_calls().size();
        mouse(doc, gal_mouse_drag, above, 0, true);
        return scroll_calls().size() - before;
    };
    // 50 ms apart for the first eight steps.
    for (int step = 0; step < 8; ++step) {
        SCOPED_TRACE(step);
        EXPECT_EQ(steps_after(50ms), 0u);
        EXPECT_EQ(steps_after(1ms), 1u);
    }
    // Then 16.7 ms apart up to step 24.
    for (int step = 8; step < 24; ++step) {
        SCOPED_TRACE(step);
        EXPECT_EQ(steps_after(16ms), 0u);
        EXPECT_EQ(steps_after(1ms), 1u);
    }
    // Then at every drag.
    EXPECT_EQ(steps_after(0ms), 1u);
    EXPECT_EQ(steps_after(0ms), 1u);
    ASSERT_FALSE(scroll_calls().empty());
    EXPECT_EQ(scroll_calls().back().h, 0);
    EXPECT_EQ(scroll_calls().back().v, 1);
    EXPECT_EQ(scroll_calls().back().mode, doc->tracking_draw_mode);

    // Back inside, the count starts again.
    mouse(doc, gal_mouse_drag, at(3), 0, true);
    EXPECT_EQ(steps_after(17ms), 0u);
    EXPECT_EQ(steps_after(34ms), 1u);

    // Past the right and bottom edges the verbs are -1; a disabled direction does not scroll.
    clock->Advance(51ms);
    mouse(doc, gal_mouse_drag, co_ordinate{2000, 500}, 0, true);
    EXPECT_EQ(scroll_calls().back().h, -1);
    EXPECT_EQ(scroll_calls().back().v, -1);
    doc->state |= gal_state_no_v_autoscroll;
    // The point above the text asks for vertical scrolling only, so with that direction disabled
    // no call is made even though the interval has passed.
    EXPECT_EQ(steps_after(51ms), 0u);
    mouse(doc, gal_mouse_up, above);
    EXPECT_GALLEY_DOCUMENT_SOUND(doc.ref());
}

std::vector<int64_t>& track_verbs()
{
    static std::vector<int64_t> verbs;
    return verbs;
}
// Returns the style's refcon on button down, which lets the test see what gal_mouse_select stored
// there and that the result is passed back to the caller.
int64_t tracking_proc(galley_rec*, style_info* style, const co_ordinate*, int64_t verb)
{
    track_verbs().push_back(verb);
    return verb == gal_mouse_down ? style->user_var.refcon : 0;
}

std::vector<std::pair<int64_t, int64_t>>& link_calls()
{
    static std::vector<std::pair<int64_t, int64_t>> calls;
    return calls;
}
void link_proc(galley_rec*, link_rec*, int64_t verb, int64_t start, const char16_t*) { link_calls().emplace_back(verb, start); }

TEST(GalMouseSelectTest, TrackingStylesAndLinksTakeClicks)
{
    SelectionDocument doc(u"plain tracked plain", wide);
    style_info tracked = doc.plain_style();
    tracked.class_bits |= 0x4;
    tracked.procs.track_ctl = tracking_proc;
    doc.format_as(6, 13, tracked);
    track_verbs().clear();
    int marker = 0;
    co_ordinate point = at(8);
    // The address of marker goes in as the fifth argument and comes back as the answer by way of
    // refcon. Only the address matters; marker is never read.
    const int64_t answer = gal_mouse_select(doc.ref(), &point, gal_mouse_down, 0, &marker, false);
    EXPECT_EQ(answer, int64_t(reinterpret_cast<intptr_t>(&marker)));
    EXPECT_EQ(doc.range(), std::make_pair(int64_t(8), int64_t(8)));
    EXPECT_EQ(gal_mouse_select(doc.ref(), &point, gal_mouse_up, 0, nullptr, false), 0);
    EXPECT_EQ(track_verbs(), (std::vector<int64_t>{gal_mouse_down, gal_mouse_up}));

    // A source link over 0-5 reacts to clicks in it: 0 for a click, 1 for a word click, 2 at
    // button up; the result is the complement of its start.
    link_rec* link = static_cast<link_rec*>(gal_insert_memory(doc->source_links, 0, 1));
    *link = link_rec{};
    link->start = 0;
    link->end = 5;
    link->procedure = link_proc;
    gal_unlock_memory(doc->source_links);
    link_calls().clear();
    // The complement of start 0 is -1, so a link at the very beginning can still be told from the
    // 0 that an ordinary click returns.
    EXPECT_EQ(mouse(doc, gal_mouse_down, at(3)), ~int64_t(0));
    EXPECT_EQ(mouse(doc, gal_mouse_up, at(3)), ~int64_t(0));
    mouse(doc, gal_mouse_down, at(3), gal_mod_word);
    mouse(doc, gal_mouse_up, at(3), gal_mod_word);
    EXPECT_EQ(link_calls(), (std::vector<std::pair<int64_t, int64_t>>{{0, 0}, {2, 0}, {1, 0}, {2, 0}}));
    // Offset 16 lies outside both the link (0-5) and the tracked run (6-13), so the answer is 0
    // and no link call is added.
    EXPECT_EQ(mouse(doc, gal_mouse_down, at(16)), 0);
    mouse(doc, gal_mouse_up, at(16));
    EXPECT_EQ(link_calls().size(), 4u);
    const co_ordinate over_link = at(3);
    EXPECT_NE(gal_point_location(doc.ref(), &over_link, nullptr) & gal_loc_source_link, 0);
    EXPECT_EQ(gal_point_location(doc.ref(), &over_link, nullptr) & gal_loc_target_link, 0);
}

// Shared by both hooks so that one list keeps their order. A selection change is stored with verb
// -1 and its start and end in first and second.
struct notify_call {
    int64_t verb, modifiers, first, second;
};
std::vector<notify_call>& notify_calls()
{
    static std::vector<notify_call> calls;
    return calls;
}
void record_click(galley_rec*, int64_t verb, int64_t modifiers, int64_t, t_select* first, t_select* second)
{
    notify_calls().push_back({verb, modifiers, first->offset, second->offset});
}
void record_change(galley_rec*, int64_t modifiers, int64_t start, int64_t end)
{
    notify_calls().push_back({-1, modifiers, start, end});
}
std::vector<rectangle>& drawn_highlights()
{
    static std::vector<rectangle> shapes;
    return shapes;
}
// Keeps only the bounds, so the test does not rely on the shape after the hook returns.
void record_highlight(galley_rec*, memory_ref shape)
{
    rectangle bounds;
    gal_shape_bounds(shape, &bounds);
    drawn_highlights().push_back(bounds);
}

TEST(GalMouseSelectTest, HooksHearEveryStepAndOnlyChangesAreDrawn)
{
    SelectionDocument doc(u"abcdefghijklmnopqrstuvwxyz", wide);
    doc->hooks.click_notify = record_click;
    doc->hooks.selection_change = record_change;
    notify_calls().clear();
    drag(doc, 2, 6);
    // Each of the three steps reports the click first and the selection change after it. The size
    // check is fatal because the lines below index the list.
    ASSERT_EQ(notify_calls().size(), 6u);
    const int64_t verbs[] = {gal_mouse_down, -1, gal_mouse_drag, -1, gal_mouse_up, -1};
    for (size_t i = 0; i < 6; ++i)
        EXPECT_EQ(notify_calls()[i].verb, verbs[i]);
    EXPECT_EQ(notify_calls()[2].first, 2);
    EXPECT_EQ(notify_calls()[2].second, 6);

    // With the port set up to draw, a drag draws only what it adds or takes away.
    doc->hooks.draw_highlight = record_highlight;
    doc->state |= gal_state_port_set;
    drawn_highlights().clear();
    // There is no new button down: the drag goes on from the selection 2-6 left by the gesture
    // above. Only 6-9 is new, so one shape is drawn, from lround(43.5) = 44 to lround(65.25) = 65.
    mouse(doc, gal_mouse_drag, at(9));
    ASSERT_EQ(drawn_highlights().size(), 1u);
    EXPECT_EQ(drawn_highlights()[0].top_left.h, std::lround(6 * 7.25));
    EXPECT_EQ(drawn_highlights()[0].bot_right.h, std::lround(9 * 7.25));
    mouse(doc, gal_mouse_drag, at(9));
    EXPECT_EQ(drawn_highlights().size(), 1u) << "nothing changed";
    mouse(doc, gal_mouse_up, at(9));
    // The flag was set by hand for this test, so it is cleared before the document is destroyed.
    doc->state &= ~gal_state_port_set;
}

} // namespace

/*
 * Checks how a text scrolls in a view smaller than itself: the limits of the position, the scroll
 * commands, bringing a range into view, typewriter scrolling and the extent after a resize. Most
 * tests run twice, once on a text that owns a scroller and once on a text without one. The scroll
 * position belongs to the text, so a scroller made for a single call can set it and another can
 * read it later. A Recorder counts notifications, which tells a real move from a call that changes
 * nothing.
 */
#include "model/galleytext/text/SVGalleyTextScroller.h"

#include "core/services/prefs/SVPreferenceKeys.h"
#include "core/services/prefs/SVPreferences.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/galleytext/text/GalleyTextViewTestSupport.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/galleytext/text/SVGalleyTextNotifications.h"
#include "support/scoped/SVScopedPreferences.h"

namespace {

using viewtest::MakeText;
using viewtest::Recorder;

// 60 lines in a view 100 high: the text scrolls vertically only.
class SVGalleyTextScrollingTest : public GalleyEngineFixture, public ::testing::WithParamInterface<bool> {
protected:
    // The test parameter decides whether the text gets its own scroller.
    SVGalleyTextScrollingTest() : mText(MakeText(viewtest::Lines(60), 300, 100, false, GetParam())) {}

    SVGenericPoint<int> Position() const { return mText->GetScrollPosition(); }
    void MoveTo(int v) {
        // The scroller lives for this call alone; the position stays behind in the text. The value
        // is brought within the limits, so a test that needs an exact place must choose one
        // between 0 and Max().
        SVGalleyTextScroller scroller(*mText);
        scroller.SetScrollPosition({0, v});
    }
    SVGenericPoint<int> Max() const { return SVGalleyTextScroller(*mText).GetMaxScroll(); }
    // The page rectangle of the paragraph "Line X" at the index.
    SVGenericRect<int> LineAt(int index) const {
        return mText->GetLineRect(SVPositionSpec(index * 7));
    }

    std::shared_ptr<SVGalleyText> mText;
};

// Every operation behaves the same with the text's own scroller and without one.
INSTANTIATE_TEST_SUITE_P(WithAndWithoutScroller, SVGalleyTextScrollingTest, ::testing::Bool());

TEST_P(SVGalleyTextScrollingTest, ThePositionStaysWithinItsLimitsAndEveryMovePostsOnce)
{
    EXPECT_EQ(mText->GetScroller() != nullptr, GetParam());
    const SVGenericPoint<int> max = Max();
    EXPECT_EQ(max.x, 0);
    EXPECT_GT(max.y, 0);
    Recorder moved(SVGalleyTextNotifications::kScrollPositionChanged, mText.get());
    SVGalleyTextScroller scroller(*mText);
    // Both coordinates are out of range: -5 is raised to 0 and 1000000 is cut to the maximum. The
    // correction is part of the same move, so one notification is posted. Setting the position it
    // already has posts none.
    scroller.SetScrollPosition({-5, 1000000});
    EXPECT_EQ(scroller.GetScrollPosition(), (SVGenericPoint<int>{0, max.y}));
    EXPECT_EQ(mText->GetScrollPosition(), (SVGenericPoint<int>{0, max.y}));
    EXPECT_EQ(moved.Count(), 1u);
    scroller.SetScrollPosition({0, max.y});
    EXPECT_EQ(moved.Count(), 1u);
    scroller.SetScrollPosition({0, 20});
    EXPECT_EQ(scroller.GetScrollPosition().y, 20);
    EXPECT_EQ(moved.Count(), 2u);

    // A text that fits its view cannot scroll.
    auto small = MakeText(u"short", 300, 100);
    EXPECT_EQ(SVGalleyTextScroller(*small).GetMaxScroll(), (SVGenericPoint<int>{0, 0}));
}

TEST_P(SVGalleyTextScrollingTest, ScrollCommandsMapToTheEnginesVerbs)
{
    // The sign of the verb runs against the position: commands 1 and 3 give negative verbs and
    // increase v, while 2 and 4 decrease it. Commands 5 and 6 go to the two ends, 0 and the
    // maximum.
    EXPECT_EQ(SVGalleyTextScroller::ScrollVerb(1), -1);
    EXPECT_EQ(SVGalleyTextScroller::ScrollVerb(2), 1);
    EXPECT_EQ(SVGalleyTextScroller::ScrollVerb(3), -2);
    EXPECT_EQ(SVGalleyTextScroller::ScrollVerb(4), 2);
    EXPECT_EQ(SVGalleyTextScroller::ScrollVerb(5), 3);
    EXPECT_EQ(SVGalleyTextScroller::ScrollVerb(6), 4);
    const int max = Max().y;
    const int middle = max / 2;
    struct Case {
        int kind;
        int expected; // -1 somewhere below the middle, +1 above, 0 unchanged
    };
    // The values 0, 7 and -1 lie outside the commands 1 to 6 and must leave the position and the
    // notification count alone.
    const Case cases[] = {{1, 1}, {2, -1}, {3, 1}, {4, -1}, {5, -1}, {6, 1}, {0, 0}, {7, 0}, {-1, 0}};
    for (const Case& c : cases) {
        // Starting in the middle leaves room both ways, so a command in either direction shows.
        // The recorder is made after this move so that it does not count it.
        MoveTo(middle);
        Recorder moved(SVGalleyTextNotifications::kScrollPositionChanged, mText.get());
        mText->ScrollBy(0, c.kind);
        const int v = Position().y;
        EXPECT_EQ(v > middle ? 1 : v < middle ? -1 : 0, c.expected) << c.kind;
        EXPECT_EQ(moved.Count(), c.expected != 0 ? 1u : 0u) << c.kind;
        if (c.kind == 5) {
            EXPECT_EQ(v, 0);
        }
        if (c.kind == 6) {
            EXPECT_EQ(v, max);
        }
    }
    // A page moves further than a unit; the scrollable's form is the same command.
    MoveTo(0);
    // Command 1 moves by a unit and 3 by a page, both from the top, so the two positions can be
    // compared directly.
    mText->Scroll(0, 1);
    const int unit = Position().y;
    MoveTo(0);
    mText->Scroll(0, 3);
    EXPECT_GT(Position().y, unit);
    // Horizontally there is nowhere to go.
    mText->ScrollBy(6, 0);
    EXPECT_EQ(Position().x, 0);
}

TEST_P(SVGalleyTextScrollingTest, ARangeIsBroughtIntoViewWithItsPlacement)
{
    const SVGenericRect<int> target = LineAt(40);
    const SVRangeSpec range(40 * 7, 40 * 7 + 4);
    Recorder moved(SVGalleyTextNotifications::kScrollPositionChanged, mText.get());

    mText->ScrollToRange(0, range);
    const SVGenericRect<int> shown = mText->GetVisibleRect();
    // The target lies below the view, and placement 0 moves just far enough for its bottom edge to
    // meet the bottom of the view.
    EXPECT_EQ(shown.y + shown.height, target.y + target.height);
    EXPECT_EQ(moved.Count(), 1u);
    // Already visible: nothing moves, nothing is posted.
    mText->ScrollRangeIntoView(0, range);
    EXPECT_EQ(moved.Count(), 1u);

    // Going back to the top makes the next placement start from a view that does not show the
    // range.
    MoveTo(0);
    mText->ScrollRangeIntoView(2, range);
    const SVGenericRect<int> centred = mText->GetVisibleRect();
    // Halving whole numbers can round either centre down, hence the tolerance of 1.
    EXPECT_NEAR(centred.y + centred.height / 2, target.y + target.height / 2, 1);

    MoveTo(0);
    mText->ScrollRangeIntoView(4, range);
    // Placement 4 puts the top of the range at the top of the view, even though a smaller move
    // would already show it.
    EXPECT_EQ(mText->GetVisibleRect().y, target.y);

    // Upward, the least move puts the range at the top.
    MoveTo(Max().y);
    mText->ScrollRangeIntoView(1, SVRangeSpec(7, 8));
    EXPECT_EQ(mText->GetVisibleRect().y, LineAt(1).y);

    // An unresolved range, or a direction whose auto-scroll is off, does not move.
    const int before = Position().y;
    mText->ScrollRangeIntoView(2, SVRangeSpec());
    EXPECT_EQ(Position().y, before);
    // Placement 2 moved to this same range above, so the unchanged position comes from the switch.
    mText->SetVerticalAutoScroll(false);
    mText->ScrollRangeIntoView(2, range);
    EXPECT_EQ(Position().y, before);
}

TEST_P(SVGalleyTextScrollingTest, AutoScrollSwitchesAreTheInvertedEngineStateBits)
{
    struct Case {
        void (SVGalleyText::*set)(bool);
        bool (SVGalleyText::*get)() const;
        // The engine's bit is set while auto-scroll is off, so the getter answers the opposite of
        // the bit.
        int64_t bit;
    };
    const Case cases[] = {
        {&SVGalleyText::SetHorizontalAutoScroll, &SVGalleyText::GetHorizontalAutoScroll, 0x80000},
        {&SVGalleyText::SetVerticalAutoScroll, &SVGalleyText::GetVerticalAutoScroll, 0x100000},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE((*mText.*c.get)());
        (*mText.*c.set)(false);
        EXPECT_FALSE((*mText.*c.get)());
        // The mask 0x180000 covers both bits. Comparing with one of them also shows that the other
        // switch was not touched. Each case turns its switch on again, which leaves both bits
        // clear for the next one.
        EXPECT_EQ(viewtest::StateWord(*mText) & 0x180000, c.bit);
        (*mText.*c.set)(true);
        EXPECT_TRUE((*mText.*c.get)());
        EXPECT_EQ(viewtest::StateWord(*mText) & 0x180000, 0);
    }
}

TEST_P(SVGalleyTextScrollingTest, TypewriterScrollingCentresTheCaretLineForTypeAndAll)
{
    const SVScopedPreferences preferences;
    const int caret = 30 * 7 + 2;
    wrappertest::Select(*mText, caret, caret);
    const SVGenericRect<int> line = LineAt(30);
    // The null case comes first because it tests the preference before this loop writes it. "TYPE"
    // does not scroll, so the value is compared with regard to case.
    const std::pair<const char*, bool> cases[] = {
        {nullptr, false}, {"disabled", false}, {"select", false}, {"type", true}, {"all", true}, {"TYPE", false},
    };
    for (const auto& [value, scrolls] : cases) {
        if (value)
            SVPreferences().SetString(sv::prefs::kTypewriterScroll, value);
        // Each value starts from the top, so a position left by the case before cannot pass for a
        // scroll or hide one.
        MoveTo(0);
        SVGalleyTextScroller scroller(*mText);
        EXPECT_EQ(scroller.TypewriterScroll(), scrolls) << (value ? value : "unset");
        const SVGenericRect<int> shown = mText->GetVisibleRect();
        if (scrolls) {
            EXPECT_NEAR(shown.y + shown.height / 2, line.y + line.height / 2, 1) << value;
        } else {
            EXPECT_EQ(shown.y, 0);
        }
    }
    // The script text's scroll after a selection change answers to "select" and "all" instead.
    for (const auto& [value, scrolls] : {std::pair{"select", true}, std::pair{"all", true}, std::pair{"type", false}}) {
        SVPreferences().SetString(sv::prefs::kTypewriterScroll, value);
        MoveTo(0);
        SVGalleyTextScroller scroller(*mText);
        // The argument true selects the behaviour after a selection change: "type" no longer
        // scrolls and "select" does, while "all" scrolls in both forms.
        EXPECT_EQ(scroller.TypewriterScroll(true), scrolls) << value;
    }
}

TEST_P(SVGalleyTextScrollingTest, TheExtentFollowsTheViewAndAPositionBeyondItIsBroughtBack)
{
    // The position is put at the old maximum, so the smaller maximum of the taller view must pull
    // it back. This accounts for the one move counted below.
    MoveTo(Max().y);
    Recorder extent(SVGalleyTextNotifications::kMaxScrollChanged, mText.get());
    Recorder moved(SVGalleyTextNotifications::kScrollPositionChanged, mText.get());
    // A taller view leaves less to scroll; a third of its height is room below the text.
    mText->SetViewRect({0, 0, 300, 300});
    EXPECT_EQ(extent.Count(), 1u);
    EXPECT_EQ(moved.Count(), 1u);
    EXPECT_EQ(Position().y, Max().y);
    int16_t hUnit = 0, vUnit = 0, hExtra = 0, vExtra = 0;
    gal_get_scroll_values(mText->GetGalleyRef(), &hUnit, &vUnit, &hExtra, &vExtra);
    EXPECT_EQ(hUnit, 32);
    EXPECT_EQ(vUnit, 32);
    EXPECT_EQ(hExtra, 0);
    // A third of the view height of 300 gives 100. No such room is added horizontally.
    EXPECT_EQ(vExtra, 100);
    // Updating again posts the extent notification even though the view is unchanged, but the
    // position is already within the limits and does not move.
    mText->UpdateScrollExtent();
    EXPECT_EQ(extent.Count(), 2u);
    EXPECT_EQ(moved.Count(), 1u);
}

TEST(SVGalleyTextScrollTowardsTest, TheBaseTextDoesNotScrollTowardsAPoint)
{
    // This test uses no engine fixture, so it must start the engine itself before it makes a text.
    GalleyEngineTestStartUp::Ensure();
    auto text = MakeText(viewtest::Lines(60), 300, 100);
    // The point lies far below the view of height 100, yet the position stays at the origin.
    text->ScrollTowards({10, 5000});
    EXPECT_EQ(text->GetScrollPosition(), (SVGenericPoint<int>{0, 0}));
}

} // namespace

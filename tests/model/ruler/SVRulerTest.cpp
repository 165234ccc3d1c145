/*
 * Presses, drags and double-clicks a ruler joined to a fake client, then checks the indents, tab
 * stops, undo steps and guide calls that result. The client keeps stops and indents in points,
 * while the ruler keeps tabs and markers in inches and rebuilds them from the client, so many
 * tests compare both sides. A gesture runs as a press, some moves and EndDrag, and at most one
 * undo step comes out of it. Notices posted by the client make the ruler read it again, but not
 * while a drag is held. The last test stands apart and covers delayed events when a ruler is
 * destroyed.
 */
#include "model/ruler/SVRuler.h"

#include "core/services/events/SVDelayedEvent.h"
#include "core/services/events/SVDelayedEventQueueMgr.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "model/ruler/RulerTestSupport.h"
#include "model/ruler/SVRulerDragger.h"
#include "model/ruler/SVRulerMarginMarker.h"
#include "model/ruler/SVRulerTab.h"
#include "model/ruler/SVRulerTabWell.h"
#include "support/fakes/SVHeadlessGraphicsFactory.h"
#include "support/runtime/ManualPeriodicActionFactory.h"
#include "support/runtime/SVManualClock.h"
#include "support/scoped/SVScopedTypingState.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using sv::test::ruler::At;
using sv::test::ruler::Drag;
using sv::test::ruler::Press;
using sv::test::ruler::TestRuler;
using sv::test::ruler::TestRulerClient;

namespace {

// 100 pixels per inch; the page strip runs from y 5 to 24, tabs stand on y 18 to 24.
class SVRulerTest : public testing::Test {
protected:
    // The second argument asks for the tab well. Connecting with false leaves GetTabWell null, and
    // then a press on empty space makes no tab.
    void SetUp() override { ruler.SetClient(&client, true); }
    void TearDown() override { ruler.SetClient(nullptr, true); }

    // Takes positions in points, so 144 is 2 in and stands at ruler x 200. It writes the client's
    // list directly instead of through SetTabStop, which leaves no undo step and posts nothing.
    // The ruler therefore has to be told to refresh, or it would keep its old tabs.
    void SetStops(std::initializer_list<int> positions) {
        client.state.stops.clear();
        for (int position : positions)
            client.state.stops.emplace_back(position, 1, true);
        ruler.SetNeedsFullRefresh();
        ruler.Refresh();
    }
    // In inches, as the ruler's tab objects hold them, in contrast to TestRulerClient::Stops,
    // which reports the client's points.
    std::vector<double> TabPositions() const {
        std::vector<double> positions;
        for (const auto& tab : ruler.GetTabs())
            positions.push_back(tab->GetPosition());
        return positions;
    }
    // Takes back step after step until none is left, so a test sees the state from before its
    // first recorded change.
    void UndoAll() {
        while (client.Undo().CanUndo())
            client.Undo().Undo();
    }

    // Declared before the ruler, so it is destroyed after it; the ruler holds a plain pointer to
    // this client.
    TestRulerClient client;
    TestRuler ruler;
};

TEST_F(SVRulerTest, SnapsToSixteenthsInsideThePage) {
    struct Case {
        int x;
        double inches;
    };
    // At 100 pixels per inch, 203 is 32.48 sixteenths and goes to 32, while 204 is 32.64 and goes
    // to 33, which is 2.0625 in. The last three rows show the clamp, which holds positions between
    // 0.5 and 8.0 in on this page.
    const Case cases[] = {
        {203, 2.0},    // 2.03 in rounds down
        {204, 2.0625}, // 2.04 in rounds up
        {30, 0.5},     // 0.3 in is kept half an inch in
        {-40, 0.5},
        {5000, 8.0}, // beyond the 8.5 in page: its width less half an inch
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(ruler.SnapPosition(c.x), c.inches) << c.x;
}

TEST_F(SVRulerTest, ConnectingPlacesTheMarkersOfTheSelection) {
    // The first indent is relative to the left one: 72 + 36 = 108 points, hence the first-line
    // marker at 1.5 in below.
    client.state.spec.SetFirstIndent(36);
    ruler.SetClient(&client, true);
    EXPECT_DOUBLE_EQ(ruler.GetMarker(SVRulerMarginMarker::kLeft)->GetPosition(), 1.0);
    EXPECT_DOUBLE_EQ(ruler.GetMarker(SVRulerMarginMarker::kFirstLine)->GetPosition(), 1.5);
    EXPECT_DOUBLE_EQ(ruler.GetMarker(SVRulerMarginMarker::kRight)->GetPosition(), 7.5);
    // Markers are 9 pixels wide and centred on their position. The left one, at 1.0 in or x 100,
    // starts at 96, and the first-line one, at x 150, starts at 146.
    EXPECT_EQ(ruler.GetMarker(SVRulerMarginMarker::kLeft)->GetRect(), SVGenericRect<int>(96, 18, 9, 14));
    EXPECT_EQ(ruler.GetMarker(SVRulerMarginMarker::kFirstLine)->GetRect(), SVGenericRect<int>(146, 2, 9, 8));
    ASSERT_NE(ruler.GetTabWell(), nullptr);
    EXPECT_EQ(ruler.GetTabWell()->GetRect(), SVGenericRect<int>(4, 5, 14, 12));

    // Reconnecting to a text of the same format places the new markers too.
    ruler.SetClient(nullptr, true);
    ruler.SetClient(&client, false);
    EXPECT_DOUBLE_EQ(ruler.GetMarker(SVRulerMarginMarker::kLeft)->GetPosition(), 1.0);
    EXPECT_EQ(ruler.GetTabWell(), nullptr);
    EXPECT_EQ(ruler.GetMouseListener(At(600, 20)), nullptr) << "no new tabs without the well";
}

// What counts is where the tab is on release compared with the press. A gesture that ends with the
// stops as they were leaves no step, however far the tab went in between.
TEST_F(SVRulerTest, TabDragsRecordOneUndoStepOrNone) {
    struct Case {
        const char* name;
        std::vector<SVGenericPoint<int>> path;
        std::string stops;
        std::vector<int> actions;
    };
    // The last column lists the undo actions in order: 26 for a moved stop, 25 for a removed one
    // and 24 for a new one. In the new-tab row, x 420 is 67.2 sixteenths, which snaps to 67, or
    // 4.1875 in. That is 301.5 points and is stored as 302.
    const std::vector<Case> cases = {
        {"moved", {{200, 20}, {250, 20}, {300, 20}}, "216:1", {26}},
        {"dragged below the ruler", {{200, 20}, {300, 40}}, "", {25}},
        {"dragged above the ruler", {{200, 20}, {300, -1}}, "", {25}},
        {"back at its old place", {{200, 20}, {300, 20}, {200, 20}}, "144:1", {}},
        {"off and back on", {{200, 20}, {300, 40}, {200, 20}}, "144:1", {}},
        {"a new tab", {{400, 20}, {420, 20}}, "144:1 302:1", {24}},
        {"a new tab dragged off", {{400, 20}, {420, 40}}, "144:1", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        client.undoActions.clear();
        SetStops({144});
        auto path = c.path;
        SVRulerDragger* dragger = Press(ruler, path.front().x, path.front().y);
        ASSERT_NE(dragger, nullptr);
        // Press has already handed the dragger its first MouseDragged, so the moves start with the
        // second point.
        for (std::size_t i = 1; i < path.size(); ++i)
            dragger->MouseDragged(At(path[i].x, path[i].y));
        dragger->EndDrag(At(path.back().x, path.back().y));

        EXPECT_EQ(client.Stops(), c.stops);
        EXPECT_EQ(client.undoActions, c.actions);
        EXPECT_EQ(client.Undo().GetUndoCount(), c.actions.size());
        // The tab objects are those of the stops again.
        std::vector<double> expected;
        for (const SVTabStop& stop : client.state.stops)
            expected.push_back(stop.GetPosition() / 72.0);
        // The tabs are read back from the stored points, not left at the snapped position. The new
        // tab ends at 302 / 72 = 4.194 in, although it was dropped at 4.1875.
        EXPECT_EQ(TabPositions(), expected);
        EXPECT_FALSE(ruler.IsDragging());

        // SetStops records nothing, so undoing stops at the one tab the case began with, whether
        // the gesture left a step or not.
        UndoAll();
        EXPECT_EQ(client.Stops(), "144:1");
        client.Undo().ClearUndoStacks();
    }
}

// While the drag is held, the real tab stays at 2.0 in and is marked as dragged. A second tab
// object shows the target, and it is gone from the ruler's objects after the release.
TEST_F(SVRulerTest, TabDragMovesTheGuideAndTheCopyOnly) {
    SetStops({144});
    SVRulerDragger* dragger = Press(ruler, 200, 20);
    ASSERT_NE(dragger, nullptr);
    dragger->MouseDragged(At(300, 20));
    const auto& objects = ruler.GetObjects();
    const auto copies = std::count_if(objects.begin(), objects.end(), [](const SVRulerObject* object) {
        return dynamic_cast<const SVRulerTab*>(object) != nullptr;
    });
    EXPECT_EQ(copies, 2) << "the tab and the copy that shows where it goes";
    EXPECT_TRUE(ruler.GetTabs().front()->IsDragged());
    EXPECT_DOUBLE_EQ(ruler.GetTabs().front()->GetPosition(), 2.0);
    dragger->EndDrag(At(300, 20));
    // Guides are given in view pixels: ruler x 200 plus the page's origin of 20 makes 220.
    EXPECT_EQ(client.calls, (std::vector<std::string>{"guide 220", "guide 320", "clear guide"}));
    EXPECT_EQ(ruler.GetObjects().size(), 5u) << "well, three markers and the tab";

    // A new tab shows its guide once it is on the ruler.
    client.calls.clear();
    Drag(ruler, {{400, 20}, {420, 20}});
    // The guide follows the snapped position, not the mouse. A pointer at 420 snaps to 4.1875 in,
    // which is ruler x 418.75, so the guide stands at 438 and not at 440.
    EXPECT_EQ(client.calls, (std::vector<std::string>{"guide 420", "guide 438", "clear guide"}));
}

TEST_F(SVRulerTest, ANewTabNeedsRoomForIt) {
    struct Case {
        int stops;
        int y;
        bool starts;
    };
    // A press makes a new tab only while there are at most 30 stops, and only low enough on the
    // page strip: y 15 works and y 10 does not.
    const Case cases[] = {
        {30, 20, true},
        {31, 20, false},
        {0, 10, false}, // the upper half of the page strip
        {0, 15, true},
    };
    for (const Case& c : cases) {
        client.state.stops.clear();
        // The stops are packed 2 points apart. Even 31 of them end at 62 points, about x 86, so
        // the press at x 600 meets none of them.
        for (int k = 1; k <= c.stops; ++k)
            client.state.stops.emplace_back(2 * k, 1, true);
        ruler.SetNeedsFullRefresh();
        ruler.Refresh();
        SVRulerDragger* dragger = Press(ruler, 600, c.y);
        EXPECT_EQ(dragger != nullptr, c.starts) << c.stops << " stops, y " << c.y;
        if (dragger) {
            // Releasing below the ruler discards the new tab, so the number of stops stays the
            // same in each row, whether or not a drag started.
            dragger->MouseDragged(At(600, 40));
            dragger->EndDrag(At(600, 40));
        }
        EXPECT_EQ(client.state.stops.size(), static_cast<std::size_t>(c.stops));
    }
}

TEST_F(SVRulerTest, MarkerDragsKeepTheirLimits) {
    struct Case {
        const char* name;
        int firstIndent;
        SVGenericPoint<int> press;
        int toX;
        int first;
        int left;
        int right;
    };
    // An inch, or 72 points, must stay between the right indent and whichever of the left and
    // first-line positions is further right. With the right indent at 540, the left box and a
    // first indent of 72 stop at 396, because 396 + 72 = 468. With a first indent of -36 the left
    // indent itself is the limit and reaches 468. For the pentagon at x 106, 1.0625 in is 76.5
    // points and is stored as 77, so the first indent becomes 72 - 77 = -5.
    const Case cases[] = {
        {"right marker stays an inch right of the left indent", 0, {750, 20}, 120, 0, 72, 144},
        {"and of the first line", 72, {750, 20}, 120, 72, 72, 216},
        {"first line stays an inch left of the right indent", 0, {100, 5}, 800, 396, 72, 540},
        {"left pentagon: the first line stays", 0, {100, 20}, 800, -396, 468, 540},
        {"left pentagon at 76.5 points: the first line stays", 0, {100, 20}, 106, -5, 77, 540},
        {"left box: the first line moves along", 72, {100, 28}, 800, 72, 396, 540},
        {"left box with a hanging first line", -36, {100, 28}, 800, -36, 468, 540},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        client.state.spec.SetFirstIndent(c.firstIndent);
        client.state.spec.SetLeftIndent(72);
        client.state.spec.SetRightIndent(540);
        // Both logs start empty, so the single 18 expected below belongs to this row's drag alone.
        client.undoActions.clear();
        client.Undo().ClearUndoStacks();
        ruler.SetNeedsFullRefresh();
        ruler.Refresh();
        // A first line right of the left marker would take presses on its pentagon.
        const SVGenericPoint<int> press =
            c.press.y == 5 ? SVGenericPoint<int>(ruler.ToRulerX((72 + c.firstIndent) / 72.0), 5) : c.press;
        Drag(ruler, {press, {c.toX, 20}});
        EXPECT_EQ(client.state.spec.GetFirstIndent(), c.first);
        EXPECT_EQ(client.state.spec.GetLeftIndent(), c.left);
        EXPECT_EQ(client.state.spec.GetRightIndent(), c.right);
        // One step covers the drag even where the left and first indents both change, so a single
        // undo restores the pair together.
        EXPECT_EQ(client.undoActions, std::vector<int>{18});
        EXPECT_DOUBLE_EQ(ruler.GetMarker(SVRulerMarginMarker::kLeft)->GetPosition(), c.left / 72.0);
        EXPECT_DOUBLE_EQ(ruler.GetMarker(SVRulerMarginMarker::kFirstLine)->GetPosition(), (c.left + c.first) / 72.0);

        UndoAll();
        EXPECT_EQ(client.state.spec.GetFirstIndent(), c.firstIndent);
        EXPECT_EQ(client.state.spec.GetLeftIndent(), 72);
        EXPECT_EQ(client.state.spec.GetRightIndent(), 540);
    }
}

// Guards against rounding that adds up. Left indents are stored in whole points, and the first
// indent must take up exactly the difference: 77 and -5, then 81 and -9, so that the sum stays at
// 72 after each drag.
TEST_F(SVRulerTest, RepeatedLeftMarkerDragsDoNotMoveTheFirstLine) {
    for (int x : {106, 113, 119, 106, 100}) {
        // The marker is 9 pixels wide, so x + 4 presses its centre, wherever the previous drag
        // left it.
        Drag(ruler, {{ruler.GetMarker(SVRulerMarginMarker::kLeft)->GetRect().x + 4, 20}, {x, 20}});
        EXPECT_EQ(client.state.spec.GetLeftIndent() + client.state.spec.GetFirstIndent(), 72) << x;
    }
}

TEST_F(SVRulerTest, AMarkerReleasedWhereItWasChangesNothing) {
    Drag(ruler, {{750, 20}, {700, 20}, {750, 20}});
    EXPECT_TRUE(client.undoActions.empty());
    EXPECT_EQ(client.state.spec.GetRightIndent(), 540);
}

// The dragger works on a tab object that belongs to the ruler, so a rebuild in the middle of a
// drag would destroy the tab being held. The ruler puts off both notices and rebuilds once the
// drag ends.
TEST_F(SVRulerTest, StopsChangedDuringADragWaitForItsEnd) {
    SetStops({144});
    SVRulerDragger* dragger = Press(ruler, 200, 20);
    ASSERT_NE(dragger, nullptr);
    SVRulerTab* dragged = ruler.GetTabs().front().get();
    // Another writer adds stops while the tab is held; the pane tells the ruler at once.
    for (int position : {360, 432, 504, 576, 648, 720, 792, 864})
        client.state.stops.emplace_back(position, 2, true);
    SVNotificationCenter::GetInstance().PostNotification("Paragraph Style Changed", &client);
    SVNotificationCenter::GetInstance().PostNotification("Undo Occurred", &client);
    ASSERT_EQ(ruler.GetTabs().size(), 1u);
    // Comparing addresses shows that the tab was not rebuilt; an equal position alone would not.
    EXPECT_EQ(ruler.GetTabs().front().get(), dragged);
    // So does a click that made a new tab in the same vector.
    dragger->MouseDragged(At(300, 20));
    dragger->EndDrag(At(300, 20));

    // The move is applied to the client's present stops, so the eight added meanwhile survive it.
    // They were written to the state directly, so the move's 26 is the only undo action.
    EXPECT_EQ(client.Stops(), "216:1 360:2 432:2 504:2 576:2 648:2 720:2 792:2 864:2");
    EXPECT_EQ(ruler.GetTabs().size(), 9u);
    EXPECT_EQ(client.undoActions, std::vector<int>{26});
}

TEST_F(SVRulerTest, NewTabsDuringOtherTabsDragsKeepEveryTabAlive) {
    // Each click in empty space adds a tab object; the held ones must survive the vector growing.
    SetStops({144, 216});
    // A move of 3 pixels is under half a sixteenth (3.125), so each tab snaps back to its half
    // inch. The seven positions stay distinct, and with the first two make nine.
    for (int x : {400, 450, 500, 550, 600, 650, 700})
        Drag(ruler, {{x, 20}, {x + 3, 20}});
    EXPECT_EQ(client.state.stops.size(), 9u);
    EXPECT_EQ(ruler.GetTabs().size(), 9u);
    Drag(ruler, {{200, 20}, {200, 40}});
    EXPECT_EQ(client.state.stops.size(), 8u);
}

TEST_F(SVRulerTest, DoubleClicksNameWhatTheyHit) {
    SetStops({288});
    struct Case {
        SVGenericPoint<int> at;
        std::string call;
    };
    // At 4 in the click hits the tab, at 7.5 in the right marker, and at x 600 bare strip. The
    // call carries the kind of object hit, and no drag starts.
    const Case cases[] = {
        {{400, 20}, "double click 2"},
        {{750, 20}, "double click 3"},
        {{600, 10}, "double click 0"},
    };
    for (const Case& c : cases) {
        client.calls.clear();
        EXPECT_EQ(ruler.GetMouseListener(At(c.at.x, c.at.y, 2)), nullptr);
        EXPECT_EQ(client.calls, std::vector<std::string>{c.call});
    }
}

TEST_F(SVRulerTest, TheTabWellCyclesItsKind) {
    std::vector<int> kinds;
    // A double-click counts as one step like a single click, and after 4 the kind goes back to 1.
    for (int clicks : {1, 2, 1, 1, 1}) {
        EXPECT_EQ(ruler.GetMouseListener(At(8, 8, clicks)), nullptr);
        kinds.push_back(ruler.GetTabWell()->GetTabKind());
    }
    EXPECT_EQ(kinds, (std::vector<int>{2, 3, 4, 1, 2}));
    EXPECT_TRUE(client.calls.empty());
    // A new tab takes the kind the well shows, and a press released on the spot is enough to place
    // it: 4 in is 288 points.
    Drag(ruler, {{400, 20}, {400, 20}});
    EXPECT_EQ(client.Stops(), "288:2");
}

TEST_F(SVRulerTest, SecureTextsAndLostTextsStartNoDrag) {
    client.secure = true;
    EXPECT_EQ(ruler.GetMouseListener(At(750, 20)), nullptr);
    client.secure = false;
    // A scale of 0 stands for a client whose text is gone. Neither the marker nor empty space may
    // then start a drag.
    client.scale = 0;
    EXPECT_EQ(ruler.GetMouseListener(At(750, 20)), nullptr);
    EXPECT_EQ(ruler.GetMouseListener(At(600, 20)), nullptr);
    EXPECT_EQ(ruler.GetTabs().size(), 0u);
}

TEST_F(SVRulerTest, ASelectionChangeWithTheSameFormatReadsOnce) {
    const int reads = client.paragraphReads;
    const int invalidations = ruler.invalidations;
    SVNotificationCenter::GetInstance().PostNotification("Selection Changed", &client);
    EXPECT_EQ(client.paragraphReads, reads + 1);
    client.state.spec.SetLeftIndent(144);
    SVNotificationCenter::GetInstance().PostNotification("Selection Changed", &client);
    EXPECT_DOUBLE_EQ(ruler.GetMarker(SVRulerMarginMarker::kLeft)->GetPosition(), 2.0);
    TestRulerClient other;
    other.state.spec.SetLeftIndent(288);
    SVNotificationCenter::GetInstance().PostNotification("Selection Changed", &other);
    EXPECT_DOUBLE_EQ(ruler.GetMarker(SVRulerMarginMarker::kLeft)->GetPosition(), 2.0) << "another pane's selection";
    client.idle = true;
    SVNotificationCenter::GetInstance().PostNotification("Undo Occurred", &client);
    // Four notices lead to one redraw, the one for the changed left indent. The unchanged format,
    // the other pane's notice and the undo notice while idle cause none.
    EXPECT_EQ(ruler.invalidations, invalidations + 1);
}

TEST_F(SVRulerTest, DisconnectingOrDestroyingEndsADrag) {
    SetStops({144});
    SVRulerDragger* dragger = Press(ruler, 200, 20);
    ASSERT_NE(dragger, nullptr);
    // Connecting again, even to the same client, ends the running drag. The later moves and
    // release must then do nothing.
    ruler.SetClient(&client, true);
    dragger->MouseDragged(At(300, 20));
    dragger->EndDrag(At(300, 20));
    EXPECT_EQ(client.Stops(), "144:1");
    EXPECT_TRUE(client.undoActions.empty());

    auto doomed = std::make_unique<TestRuler>();
    doomed->SetClient(&client, true);
    dragger = Press(*doomed, 750, 20);
    ASSERT_NE(dragger, nullptr);
    // The dragger is still called after its ruler is gone, so it has to outlive the ruler and must
    // not reach back into it.
    doomed.reset();
    dragger->MouseDragged(At(300, 20));
    dragger->EndDrag(At(300, 20));
    EXPECT_EQ(client.state.spec.GetRightIndent(), 540);
    EXPECT_TRUE(client.undoActions.empty());
}

// Holds no pointer to a ruler and notes its firing through a flag, which must outlive the event.
class RulerEvent : public SVDelayedEvent {
public:
    explicit RulerEvent(bool* fired) : SVDelayedEvent("Ruler Event", 100), mFired(fired) {}
    void Fire() override { *mFired = true; }

private:
    bool* mFired;
};

TEST(SVRulerEventsTest, DestroyingTheRulerCancelsItsDelayedEvents) {
    SVScopedManualClock clock;
    SVScopedTypingState typing;
    ScopedManualPeriodicActionFactory timers;
    SVDelayedEventQueueMgr::GetInstance(std::make_unique<SVDelayedEventQueueMgr>());
    // Declared outside the block, because an event left in the queue would write to it after the
    // ruler is gone.
    bool fired = false;
    {
        TestRuler ruler;
        SVDelayedEventQueueMgr::GetInstance()->AddEvent(std::make_unique<RulerEvent>(&fired));
        EXPECT_NE(SVDelayedEventQueueMgr::GetInstance()->GetNextDueTime(), SVDelayedEvent::kNoTime);
    }
    EXPECT_EQ(SVDelayedEventQueueMgr::GetInstance()->GetNextDueTime(), SVDelayedEvent::kNoTime);
    clock.Advance(std::chrono::milliseconds(500));
    // Time moves on and the timers run after the ruler's end, so an event that was still queued
    // would show itself here.
    timers->FireAll();
    EXPECT_FALSE(fired);
}

} // namespace

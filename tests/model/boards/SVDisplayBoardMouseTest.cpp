/*
 * Plays short scripts of mouse and key events against one display board and compares the outcome
 * with a table. Each row runs its steps, then has its selection, its drag mode and one further
 * result checked as text. The rows share the board and its three beats, so the loop restores the
 * starting state before the steps and releases the button and the key after the checks. A row that
 * stops halfway through a gesture therefore expects the drag mode still in progress.
 */
#include "model/boards/BoardFixture.h"

#include "core/services/events/SVEvent.h"
#include "model/boards/base/SVBoundaryLocation.h"

#include <functional>
#include <string>

namespace {

// The board driven as its view drives it: presses, drags and releases of the primary button,
// Command-clicks, double clicks and the space bar, over three beats (a and b side by side, c
// below a), with the recording view's default hit test.
class BoardMouseTest : public BoardFixture {
protected:
    void SetUp() override
    {
        // The script and the view used below come from the base fixture, so its setup runs before
        // the board is replaced.
        BoardFixture::SetUp();
        // A board whose items take any rectangle, so that the resizes show as they are asked.
        board = std::make_shared<TestBoard>(SVItemTypeRanks(), SVListKind::Arcway);
        Script().AddBoard(4, board);
        board->AddDelegate(view);
        // Larger than the visible rectangle the rows pass, and wide enough to hold the closing
        // release at 3999,3999.
        board->SetDisplayArea({0, 0, 4000, 4000});
        a = Beat("a", {0, 0, 240, 100});
        b = Beat("b", {400, 0, 240, 100});
        c = Beat("c", {0, 200, 240, 100});
    }
    // Only the position, the click count and the Command flag vary; the second press and release
    // of a double click carry a count of 2.
    static SVMouseEvent Event(SVGenericPoint<int> at, int clicks = 1, bool command = false)
    {
        return SVMouseEvent(command, false, false, 0, SVMouseEvent::kLeftButton, at, clicks);
    }
    // The names come out with the latest selected first: selecting a and then c reads "[c a]".
    std::string Selected() { return Names(board->GetSelectedItemIDs(true)); }
    // Reads the stored rectangle, not the display rectangle, which can be taller on this kind of
    // board.
    std::string RectOf(const SVUUID& id)
    {
        const SVGenericRect<int>& r = Item(id).GetRect();
        return std::to_string(r.x) + "," + std::to_string(r.y) + "," + std::to_string(r.width) + "," +
               std::to_string(r.height);
    }
    // Joins the arguments of the logged scrolls in order, dropping the 7 characters of "scroll ":
    // "scroll 0,0" and "scroll 50,60" become "0,0 50,60".
    std::string Scrolls() const
    {
        std::string text;
        for (const std::string& line : view->log) {
            if (line.rfind("scroll ", 0) == 0)
                text += (text.empty() ? "" : " ") + line.substr(7);
        }
        return text;
    }

    void TearDown() override
    {
        // The board added in SetUp leaves the script before the base fixture takes down its own
        // state.
        Script().RemoveBoard(board->GetID());
        BoardFixture::TearDown();
    }

    SVUUID a, b, c;
};

// Sequences of pointer and key events, each from the same three beats with nothing selected:
// what ends selected, the drag mode left, and what moved or scrolled.
TEST_F(BoardMouseTest, EventSequencesSelectDragResizeAndPan)
{
    const SVGenericRect<int> visible{0, 0, 2000, 2000};
    using Steps = std::function<void()>;
    const struct {
        const char* what;
        Steps steps;
        const char* selected;
        SVDisplayBoard::SVDragMode mode;
        // A function, not a value, because it has to read the board after the steps have run.
        std::function<std::string()> result;
        const char* expected;
    } cases[] = {
        {"a click on an unselected item selects it alone",
         [this] {
             board->SelectItem(b);
             board->MouseDown(Event({10, 10}));
             board->MouseUp(Event({10, 10}));
         },
         "[a]", SVDisplayBoard::kDragNone, [this] { return RectOf(a); }, "0,0,240,100"},
        {"a Command-click on a selected item unselects it, with one message",
         [this] {
             board->SelectItem(a);
             board->SelectItem(b);
             // The loop's UnSelectAll posts a message of its own; without this clear the count
             // would not be that of the click alone.
             messages->sent.clear();
             board->MouseDown(Event({10, 10}, 1, true));
             board->MouseUp(Event({10, 10}, 1, true));
         },
         "[b]", SVDisplayBoard::kDragNone,
         [this] {
             return std::to_string(messages->sent.size()) + " " + messages->sent.back().second;
         },
         "1 [b]"},
        {"a double click calls the board once, on the second release",
         [this] {
             board->MouseDown(Event({10, 10}));
             board->MouseUp(Event({10, 10}));
             board->MouseDown(Event({10, 10}, 2));
             board->MouseUp(Event({10, 10}, 2));
         },
         "[a]", SVDisplayBoard::kDragNone, [this] { return std::to_string(board->doubleClicks); }, "1"},
        {"a press at the origin starts no drag",
         [this, &visible] {
             // The point 0,0 is the corner of a, yet the press neither selects a nor lets the
             // following drag move it.
             board->MouseDown(Event({0, 0}));
             board->MouseDrag({100, 100}, visible);
         },
         "[]", SVDisplayBoard::kDragNone, [this] { return RectOf(a); }, "0,0,240,100"},
        {"a drag from empty board with items selected is a lasso",
         [this, &visible] {
             board->SelectItem(b);
             // The point lies in the gap between a and b. The lasso to 350,160 touches no beat, so
             // b is lost from the selection through the press and not by being toggled.
             board->MouseDown(Event({300, 150}));
             board->MouseDrag({350, 160}, visible);
         },
         "[]", SVDisplayBoard::kDragLasso, [this] { return RectOf(b); }, "400,0,240,100"},
        {"a drag on an unselected item moves it alone and keeps it selected",
         [this, &visible] {
             board->SelectItem(b);
             board->MouseDown(Event({10, 10}));
             board->MouseDragged(Event({30, 50}), visible);
             // The pointer has now travelled 60,80 from the press at 10,10, and a moves from 0,0
             // by just that. Both numbers are multiples of 20, so snapping leaves them alone.
             board->MouseDragged(Event({70, 90}), visible);
             board->MouseUp(Event({70, 90}));
         },
         "[a]", SVDisplayBoard::kDragNone, [this] { return RectOf(a) + " " + RectOf(b); },
         "60,80,240,100 400,0,240,100"},
        {"the right edge snaps to half the grid: 133 to 140",
         [this, &visible] {
             // The first press and release select a; the second press then starts on a selected
             // item, and the boundary set after it makes the drag a resize.
             board->MouseDown(Event({230, 50}));
             board->MouseUp(Event({230, 50}));
             board->MouseDown(Event({230, 50}));
             board->SetBoundary(sv::display::kBoundaryRightEdge);
             board->MouseDrag({200, 50}, visible);
             board->MouseDrag({133, 50}, visible);
         },
         "[a]", SVDisplayBoard::kDragResizing, [this] { return RectOf(a); }, "0,0,140,100"},
        {"and 129 to 120",
         [this, &visible] {
             board->SelectItem(a);
             board->MouseDown(Event({230, 50}));
             board->SetBoundary(sv::display::kBoundaryRightEdge);
             // The edge goes to the pointer's own position and is then snapped: 129 is nearer to
             // 120 than to 140. Had it kept its distance of 10 from the press at 230, it would be
             // at 139 and snap to 140.
             board->MouseDrag({129, 50}, visible);
         },
         "[a]", SVDisplayBoard::kDragResizing, [this] { return RectOf(a); }, "0,0,120,100"},
        {"the left edge stops at the visible rectangle",
         [this] {
             board->SelectItem(b);
             board->MouseDown(Event({405, 50}));
             board->SetBoundary(sv::display::kBoundaryLeftEdge);
             board->MouseDrag({300, 50}, {200, 0, 2000, 2000});
             // The pointer at 100 is left of the visible rectangle, which starts at 200, so the
             // edge stays at 200. The right edge remains at 640, giving a width of 440.
             board->MouseDrag({100, 50}, {200, 0, 2000, 2000});
         },
         "[b]", SVDisplayBoard::kDragResizing, [this] { return RectOf(b); }, "200,0,440,100"},
        {"an edge dragged past the opposite one leaves the item as it was",
         [this, &visible] {
             board->SelectItem(a);
             board->MouseDown(Event({230, 50}));
             board->SetBoundary(sv::display::kBoundaryRightEdge);
             // The left edge of a is at 0, so a right edge at -100 would give a negative width;
             // the old rectangle is kept.
             board->MouseDrag({-100, 50}, visible);
         },
         "[a]", SVDisplayBoard::kDragResizing, [this] { return RectOf(a); }, "0,0,240,100"},
        {"the space bar held at the start pans, even over an item; its release ends the pan",
         [this, &visible] {
             board->SetScrollerVisible(1, true);
             board->KeyDown(SVKeyEvent(SVKey::FromText(" ")));
             board->MouseDown(Event({100, 100}));
             board->MouseDrag({100, 100}, visible);
             // The scroll is the way the pointer moved, reversed: 100 - 50 = 50 across and 100 -
             // 40 = 60 down.
             board->MouseDrag({50, 40}, visible);
             board->KeyUp();
         },
         "[]", SVDisplayBoard::kDragNone, [this] { return Scrolls(); }, "0,0 50,60"},
        {"without the vertical scroller a pan scrolls across only",
         [this, &visible] {
             board->KeyDown(SVKeyEvent(SVKey::FromText(" ")));
             board->MouseDown(Event({300, 150}));
             board->MouseDrag({100, 100}, visible);
             // Each scroll is measured from the previous drag point, not from the press: 100 - 50
             // gives 50, although the press was at 300. The key stays down, so the mode is still
             // panning when checked.
             board->MouseDrag({50, 40}, visible);
         },
         "[]", SVDisplayBoard::kDragPanning, [this] { return Scrolls(); }, "198,0 50,0"},
        {"the space bar pressed after a move has started does not pan",
         [this, &visible] {
             board->MouseDown(Event({10, 10}));
             board->MouseDragged(Event({30, 30}), visible);
             board->KeyDown(SVKeyEvent(SVKey::FromText(" ")));
             // The move goes on from the press at 10,10, so a ends at 60,60 as if the key had not
             // been pressed.
             board->MouseDragged(Event({70, 70}), visible);
         },
         "[a]", SVDisplayBoard::kDragMoving, [this] { return RectOf(a); }, "60,60,240,100"},
        {"a context click on one item of a selection keeps the selection",
         [this] {
             board->SelectItem(a);
             board->SelectItem(c);
             board->ContextMouseDown(Event({10, 210}));
             board->ContextMouseUp(Event({10, 210}));
         },
         "[c a]", SVDisplayBoard::kDragNone, [] { return std::string(); }, ""},
        {"a context click on an unselected item selects it alone",
         [this] {
             board->SelectItem(a);
             board->ContextMouseDown(Event({410, 10}));
         },
         "[b]", SVDisplayBoard::kDragNone, [] { return std::string(); }, ""},
    };
    for (const auto& row : cases) {
        // Earlier rows leave beats moved, resized or selected, and each row's expected numbers
        // assume the starting rectangles.
        board->UnSelectAll();
        board->SetBoundary(0);
        board->SetScrollerVisible(3, false);
        for (const auto& [id, rect] : {std::pair{a, SVGenericRect<int>{0, 0, 240, 100}},
                                       std::pair{b, SVGenericRect<int>{400, 0, 240, 100}},
                                       std::pair{c, SVGenericRect<int>{0, 200, 240, 100}}})
            Item(id).SetRect(rect);
        // Cleared after the resets, so that Scrolls sees only what the steps cause.
        view->log.clear();
        row.steps();
        EXPECT_EQ(Selected(), row.selected) << row.what;
        // Checked before the release below, which would end a drag the row left open.
        EXPECT_EQ(board->GetDragMode(), row.mode) << row.what;
        EXPECT_EQ(row.result(), row.expected) << row.what;
        // Whatever the sequence left pressed is released before the next one.
        board->MouseUp(Event({3999, 3999}));
        // Ends the pan of the row that never lets go of the space bar; otherwise the next row's
        // press would start with the key held.
        board->KeyUp();
        board->doubleClicks = 0;
    }
}

} // namespace

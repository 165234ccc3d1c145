// Arranging the selected items: snapped to the grid, stacked as a column or a row, cascaded.
// Each arrangement is one undo step whose moves go through the board's rectangle change (so
// each is published like a hand-made move).
#include "model/boards/SVDisplayBoard.h"

#include "core/services/dialogs/SVDialogFactory.h"
#include "core/services/undo/SVUndoRecordingScope.h"
#include "model/boards/SVItem.h"
#include "model/boards/SVListItem.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr int kArrangeUndo = 1064;
constexpr int kMakeColumnUndo = 1065;
constexpr int kMakeRowUndo = 1066;
constexpr int kArrangeBoardNotice = 1067;
constexpr int kArrangeMoveNotice = 1070;
// Tells ArrangeLine to leave the first item where it is, so (-1, -1) cannot serve as a real
// starting point there.
constexpr SVGenericPoint<int> kNoArrangeStart{-1, -1};
constexpr char kColumnEdge[] = "Not all beats could be arranged because the column encountered the edge of the plotwall.";
constexpr char kRowEdge[] = "Not all beats could be arranged because the row encountered the edge of the plotwall.";

// Edges count as inside: in an area from 0 to 800, a rectangle at x = 700 may be 100 wide but not
// 101.
bool Inside(const SVGenericRect<int>& rect, const SVGenericRect<int>& area)
{
    return rect.x >= area.x && rect.x + rect.width <= area.x + area.width && rect.y >= area.y &&
           rect.y + rect.height <= area.y + area.height;
}

} // namespace

namespace sv::boards {

// The frame of one arrangement: its undo step told the board, each move told before it is made.
class Arrangement {
public:
    // The recording scope is a member, so it is opened before the notice below is sent, and it
    // spans every move made through this object.
    Arrangement(SVDisplayBoard& board, int action) : mBoard(board), mStep(&board, action)
    {
        SVUUID id = board.GetID();
        board.NotifyUndoStep(kArrangeBoardNotice, &id);
    }
    // Members are destroyed after this body, so the request to redraw the whole area goes out
    // while the recording scope still exists.
    ~Arrangement()
    {
        const SVGenericRect<int> area = mBoard.GetDisplayArea();
        mBoard.ForEachDelegate([this, &area](SVDisplayBoardDelegate& delegate) { delegate.InvalidateRect(mBoard, area); });
    }
    Arrangement(const Arrangement&) = delete;
    Arrangement& operator=(const Arrangement&) = delete;

    // The item keeps its size.
    void Move(SVItem& item, const SVGenericPoint<int>& origin)
    {
        SVListItem* listItem = item.GetListItem();
        // An item without a list item has no id to announce, so it is neither announced nor moved.
        if (!listItem)
            return;
        SVUUID id = listItem->GetID();
        mBoard.NotifyUndoStep(kArrangeMoveNotice, &id);
        const SVGenericRect<int> rect = item.GetRect();
        mBoard.SetItemRect(item, {origin.x, origin.y, rect.width, rect.height}, false);
    }

private:
    SVDisplayBoard& mBoard;
    SVUndoRecordingScope mStep;
};

} // namespace sv::boards

void SVDisplayBoard::AlignSelectedItemsToGrid()
{
    const IDs selected = GetSelectedItemIDs(true);
    // Leaves before the Arrangement is made, so an empty selection opens no undo step.
    if (selected.empty())
        return;
    sv::boards::Arrangement arrangement(*this, kArrangeUndo);
    for (const SVUUID& id : selected) {
        const std::shared_ptr<SVItem> item = FindListItem(id) ? FindItem(id) : nullptr;
        if (!item)
            continue;
        const SVGenericRect<int> rect = item->GetRect();
        // Snaps the top-left corner whether or not the board's snap setting is on.
        arrangement.Move(*item, SnapToGrid({rect.x, rect.y}));
    }
    // The arrangement lives to the end of the function, so the selection is cleared while its undo
    // step is still open.
    UnSelectAll();
}

namespace {

// The selected items shown on the board, sorted by the axis (top then left for a column).
std::vector<std::shared_ptr<SVItem>> SortedSelection(SVDisplayBoard& board, bool column)
{
    std::vector<std::shared_ptr<SVItem>> items;
    for (const SVUUID& id : board.GetSelectedItemIDs(true)) {
        // Ids lacking a list item or an item are left out, so the result can be shorter than the
        // selection, or even empty.
        if (std::shared_ptr<SVItem> item = board.FindListItem(id) ? board.FindItem(id) : nullptr)
            items.push_back(std::move(item));
    }
    // Equal positions on the main axis are decided by the other one. For a column, items at
    // (300,40), (10,90) and (10,40) come out as (10,40), (300,40), (10,90).
    std::sort(items.begin(), items.end(), [column](const std::shared_ptr<SVItem>& a, const std::shared_ptr<SVItem>& b) {
        const SVGenericRect<int>& r = a->GetRect();
        const SVGenericRect<int>& s = b->GetRect();
        return column ? (r.y != s.y ? r.y < s.y : r.x < s.x) : (r.x != s.x ? r.x < s.x : r.y < s.y);
    });
    return items;
}

// The first sorted item is the anchor, and each later one is placed against the item before it,
// taking over that item's x in a column or its y in a row.
void ArrangeLine(SVDisplayBoard& board, const SVGenericPoint<int>& start, bool column)
{
    if (board.GetSelectedItemIDs(true).size() < 2)
        return;
    sv::boards::Arrangement arrangement(board, column ? kMakeColumnUndo : kMakeRowUndo);
    const std::vector<std::shared_ptr<SVItem>> items = SortedSelection(board, column);
    if (items.empty())
        return;
    if (start != kNoArrangeStart)
        arrangement.Move(*items.front(), board.ConstrainPoint(start));
    // Read after the optional move, so the scroll test below uses the anchor's final place.
    const SVGenericRect<int> first = items.front()->GetRect();
    const SVGenericRect<int> visible = board.GetActiveVisibleArea();
    // Scrolls so that the anchor sits 100 from the view's left and top. With first.x = 500 and
    // visible.x = 0 the view moves by 400; an anchor at x = 40 counts as 100, which brings the
    // view to 0 and not past it.
    if (!Inside(first, visible))
        board.ScrollWindow(std::max(first.x, 100) - visible.x - 100, std::max(first.y, 100) - visible.y - 100, nullptr,
                           true);
    const int gap = board.GetGridSize() / 2;
    const SVGenericRect<int> area = board.GetDisplayArea();
    std::vector<SVUUID> moved;
    for (std::size_t i = 1; i < items.size(); ++i) {
        // Read again in each round, so it holds the place the previous item really got. In a
        // column, an item at y = 100 with height 60 and a gap of 10 puts the next at y = 170.
        const SVGenericRect<int> before = items[i - 1]->GetRect();
        const SVGenericRect<int> current = items[i]->GetRect();
        const SVGenericPoint<int> origin =
            column ? SVGenericPoint<int>{before.x, before.y + before.height + gap}
                   : SVGenericPoint<int>{before.x + before.width + gap, before.y};
        // The line does not enlarge the display area. The first item that would not fit ends it:
        // those already placed stay, the rest keep their old positions.
        if (!Inside({origin.x, origin.y, current.width, current.height}, area)) {
            ShowAlert(column ? kColumnEdge : kRowEdge, std::string(), 0);
            break;
        }
        arrangement.Move(*items[i], origin);
        if (const SVListItem* listItem = items[i]->GetListItem())
            moved.push_back(listItem->GetID());
    }
    // Going backwards raises the second item last, so it ends in front, with each later one behind
    // its predecessor. The anchor is not raised.
    for (auto id = moved.rbegin(); id != moved.rend(); ++id)
        board.BringItemToFront(*id);
}

} // namespace

void SVDisplayBoard::AlignSelectedItemsAsColumn(const SVGenericPoint<int>& start) { ArrangeLine(*this, start, true); }

void SVDisplayBoard::AlignSelectedItemsAsRow(const SVGenericPoint<int>& start) { ArrangeLine(*this, start, false); }

void SVDisplayBoard::CascadeSelectedItems(const SVGenericPoint<int>& start)
{
    // A copy, so the loop does not depend on the board's own selection list while items are raised
    // and moved.
    const IDs selected = GetSelectedItemIDs(true);
    if (selected.size() < 2)
        return;
    sv::boards::Arrangement arrangement(*this, kArrangeUndo);
    SVGenericPoint<int> point = ConstrainPoint(start);
    const int step = GetGridSize() / 2;
    // Most recently selected first: the first selected ends furthest down and right, in front.
    for (const SVUUID& id : selected) {
        // With a start of (100,100), a grid of 20 and three items, the places are (100,100),
        // (110,110) and (120,120), the last one going to the item selected first.
        BringItemToFront(id);
        if (const std::shared_ptr<SVItem> item = FindListItem(id) ? FindItem(id) : nullptr)
            arrangement.Move(*item, point);
        // The point advances even for an id that had no item to move, which leaves a free step in
        // the cascade.
        point.x += step;
        point.y += step;
    }
}

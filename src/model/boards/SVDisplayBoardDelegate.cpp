/*
 * Provides the fallback reactions to what a board tells or asks its delegates, so that a view need
 * only replace those it cares about. Most bodies are empty. The others pass hit tests back to the
 * board, enlarge the display area around an item being edited, turn a zoom change on an Arcway
 * board into a scroll notice, and report that no active view exists. None of these bodies stores
 * anything, so one shared instance can serve several boards.
 */
#include "model/boards/SVDisplayBoardDelegate.h"

#include "model/boards/SVDisplayBoard.h"
#include "model/boards/SVItem.h"

const std::shared_ptr<SVDisplayBoardDelegate>& SVDisplayBoardDelegate::GetDefault()
{
    // Created on the first call and kept until the program ends; each caller gets the same object,
    // so no per-board state may be put in it.
    static const std::shared_ptr<SVDisplayBoardDelegate> delegate = std::make_shared<SVDisplayBoardDelegate>();
    return delegate;
}

void SVDisplayBoardDelegate::ExportToPDF(SVDisplayBoard&, const SVFileSpec&) {}

std::shared_ptr<SVListItem> SVDisplayBoardDelegate::FindItemAtPoint(SVDisplayBoard& board,
                                                                    const SVGenericPoint<int>& point)
{
    // Without a view of its own the delegate has no layout to consult, so the board tests its own
    // stack of items.
    return board.HitTestStack(point);
}

std::list<std::shared_ptr<SVListItem>> SVDisplayBoardDelegate::FindItemsAtPoint(SVDisplayBoard& board,
                                                                                const SVGenericPoint<int>& point)
{
    return board.HitTestStackAll(point);
}

void SVDisplayBoardDelegate::DidPushItemToBack(SVDisplayBoard&, const SVUUID&) {}
void SVDisplayBoardDelegate::DidPushItemToFront(SVDisplayBoard&, const SVUUID&) {}
void SVDisplayBoardDelegate::DidSelectItem(SVDisplayBoard&, const SVUUID&) {}
void SVDisplayBoardDelegate::DidSelectItemText(SVDisplayBoard&) {}
void SVDisplayBoardDelegate::DidUnselectItem(SVDisplayBoard&, const SVUUID&) {}
// The list may be changed by the callee, but here it comes back as it was given.
void SVDisplayBoardDelegate::DoResetOfRects(std::list<SVUUID>&) {}
void SVDisplayBoardDelegate::RedisplayItemFrame(SVDisplayBoard&, const SVUUID&) {}

// There is no editor to place here; what remains is making sure that the display area reaches far
// enough for the item.
void SVDisplayBoardDelegate::SyncItemEditor(SVDisplayBoard& board, const SVUUID& id, bool)
{
    const std::shared_ptr<SVItem> item = board.FindItem(id);
    // The id may name an item that the board does not hold, in which case the area is left alone.
    if (!item)
        return;
    const SVGenericRect<int>& area = board.GetDisplayArea();
    const SVGenericRect<int>& rect = item->GetRect();
    const int left = std::min(area.x, rect.x);
    const int top = std::min(area.y, rect.y);
    // The smallest rectangle around both, its size measured from the shared left and top. An area
    // of 800 by 600 at (0,0) and an item at x = 780 with width 60 give a width of 840.
    const SVGenericRect<int> both{left, top, std::max(area.Right(), rect.Right()) - left,
                                  std::max(area.Bottom(), rect.Bottom()) - top};
    // An item wholly inside leaves the union equal to the area, and nothing grows. In the example
    // above the board adds 40 on the right.
    if (both != area)
        board.ExtendDisplayArea(both);
}

void SVDisplayBoardDelegate::ReleaseItemEditor(SVDisplayBoard&, const SVUUID&, bool) {}
void SVDisplayBoardDelegate::InvalidateTrackingAreas(SVDisplayBoard&, const std::list<SVUUID>&) {}
void SVDisplayBoardDelegate::ItemAdded(SVDisplayBoard&, const SVUUID&) {}
void SVDisplayBoardDelegate::ItemRemoved(SVDisplayBoard&, const SVUUID&, const SVGenericRect<int>&) {}
void SVDisplayBoardDelegate::WillUndoItemAttribute(SVDisplayBoard&, const SVUUID&, const std::string&) {}
void SVDisplayBoardDelegate::DidUndoItemAttribute(SVDisplayBoard&, const SVUUID&, const std::string&) {}
void SVDisplayBoardDelegate::EditItemAtPoint(SVDisplayBoard&, const SVGenericPoint<int>&, const SVUUID&) {}
// A scroll requested by the board has no effect through this body, as there is no view to move.
void SVDisplayBoardDelegate::ScrollBy(SVDisplayBoard&, const SVGenericPoint<int>&, void*, bool) {}
void SVDisplayBoardDelegate::DidChangeDisplayArea(SVDisplayBoard&, const SVGenericRect<int>&) {}

bool SVDisplayBoardDelegate::CanDragSelected(SVDisplayBoard&, const SVGenericPoint<int>&, const SVGenericPoint<int>&)
{
    // Raises no objection, whatever the two points are.
    return true;
}

void SVDisplayBoardDelegate::InvalidateRect(SVDisplayBoard&, const SVGenericRect<int>&) {}
void SVDisplayBoardDelegate::WillInitFromScript(SVDisplayBoard&, SVBoardScript*) {}
void SVDisplayBoardDelegate::DidInitFromScript(SVDisplayBoard&, SVBoardScript*) {}

SVDisplayBoardDelegate::UndoPreparer SVDisplayBoardDelegate::PrepareUndo(SVDisplayBoard&)
{
    // The board's steps prepare their counterparts themselves.
    return {};
}

void SVDisplayBoardDelegate::DidChangeZoomLevel(SVDisplayBoard&, double) {}

void SVDisplayBoardDelegate::WillChangeZoomLevel(SVDisplayBoard& board, double)
{
    // SetZoomLevel calls this before it stores the new level, so WillScroll runs while the board
    // still has the old zoom. Other kinds of board get no scroll notice here.
    if (board.GetListType() == SVListKind::Arcway)
        WillScroll(board);
}

void SVDisplayBoardDelegate::DidChangeZOrder(SVDisplayBoard&) {}
void SVDisplayBoardDelegate::WillScroll(SVDisplayBoard&) {}
void SVDisplayBoardDelegate::WillChangeFocusedItem(SVDisplayBoard&, const SVUUID&, const SVUUID&) {}
void SVDisplayBoardDelegate::DidChangeFocusedItem(SVDisplayBoard&, const SVUUID&, const SVUUID&) {}
void SVDisplayBoardDelegate::DidSetEnabled(SVDisplayBoard&, bool) {}
void SVDisplayBoardDelegate::SetItemSelection(SVDisplayBoard&, const SVUUID&, const SVGenericRange<int>&) {}
void SVDisplayBoardDelegate::DidChangeTheme(SVDisplayBoard&) {}

std::pair<bool, SVGenericPoint<int>> SVDisplayBoardDelegate::GetActiveScrollPosition(SVDisplayBoard&)
{
    // The false tells the board's GetActiveScrollPosition to ignore the point, so this delegate
    // never overrides the position given by an active one.
    return {false, {}};
}

void SVDisplayBoardDelegate::SetActiveScrollPosition(SVDisplayBoard&, const SVGenericPoint<int>&) {}
void SVDisplayBoardDelegate::ResyncDisplayArea() {}

std::pair<bool, SVGenericRect<int>> SVDisplayBoardDelegate::GetActiveVisibleArea(SVDisplayBoard&)
{
    // The rectangle has no meaning while the first value is false; callers must test that first.
    return {false, {}};
}

// Dropping the error here does not lose it, because ExecuteCommand has already written it to the
// log.
void SVDisplayBoardDelegate::DidFailCommand(SVDisplayBoard&, std::exception_ptr) {}

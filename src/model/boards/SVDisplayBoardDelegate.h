#pragma once

#include "core/geometry/SVGenericPoint.h"
#include "core/geometry/SVGenericRange.h"
#include "core/geometry/SVGenericRect.h"
#include "core/kernel/SVUUID.h"

#include <exception>
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <utility>

class SVBoardScript;
class SVDisplayBoard;
class SVFileSpec;
class SVListItem;
class SVUndoObject;

// The platform side of a board: how a board tells the views that show it what changed and asks
// them what only a view knows (the item under a point as drawn, the scroll position, the visible
// area, the undo preparer). Every operation has a default, nearly all empty, so a view overrides
// what it needs. A board holds its delegates weakly and calls each of them for every broadcast,
// the active one last (SVDisplayBoard::ForEachDelegate).
class SVDisplayBoardDelegate {
public:
    using UndoPreparer = std::function<void(SVUndoObject& step, SVUndoObject& counterpart)>;

    SVDisplayBoardDelegate() = default;
    SVDisplayBoardDelegate(const SVDisplayBoardDelegate&) = delete;
    SVDisplayBoardDelegate& operator=(const SVDisplayBoardDelegate&) = delete;
    virtual ~SVDisplayBoardDelegate() = default;

    // The one delegate that does nothing but the defaults, made on first use.
    static const std::shared_ptr<SVDisplayBoardDelegate>& GetDefault();

    virtual bool IsActive() const { return false; }
    virtual void ExportToPDF(SVDisplayBoard& board, const SVFileSpec& file);
    // The front-most visible item holding the point, in the board's stacking order; null for none.
    virtual std::shared_ptr<SVListItem> FindItemAtPoint(SVDisplayBoard& board, const SVGenericPoint<int>& point);
    // Every visible item holding the point, front first.
    virtual std::list<std::shared_ptr<SVListItem>> FindItemsAtPoint(SVDisplayBoard& board,
                                                                    const SVGenericPoint<int>& point);
    virtual void DidPushItemToBack(SVDisplayBoard& board, const SVUUID& id);
    virtual void DidPushItemToFront(SVDisplayBoard& board, const SVUUID& id);
    virtual void DidSelectItem(SVDisplayBoard& board, const SVUUID& id);
    virtual void DidSelectItemText(SVDisplayBoard& board);
    virtual void DidUnselectItem(SVDisplayBoard& board, const SVUUID& id);
    virtual void DoResetOfRects(std::list<SVUUID>& ids);
    virtual void RedisplayItemFrame(SVDisplayBoard& board, const SVUUID& id);
    // Grows the display area to the right and downward to hold the item's rectangle.
    virtual void SyncItemEditor(SVDisplayBoard& board, const SVUUID& id, bool flag);
    virtual void ReleaseItemEditor(SVDisplayBoard& board, const SVUUID& id, bool flag);
    virtual void InvalidateTrackingAreas(SVDisplayBoard& board, const std::list<SVUUID>& ids);
    virtual void ItemAdded(SVDisplayBoard& board, const SVUUID& id);
    virtual void ItemRemoved(SVDisplayBoard& board, const SVUUID& id, const SVGenericRect<int>& rect);
    virtual void WillUndoItemAttribute(SVDisplayBoard& board, const SVUUID& id, const std::string& attribute);
    virtual void DidUndoItemAttribute(SVDisplayBoard& board, const SVUUID& id, const std::string& attribute);
    virtual void EditItemAtPoint(SVDisplayBoard& board, const SVGenericPoint<int>& point, const SVUUID& id);
    virtual void ScrollBy(SVDisplayBoard& board, const SVGenericPoint<int>& delta, void* view, bool flag);
    virtual void DidChangeDisplayArea(SVDisplayBoard& board, const SVGenericRect<int>& area);
    virtual bool CanDragSelected(SVDisplayBoard& board, const SVGenericPoint<int>& from, const SVGenericPoint<int>& to);
    virtual void InvalidateRect(SVDisplayBoard& board, const SVGenericRect<int>& rect);
    virtual void WillInitFromScript(SVDisplayBoard& board, SVBoardScript* script);
    virtual void DidInitFromScript(SVDisplayBoard& board, SVBoardScript* script);
    // A preparer that hands the counterpart to the step's own preparation.
    virtual UndoPreparer PrepareUndo(SVDisplayBoard& board);
    virtual void DidChangeZoomLevel(SVDisplayBoard& board, double oldLevel);
    // On the Arcway (list kind 2): WillScroll.
    virtual void WillChangeZoomLevel(SVDisplayBoard& board, double newLevel);
    virtual void DidChangeZOrder(SVDisplayBoard& board);
    virtual void WillScroll(SVDisplayBoard& board);
    virtual void WillChangeFocusedItem(SVDisplayBoard& board, const SVUUID& current, const SVUUID& next);
    virtual void DidChangeFocusedItem(SVDisplayBoard& board, const SVUUID& next, const SVUUID& previous);
    virtual void DidSetEnabled(SVDisplayBoard& board, bool enabled);
    virtual void SetItemSelection(SVDisplayBoard& board, const SVUUID& id, const SVGenericRange<int>& range);
    virtual void DidChangeTheme(SVDisplayBoard& board);
    // Whether the view has a scroll position, and the position.
    virtual std::pair<bool, SVGenericPoint<int>> GetActiveScrollPosition(SVDisplayBoard& board);
    virtual void SetActiveScrollPosition(SVDisplayBoard& board, const SVGenericPoint<int>& position);
    virtual void ResyncDisplayArea();
    // Whether the view has a visible area, and the area.
    virtual std::pair<bool, SVGenericRect<int>> GetActiveVisibleArea(SVDisplayBoard& board);
    virtual void DidFailCommand(SVDisplayBoard& board, std::exception_ptr error);
};

// The board view's item-box popover: a click on an item shows the stack of every item under the
// point.
#include "ui/boards/SCBoardView.h"

#include "model/boards/SVDisplayBoard.h"
#include "model/boards/SVItem.h"
#include "model/boards/SVListItem.h"
#include "ui/boards/SCDisplayBoardDelegate.h"
#include "ui/boards/SCItemBoxPopovers.h"
#include "ui/boards/popover/SCItemBoxPopoverController.h"

QWidget* SCBoardView::itemBoxPopoverController()
{
    // Looked up when the pointer is null and kept after that.
    if (!mItemBoxPopover)
        mItemBoxPopover = sv::ui::WindowItemBoxPopover(*this);
    return mItemBoxPopover.data();
}

// Takes a viewport point. Nothing opens when the point is outside the viewport, when no item lies
// under it, or when the item is a scene with script index -1.
void SCBoardView::showItemBoxPopoverAt(const QPoint& point)
{
    const std::shared_ptr<SVDisplayBoard> shown = board();
    if (!shown || !mDelegate || !viewport()->rect().contains(point))
        return;
    const SVGenericPoint<int> at = toBoardPoint(point);
    const std::shared_ptr<SVListItem> under = shown->FindItemAtPoint(at);
    const std::shared_ptr<SVItem> item = under ? shown->FindItem(under->GetID()) : nullptr;
    if (!item || (item->GetItemType() == SVItemType::Scene && item->GetScriptIndex() == -1))
        return;
    auto* popover = qobject_cast<SCItemBoxPopoverController*>(itemBoxPopoverController());
    if (!popover)
        return;
    SVItemBoxPopoverDatasource source;
    source.mBoard = shown;
    // The callbacks hold weak references, so an open popover keeps neither the board, the delegate
    // nor the item alive.
    const std::weak_ptr<SVDisplayBoard> weakBoard = shown;
    const std::weak_ptr<SCDisplayBoardDelegate> delegate = mDelegate;
    // The point is kept in board coordinates, so scrolling does not change which items are found.
    // The set drops duplicates and orders by id, not by stacking.
    source.mGetListItemIDs = [weakBoard, delegate, at] {
        std::set<SVUUID> ids;
        const std::shared_ptr<SVDisplayBoard> board = weakBoard.lock();
        const std::shared_ptr<SCDisplayBoardDelegate> finder = delegate.lock();
        if (board && finder)
            for (const std::shared_ptr<SVListItem>& found : finder->FindItemsAtPoint(*board, at))
                ids.insert(found->GetID());
        return ids;
    };
    const std::weak_ptr<SVItem> weakItem = item;
    const QPointer<SCBoardView> self(this);
    // The popover points at the item where the viewport shows it.
    source.mGetRect = [weakItem, self] {
        // Worked out again at each call, so a moved item or a scrolled view gives its current
        // place; an empty rectangle comes back once either has gone.
        const std::shared_ptr<SVItem> clicked = weakItem.lock();
        if (!clicked || !self)
            return SVGenericRect<int>{};
        const QRect r = self->toViewportRect(clicked->GetRect()).toAlignedRect();
        return SVGenericRect<int>{r.x(), r.y(), r.width(), r.height()};
    };
    source.mUpdateCursor = [weakItem, self] {
        if (self)
            self->updateCursorWithItem(weakItem);
    };
    popover->showPopoverInView(viewport(), 3, std::move(source));
}

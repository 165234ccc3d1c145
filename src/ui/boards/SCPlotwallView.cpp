/*
 * Keeps the selection lasso, a child widget of the viewport, over the board's lasso rectangle,
 * reading the state from the board at each sync.
 */
#include "ui/boards/SCPlotwallView.h"

#include "model/boards/SVDisplayBoard.h"
#include "ui/boards/SCLasso.h"

SCPlotwallView::SCPlotwallView(std::weak_ptr<SVDisplayBoard> board, QWidget* parent)
    : SCBoardView(std::move(board), parent), mLasso(new SCLasso(viewport()))
{
}

SCPlotwallView::~SCPlotwallView() = default;

void SCPlotwallView::syncLasso()
{
    const std::shared_ptr<SVDisplayBoard> shown = board();
    if (!shown)
        return;
    if (!shown->IsLassoActive()) {
        mLasso->reset();
        mLasso->hide();
        return;
    }
    const SVGenericRect<int>& rect = shown->GetLassoRect();
    // Rounds outward: a span from 10.4 to 20.2 covers 10 to 21.
    mLasso->setGeometry(toViewportRect(rect).toAlignedRect());
    mLasso->show();
    mLasso->raise();
}

void SCPlotwallView::mouseDragged(QMouseEvent* event)
{
    // The base class handles the drag first, so the sync reads the state it leaves.
    SCBoardView::mouseDragged(event);
    const std::shared_ptr<SVDisplayBoard> shown = board();
    if (shown && shown->IsMouseDown() && shown->GetDragMode() == SVDisplayBoard::kDragLasso)
        syncLasso();
}

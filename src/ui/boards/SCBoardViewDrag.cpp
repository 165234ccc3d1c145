// The board view's drag and drop: the drag of its selected items (inside the view an overlay of
// their pictures, outside it a QDrag) and the drops it accepts from itself, other views and
// other programs.
#include "ui/boards/SCBoardView.h"

#include "core/graphics/SVGraphics.h"
#include "core/kernel/SVFourCharCode.h"
#include "core/kernel/SVMonotonicClock.h"
#include "core/services/display/SVClipboard.h"
#include "core/services/display/SVClipboardImp.h"
#include "core/services/events/SVEvent.h"
#include "core/services/notify/SVNotificationScope.h"
#include "core/streams/objects/SVMemObject.h"
#include "model/boards/SVDisplayBoard.h"
#include "model/boards/SVItem.h"
#include "model/boards/SVListItem.h"
#include "model/commands/SVClipboardConversions.h"
#include "model/scripttext/paste/SVItemBoxData.h"
#include "platform/graphics/SCGraphicsImp.h"
#include "ui/boards/SCBoardItemLabels.h"
#include "ui/boards/drag/SCBoardDragData.h"
#include "ui/boards/drag/SCBoardDragOverlay.h"
#include "ui/textview/drag/SCTextDragData.h"

#include <QCursor>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QPainter>
#include <QPixmap>

#include <list>
#include <stdexcept>

namespace {

// The timestamp for the mouse-up that endItemDrag makes up, where no Qt event is at hand to supply
// one.
std::uint64_t DragTicks() { return static_cast<std::uint64_t>(SVMonotonicClock::GetNowMilliseconds()); }

// One runner serves every view. The function-local static is built on first use and starts empty,
// and while it is empty startExternalDrag falls back to QDrag::exec.
SCBoardView::ExternalDragRunner& DragRunner()
{
    static SCBoardView::ExternalDragRunner runner;
    return runner;
}

// The view a drag of this program came from; null for another program's data.
const QWidget* SourceOf(const QMimeData* data)
{
    // The source travels inside the program's own mime data class, so the cast fails on data from
    // elsewhere and the answer is null, as it is for null data.
    const auto* own = qobject_cast<const SCTextDragMimeData*>(data);
    return own ? own->GetSource() : nullptr;
}

bool InsideArea(const SVGenericRect<int>& area, const SVGenericPoint<int>& point)
{
    // Left and top edges belong to the area, right and bottom do not: with x 0 and width 100,
    // points 0 to 99 are inside and 100 is not. An area without width or height holds no point.
    return point.x >= area.x && point.x < area.Right() && point.y >= area.y && point.y < area.Bottom();
}

} // namespace

void SCBoardView::setExternalDragRunner(ExternalDragRunner runner) { DragRunner() = std::move(runner); }

SCBoardDragOverlay* SCBoardView::dragOverlay() const { return mDragOverlay.data(); }

// ---- the drag of the view's items ----

QPixmap SCBoardView::itemSnapshot(SVItem& item) const
{
    const SVGenericRect<int> rect = item.GetRect();
    const double m = scale();
    const double ratio = viewport()->devicePixelRatioF();
    // The size is in device pixels: a 200 by 100 item at scale 1.5 on a display of ratio 2 gives
    // 600 by 300. The floor of 1 matters because a pixmap without width or height is null and
    // cannot be painted on.
    QPixmap picture(std::max(1, static_cast<int>(rect.width * m * ratio)), std::max(1, static_cast<int>(rect.height * m * ratio)));
    picture.setDevicePixelRatio(ratio);
    // A new pixmap has undefined contents, so whatever the item leaves unpainted would otherwise
    // show garbage.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    // Scale comes before translate, so a board point is first moved by the item's corner and then
    // scaled. The item's top left therefore lands on pixel 0,0 wherever it lies on the board.
    painter.scale(m, m);
    painter.translate(-rect.x, -rect.y);
    const SVNotificationScope held;
    SVGraphics graphics(std::make_shared<SCGraphicsImp>(&painter, QRectF(rect.x, rect.y, rect.width, rect.height)));
    item.Draw(graphics, rect);
    if (item.HasItemEditor())
        SCDrawItemLabels(item, graphics, rect, m * ratio);
    item.DrawBorder(graphics, rect);
    return picture;
}

// Builds the overlay from one snapshot per selected item and records what later steps measure
// from: the press point in mDragOrigin and the union of the item rectangles in mDragBounds.
void SCBoardView::beginItemDrag(const QPoint& point)
{
    const std::shared_ptr<SVDisplayBoard> shown = board();
    if (!shown)
        return;
    removeDragOverlay();
    setBoundary(kMovingItems);
    // The origin is where the button went down, not where the pointer is now, so the distance
    // moved before the drag was recognised counts towards the move.
    mDragOrigin = toBoardPoint(mMouseDownInView);
    // The viewport owns the overlay as its parent, and mDragOverlay merely watches it, turning
    // null if the viewport deletes it first.
    auto* overlay = new SCBoardDragOverlay(viewport());
    mDragBounds = {};
    for (const SVUUID& id : shown->GetSelection()) {
        const std::shared_ptr<SVItem> item = shown->HasItem(id) ? shown->FindItem(id) : nullptr;
        if (!item)
            continue;
        const SVGenericRect<int>& r = item->GetRect();
        // The first rectangle replaces the empty bounds instead of being joined to them; a union
        // with the empty rectangle at 0,0 would stretch the bounds to the board's corner.
        if (mDragBounds.width < 1 || mDragBounds.height < 1) {
            mDragBounds = r;
        } else {
            const int left = std::min(mDragBounds.x, r.x);
            const int top = std::min(mDragBounds.y, r.y);
            // Width and height follow from the outermost edges: x 10 width 50 joined with x 100
            // width 50 gives left 10, right 150 and so width 140.
            mDragBounds = {left, top, std::max(mDragBounds.Right(), r.Right()) - left,
                           std::max(mDragBounds.Bottom(), r.Bottom()) - top};
        }
        overlay->addItem(itemSnapshot(*item), toViewportRect(r).toAlignedRect());
    }
    // The pointer's distance from the left edge of the bounds in viewport pixels, which
    // startExternalDrag reuses as the horizontal hot spot.
    overlay->setXOffset(point.x() - toViewportPoint({mDragBounds.x, mDragBounds.y}).toPoint().x());
    mDragOverlay = overlay;
    closePopoverIfShown();
}

void SCBoardView::moveDragImageToPoint(const QPoint& point)
{
    const std::shared_ptr<SVDisplayBoard> shown = board();
    // Once the drag has become a QDrag, Qt moves the composed picture, so the overlay stays
    // hidden.
    if (!shown || !mDragOverlay || mExternalDrag)
        return;
    if (!viewport()->rect().contains(point)) {
        mDragOverlay->hide();
        return;
    }
    const SVGenericPoint<int> at = toBoardPoint(point);
    // The corner moves as far as the pointer has since the press: bounds at x 100 grabbed at 130
    // with the pointer now at 180 give 150, which the board may then adjust.
    const SVGenericPoint<int> corner =
        shown->ConstrainPoint({mDragBounds.x + at.x - mDragOrigin.x, mDragBounds.y + at.y - mDragOrigin.y});
    mDragOverlay->moveTo(toViewportPoint(corner).toPoint(), shown->GetSelection().size() == 1);
}

// One step of the drag at a viewport point, after the board's own step.
void SCBoardView::itemDragStep(const QPoint& point)
{
    const std::shared_ptr<SVDisplayBoard> shown = board();
    // The board decides what a drag is; a lasso or a resize gets no overlay and never turns into a
    // QDrag here.
    if (!shown || shown->GetDragMode() != SVDisplayBoard::kDragMoving)
        return;
    if (!mDragOverlay)
        beginItemDrag(point);
    // startExternalDrag returns after the whole drag has ended and been cleaned up, so nothing of
    // this step may run after it.
    if (!mExternalDrag && !viewport()->rect().contains(point)) {
        startExternalDrag();
        return;
    }
    // These two points are the board's own, which is why its step must come first. The items under
    // both are redrawn so that the one left behind does not keep its drag appearance; when they
    // are the same item, one redraw is enough.
    const std::shared_ptr<SVListItem> before = shown->FindItemAtPoint(shown->GetPreviousMousePoint());
    const std::shared_ptr<SVListItem> under = shown->FindItemAtPoint(shown->GetLastMousePoint());
    if (before)
        setNeedsDisplayForItem(before->GetID());
    moveDragImageToPoint(point);
    if (under && under != before)
        setNeedsDisplayForItem(under->GetID());
}

// Applies the same acceptance rules as a Qt drop but builds the payload straight from the board.
// It leaves the drag open either way; ending it is endItemDrag's work.
bool SCBoardView::dropItemsInView(const QPoint& point)
{
    const std::shared_ptr<SVDisplayBoard> shown = board();
    if (!shown || shown->GetDragMode() != SVDisplayBoard::kDragMoving)
        return false;
    const SVGenericPoint<int> at = toBoardPoint(point);
    // receiveDrop takes the drop position from the board's last mouse point, so this must be set
    // before it.
    shown->SetLastMousePoint(at);
    std::shared_ptr<SVMemObject> payload = sv::boarddrag::MakeItemBoxPayload(*shown);
    if (!acceptsDrop(sv::pasteboard::kItemBox, payload.get(), at))
        return false;
    receiveDrop(sv::pasteboard::kItemBox, std::move(payload), true);
    return true;
}

// Hands the drag over to Qt and blocks until it is finished, then ends it through endItemDrag with
// the action the drop target answered.
void SCBoardView::startExternalDrag()
{
    const std::shared_ptr<SVDisplayBoard> shown = board();
    if (!shown || mExternalDrag)
        return;
    auto* drag = new QDrag(this);
    // QDrag takes ownership of the mime data, hence the release. Passing this view as the source
    // is what lets SourceOf recognise the drag when it comes back.
    drag->setMimeData(sv::boarddrag::MakeMimeData(*shown, this).release());
    if (mDragOverlay) {
        drag->setPixmap(mDragOverlay->composed());
        const QPoint corner = toViewportPoint({mDragBounds.x, mDragBounds.y}).toPoint();
        drag->setHotSpot(QPoint(mDragOverlay->xOffset(), mMouseDownInView.y() - corner.y()));
        mDragOverlay->hide();
    }
    // Set before the drag's loop starts, because drag events reach this view from inside that
    // loop. The flag keeps them from starting a second QDrag or moving the overlay.
    mExternalDrag = true;
    stopAutoScroll();
    // The drag's loop owns the pointer: the board scrolls near the edges from the cursor's place.
    mDragScrollTimer.setInterval(kAutoScrollMilliseconds);
    // The timer is a member used again by each drag; without dropping the old connection, a second
    // drag would scroll two steps per tick.
    QObject::disconnect(&mDragScrollTimer, nullptr, this, nullptr);
    connect(&mDragScrollTimer, &QTimer::timeout, this, [this] {
        guarded("Board drag scrolling", [this] {
            const QPoint point = viewport()->mapFromGlobal(QCursor::pos());
            // With the inset of 25, an 800 pixel wide viewport scrolls while the pointer is at x 0
            // to 24 or 775 to 799; outside the viewport it does not scroll.
            const QRect inner = viewport()->rect().adjusted(kAutoScrollInset, kAutoScrollInset, -kAutoScrollInset,
                                                            -kAutoScrollInset);
            if (viewport()->rect().contains(point) && !inner.contains(point))
                autoScrollStep();
        });
    });
    mDragScrollTimer.start();
    Qt::DropAction action = Qt::IgnoreAction;
    // The view can be destroyed while the drag's loop runs, so no member may be touched afterwards
    // until this pointer has been checked.
    const QPointer<SCBoardView> alive(this);
    try {
        action = DragRunner() ? DragRunner()(*drag)
                              : drag->exec(Qt::CopyAction | Qt::MoveAction | Qt::LinkAction, Qt::MoveAction);
    } catch (...) {
        if (alive)
            mDragScrollTimer.stop();
        throw;
    }
    if (!alive)
        return;
    mDragScrollTimer.stop();
    mExternalDrag = false;
    endItemDrag(action);
}

// Deletes the overlay at once rather than later; the guard covers both no overlay and one that
// already went with its viewport.
void SCBoardView::removeDragOverlay()
{
    if (mDragOverlay)
        delete mDragOverlay.data();
    mDragOverlay = nullptr;
}

// Common end of an item drag. The overlay, the auto-scroll and the pressed state are cleared even
// when the board has gone; the rest needs the board.
void SCBoardView::endItemDrag(Qt::DropAction action)
{
    removeDragOverlay();
    stopAutoScroll();
    const std::shared_ptr<SVDisplayBoard> shown = board();
    mPressed = false;
    if (!shown)
        return;
    // Ignore means that nobody took the items. The mode is reset before the mouse-up below so that
    // the board does not treat that release as the end of a move.
    if (action == Qt::IgnoreAction)
        shown->SetDragMode(SVDisplayBoard::kDragNone);
    const SVGenericPoint<int> last = shown->GetLastMousePoint();
    // During a QDrag the release goes to Qt's drag loop, so the board is given one made up at its
    // last known mouse point.
    shown->MouseUp(SVMouseEvent(false, false, false, DragTicks(), SVMouseEvent::kLeftButton, last, 1));
    shown->KeyUp();
    updateCursorAtPointInBoard(last);
    syncData(false);
    // After a copy or a link the keyboard focus is left where it is.
    if (action == Qt::IgnoreAction || action == Qt::MoveAction)
        makeSelfFirstResponder();
    viewport()->update();
}

// ---- drops ----

Qt::DropAction SCBoardView::dragEnterOperation(const QMimeData& data, const QWidget* source) const
{
    const std::shared_ptr<SVDisplayBoard> shown = board();
    if (!shown || shown->GetDragMode() == SVDisplayBoard::kDragLasso)
        return Qt::IgnoreAction;
    if (shown->GetDragMode() == SVDisplayBoard::kDragResizing)
        return Qt::MoveAction;
    const SVFourCharCode* type = sv::boarddrag::FirstSupportedType(data);
    if (!type)
        return Qt::IgnoreAction;
    // This compares addresses, not codes, and so relies on FirstSupportedType answering a pointer
    // to the shared constant itself.
    if (type == &sv::pasteboard::kFileNames)
        return sv::boarddrag::HasImageFile(data) ? Qt::LinkAction : Qt::IgnoreAction;
    return source == this ? Qt::MoveAction : Qt::CopyAction;
}

bool SCBoardView::acceptsDrop(const SVFourCharCode& type, const SVMemObject* block, const SVGenericPoint<int>& point)
{
    const std::shared_ptr<SVDisplayBoard> shown = board();
    if (!shown || !block || block->GetSize() <= 0)
        return false;
    // Position rules exist for item boxes alone; any other type with data is accepted wherever it
    // lands.
    if (type != sv::pasteboard::kItemBox)
        return true;
    switch (shown->GetListType()) {
    case SVListKind::Plotwall: {
        // Damaged ids refuse the drop (the reader throws); every item must stay on the board.
        const std::vector<SVUUID> ids = SVItemBoxData::Read(*block);
        if (ids.empty())
            return false;
        // How far the items would travel: a drag from 100,100 dropped at 160,90 gives 60,-10.
        const SVGenericPoint<int> offset{point.x - mDragOrigin.x, point.y - mDragOrigin.y};
        // One item that cannot move refuses the whole drop, so a selection is never moved in part.
        for (const SVUUID& id : ids)
            if (!shown->CanMoveItemBy(id, offset))
                return false;
        return true;
    }
    // The Arcway tests just the pointer against its display area, not the rectangles of the items.
    case SVListKind::Arcway: return InsideArea(shown->GetDisplayArea(), point);
    default: return false;
    }
}

// Hands accepted data to the board. Callers must have run acceptsDrop and set the board's last
// mouse point, which is used here as the drop position.
void SCBoardView::receiveDrop(const SVFourCharCode& type, std::shared_ptr<SVMemObject> block, bool same)
{
    const std::shared_ptr<SVDisplayBoard> shown = board();
    if (!shown || !block)
        return;
    const SVDisplayBoard::SVDragMode mode = shown->GetDragMode();
    // The flag and the board's drag mode must agree: a drop from this view needs a move in
    // progress, any other needs no drag at all. In dropEvent the throw is caught by guarded and
    // the drop counts as refused.
    if (!same && mode != SVDisplayBoard::kDragNone)
        throw std::logic_error("UnexpectedDragModeException: isSameAsSource needs to be updated");
    if (same && mode != SVDisplayBoard::kDragMoving)
        throw std::logic_error("UnexpectedDragModeException: isSameAsSource needs to be updated?");
    // Read before the drop because DropData can change it; the signal goes out just when the
    // answer differs afterwards.
    const bool wasEmpty = isEmpty();
    shown->DropData({{type.GetText(), std::move(block)}}, mDragOrigin, shown->GetLastMousePoint(), same);
    if (isEmpty() != wasEmpty)
        Q_EMIT isEmptyChanged();
    viewport()->update();
}

bool SCBoardView::performDrop(const QMimeData& data, const QPoint& point, const QWidget* source)
{
    const std::shared_ptr<SVDisplayBoard> shown = board();
    if (!shown || shown->GetDragMode() == SVDisplayBoard::kDragLasso ||
        shown->GetDragMode() == SVDisplayBoard::kDragResizing)
        return false;
    const bool same = source == this;
    const SVGenericPoint<int> at = toBoardPoint(point);
    shown->SetLastMousePoint(at);
    const SVFourCharCode* type = sv::boarddrag::FirstSupportedType(data);
    if (!type)
        return false;
    std::shared_ptr<SVMemObject> block = sv::boarddrag::ReadDropData(*type, data);
    if (type == &sv::pasteboard::kRichText) {
        // Rich text reaches the board as the script text it converts to, as a paste does.
        const auto& convert = SVClipboardConversions::Get().richTextToScrap;
        if (!block || !convert)
            return false;
        // The drag clipboard serves as the converter's input and output. Clearing it first keeps
        // an older scrap from being taken for the result, and clearing it afterwards leaves
        // nothing behind for the next drop.
        SVClipboard::Clear(SVClipboardImp::kDragBoard);
        SVClipboard::PutData(sv::pasteboard::kRichText, *block, SVClipboardImp::kDragBoard);
        const bool converted = convert(SVClipboardImp::kDragBoard);
        block = converted ? std::shared_ptr<SVMemObject>(SVClipboard::GetData(sv::pasteboard::kScrap, SVClipboardImp::kDragBoard))
                          : nullptr;
        SVClipboard::Clear(SVClipboardImp::kDragBoard);
        type = &sv::pasteboard::kScrap;
    }
    // A failed conversion or unreadable data arrives here as a null block and is refused by this
    // check.
    if (!acceptsDrop(*type, block.get(), at))
        return false;
    receiveDrop(*type, std::move(block), same);
    return true;
}

void SCBoardView::dragEnterEvent(QDragEnterEvent* event)
{
    // Reset first, so that a throw during the decision refuses the drag instead of keeping the
    // previous drag's answer.
    mEnterOperation = Qt::IgnoreAction;
    guarded("Board drag", [this, event] { mEnterOperation = dragEnterOperation(*event->mimeData(), SourceOf(event->mimeData())); });
    if (mEnterOperation == Qt::IgnoreAction) {
        event->ignore();
        return;
    }
    event->setDropAction(mEnterOperation);
    event->accept();
}

void SCBoardView::dragMoveEvent(QDragMoveEvent* event)
{
    Qt::DropAction action = Qt::IgnoreAction;
    guarded("Board drag", [this, event, &action] {
        const std::shared_ptr<SVDisplayBoard> shown = board();
        if (!shown)
            return;
        // Null also for a drag from a view of this program that is not a board view; such a drag
        // keeps the entering decision too.
        const auto* source = qobject_cast<const SCBoardView*>(SourceOf(event->mimeData()));
        const QPoint point = event->position().toPoint();
        if (!source) {
            // Another program's data keeps what entering decided: a move answered to a file
            // manager could make it delete the files.
            action = mEnterOperation;
            return;
        }
        if (source == this) {
            // The drag this view started, back over it: the board follows the pointer.
            if (shown->GetDragMode() == SVDisplayBoard::kDragMoving) {
                // The board's step updates its previous and last mouse points, which itemDragStep
                // then reads, so the order matters.
                shown->MouseDrag(toBoardPoint(point), visibleBoardRect());
                const QRect inner = viewport()->rect().adjusted(kAutoScrollInset, kAutoScrollInset, -kAutoScrollInset,
                                                                -kAutoScrollInset);
                if (!inner.contains(point))
                    startAutoScroll();
                else
                    stopAutoScroll();
                itemDragStep(point);
            }
            action = Qt::MoveAction;
            return;
        }
        const std::shared_ptr<SVDisplayBoard> other = source->board();
        // Two views can show the same board, and dragging between them is a move within it, not a
        // copy.
        if (other == shown) {
            action = Qt::MoveAction;
        } else if (other && other->UsesDragImageComponents()) {
            const SVDisplayBoard::IDs& ids = other->GetSelectedItemIDs(false);
            shown->DragOverFromBoard(toBoardPoint(point), std::list<SVUUID>(ids.begin(), ids.end()));
            action = Qt::CopyAction;
        }
    });
    if (action == Qt::IgnoreAction) {
        event->ignore();
        return;
    }
    event->setDropAction(action);
    event->accept();
}

void SCBoardView::dragLeaveEvent(QDragLeaveEvent* event)
{
    event->accept();
    // An own drag may come back, so its auto-scroll is left to endItemDrag.
    if (!mExternalDrag)
        stopAutoScroll();
}

void SCBoardView::dropEvent(QDropEvent* event)
{
    bool taken = false;
    const QWidget* source = SourceOf(event->mimeData());
    guarded("Board drop", [&] { taken = performDrop(*event->mimeData(), event->position().toPoint(), source); });
    if (!taken) {
        event->ignore();
        return;
    }
    // Looked up again because performDrop may have turned its own type from rich text into scrap.
    const SVFourCharCode* type = sv::boarddrag::FirstSupportedType(*event->mimeData());
    // The action goes back to the drag's source. For this view's own drag it becomes the result of
    // QDrag::exec, and Move there makes endItemDrag keep the drag mode for the final mouse-up.
    event->setDropAction(source == this                                      ? Qt::MoveAction
                         : type == &sv::pasteboard::kFileNames ? Qt::LinkAction
                                                                : Qt::CopyAction);
    event->accept();
}

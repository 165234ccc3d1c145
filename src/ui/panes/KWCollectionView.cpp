/*
 * Puts a KWCollectionGrid into a Qt scroll area: the grid keeps layout, selection and cells, while
 * the code here turns Qt events into grid calls and the grid's callbacks into scroll bar settings
 * and delegate calls. A layout change sets the ranges of the bars, and their values go back to the
 * grid as its visible rectangle, which the cells follow. A left press is kept in mMouseDown, which
 * decides whether a later move hovers or drags and whether a release counts. Data moves in and out
 * through the data source; the delegate hears of positions and selection.
 */
#include "ui/panes/KWCollectionView.h"

#include "ui/panes/KWCollectionViewCell.h"
#include "ui/panes/SCPaneEventGuard.h"

#include <QApplication>
#include <QCursor>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

KWCollectionView::KWCollectionView(QWidget* parent) : QAbstractScrollArea(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    // Without tracking, Qt sends moves only while a button is down, and the hover branch of
    // mouseMoveEvent would not run for a free pointer.
    viewport()->setMouseTracking(true);
    viewport()->setAutoFillBackground(true);
    mGrid.SetListener(this);
    mGrid.SetScroller([this](const KWGridRect& rect) { return ScrollRectToVisible(rect); });
    mAutoScrollTimer.setInterval(kAutoScrollInterval);
    connect(&mAutoScrollTimer, &QTimer::timeout, this, [this] { AutoScrollTick(); });
}

KWCollectionView::~KWCollectionView()
{
    // mGrid is destroyed after this body, so it is cut off first and can no longer call into a
    // view that is partly gone.
    mGrid.SetListener(nullptr);
    mGrid.SetSource(nullptr);
}

void KWCollectionView::SetDataSource(KWCollectionViewDataSource* source)
{
    mSource = source;
    mGrid.SetSource(source);
    // Drops are switched on or off here only. A null source or an empty list turns them off, so a
    // source that gains its first type later has to be set again; AcceptsDrop asks for the types
    // anew each time.
    const QStringList types = source ? source->PasteboardTypesInCollectionView(*this) : QStringList();
    viewport()->setAcceptDrops(!types.isEmpty());
}

void KWCollectionView::ReloadData()
{
    mGrid.ReloadData();
}

void KWCollectionView::Restart()
{
    // A press on the old content must not end as a click or a drag on the new: with no kept press,
    // the release is ignored and moves only hover.
    mMouseDown.reset();
    mGrid.Restart();
    viewport()->update();
}

void KWCollectionView::RefreshData()
{
    mGrid.RefreshData();
}

void KWCollectionView::SetCellSize(double width, double height)
{
    mGrid.SetCellSize(width, height);
}

void KWCollectionView::SetDesiredNumberOfColumns(std::uint64_t columns)
{
    mGrid.SetDesiredNumberOfColumns(columns);
}

// Null both when the grid has no cell for the index and when its cell is not a
// KWCollectionViewCell, so callers must test the result.
KWCollectionViewCell* KWCollectionView::CellAtIndex(std::int64_t index) const
{
    return dynamic_cast<KWCollectionViewCell*>(mGrid.CellAtIndex(index));
}

KWCollectionViewCell* KWCollectionView::DequeueReusableCellWithIdentifier(const std::string& identifier)
{
    return dynamic_cast<KWCollectionViewCell*>(mGrid.DequeueReusableCellWithIdentifier(identifier));
}

QPointF KWCollectionView::ToGrid(const QPoint& viewportPoint) const
{
    // The bars' values are the grid point at the viewport's top left corner: with the vertical bar
    // at 300, viewport point (10, 20) is grid point (10, 320).
    return QPointF(viewportPoint) + QPointF(horizontalScrollBar()->value(), verticalScrollBar()->value());
}

std::int64_t KWCollectionView::IndexOfCellAtMouse() const
{
    // Uses the pointer's position at the time of the call, not that of an event. As with any point
    // lookup in the grid, the answer may be kNotFound or lie past the last cell.
    const QPointF point = ToGrid(viewport()->mapFromGlobal(QCursor::pos()));
    return mGrid.IndexOfCellAtPoint(point.x(), point.y());
}

QRectF KWCollectionView::VisibleRect() const
{
    const KWGridRect& visible = mGrid.GetVisibleRect();
    return {visible.x, visible.y, visible.width, visible.height};
}

void KWCollectionView::ScrollToY(double y)
{
    // The bar clamps the value to its range, so callers may pass a y above the top or past the
    // end.
    verticalScrollBar()->setValue(static_cast<int>(std::lround(y)));
}

// ---- layout and scrolling ----

void KWCollectionView::LayoutChanged()
{
    UpdateScrollBars();
}

void KWCollectionView::UpdateScrollBars()
{
    const QSize size = viewport()->size();
    // Rounded up so that a fractional last point can still be scrolled to. The range is what does
    // not fit: content 1000 high in a viewport of 400 gives 0 to 600.
    const int height = static_cast<int>(std::ceil(mGrid.GetFrameHeight()));
    const int width = static_cast<int>(std::ceil(mGrid.GetFrameWidth()));
    // Shrinking content clamps the scroll position, and the cells follow it.
    verticalScrollBar()->setRange(0, std::max(0, height - size.height()));
    verticalScrollBar()->setPageStep(std::max(1, size.height()));
    // A quarter of a cell for each step, 8 for a height of 32; the minimum of 1 keeps cells lower
    // than 4 from giving a step of 0.
    verticalScrollBar()->setSingleStep(std::max(1, static_cast<int>(mGrid.GetCellHeight() / 4)));
    horizontalScrollBar()->setRange(0, std::max(0, width - size.width()));
    horizontalScrollBar()->setPageStep(std::max(1, size.width()));
    // Needed even if no bar moved: the viewport size may have changed while the scroll position
    // stayed the same.
    SyncVisibleRect();
}

void KWCollectionView::SyncVisibleRect()
{
    // New cells can lead back here, as when the source changes the cell size in DidFillCells and
    // the layout change updates the bars. The nested call returns at once instead of starting a
    // second pass inside the first.
    if (mSyncing)
        return;
    mSyncing = true;
    const QSize size = viewport()->size();
    mGrid.SetVisibleRect({static_cast<double>(horizontalScrollBar()->value()),
                          static_cast<double>(verticalScrollBar()->value()), static_cast<double>(size.width()),
                          static_cast<double>(size.height())});
    mSyncing = false;
}

bool KWCollectionView::ScrollRectToVisible(const KWGridRect& rect)
{
    // Scrolls vertically only, and no further than needed. With 400 points visible from 100, a
    // rectangle from 480 to 512 moves the top to 112, and one starting at 50 moves it to 50; one
    // already in view leaves it alone.
    const QSize size = viewport()->size();
    QScrollBar* bar = verticalScrollBar();
    const int before = bar->value();
    int top = before;
    if (rect.y < top)
        top = static_cast<int>(std::floor(rect.y));
    else if (rect.y + rect.height > top + size.height())
        top = static_cast<int>(std::ceil(rect.y + rect.height)) - size.height();
    bar->setValue(top);
    // Compares the bar's value, not the wanted one: a request that the range clamps back to the
    // old position counts as not scrolled.
    return bar->value() != before;
}

void KWCollectionView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    sv::panes::Guarded("Collection view", [this] {
        // The grid gets its width before the delegate is called, so a delegate that picks a column
        // count or cell size there works with the new width.
        mGrid.SetFrameWidth(viewport()->width());
        if (mDelegate)
            mDelegate->FrameResized(*this);
        // A resize that changes only the height leaves the grid's width as it was, so the bars are
        // updated here explicitly.
        UpdateScrollBars();
    });
}

void KWCollectionView::scrollContentsBy(int /*dx*/, int /*dy*/)
{
    sv::panes::Guarded("Collection view", [this] {
        // The deltas are not used; each shown cell is placed again. The loop must end before
        // SyncVisibleRect, which may add and remove entries of the map being walked.
        for (const auto& [index, cell] : mGrid.GetVisibleCells())
            if (auto* widget = dynamic_cast<KWCollectionViewCell*>(cell))
                widget->Reposition();
        SyncVisibleRect();
        viewport()->update();
    });
}

// ---- the grid's listener ----

void KWCollectionView::DidSelectCell(std::int64_t index)
{
    if (mDelegate)
        mDelegate->DidSelectCellAtIndex(*this, index);
}

void KWCollectionView::DidDeselectCell(std::int64_t index)
{
    if (mDelegate)
        mDelegate->DidDeselectCellAtIndex(*this, index);
}

void KWCollectionView::SelectionChanged()
{
    if (mDelegate)
        mDelegate->SelectionChanged(*this);
}

void KWCollectionView::DesiredNumberOfColumnsChanged()
{
    if (mDelegate)
        mDelegate->DesiredNumberOfColumnsChanged(*this);
}

// ---- mouse ----

KWCollectionGrid::Modifiers KWCollectionView::ToModifiers(Qt::KeyboardModifiers modifiers)
{
    // The Control key plays the part of the command key; the Meta key that of the control key.
    return {modifiers.testFlag(Qt::ShiftModifier), modifiers.testFlag(Qt::ControlModifier),
            modifiers.testFlag(Qt::MetaModifier)};
}

bool KWCollectionView::viewportEvent(QEvent* event)
{
    // Once the pointer has left, no further move comes to clear the hover mark. The event still
    // goes on to the base class.
    if (event->type() == QEvent::Leave)
        sv::panes::Guarded("Collection view", [this] { mGrid.MouseExited(); });
    return QAbstractScrollArea::viewportEvent(event);
}

void KWCollectionView::mousePressEvent(QMouseEvent* event)
{
    sv::panes::Guarded("Collection view", [this, event] { Press(*event, 1); });
    event->accept();
}

// Qt sends this in place of the second press, so a double click reaches Press first with a count
// of 1 and then with 2.
void KWCollectionView::mouseDoubleClickEvent(QMouseEvent* event)
{
    sv::panes::Guarded("Collection view", [this, event] { Press(*event, 2); });
    event->accept();
}

void KWCollectionView::Press(QMouseEvent& event, int clickCount)
{
    if (event.button() == Qt::RightButton) {
        RightMouseDown(event);
        return;
    }
    if (event.button() != Qt::LeftButton)
        return;
    const KWCollectionGrid::Modifiers modifiers = ToModifiers(event.modifiers());
    // The point is in window coordinates, like the one mouseMoveEvent compares it with. The keys
    // are kept because the release is judged by those held at the press, even if they have been
    // let go since.
    mMouseDown = KeptPress{viewport()->mapTo(window(), event.position().toPoint()), modifiers};
    setFocus(Qt::MouseFocusReason);
    const QPointF point = ToGrid(event.position().toPoint());
    const std::int64_t index = mGrid.IndexOfCellAtPoint(point.x(), point.y());
    switch (mGrid.MouseDown(index, modifiers, clickCount)) {
    case KWCollectionGrid::Click::kContextMenu:
        // The click has become a context menu, so its release must not run the mouse-up rules and
        // a move must not start a drag.
        mMouseDown.reset();
        RightMouseDown(event);
        break;
    case KWCollectionGrid::Click::kDoubleClick:
        // The delegate expects a KWKeyEvent; the key event with key 0 serves only to carry the
        // modifiers through ToKeyEvent.
        if (mDelegate)
            mDelegate->DidDoubleClickCellAtIndex(*this, index, ToKeyEvent(QKeyEvent(QEvent::KeyPress, 0, event.modifiers())));
        break;
    case KWCollectionGrid::Click::kNothing:
        break;
    }
}

void KWCollectionView::RightMouseDown(QMouseEvent& event)
{
    const QPointF point = ToGrid(event.position().toPoint());
    const std::int64_t index = mGrid.IndexOfCellAtPoint(point.x(), point.y());
    // A single selected cell is offered the click first, wherever the click fell. If it takes it,
    // focus and selection stay as they are and no context menu is asked for.
    if (mGrid.GetSelection().size() == 1) {
        KWCollectionViewCell* cell = CellAtIndex(*mGrid.GetSelection().begin());
        if (cell && cell->HandledRightMouseDown(event))
            return;
    }
    setFocus(Qt::MouseFocusReason);
    window()->activateWindow();
    // A click on a selected cell keeps the whole selection for the menu: with 2, 3 and 5 selected,
    // a click on 3 keeps all three, while one on 7 asks the grid to select 7 in their place.
    if (!mGrid.IsCellSelectedAtIndex(index))
        mGrid.SelectCellAtIndex(index, true);
    // The application is active on this platform whenever it takes a click: finish at once.
    if (mDelegate)
        mDelegate->HandleContextMenu(*this, viewport()->mapTo(window(), event.position().toPoint()));
}

void KWCollectionView::mouseReleaseEvent(QMouseEvent* event)
{
    sv::panes::Guarded("Collection view", [this, event] {
        // The press may already have been used up by a drag, a context menu or a restart; its
        // release then does nothing.
        if (event->button() != Qt::LeftButton || !mMouseDown)
            return;
        const QPointF point = ToGrid(event->position().toPoint());
        mGrid.MouseUp(mGrid.IndexOfCellAtPoint(point.x(), point.y()), mMouseDown->modifiers);
        mMouseDown.reset();
    });
    event->accept();
}

void KWCollectionView::mouseMoveEvent(QMouseEvent* event)
{
    sv::panes::Guarded("Collection view", [this, event] {
        const QPointF point = ToGrid(event->position().toPoint());
        if (!(event->buttons() & Qt::LeftButton) || !mMouseDown) {
            mGrid.MouseMoved(mGrid.IndexOfCellAtPoint(point.x(), point.y()));
            return;
        }
        const QPoint moved = viewport()->mapTo(window(), event->position().toPoint()) - mMouseDown->windowPoint;
        // Either axis is enough, but the distance must exceed the threshold; a move of exactly
        // kDragThreshold does not start a drag.
        if (std::abs(moved.x()) > kDragThreshold || std::abs(moved.y()) > kDragThreshold)
            DragSelectedCells();
    });
    event->accept();
}

// ---- keys ----

KWKeyEvent KWCollectionView::ToKeyEvent(const QKeyEvent& event)
{
    KWKeyEvent key;
    key.qtKey = event.key();
    // Only these two keys get a key code; for others keyCode keeps its default and qtKey tells
    // them apart.
    if (event.key() == Qt::Key_Backspace)
        key.keyCode = KWKeyEvent::kDeleteKeyCode;
    else if (event.key() == Qt::Key_Delete)
        key.keyCode = KWKeyEvent::kForwardDeleteKeyCode;
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    key.shift = modifiers.testFlag(Qt::ShiftModifier);
    key.command = modifiers.testFlag(Qt::ControlModifier);
    key.control = modifiers.testFlag(Qt::MetaModifier);
    key.option = modifiers.testFlag(Qt::AltModifier);
    return key;
}

void KWCollectionView::keyPressEvent(QKeyEvent* event)
{
    bool handled = true;
    sv::panes::Guarded("Collection view", [this, event, &handled] {
        // A copy, since the delegate may change the selection while the loop runs.
        const std::set<std::int64_t> selection = mGrid.GetSelection();
        // An answer of 0 passes the key to the next selected cell, in ascending order, and any
        // other ends the loop. 2 hands the key to the grid, and is also the start value, so a key
        // without selection or delegate goes there directly. With 1 and 4 selected, answers 0 and
        // 2 let the grid interpret the key; 0 and 0 leave the event unaccepted, and Qt offers it
        // to the parent widget.
        int answer = 2;
        if (!selection.empty() && mDelegate) {
            const KWKeyEvent key = ToKeyEvent(*event);
            for (std::int64_t index : selection) {
                answer = mDelegate->KeyEventForCellAtIndex(*this, key, index);
                if (answer != 0)
                    break;
            }
        }
        if (answer == 2)
            InterpretKey(*event);
        handled = answer != 0 || selection.empty();
    });
    event->setAccepted(handled);
}

// Home and End only scroll unless Control is held, so Shift matters for them only together with
// Control. The page keys ignore both, and the arrows look at Shift alone. Other keys leave the
// command empty and change nothing.
void KWCollectionView::InterpretKey(const QKeyEvent& event)
{
    using Command = KWCollectionGrid::Command;
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    const bool shift = modifiers.testFlag(Qt::ShiftModifier);
    const bool jump = modifiers.testFlag(Qt::ControlModifier);
    std::optional<Command> command;
    switch (event.key()) {
    case Qt::Key_Left:
        command = shift ? Command::kMoveLeftAndModifySelection : Command::kMoveLeft;
        break;
    case Qt::Key_Right:
        command = shift ? Command::kMoveRightAndModifySelection : Command::kMoveRight;
        break;
    case Qt::Key_Up:
        command = shift ? Command::kMoveUpAndModifySelection : Command::kMoveUp;
        break;
    case Qt::Key_Down:
        command = shift ? Command::kMoveDownAndModifySelection : Command::kMoveDown;
        break;
    case Qt::Key_Home:
        command = !jump ? Command::kScrollToBeginningOfDocument
                        : (shift ? Command::kMoveToBeginningOfDocumentAndModifySelection : Command::kMoveToBeginningOfDocument);
        break;
    case Qt::Key_End:
        command = !jump ? Command::kScrollToEndOfDocument
                        : (shift ? Command::kMoveToEndOfDocumentAndModifySelection : Command::kMoveToEndOfDocument);
        break;
    case Qt::Key_PageDown:
        command = Command::kScrollPageDown;
        break;
    case Qt::Key_PageUp:
        command = Command::kScrollPageUp;
        break;
    default:
        break;
    }
    if (command) {
        mGrid.Perform(*command);
        viewport()->update();
    }
}

// ---- dragging out ----

QRect KWCollectionView::DraggingFrame() const
{
    QRect frame;
    // Selected cells that are not on screen have no part in the frame. With none shown it stays a
    // null rectangle, which CreateDragPixmap answers with a null pixmap.
    for (std::int64_t index : mGrid.GetSelection())
        if (const KWCollectionViewCell* cell = CellAtIndex(index); cell && cell->isVisible())
            frame = frame.united(cell->geometry());
    return frame;
}

QPixmap KWCollectionView::CreateDragPixmap() const
{
    const QRect frame = DraggingFrame();
    if (frame.isEmpty())
        return {};
    QPixmap picture(frame.size());
    // A new QPixmap of a given size has undefined content; the fill keeps the gaps between
    // selected cells see-through.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setOpacity(kDragImageOpacity);
    // Cells keep their places relative to each other: with the frame starting at (64, 32), a cell
    // at (96, 64) is drawn at (32, 32).
    for (std::int64_t index : mGrid.GetSelection()) {
        KWCollectionViewCell* cell = CellAtIndex(index);
        if (cell && cell->isVisible())
            painter.drawPixmap(cell->geometry().topLeft() - frame.topLeft(), cell->grab());
    }
    return picture;
}

std::unique_ptr<QMimeData> KWCollectionView::CreateDragData()
{
    return mSource ? mSource->StartDragForCollectionView(*this) : nullptr;
}

void KWCollectionView::DragSelectedCells()
{
    // Requires a kept press, which mouseMoveEvent has tested. It is copied and cleared before
    // anything else, so further moves cannot start a second drag, even when the source gives no
    // data.
    const KeptPress press = *mMouseDown;
    mMouseDown.reset();
    std::unique_ptr<QMimeData> data = CreateDragData();
    if (!data)
        return;
    auto* drag = new QDrag(this);
    // The drag takes ownership of the data, hence the release from the unique_ptr.
    drag->setMimeData(data.release());
    const QPixmap picture = CreateDragPixmap();
    if (!picture.isNull()) {
        drag->setPixmap(picture);
        // Places the pointer in the picture where the press was: a press at (110, 70) with the
        // frame at (100, 50) gives (10, 20).
        drag->setHotSpot(viewport()->mapFrom(window(), press.windowPoint) - DraggingFrame().topLeft());
    }
    // A move within the program, a copy to any other.
    drag->exec(Qt::MoveAction | Qt::CopyAction, Qt::MoveAction);
}

// ---- dropping in ----

bool KWCollectionView::AcceptsDrop(const QMimeData* data) const
{
    if (!data)
        return true;
    // The const_cast is there because the source takes a non-const view.
    const QStringList types = mSource ? mSource->PasteboardTypesInCollectionView(const_cast<KWCollectionView&>(*this))
                                      : QStringList();
    // Only the first type in the source's list counts, the same one dropEvent hands over.
    return !types.isEmpty() && data->hasFormat(types.front());
}

QPointF KWCollectionView::CursorInGrid() const
{
    return ToGrid(viewport()->mapFromGlobal(QCursor::pos()));
}

void KWCollectionView::dragEnterEvent(QDragEnterEvent* event)
{
    if (!AcceptsDrop(event->mimeData())) {
        event->ignore();
        return;
    }
    // The drag is back inside, so scrolling from outside the edge stops.
    mAutoScrollTimer.stop();
    event->acceptProposedAction();
}

void KWCollectionView::dragMoveEvent(QDragMoveEvent* event)
{
    if (!AcceptsDrop(event->mimeData())) {
        event->ignore();
        return;
    }
    sv::panes::Guarded("Collection view", [this, event] {
        if (mDelegate)
            mDelegate->DraggingUpdatedAt(*this, ToGrid(event->position().toPoint()));
    });
    event->acceptProposedAction();
}

void KWCollectionView::dragLeaveEvent(QDragLeaveEvent* event)
{
    sv::panes::Guarded("Collection view", [this] {
        // From here on no move events arrive, so the timer follows the pointer until the drag
        // comes back, drops here or ends with no button down.
        mAutoScrollTimer.start();
        if (mDelegate)
            mDelegate->DraggingExitedAt(*this, CursorInGrid());
    });
    event->accept();
}

void KWCollectionView::dropEvent(QDropEvent* event)
{
    mAutoScrollTimer.stop();
    const QMimeData* data = event->mimeData();
    // AcceptsDrop answers true for null data, so null is tested separately before the data is
    // dereferenced below.
    if (!data || !AcceptsDrop(data)) {
        event->ignore();
        return;
    }
    // Taken once, before the calls below: receiving the data may scroll or reload the grid, and
    // the delegate should get the same point before and after.
    const QPointF point = ToGrid(event->position().toPoint());
    // The delegate learns the final position before the source receives the data, and the end of
    // the drag only afterwards, even when there was no source to receive it.
    sv::panes::Guarded("Collection view", [this, data, point] {
        if (mDelegate)
            mDelegate->DraggingUpdatedAt(*this, point);
        const QStringList types = mSource ? mSource->PasteboardTypesInCollectionView(*this) : QStringList();
        if (mSource && !types.isEmpty())
            mSource->ReceiveDragForCollectionView(*this, *data, types.front());
        if (mDelegate)
            mDelegate->DraggingEndedAt(*this, point);
    });
    event->acceptProposedAction();
}

void KWCollectionView::AutoScrollTick()
{
    sv::panes::Guarded("Collection view", [this] {
        // The drag ended elsewhere once no button is down.
        if (QGuiApplication::mouseButtons() == Qt::NoButton) {
            mAutoScrollTimer.stop();
            return;
        }
        // Beside the grid nothing scrolls, but the timer keeps running in case the pointer comes
        // back above or below.
        const QPointF point = CursorInGrid();
        if (point.x() < 0 || point.x() > mGrid.GetFrameWidth())
            return;
        // The nearer edge is brought to the pointer: with 100 to 500 visible and the pointer at
        // 530, the view scrolls to 130. A pointer held still is then at 560, again 30 past the
        // edge, so each tick scrolls by its distance from the edge until the bar reaches its end.
        const QRectF visible = VisibleRect();
        if (point.y() < visible.top())
            ScrollToY(point.y());
        else if (point.y() > visible.bottom())
            ScrollToY(point.y() - visible.height());
    });
}

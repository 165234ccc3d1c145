/*
 * Shows a board in a scrolling Qt view and turns Qt's mouse, key, wheel and focus events into
 * calls on the board. The view holds the board weakly and locks it for each piece of work; bind
 * attaches a listener and a delegate, and revertView takes them off. Two origins are kept in board
 * units: mShown is what the viewport displays and what conversions use, while mOrigin is the
 * stored scroll position, which the board's drags can move by themselves. Scroll bar changes meet
 * both in scrollContentsBy. Work run through guarded() has its exceptions logged instead of passed
 * into Qt.
 */
#include "ui/boards/SCBoardView.h"

#include "core/graphics/SVGraphics.h"
#include "core/kernel/SVMonotonicClock.h"
#include "core/services/app/SVApp.h"
#include "core/services/display/SVDisplayMgr.h"
#include "core/services/events/SVEvent.h"
#include "core/services/logs/SVErrorHandler.h"
#include "core/services/notify/SVMessage.h"
#include "core/services/notify/messages/SVBoardMessages.h"
#include "core/services/prefs/SVPreferences.h"
#include "model/arcway/SVArcwayDisplayBoard.h"
#include "model/boards/SVBoardInitScope.h"
#include "model/boards/SVDisplayBoard.h"
#include "model/boards/SVItem.h"
#include "model/boards/SVListItem.h"
#include "model/boards/base/SVBoundaryLocation.h"
#include "model/windows/SVSplitView.h"
#include "platform/commands/SCResponder.h"
#include "platform/convert/SCColorConversion.h"
#include "platform/events/SCEventConverter.h"
#include "platform/graphics/SCGraphicsImp.h"
#include "model/spelling/SVAutoSpellCheckerProvider.h"
#include "ui/boards/SCBoardViewEditors.h"
#include "ui/boards/SCBoardViewNotificationListener.h"
#include "ui/boards/SCDisplayBoardDelegate.h"
#include "ui/boards/drag/SCBoardDragOverlay.h"
#include "ui/boards/popover/SCItemBoxPopoverController.h"
#include "ui/windows/SCExitFocusModeCommand.h"
#include "ui/windows/SCScriptWindowController.h"

#include <QApplication>
#include <QColor>
#include <QContextMenuEvent>
#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMetaObject>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QPainter>
#include <QPaintEvent>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <exception>

namespace {

std::uint64_t Ticks() { return static_cast<std::uint64_t>(SVMonotonicClock::GetNowMilliseconds()); }

bool IsArcway(const SVDisplayBoard& board) { return board.GetListType() == SVListKind::Arcway; }

// The macOS key codes of the modifier keys, which the board's modifier key carries combined.
constexpr std::uint16_t kCommandCode = 55;
constexpr std::uint16_t kShiftCode = 56;
constexpr std::uint16_t kOptionCode = 58;
constexpr std::uint16_t kControlCode = 59;

// The board key of a Qt key: the keys the board watches by name, else the key as the program
// knows it.
SVKey BoardKey(const QKeyEvent& event)
{
    // The board's names follow the Mac keyboard: Backspace is its Delete, and the Delete key is
    // its forward delete.
    switch (event.key()) {
    case Qt::Key_Backspace: return SVKey(SVKey::kDelete);
    case Qt::Key_Delete: return SVKey(SVKey::kFwdDelete);
    case Qt::Key_Up: return SVKey(SVKey::kUpArrow);
    case Qt::Key_Down: return SVKey(SVKey::kDownArrow);
    case Qt::Key_Left: return SVKey(SVKey::kLeftArrow);
    case Qt::Key_Right: return SVKey(SVKey::kRightArrow);
    default: return SCEventConverter::ToKey(event.key(), event.modifiers(), event.text());
    }
}

// One edge strip (or the body) of an item's frame rectangle.
SVGenericRect<int> Strip(const SVGenericRect<int>& rect, int code, int margin)
{
    using namespace sv::display;
    // For a rectangle at (100, 50) of 200 x 80 and a margin of 4, the right edge is {296, 50, 4,
    // 80} and the bottom edge {100, 126, 200, 4}. Any other code, such as the body's, gives the
    // whole rectangle.
    switch (code) {
    case kBoundaryLeftEdge: return {rect.x, rect.y, margin, rect.height};
    case kBoundaryTopEdge: return {rect.x, rect.y, rect.width, margin};
    case kBoundaryRightEdge: return {rect.Right() - margin, rect.y, margin, rect.height};
    case kBoundaryBottomEdge: return {rect.x, rect.Bottom() - margin, rect.width, margin};
    default: return rect;
    }
}

bool Holds(const SVGenericRect<int>& rect, const SVGenericPoint<int>& point)
{
    // The right and bottom edges lie outside: with x 100 and width 200, 299 is in and 300 is not.
    return point.x >= rect.x && point.x < rect.Right() && point.y >= rect.y && point.y < rect.Bottom();
}

SVGenericRect<int> Clip(const SVGenericRect<int>& a, const SVGenericRect<int>& b)
{
    const int left = std::max(a.x, b.x);
    const int top = std::max(a.y, b.y);
    const int right = std::min(a.Right(), b.Right());
    const int bottom = std::min(a.Bottom(), b.Bottom());
    // Rectangles that only touch have no common area and give the empty rectangle, whose width of
    // 0 boundaryForPoint tests for.
    return right > left && bottom > top ? SVGenericRect<int>{left, top, right - left, bottom - top}
                                        : SVGenericRect<int>{};
}

} // namespace

SCBoardView::SCBoardView(std::weak_ptr<SVDisplayBoard> board, QWidget* parent)
    : QAbstractScrollArea(parent), mEditors(std::make_unique<SCBoardViewEditors>(*this))
{
    setFocusPolicy(Qt::StrongFocus);
    // Without tracking, Qt sends moves only while a button is held, and the cursor could not
    // follow the item under the mouse.
    setMouseTracking(true);
    viewport()->setMouseTracking(true);
    setFrameShape(QFrame::NoFrame);
    horizontalScrollBar()->setSingleStep(20);
    verticalScrollBar()->setSingleStep(20);
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    mAutoScrollTimer.setInterval(kAutoScrollMilliseconds);
    connect(&mAutoScrollTimer, &QTimer::timeout, this, [this] { guarded("Board auto-scroll", [this] { autoScrollStep(); }); });
    // Comes last, since binding already moves the scroll bars and lays out the editors.
    bind(std::move(board));
}

SCBoardView::~SCBoardView() { revertView(); }

// ---- binding ----

void SCBoardView::bind(std::weak_ptr<SVDisplayBoard> weak)
{
    // A pointer that has expired leaves the view without a board; the other methods allow for that
    // by testing the locked pointer.
    mBoard = std::move(weak);
    const std::shared_ptr<SVDisplayBoard> shown = mBoard.lock();
    if (!shown)
        return;
    mAllowsFirstResponder = true;
    // The board's item editors check their words against the board's script.
    if (const std::shared_ptr<SVAutoSpellCheckerProvider>& spelling = shown->GetSpellCheckerProvider())
        guarded("Board spelling", [&spelling, &shown] { spelling->InitFromBoard(*shown); });
    if (IsArcway(*shown)) {
        // The Arcway scrolls across only; it takes the height the view has.
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        // Queued, so that isPlotwallActive, which asks whether the window is active, is read after
        // the focus change has run its course.
        connect(qApp, &QApplication::focusChanged, this,
                [this] { QMetaObject::invokeMethod(this, [this] { plotwallFocusChanged(); }, Qt::QueuedConnection); });
    }
    mListener = std::make_unique<SCBoardViewNotificationListener>(*this, shown->GetScript());
    // The delegate must exist before syncData(true) below, which rebuilds the item boxes only when
    // there is one.
    mDelegate = std::make_shared<SCDisplayBoardDelegate>(this);
    shown->AddDelegate(mDelegate);
    setBoundary(0);
    updateScrollBars();
    syncData(true);
}

void SCBoardView::setBoard(std::weak_ptr<SVDisplayBoard> board)
{
    // Detaching first ends the auto-scroll and the focusChanged connection of the former board;
    // otherwise going from one Arcway to another would leave two connections.
    revertView();
    bind(std::move(board));
    viewport()->update();
}

// Drops what bind attached and is harmless to repeat. The application is tested because a view can
// be destroyed after it. The board pointer itself is kept until bind replaces it.
void SCBoardView::revertView()
{
    stopAutoScroll();
    if (qApp)
        disconnect(qApp, &QApplication::focusChanged, this, nullptr);
    mListener.reset();
    mDelegate.reset();
    mEditors->reset();
}

// A throw abandons the rest of the work, so a step that must happen in any case belongs outside
// it, as the editors' layout in scrollContentsBy does.
void SCBoardView::guarded(const char* where, const std::function<void()>& work) const
{
    try {
        work();
    } catch (const std::exception& error) {
        SVErrorHandler().LogError(where, error.what());
    } catch (...) {
        SVErrorHandler().LogError(where, "An unknown error stopped the board.");
    }
}

// ---- queries ----

bool SCBoardView::isEmpty() const
{
    const std::shared_ptr<SVDisplayBoard> shown = board();
    return !shown || shown->IsEmpty();
}

// An Arcway always counts as active. Other boards are inactive while a visible popup is open that
// is neither a menu nor the tutorial, and otherwise active when the keyboard focus lies in the
// view.
bool SCBoardView::isActive() const
{
    if (const std::shared_ptr<SVDisplayBoard> shown = board(); shown && IsArcway(*shown))
        return true;
    for (const QWidget* top : QApplication::topLevelWidgets()) {
        if (top->isVisible() && top->windowType() == Qt::Popup && !qobject_cast<const QMenu*>(top) &&
            top->objectName() != QLatin1String(kOnboardingTutorial))
            return false;
    }
    // The window's own focus widget is asked, not the application's: it stays the same while
    // another window is active.
    const QWidget* focus = window() ? window()->focusWidget() : nullptr;
    return focus && (focus == this || isAncestorOf(focus));
}

bool SCBoardView::isPlotwallActive() const
{
    const std::shared_ptr<SVDisplayBoard> shown = board();
    if (!shown)
        return false;
    if (shown->GetListType() == SVListKind::Plotwall)
        return true;
    auto* arcway = dynamic_cast<SVArcwayDisplayBoard*>(shown.get());
    return arcway && window() && window()->isActiveWindow() && arcway->IsPlotwallVisible();
}

// An id the board does not know counts as not locked.
bool SCBoardView::isLocked(const SVUUID& id) const
{
    const std::shared_ptr<SVDisplayBoard> shown = board();
    const std::shared_ptr<SVItem> item = shown ? shown->FindItem(id) : nullptr;
    return item && !item->IsEditable();
}

// ---- display ----

void SCBoardView::setNeedsDisplay() { viewport()->update(); }

void SCBoardView::setNeedsDisplayForItem(const SVUUID& id)
{
    const std::shared_ptr<SVDisplayBoard> shown = board();
    const std::shared_ptr<SVItem> item = shown && !id.is_nil() ? shown->FindItem(id) : nullptr;
    if (!item)
        return;
    const SVGenericRect<int>& rect = item->GetRect();
    // Ten units more on each side are repainted: an item at (30, 40) of 100 x 50 refreshes (20,
    // 30) with 120 x 70, which takes in drawing just outside its rectangle.
    setNeedsDisplayInBoardRect({rect.x - 10, rect.y - 10, rect.width + 20, rect.height + 20});
}

void SCBoardView::setNeedsDisplayInBoardRect(const SVGenericRect<int>& rect)
{
    // toAlignedRect rounds outwards, so at a fractional scale a pixel only partly covered is
    // repainted too.
    viewport()->update(toViewportRect(rect).toAlignedRect().adjusted(-1, -1, 1, 1));
}

// A full sync takes over the board's saved scroll position and rebuilds the item boxes; the other
// kind only refreshes the lasso and the selection's area, which is enough after a mouse or key
// event. Nothing is done while items are being moved or before the board is initialized.
void SCBoardView::syncData(bool full)
{
    const std::shared_ptr<SVDisplayBoard> shown = board();
    if (!shown || shown->GetDragMode() == SVDisplayBoard::kDragMoving || !shown->IsInitialized())
        return;
    if (full) {
        if (shown->HasActiveVisibleArea())
            setScrollOrigin(shown->GetSavedScrollPosition());
        if (SVBoardScript* script = shown->GetScript(); script && mDelegate) {
            // Lives to the end of this block, so the whole refresh of the item boxes runs inside
            // the scope.
            const SVBoardInitScope rebuild(*shown, script, mDelegate.get());
            refreshItemBoxCache(true);
        }
        viewport()->update();
    } else {
        syncLasso();
        setNeedsDisplayInBoardRect(selectionFrame());
    }
    if (shown->GetDragMode() == SVDisplayBoard::kDragNone)
        invalidateTrackingAreas();
}

void SCBoardView::refreshItemBoxCache(bool all)
{
    // The snapshots go stale; the next pass takes those of the items it shows.
    mEditors->refreshItemBoxCache(all);
}

void SCBoardView::handleUpdateMessage(const SVMessage& message)
{
    const auto* update = dynamic_cast<const SVUpdateBoardMessage*>(&message);
    if (!update)
        return;
    const std::string& kind = update->GetKind();
    if (kind == SVUpdateBoardInvalidateDisplayMessage::kKind)
        viewport()->update();
    else if (kind == SVUpdateBoardShowBoardItem::kKind)
        showBoardItem(update->GetIDs(), update);
}

void SCBoardView::changeColor(const QColor& colour)
{
    guarded("Board colour", [&colour] {
        const SVApp* app = SVApp::GetInstance();
        if (!app || !app->GetColorPickedCallback())
            return;
        // An invalid colour is passed on as black.
        app->GetColorPickedCallback()(colour.isValid() ? sv::platform::ToSVColor(colour) : SVColor::Black());
    });
}

SVGenericRect<int> SCBoardView::selectionFrame() const
{
    const std::shared_ptr<SVDisplayBoard> shown = board();
    return shown ? shown->GetSelectionBounds() : SVGenericRect<int>();
}

// ---- focus ----

void SCBoardView::setAllowsFirstResponder(bool allows)
{
    mAllowsFirstResponder = allows;
    // The flag is kept beside Qt's focus policy because setFocus, as makeSelfFirstResponder calls
    // it, takes no account of the policy.
    setFocusPolicy(allows ? Qt::StrongFocus : Qt::NoFocus);
}

void SCBoardView::makeSelfFirstResponder()
{
    if (mAllowsFirstResponder)
        setFocus(Qt::MouseFocusReason);
}

void SCBoardView::closePopoverIfShown()
{
    // A closer that has been set takes the place of the item box popover, which is then not looked
    // at.
    if (mPopoverCloser)
        mPopoverCloser();
    else if (auto* popover = qobject_cast<SCItemBoxPopoverController*>(mItemBoxPopover.data()); popover && popover->isShown())
        popover->closePopover();
}

void SCBoardView::plotwallFocusChanged() { Q_EMIT isPlotwallActiveChanged(); }

void SCBoardView::announcePlotwallFocus()
{
    // Queued, so that it runs after the focus event in progress has been delivered.
    QMetaObject::invokeMethod(this, &SCBoardView::notifyPlotwallFocusChange, Qt::QueuedConnection);
}

void SCBoardView::focusInEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusInEvent(event);
    guarded("Board focus", [this] {
        const std::shared_ptr<SVDisplayBoard> shown = board();
        if (!shown)
            return;
        shown->SetFocused(true);
        if (shown->GetListType() == SVListKind::Plotwall)
            announcePlotwallFocus();
        const SVUUID focused = shown->GetFocusedItemID();
        if (const std::shared_ptr<SVListItem> item = focused.is_nil() ? nullptr : shown->FindListItem(focused)) {
            // Held to the end of the block, so that both the editor's lookup and the item's update
            // happen within the scope.
            const SCEditorScope scope = mEditors->foregroundEditorScope(nullptr);
            mEditors->getSubViewFrom(focused);
            shown->DidUpdateItem(*item, nullptr, false);
        }
        viewport()->update();
    });
}

void SCBoardView::focusOutEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusOutEvent(event);
    guarded("Board focus", [this] {
        const std::shared_ptr<SVDisplayBoard> shown = board();
        if (!shown)
            return;
        shown->SetFocused(false);
        if (shown->GetListType() == SVListKind::Plotwall)
            announcePlotwallFocus();
        viewport()->update();
    });
}

// ---- coordinates ----

double SCBoardView::scale() const
{
    // Board units to viewport pixels. The Arcway is always 1 here, whatever its zoom level. A
    // magnification of 0 or less also becomes 1, because the conversions divide by this value.
    const std::shared_ptr<SVDisplayBoard> shown = board();
    if (!shown || IsArcway(*shown))
        return 1.0;
    const double magnification = shown->GetMagnification();
    return magnification > 0.0 ? magnification : 1.0;
}

// With the shown origin at (100, 50) and a scale of 2, the viewport point (40, 20) is the board
// point (120, 60). toViewportPoint is the inverse.
QPointF SCBoardView::toBoardPointF(const QPointF& viewportPoint) const { return mShown + viewportPoint / scale(); }

// The conversion to int cuts towards zero, so a coordinate of -0.5 becomes 0.
SVGenericPoint<int> SCBoardView::toBoardPoint(const QPointF& viewportPoint) const
{
    const QPointF point = toBoardPointF(viewportPoint);
    return {static_cast<int>(point.x()), static_cast<int>(point.y())};
}

QPointF SCBoardView::toViewportPoint(const SVGenericPoint<int>& point) const
{
    return (QPointF(point.x, point.y) - mShown) * scale();
}

QRectF SCBoardView::toViewportRect(const SVGenericRect<int>& rect) const
{
    const double m = scale();
    return QRectF(toViewportPoint({rect.x, rect.y}), QSizeF(rect.width * m, rect.height * m));
}

// The size is cut to whole units: a viewport of 800 x 600 at scale 1.5 shows 533 x 400.
SVGenericRect<int> SCBoardView::visibleBoardRect() const
{
    const double m = scale();
    return {static_cast<int>(mShown.x()), static_cast<int>(mShown.y()), static_cast<int>(viewport()->width() / m),
            static_cast<int>(viewport()->height() / m)};
}

// ---- scrolling ----

SVGenericPoint<int> SCBoardView::scrollOrigin() const
{
    // The stored origin rounded up (12.2 gives 13), not the shown one. The two can differ, as
    // during a lasso, when the board moves the stored origin first.
    return {static_cast<int>(std::ceil(mOrigin.x())), static_cast<int>(std::ceil(mOrigin.y()))};
}

// Changes the stored origin only; the bars and the shown origin stay until something moves them.
void SCBoardView::setScrollOrigin(const SVGenericPoint<int>& origin) { mOrigin = QPointF(origin.x, origin.y); }

void SCBoardView::adjustOrigin(double dx, double dy) { mOrigin += QPointF(dx, dy); }

// Fits the bars, which count in pixels, to the board's display area. An area 2000 wide from 0 at
// scale 0.5 in a viewport of 600 gives the range 0 to 400. An area smaller than the viewport gives
// a range of one value.
void SCBoardView::updateScrollBars()
{
    const std::shared_ptr<SVDisplayBoard> shown = board();
    if (!shown)
        return;
    const double m = scale();
    const SVGenericRect<int>& area = shown->GetDisplayArea();
    const int width = viewport()->width();
    const int height = viewport()->height();
    const int left = static_cast<int>(std::floor(area.x * m));
    const int top = static_cast<int>(std::floor(area.y * m));
    const int right = std::max(left, static_cast<int>(std::ceil(area.Right() * m)) - width);
    // Where the vertical bar is switched off, as for the Arcway, the range has a single value and
    // the view cannot move up or down.
    const int bottom = verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOff
                           ? top
                           : std::max(top, static_cast<int>(std::ceil(area.Bottom() * m)) - height);
    // Setting a range can change the bar's value and call scrollContentsBy; the flag keeps these
    // passing values from being stored as the user's scrolling.
    mMovingBars = true;
    horizontalScrollBar()->setRange(left, right);
    horizontalScrollBar()->setPageStep(std::max(1, width));
    verticalScrollBar()->setRange(top, bottom);
    verticalScrollBar()->setPageStep(std::max(1, height));
    horizontalScrollBar()->setValue(static_cast<int>(std::lround(mShown.x() * m)));
    verticalScrollBar()->setValue(static_cast<int>(std::lround(mShown.y() * m)));
    mMovingBars = false;
    // Read back, because the bars clamp the value and hold whole pixels: the origin must be the
    // one really displayed.
    mShown = QPointF(horizontalScrollBar()->value() / m, verticalScrollBar()->value() / m);
    mEditors->layoutEditors();
    viewport()->update();
}

// Counts as real scrolling and goes through scrollContentsBy in full, unless the caller has set
// mMovingBars.
void SCBoardView::moveBarsTo(const QPointF& boardOrigin)
{
    const double m = scale();
    horizontalScrollBar()->setValue(static_cast<int>(std::lround(boardOrigin.x() * m)));
    verticalScrollBar()->setValue(static_cast<int>(std::lround(boardOrigin.y() * m)));
}

void SCBoardView::scrollPoint(const SVGenericPoint<int>& point) { moveBarsTo(QPointF(point.x, point.y)); }

void SCBoardView::scrollContentsBy(int, int)
{
    // The bars are being moved by the view itself, and the caller sets the shown origin
    // afterwards.
    if (mMovingBars) {
        viewport()->update();
        return;
    }
    const struct Follow {
        SCBoardViewEditors& editors;
        // Runs when the function ends, also after a throw in the work below, so the editors stay
        // over their items.
        ~Follow() { editors.layoutEditors(); }
    } follow{*mEditors};
    guarded("Board scrolling", [this] {
        const double m = scale();
        const QPointF proposed(horizontalScrollBar()->value() / m, verticalScrollBar()->value() / m);
        const std::shared_ptr<SVDisplayBoard> shown = board();
        QPointF next = proposed;
        if (shown) {
            shown->WillScroll();
            // The drag decides which origin follows the bars. In a lasso or a resize the view
            // moves but the stored origin is left alone; without a drag both take the proposed
            // place, the stored one only once the board is initialized.
            switch (shown->GetDragMode()) {
            case SVDisplayBoard::kDragMoving:
                // The board does not scroll under items being moved.
                next = mOrigin;
                break;
            case SVDisplayBoard::kDragLasso:
            case SVDisplayBoard::kDragResizing: break;
            default:
                if (shown->IsInitialized())
                    mOrigin = proposed;
                break;
            }
        }
        mShown = next;
        // The bars are pushed back to the kept origin: if they went from 100 to 140 during a move
        // of items, with the stored origin at 100, they return to 100.
        if (next != proposed) {
            mMovingBars = true;
            moveBarsTo(next);
            mMovingBars = false;
            mShown = QPointF(horizontalScrollBar()->value() / m, verticalScrollBar()->value() / m);
        }
        viewport()->update();
        // Saved after the origins are settled, so that a place refused above is not kept.
        if (shown)
            shown->SaveScrollPosition();
        syncLasso();
    });
}

// Widens the display area until it holds the viewport placed at the stored origin. An area from 0
// to 1000 with the origin at 900 and 300 units visible grows to 1200.
void SCBoardView::syncDisplayArea(bool notify)
{
    const std::shared_ptr<SVDisplayBoard> shown = board();
    if (!shown)
        return;
    const SVGenericRect<int> area = shown->GetDisplayArea();
    const SVGenericRect<int> visible = visibleBoardRect();
    const SVGenericPoint<int> origin = scrollOrigin();
    const int left = std::min(area.x, origin.x);
    const int top = std::min(area.y, origin.y);
    const int right = std::max(area.Right(), origin.x + visible.width);
    const int bottom = std::max(area.Bottom(), origin.y + visible.height);
    shown->ExtendDisplayArea({left, top, right - left, bottom - top});
    // Must follow the extension: the bars take their range from the area, and with the old one
    // they would stop at 700 in that example.
    updateScrollBars();
    Q_EMIT zoomLevelChanged();
    if (notify && mDelegate)
        mDelegate->DidChangeDisplayArea(*shown, shown->GetDisplayArea());
}

void SCBoardView::showBoardItem(const std::vector<SVUUID>& ids, const SVUpdateBoardMessage* message)
{
    const std::shared_ptr<SVDisplayBoard> shown = board();
    // A message that comes from this very board is ignored; only another board's request selects
    // and scrolls here. A call without a message is always served.
    if (!shown || ids.empty() || (message && message->GetBoard() == shown.get()))
        return;
    const std::shared_ptr<SVListItem> listItem = shown->FindListItem(ids.front());
    if (!listItem)
        return;
    shown->SelectSingleItem(listItem);
    const std::shared_ptr<SVItem> item = shown->FindItem(ids.front());
    if (!item || !mDelegate)
        return;
    const SVGenericRect<int>& rect = item->GetRect();
    const SVGenericRect<int> visible = visibleBoardRect();
    // Centres the item: at (500, 300) with size 100 x 60 and 400 x 200 visible, the origin becomes
    // (350, 230).
    mDelegate->SetActiveScrollPosition(
        *shown, {rect.x + rect.width / 2 - visible.width / 2, rect.y + rect.height / 2 - visible.height / 2});
    mDelegate->ResyncDisplayArea();
}

void SCBoardView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    guarded("Board layout", [this] {
        const std::shared_ptr<SVDisplayBoard> shown = board();
        if (!shown)
            return;
        if (IsArcway(*shown)) {
            const SVGenericRect<int>& area = shown->GetDisplayArea();
            // The Arcway's area grows to fill a taller viewport but is not shrunk here for a lower
            // one.
            if (viewport()->height() > area.height)
                shown->SetDisplayArea({area.x, area.y, area.width, viewport()->height()});
        }
        shown->CalculatePages(visibleBoardRect().width);
        shown->SetZoomLevel(shown->GetZoomLevel());
        // Comes after the area, pages and zoom have been dealt with, since the range depends on
        // the area and the scale.
        updateScrollBars();
    });
}

// ---- zoom ----

double SCBoardView::zoomLevel() const
{
    // Callers see zoom levels in the board's display terms, not its internal ones; setZoomLevel
    // converts back. Without a board the answer is 100.
    const std::shared_ptr<SVDisplayBoard> shown = board();
    return shown ? shown->ZoomLevelToDisplay(shown->GetZoomLevel()) : 100.0;
}

void SCBoardView::setZoomLevel(double level)
{
    guarded("Board zoom", [this, level] {
        if (const std::shared_ptr<SVDisplayBoard> shown = board())
            shown->SetZoomLevel(shown->ZoomLevelFromDisplay(level));
    });
}

double SCBoardView::minZoomLevel() const
{
    const std::shared_ptr<SVDisplayBoard> shown = board();
    return shown ? shown->ZoomLevelToDisplay(shown->GetMinZoomLevel()) : 100.0;
}

double SCBoardView::maxZoomLevel() const
{
    const std::shared_ptr<SVDisplayBoard> shown = board();
    return shown ? shown->ZoomLevelToDisplay(shown->GetMaxZoomLevel()) : 100.0;
}

void SCBoardView::zoomIn()
{
    guarded("Board zoom", [this] {
        if (const std::shared_ptr<SVDisplayBoard> shown = board())
            shown->ZoomIn();
    });
}

void SCBoardView::zoomOut()
{
    guarded("Board zoom", [this] {
        if (const std::shared_ptr<SVDisplayBoard> shown = board())
            shown->ZoomOut();
    });
}

// The change is relative: a magnification of 0.1 takes a level of 2 to 2.2. The preference is read
// for every gesture, so switching it takes effect at the next one.
void SCBoardView::pinch(double magnification)
{
    bool disabled = false;
    SVPreferences().GetBool(kTrackpadMagnificationDisabled, disabled);
    if (disabled)
        return;
    if (const std::shared_ptr<SVDisplayBoard> shown = board())
        shown->SetZoomLevel(shown->GetZoomLevel() * (1.0 + magnification));
}

void SCBoardView::wheelEvent(QWheelEvent* event)
{
    const std::shared_ptr<SVDisplayBoard> shown = board();
    if (!shown) {
        QAbstractScrollArea::wheelEvent(event);
        return;
    }
    if (event->modifiers() & Qt::ControlModifier) {
        guarded("Board zoom", [&] {
            const bool precise = !event->pixelDelta().isNull();
            // Touchpads report pixels, wheels eighths of a degree with 120 to a notch. One notch
            // changes the level by 5 percent, ten pixels by 10 percent.
            double delta = precise ? event->pixelDelta().y() : event->angleDelta().y() / 120.0;
            // With reversed scrolling the sign is turned back, so the same finger movement zooms
            // the same way under either setting.
            if (event->inverted())
                delta = -delta;
            if (delta != 0.0)
                shown->SetZoomLevel(shown->GetZoomLevel() * (1.0 + (precise ? 0.01 : 0.05) * delta));
        });
        event->accept();
        return;
    }
    // A gesture with any sideways part is left to the scroll area, which already scrolls across.
    const bool across = event->pixelDelta().isNull() ? event->angleDelta().x() != 0 : event->pixelDelta().x() != 0;
    if (IsArcway(*shown) && !across) {
        guarded("Board scrolling", [&] {
            // A vertical gesture scrolls the Arcway across, never past either end; an area
            // narrower than the view stays at its left edge.
            const double delta = event->pixelDelta().isNull() ? event->angleDelta().y() / 120.0 * 3 * 20
                                                              : event->pixelDelta().y();
            const SVGenericRect<int> visible = visibleBoardRect();
            const SVGenericRect<int>& area = shown->GetDisplayArea();
            // An area 1000 wide with 400 visible lets x run from 0 to 600; one wheel notch moves
            // it by 60.
            const double widest = std::max(0, area.width - visible.width);
            const double x = std::clamp(mShown.x() - delta, 0.0, widest);
            if (x != mShown.x())
                moveBarsTo(QPointF(x, mShown.y()));
        });
        event->accept();
        return;
    }
    QAbstractScrollArea::wheelEvent(event);
}

// ---- auto-scroll ----

void SCBoardView::startAutoScroll()
{
    // A running timer is not started again: every drag move comes through here, and a restart each
    // time would keep putting off the next step.
    const std::shared_ptr<SVDisplayBoard> shown = board();
    if (!shown || mAutoScrollTimer.isActive() || shown->GetDragMode() == SVDisplayBoard::kDragNone)
        return;
    mAutoScrollTimer.start();
}

void SCBoardView::stopAutoScroll() { mAutoScrollTimer.stop(); }

// One step of scrolling while the mouse rests near or past an edge. No move events arrive then, so
// the pointer's position is asked for directly. The board answers false when there is nothing more
// to scroll, and the timer stops.
void SCBoardView::autoScrollStep()
{
    const std::shared_ptr<SVDisplayBoard> shown = board();
    if (!shown) {
        stopAutoScroll();
        return;
    }
    const SVGenericPoint<int> point = toBoardPoint(viewport()->mapFromGlobal(QCursor::pos()));
    const SVGenericPoint<int> before = scrollOrigin();
    if (!shown->AutoScroll(point, visibleBoardRect(), this))
        stopAutoScroll();
    // A lasso's step only moves the stored origin; the view follows it, or the lasso would
    // grow against an edge that never moves.
    else if (shown->GetDragMode() == SVDisplayBoard::kDragLasso && scrollOrigin() != before)
        scrollPoint(scrollOrigin());
    else if (shown->GetDragMode() == SVDisplayBoard::kDragMoving)
        moveDragImageToPoint(viewport()->mapFromGlobal(QCursor::pos()));
    viewport()->update();
    syncLasso();
}

// ---- cursor ----

void SCBoardView::setBoundary(int boundary)
{
    // Repeated calls on every mouse move stop here, so the board and the signal's listeners hear
    // of real changes only.
    if (boundary == mBoundary)
        return;
    mBoundary = boundary;
    if (const std::shared_ptr<SVDisplayBoard> shown = board())
        shown->SetBoundary(boundary);
    updateCursorFromBoundary();
    Q_EMIT boundaryChanged(boundary);
}

void SCBoardView::updateCursorFromBoundary() { viewport()->setCursor(cursorForBoundary(mBoundary, nullptr)); }

// Turns boundary bits into a cursor shape. Several bits may be set at once, so the order of the
// tests matters: text wins over everything, then moving, corners, single edges and the body.
Qt::CursorShape SCBoardView::cursorForBoundary(int boundary, const std::shared_ptr<SVItem>& item)
{
    if (item) {
        // A code above kOverBody asks for a resize; for an item of fixed size it is replaced by
        // the body's, also in the item itself, and the item's answer is used from here on.
        if (boundary > kOverBody && !item->CanResize()) {
            item->SetBoundary(kOverBody);
            boundary = item->GetBoundary();
        }
        const std::shared_ptr<SVDisplayBoard> shown = board();
        if (!item->CanMove())
            boundary &= ~kOverBody;
        else if (shown && shown->GetDragMode() == SVDisplayBoard::kDragMoving)
            boundary = kMovingItems;
    }
    const auto both = [boundary](int a, int b) { return (boundary & a) && (boundary & b); };
    if (boundary & kOverText)
        return Qt::IBeamCursor;
    if (boundary & kMovingItems)
        return Qt::ClosedHandCursor;
    // Corners are tested before edges, since left with top would otherwise show the plain
    // horizontal arrow.
    if (both(kLeftEdge, kTopEdge) || both(kRightEdge, kBottomEdge))
        return Qt::SizeFDiagCursor;
    if (both(kTopEdge, kRightEdge) || both(kLeftEdge, kBottomEdge))
        return Qt::SizeBDiagCursor;
    if (boundary & (kLeftEdge | kRightEdge))
        return Qt::SizeHorCursor;
    if (boundary & (kTopEdge | kBottomEdge))
        return Qt::SizeVerCursor;
    if (boundary & kOverBody)
        return Qt::OpenHandCursor;
    return Qt::ArrowCursor;
}

// Collects the resize handles under the point. The bits add up, so a point in the top left corner
// yields the left and the top edge together. Peer links and unknown ids have none.
int SCBoardView::boundaryForPoint(const SVGenericPoint<int>& point, const SVUUID& id) const
{
    const std::shared_ptr<SVDisplayBoard> shown = board();
    const std::shared_ptr<SVItem> item = shown ? shown->FindItem(id) : nullptr;
    if (!item || item->GetItemType() == SVItemType::PeerLink)
        return 0;
    const SVGenericRect<int> visible = visibleBoardRect();
    const SVRegion region = item->GetFrameRegion();
    int boundary = 0;
    for (const int code : item->GetResizeHandles()) {
        for (int i = 0; i < region.GetRectCount(); ++i) {
            // A frame can consist of several rectangles; each strip is cut to the visible part, so
            // edges scrolled out of view are never hit.
            const SVGenericRect<int> strip = Clip(Strip(region.GetRectAt(i), code, SVItem::kEdgeTolerance), visible);
            if (strip.width > 0 && Holds(strip, point))
                boundary |= code;
        }
    }
    return boundary;
}

// Sets boundary and cursor for a point and returns the item found there. During a move of items
// the moving cursor stays and null is returned, whatever lies under the point.
std::shared_ptr<SVItem> SCBoardView::updateCursorAtPointInBoard(const SVGenericPoint<int>& point)
{
    const std::shared_ptr<SVDisplayBoard> shown = board();
    if (!shown)
        return nullptr;
    if (shown->GetDragMode() == SVDisplayBoard::kDragMoving) {
        setBoundary(kMovingItems);
        return nullptr;
    }
    const std::shared_ptr<SVListItem> under = shown->FindItemAtPoint(point);
    const std::shared_ptr<SVItem> item = under ? shown->FindItem(under->GetID()) : nullptr;
    if (!item) {
        setBoundary(0);
        return nullptr;
    }
    int boundary = boundaryForPoint(point, item->GetID());
    // An item that cannot be resized is moved from its edges; one that cannot move is not.
    if (boundary > kOverBody && !item->CanResize())
        boundary = kOverBody;
    if (!item->CanMove())
        boundary &= ~kOverBody;
    setBoundary(boundary);
    // After setBoundary, whose own cursor update knows no item and would overwrite the shape
    // chosen for this one.
    viewport()->setCursor(cursorForBoundary(boundary, item));
    return item;
}

void SCBoardView::updateCursorWithItem(const std::weak_ptr<SVItem>& weak)
{
    const std::shared_ptr<SVDisplayBoard> shown = board();
    if (shown && shown->GetDragMode() == SVDisplayBoard::kDragMoving) {
        setBoundary(kMovingItems);
        return;
    }
    const std::shared_ptr<SVItem> item = weak.lock();
    // When the item is gone the board's own boundary is used, and 0 when the board is gone as
    // well.
    setBoundary(item ? item->GetBoundary() : shown ? shown->GetBoundary() : 0);
}

// ---- events ----

SVMouseEvent SCBoardView::convertEvent(const QMouseEvent& event, int clickCount) const
{
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    // In a move event button() is empty, so the held buttons are looked at too.
    const bool right = event.button() == Qt::RightButton || (event.buttons() & Qt::RightButton);
    return SVMouseEvent(modifiers & Qt::ControlModifier, modifiers & Qt::AltModifier, modifiers & Qt::ShiftModifier,
                        Ticks(), right ? SVMouseEvent::kRightButton : SVMouseEvent::kLeftButton,
                        toBoardPoint(event.position()), clickCount);
}

// Tells the board which modifiers are held, as a key press of its own. The board's current key is
// reused with only its platform code replaced; with no modifier held that code is 0, so an earlier
// one does not linger.
void SCBoardView::sendModifierKey(SVDisplayBoard& shown, Qt::KeyboardModifiers modifiers)
{
    SVKey key = shown.GetCurrentKey();
    std::uint16_t code = 0;
    if (modifiers & Qt::ControlModifier)
        code |= kCommandCode;
    if (modifiers & Qt::ShiftModifier)
        code |= kShiftCode;
    if (modifiers & Qt::MetaModifier)
        code |= kControlCode;
    if (modifiers & Qt::AltModifier)
        code |= kOptionCode;
    key.SetPlatformKeyCode(code);
    shown.KeyDown(SVKeyEvent(false, false, false, Ticks(), std::string(), false, key));
}

bool SCBoardView::viewportEvent(QEvent* event)
{
    if (event->type() == QEvent::NativeGesture) {
        const auto* gesture = static_cast<QNativeGestureEvent*>(event);
        if (gesture->gestureType() == Qt::ZoomNativeGesture) {
            guarded("Board zoom", [this, gesture] { pinch(gesture->value()); });
            event->accept();
            return true;
        }
    }
    return QAbstractScrollArea::viewportEvent(event);
}

bool SCBoardView::event(QEvent* event)
{
    // A gesture delivered to the view itself takes the same way as one delivered to its viewport,
    // so pinching works in both cases.
    if (event->type() == QEvent::NativeGesture)
        return viewportEvent(event);
    if (event->type() == QEvent::WindowDeactivate) {
        // An Arcway view closes its popover whenever its window stops being the active one.
        if (const std::shared_ptr<SVDisplayBoard> shown = board(); shown && IsArcway(*shown))
            closePopoverIfShown();
    }
    return QAbstractScrollArea::event(event);
}

void SCBoardView::paintEvent(QPaintEvent* event)
{
    // The images of the items about to show, taken before the viewport is painted on.
    guarded("Board snapshots", [this] { mEditors->takeSnapshots(visibleBoardRect()); });
    QPainter painter(viewport());
    guarded("Board drawing", [&] {
        const std::shared_ptr<SVDisplayBoard> shown = board();
        if (!shown)
            return;
        const double m = scale();
        const QRectF dirty = event->rect();
        const QPointF from = toBoardPointF(dirty.topLeft());
        // The dirty area in board units, ten more on each side to make up for cut fractions and
        // drawing past an item's edge. At scale 2, 100 x 50 pixels from (30, 40) become (20, 30)
        // with 70 x 45.
        const SVGenericRect<int> paint{static_cast<int>(from.x()) - 10, static_cast<int>(from.y()) - 10,
                                       static_cast<int>(dirty.width() / m) + 20,
                                       static_cast<int>(dirty.height() / m) + 20};
        painter.save();
        // Scaling comes before the translation, so that mShown is applied in board units.
        painter.scale(m, m);
        painter.translate(-mShown);
        {
            // The block ends the graphics before the painter it draws with is restored.
            SVGraphics graphics(std::make_shared<SCGraphicsImp>(&painter, QRectF(paint.x, paint.y, paint.width, paint.height)));
            SCBoardDrawOptions options;
            options.painter = mEditors->painterFor(painter, mItemPainter);
            options.hintRect = visibleBoardRect();
            options.deviceScale = m * viewport()->devicePixelRatioF();
            SCDrawBoard(*shown, graphics, paint, options);
        }
        painter.restore();
        // The edge strips are found afresh on every move; the flag only says a pass has been.
        mTrackingAreasStale = false;
        // The focus ring of the active view of a split window.
        SVDisplayMgr* manager = SVDisplayMgr::GetExisting();
        const SVSplitView* split = manager ? manager->GetFrontSplitView() : nullptr;
        if (shown->ShowsItemEditors() && split && split->GetSplitMode() != SVSplitView::kNotSplit && isActive()) {
            QPen ring(palette().color(QPalette::Highlight), 2);
            painter.setPen(ring);
            painter.setBrush(Qt::NoBrush);
            // The 2 pixel pen is centred on the line, so one pixel of inset keeps the ring wholly
            // inside the viewport.
            painter.drawRect(QRectF(viewport()->rect()).adjusted(1, 1, -1, -1));
        }
    });
}

bool SCBoardView::acceptsMouse() const
{
    // Without a board the event is accepted here and the handlers then do nothing.
    const std::shared_ptr<SVDisplayBoard> shown = board();
    return !shown || shown->IsEnabled();
}

void SCBoardView::mousePressEvent(QMouseEvent* event)
{
    pressLeftButton(event, 1);
}

void SCBoardView::mouseDoubleClickEvent(QMouseEvent* event)
{
    pressLeftButton(event, 2);
}

// A first press makes the view the first responder and sets the cursor for the point; a double
// click goes on from the first press.
void SCBoardView::pressLeftButton(QMouseEvent* event, int clicks)
{
    // An ignored event is offered by Qt to the parent widget.
    if (event->button() != Qt::LeftButton || !acceptsMouse()) {
        event->ignore();
        return;
    }
    event->accept();
    guarded("Board mouse", [this, event, clicks] {
        const std::shared_ptr<SVDisplayBoard> shown = board();
        if (!shown)
            return;
        if (clicks == 1)
            makeSelfFirstResponder();
        mMouseDownInView = event->position().toPoint();
        if (clicks == 1 && shown->GetDragMode() == SVDisplayBoard::kDragNone)
            updateCursorAtPointInBoard(toBoardPoint(event->position()));
        // Sent before MouseDown, so the board already knows the modifiers when it handles the
        // press. The release ends the key again with KeyUp.
        sendModifierKey(*shown, event->modifiers());
        mPressClicks = clicks;
        // Set before the board is called: if MouseDown throws, the view still knows the button is
        // down until the release comes.
        mPressed = true;
        shown->MouseDown(convertEvent(*event, clicks));
        syncData(false);
        viewport()->update();
    });
}

void SCBoardView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    event->accept();
    guarded("Board mouse", [this, event] {
        // The timer and the pressed flag are cleared before the board is tested, so neither
        // outlives a board that vanished during the drag.
        stopAutoScroll();
        mPressed = false;
        const std::shared_ptr<SVDisplayBoard> shown = board();
        if (!shown)
            return;
        // Items dragged inside the view land where the overlay shows them.
        const bool dragged = mDragOverlay != nullptr;
        if (mDragOverlay && !mExternalDrag)
            dropItemsInView(event->position().toPoint());
        // The overlay goes only after the drop has used it; whether it was there has been noted
        // above for the popover test.
        removeDragOverlay();
        // The release repeats the click count of its press, so a double click ends as one; only
        // then does the count go back to 1.
        shown->MouseUp(convertEvent(*event, mPressClicks));
        shown->KeyUp();
        syncData(false);
        mPressClicks = 1;
        syncLasso();
        updateCursorAtPointInBoard(toBoardPoint(event->position()));
        // A click shows the stack under it; a Ctrl-click (adding to the selection) and the end of
        // a drag of items do not.
        if (!dragged && !(event->modifiers() & Qt::ControlModifier))
            showItemBoxPopoverAt(event->position().toPoint());
        viewport()->update();
    });
}

void SCBoardView::mouseMoveEvent(QMouseEvent* event)
{
    event->accept();
    guarded("Board mouse", [this, event] {
        const std::shared_ptr<SVDisplayBoard> shown = board();
        if (!shown)
            return;
        // While the button is down the hover cursor is left alone, even if the board has no press
        // in progress.
        if ((event->buttons() & Qt::LeftButton) && mPressed) {
            if (shown->IsMouseDown())
                mouseDragged(event);
            return;
        }
        updateCursorAtPointInBoard(toBoardPoint(event->position()));
    });
}

void SCBoardView::mouseDragged(QMouseEvent* event)
{
    const std::shared_ptr<SVDisplayBoard> shown = board();
    if (!shown)
        return;
    shown->MouseDragged(convertEvent(*event, 0), visibleBoardRect());
    closePopoverIfShown();
    if (shown->GetDragMode() == SVDisplayBoard::kDragMoving) {
        itemDragStep(event->position().toPoint());
        // The step may have handed the items to an external drag or ended the move, so the mode is
        // read afresh before deciding on scrolling.
        if (mExternalDrag || shown->GetDragMode() != SVDisplayBoard::kDragMoving)
            return;
    }
    // Near the viewport's edges, or past them, the board scrolls by itself while the drag runs.
    const QRect inner = viewport()->rect().adjusted(kAutoScrollInset, kAutoScrollInset, -kAutoScrollInset,
                                                    -kAutoScrollInset);
    const SVDisplayBoard::SVDragMode mode = shown->GetDragMode();
    // A lasso or a move may scroll at any time, a resize only while the board has auto-scroll
    // enabled.
    const bool scrolls = mode != SVDisplayBoard::kDragNone &&
                         (mode != SVDisplayBoard::kDragResizing || shown->IsAutoScrollEnabled());
    if (scrolls && !inner.contains(event->position().toPoint()))
        startAutoScroll();
    else
        stopAutoScroll();
    viewport()->update();
}

void SCBoardView::leaveEvent(QEvent* event)
{
    QAbstractScrollArea::leaveEvent(event);
    // During a drag the mouse often leaves the viewport, and the drag's cursor must stay.
    if (!mPressed)
        viewport()->unsetCursor();
}

void SCBoardView::keyPressEvent(QKeyEvent* event)
{
    const std::shared_ptr<SVDisplayBoard> shown = board();
    if (!shown) {
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    event->accept();
    // Keys pressed while a button is held are dropped.
    if (QGuiApplication::mouseButtons() != Qt::NoButton || mPressed)
        return;
    guarded("Board keys", [this, event, &shown] {
        const bool command = event->modifiers() & Qt::ControlModifier;
        // Escape does not end here: after leaving focus mode the key still goes on to the board.
        if (event->key() == Qt::Key_Escape)
            handleEscape();
        // "+", "-" and "=" zoom with Ctrl and never reach the board.
        switch (event->key()) {
        case Qt::Key_Plus:
            // Without Ctrl the key is dropped as well.
            if (command)
                zoomIn();
            return;
        case Qt::Key_Minus:
            if (command)
                zoomOut();
            return;
        case Qt::Key_Equal:
            if (command && !(event->modifiers() & Qt::KeypadModifier))
                zoomIn();
            return;
        default: break;
        }
        const SVKey key = BoardKey(*event);
        shown->KeyDown(SVKeyEvent(command, false, event->modifiers() & Qt::ShiftModifier, Ticks(), std::string(),
                                  false, key));
        syncData(false);
        viewport()->update();
    });
}

void SCBoardView::keyReleaseEvent(QKeyEvent* event)
{
    const std::shared_ptr<SVDisplayBoard> shown = board();
    // Qt sends a release for every repeat of a held key; passing only the real one on keeps the
    // key down for the board as long as it is held.
    if (!shown || event->isAutoRepeat()) {
        QAbstractScrollArea::keyReleaseEvent(event);
        return;
    }
    guarded("Board keys", [&shown] { shown->KeyUp(); });
    QAbstractScrollArea::keyReleaseEvent(event);
}

void SCBoardView::handleEscape()
{
    // The window's controller comes after the window in its responder chain.
    int steps = 0;
    // The limit of 64 steps ends the walk even if the chain should lead back into itself.
    for (SCResponder* responder = dynamic_cast<SCResponder*>(window()); responder && steps < 64;
         responder = responder->GetNextResponder(), ++steps) {
        if (auto* controller = dynamic_cast<SCScriptWindowController*>(responder)) {
            SCExitFocusModeCommand(controller->GetDisplayModeOwner(), controller).Execute();
            return;
        }
    }
}

void SCBoardView::contextMenuEvent(QContextMenuEvent* event)
{
    // A disabled board refuses the menu from the mouse only; a request from the keyboard goes on.
    if (!acceptsMouse() && event->reason() == QContextMenuEvent::Mouse) {
        event->ignore();
        return;
    }
    event->accept();
    QPoint point = event->pos();
    if (event->reason() != QContextMenuEvent::Mouse) {
        // From the keyboard: at the selection when it shows, else in the middle of the view.
        point = viewport()->rect().center();
        if (const SVGenericRect<int> frame = selectionFrame(); frame.width > 0 && frame.height > 0) {
            const QPointF centre = toViewportRect(frame).center();
            // A selection whose centre is scrolled out of view would open the menu off the
            // viewport, so the middle of the view is kept then.
            if (viewport()->rect().contains(centre.toPoint()))
                point = centre.toPoint();
        }
    } else if (!viewport()->rect().contains(point) || event->globalPos() != viewport()->mapToGlobal(point)) {
        // Delivered to the scroll area rather than its viewport.
        point = viewport()->mapFromGlobal(event->globalPos());
    }
    const QPoint global = viewport()->mapToGlobal(point);
    guarded("Board context menu", [this, point, global] { finishContextMenu(point, global); });
}

void SCBoardView::finishContextMenu(const QPoint& viewportPoint, const QPoint& globalPoint)
{
    const std::shared_ptr<SVDisplayBoard> shown = board();
    if (!shown)
        return;
    makeSelfFirstResponder();
    const Qt::KeyboardModifiers modifiers = QGuiApplication::keyboardModifiers();
    // One event serves as press and release, so the board sees a complete right click at a single
    // point. The item is looked up after both calls, and thus as they left the board.
    const SVMouseEvent press(modifiers & Qt::ControlModifier, modifiers & Qt::AltModifier,
                             modifiers & Qt::ShiftModifier, Ticks(), SVMouseEvent::kRightButton,
                             toBoardPoint(viewportPoint), 1);
    shown->ContextMouseDown(press);
    shown->ContextMouseUp(press);
    syncData(false);
    viewport()->update();
    // The board hit-tests at the board point; the menu opens at the global point (the menu
    // takes points in the active window's coordinates).
    const std::shared_ptr<SVListItem> target = shown->FindItemAtPoint(press.GetLocation());
    const QWidget* active = QApplication::activeWindow();
    // With no active window the global point is used as it stands.
    const QPoint at = active ? active->mapFromGlobal(globalPoint) : globalPoint;
    shown->ShowContextMenu({at.x(), at.y()}, target);
    viewport()->update();
}

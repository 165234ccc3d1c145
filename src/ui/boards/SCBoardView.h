#pragma once

#include "core/geometry/SVGenericPoint.h"
#include "core/geometry/SVGenericRect.h"
#include "core/kernel/SVUUID.h"
#include "ui/boards/SCBoardDrawing.h"

#include <QAbstractScrollArea>
#include <QPoint>
#include <QPointer>
#include <QPointF>
#include <QTimer>

#include <functional>
#include <memory>
#include <vector>

class QColor;
class QContextMenuEvent;
class QDrag;
class QDragEnterEvent;
class QDragLeaveEvent;
class QDragMoveEvent;
class QDropEvent;
class QMimeData;
class QPixmap;
class SCBoardDragOverlay;
class SVFourCharCode;
class SVMemObject;
class QKeyEvent;
class QMouseEvent;
class QNativeGestureEvent;
class QWheelEvent;
class SCBoardViewEditors;
class SCBoardViewNotificationListener;
class SCDisplayBoardDelegate;
class SVDisplayBoard;
class SVItem;
class SVMessage;
class SVMouseEvent;
class SVUpdateBoardMessage;

// The view of one display board (the Plotwall, the Arcway): the board's model does the layout and
// the editing, the view draws it, hands it the writer's input and keeps zoom, scroll position and
// display area in step with it. The board is held weakly: once it has gone the view draws nothing
// and every operation does nothing. The board reaches the view only through the view's
// SCDisplayBoardDelegate, which the view makes and registers with the board.
//
// Coordinates: the viewport shows the board from the scroll origin on, scaled by the board's
// magnification (zoom level / 100); the Arcway lays itself out for its zoom, so it is drawn at
// scale 1. Ctrl stands for Command: Ctrl-click toggles the selection, and the context menu comes
// from the right button, the Menu key or Shift+F10. Nothing thrown by the board leaves an event
// handler, a slot or a timer: it is logged through SVErrorHandler and the event does nothing more.
// Main thread only.
class SCBoardView : public QAbstractScrollArea {
    Q_OBJECT
    Q_PROPERTY(bool isPlotwallActive READ isPlotwallActive NOTIFY isPlotwallActiveChanged)
    Q_PROPERTY(bool isEmpty READ isEmpty NOTIFY isEmptyChanged)
    Q_PROPERTY(int boundary READ boundary WRITE setBoundary NOTIFY boundaryChanged)
    Q_PROPERTY(double zoomLevel READ zoomLevel WRITE setZoomLevel NOTIFY zoomLevelChanged)

public:
    // The cursor boundary bits (what lies under the pointer).
    static constexpr int kOverText = 1;
    static constexpr int kMovingItems = 2;
    static constexpr int kOverBody = 4;
    static constexpr int kLeftEdge = 8;
    static constexpr int kTopEdge = 0x10;
    static constexpr int kRightEdge = 0x20;
    static constexpr int kBottomEdge = 0x40;
    // How close to the visible edge the pointer starts the auto-scroll of a drag, and its period.
    static constexpr int kAutoScrollInset = 25;
    static constexpr int kAutoScrollMilliseconds = 50;
    // The name of the one popup that leaves a board view active.
    static constexpr const char* kOnboardingTutorial = "Onboarding Tutorial";
    static constexpr const char* kTrackpadMagnificationDisabled = "Trackpad Magnification Disabled";

    explicit SCBoardView(std::weak_ptr<SVDisplayBoard> board, QWidget* parent = nullptr);
    ~SCBoardView() override;

    // ---- the board ----
    std::shared_ptr<SVDisplayBoard> board() const { return mBoard.lock(); }
    // Detaches the view from its board and binds it to the given one.
    void setBoard(std::weak_ptr<SVDisplayBoard> board);
    // Detaches the view: no listener, no delegate (the board's reference to it expires).
    void revertView();
    SCDisplayBoardDelegate* boardDelegate() const { return mDelegate.get(); }

    // ---- queries ----
    bool isEmpty() const;
    // An Arcway view always; another while no popup other than the onboarding tutorial is shown
    // and the keyboard focus of the view's window is in the view.
    bool isActive() const;
    // A Plotwall view; an Arcway view while its window is active and the script's Plotwall shows.
    bool isPlotwallActive() const;
    bool isLocked(const SVUUID& id) const;

    // ---- display ----
    // Redraws the item's rectangle grown by 10 on every side.
    void setNeedsDisplayForItem(const SVUUID& id);
    void setNeedsDisplayInBoardRect(const SVGenericRect<int>& rect);
    void setNeedsDisplay();
    // Full: back to the saved scroll position and a rebuild under the delegate's init scope.
    // Light: the lasso and the selection frame. Both rebuild the edge strips when nothing is dragged.
    void syncData(bool full);
    // Items drawn in place of themselves (the snapshots of their editors) are forgotten: all of
    // them, or those whose item changed focus.
    void refreshItemBoxCache(bool all);
    void handleUpdateMessage(const SVMessage& message);
    void invalidateTrackingAreas() { mTrackingAreasStale = true; }
    bool trackingAreasStale() const { return mTrackingAreasStale; }
    // Shows the board's lasso; nothing here (the Plotwall's view has one).
    virtual void syncLasso() {}
    // The union of the selected items' rectangles.
    SVGenericRect<int> selectionFrame() const;
    // A colour chosen in a colour picker (black for none) goes to the program's colour-picked
    // callback, when one is set.
    void changeColor(const QColor& colour);
    // Draws items in place of themselves; answers whether it drew the item.
    void setItemPainter(SCBoardDrawOptions::ItemPainter painter) { mItemPainter = std::move(painter); }

    // ---- in-place editors ----
    // The item boxes on the viewport and the snapshots of their items (SCBoardViewEditors.h).
    SCBoardViewEditors& editors() const { return *mEditors; }

    // ---- keyboard focus ----
    bool allowsFirstResponder() const { return mAllowsFirstResponder; }
    void setAllowsFirstResponder(bool allows);
    void makeSelfFirstResponder();
    // Closes the item-box popover when one is shown (set by the popover's owner).
    void closePopoverIfShown();
    void setPopoverCloser(std::function<void()> closer) { mPopoverCloser = std::move(closer); }
    // The item-box popover a click shows (SCItemBoxPopoverController): the one set, else the
    // popover of the view's script window, null outside one (SCBoardViewPopover.cpp).
    QWidget* itemBoxPopoverController();
    void setItemBoxPopoverController(QWidget* popover) { mItemBoxPopover = popover; }
    // Re-reads isPlotwallActive.
    void plotwallFocusChanged();

    // ---- coordinates ----
    // The painting scale: the board's magnification, 1 for the Arcway.
    double scale() const;
    // A viewport point in board coordinates, truncated.
    SVGenericPoint<int> toBoardPoint(const QPointF& viewportPoint) const;
    QPointF toBoardPointF(const QPointF& viewportPoint) const;
    // A board point or rectangle in viewport coordinates.
    QPointF toViewportPoint(const SVGenericPoint<int>& point) const;
    QRectF toViewportRect(const SVGenericRect<int>& rect) const;
    // The part of the board the viewport shows, truncated.
    SVGenericRect<int> visibleBoardRect() const;
    // Where the viewport's top left lies on the board.
    QPointF shownOrigin() const { return mShown; }
    QPoint mouseDownInView() const { return mMouseDownInView; }

    // ---- scrolling ----
    // The accepted scroll origin in board coordinates (each coordinate rounded up), and setting
    // it without scrolling.
    SVGenericPoint<int> scrollOrigin() const;
    void setScrollOrigin(const SVGenericPoint<int>& origin);
    void adjustOrigin(double dx, double dy);
    // Scrolls the viewport so that the board point is its top left (within the display area).
    void scrollPoint(const SVGenericPoint<int>& point);
    // Grows the board's display area to hold what the viewport shows, follows the zoom and tells
    // the board's delegates the new area when asked.
    void syncDisplayArea(bool notify);
    // Selects the first item and centres it, unless the message comes from the view's own board.
    void showBoardItem(const std::vector<SVUUID>& ids, const SVUpdateBoardMessage* message);

    // ---- zoom ----
    // The level as the board shows it; 100 without a board.
    double zoomLevel() const;
    void setZoomLevel(double shown);
    double minZoomLevel() const;
    double maxZoomLevel() const;
    void zoomIn();
    void zoomOut();

    // ---- auto-scroll ----
    void startAutoScroll();
    void stopAutoScroll();
    bool isAutoScrolling() const { return mAutoScrollTimer.isActive(); }
    // One step of the timer.
    void autoScrollStep();

    // ---- cursor ----
    int boundary() const { return mBoundary; }
    void setBoundary(int boundary);
    // The cursor for the boundary bits, after the item's own rules (cannot resize, cannot move).
    Qt::CursorShape cursorForBoundary(int boundary, const std::shared_ptr<SVItem>& item);
    // The edge strips and body of the item under the board point; 0 for none.
    int boundaryForPoint(const SVGenericPoint<int>& point, const SVUUID& id) const;
    // The boundary and cursor for the board point; the item under it, null for none.
    std::shared_ptr<SVItem> updateCursorAtPointInBoard(const SVGenericPoint<int>& point);
    void updateCursorWithItem(const std::weak_ptr<SVItem>& item);

    // ---- drag and drop (SCBoardViewDrag.cpp) ----
    // A drag of the selected items inside the view moves an overlay of their pictures with the
    // pointer and drops them on release through the board's DropData; once the pointer leaves the
    // viewport the drag goes on as a QDrag of one composed picture. Drops from other views and
    // programs follow the acceptance rules of dragEnterEvent, dragMoveEvent and dropEvent.
    // Runs the drag that left the view and answers what became of it (QDrag::exec by default).
    using ExternalDragRunner = std::function<Qt::DropAction(QDrag& drag)>;
    static void setExternalDragRunner(ExternalDragRunner runner);
    // The board point the drag of items began at.
    SVGenericPoint<int> dragOrigin() const { return mDragOrigin; }
    SCBoardDragOverlay* dragOverlay() const;
    bool isExternalDragRunning() const { return mExternalDrag; }
    // Puts the overlay where the items would land for the pointer at the viewport point (snapped
    // as the board snaps); outside the viewport it hides.
    void moveDragImageToPoint(const QPoint& point);
    // What a drag of the data from the source (null: another program) entering the view would do.
    Qt::DropAction dragEnterOperation(const QMimeData& data, const QWidget* source) const;
    // The drop of the data at the viewport point from the source: whether the board took it.
    bool performDrop(const QMimeData& data, const QPoint& point, const QWidget* source);

Q_SIGNALS:
    void isPlotwallActiveChanged();
    void isEmptyChanged();
    void boundaryChanged(int boundary);
    void zoomLevelChanged();
    // Emitted (queued) whenever a Plotwall view gains or loses the keyboard focus.
    void notifyPlotwallFocusChange();

protected:
    bool viewportEvent(QEvent* event) override;
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

    // The board's half of a drag step; the Plotwall's view shows its lasso after it.
    virtual void mouseDragged(QMouseEvent* event);
    // The board event for a Qt mouse event (board point, Ctrl as Command, the click count).
    SVMouseEvent convertEvent(const QMouseEvent& event, int clickCount) const;
    // Runs the work; a throw is logged and swallowed (the caller's event does nothing more).
    void guarded(const char* where, const std::function<void()>& work) const;

private:
    void pressLeftButton(QMouseEvent* event, int clicks);
    // A disabled board refuses the mouse (clicks, double clicks, the right button).
    bool acceptsMouse() const;
    void bind(std::weak_ptr<SVDisplayBoard> board);
    void pinch(double magnification);
    void handleEscape();
    void finishContextMenu(const QPoint& viewportPoint, const QPoint& globalPoint);
    void sendModifierKey(SVDisplayBoard& board, Qt::KeyboardModifiers modifiers);
    // The bars' ranges from the display area and the zoom; the shown origin kept in board units.
    void updateScrollBars();
    void moveBarsTo(const QPointF& boardOrigin);
    void announcePlotwallFocus();
    void updateCursorFromBoundary();
    // The drag of items: its first step, each step at a viewport point, the drop on release
    // inside the view, the QDrag once it leaves, and its end.
    void beginItemDrag(const QPoint& point);
    void itemDragStep(const QPoint& point);
    bool dropItemsInView(const QPoint& point);
    void startExternalDrag();
    void endItemDrag(Qt::DropAction action);
    void removeDragOverlay();
    // The click presentation of the stack of the items under the point, when one is there.
    void showItemBoxPopoverAt(const QPoint& point);
    QPixmap itemSnapshot(SVItem& item) const;
    // The acceptance rules of a drop of the type's data at the board point, and handing it over.
    bool acceptsDrop(const SVFourCharCode& type, const SVMemObject* block, const SVGenericPoint<int>& point);
    void receiveDrop(const SVFourCharCode& type, std::shared_ptr<SVMemObject> block, bool same);

    std::weak_ptr<SVDisplayBoard> mBoard;
    std::unique_ptr<SCBoardViewEditors> mEditors;
    std::unique_ptr<SCBoardViewNotificationListener> mListener;
    std::shared_ptr<SCDisplayBoardDelegate> mDelegate;
    SCBoardDrawOptions::ItemPainter mItemPainter;
    std::function<void()> mPopoverCloser;
    // The accepted scroll origin, and the origin the viewport shows, in board coordinates.
    QPointF mOrigin;
    QPointF mShown;
    bool mMovingBars = false;
    QTimer mAutoScrollTimer;
    bool mAllowsFirstResponder = true;
    bool mTrackingAreasStale = false;
    int mBoundary = 0;
    QPoint mMouseDownInView;
    // The click count of the press the next release ends.
    int mPressClicks = 1;
    bool mPressed = false;
    QPointer<SCBoardDragOverlay> mDragOverlay;
    QPointer<QWidget> mItemBoxPopover;
    SVGenericRect<int> mDragBounds;
    SVGenericPoint<int> mDragOrigin;
    bool mExternalDrag = false;
    QTimer mDragScrollTimer;
    Qt::DropAction mEnterOperation = Qt::IgnoreAction;
};

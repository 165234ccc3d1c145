/*
 * Turns mouse movement over a table into hoverChanged signals and offers presses to a handler
 * before the table acts on them. HoverTo is the one place that changes the hovered cell, and a
 * press uses the cell that the last movement left there.
 */
#include "platform/views/SCHoverTableView.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMouseEvent>
#include <QWheelEvent>

SCHoverTableView::SCHoverTableView(QWidget* parent) : QTableView(parent) {
    // Without tracking, Qt sends move events only while a button is held.
    setMouseTracking(true);
    viewport()->setMouseTracking(true);
}

bool SCHoverTableView::viewportEvent(QEvent* event) {
    // No move event follows once the mouse is outside, so the hovered cell is cleared here.
    if (event->type() == QEvent::Leave)
        HoverTo(-1, -1);
    return QTableView::viewportEvent(event);
}

void SCHoverTableView::mouseMoveEvent(QMouseEvent* event) {
    const QPoint point = event->position().toPoint();
    HoverTo(rowAt(point.y()), columnAt(point.x()));
    QTableView::mouseMoveEvent(event);
}

void SCHoverTableView::mousePressEvent(QMouseEvent* event) {
    // Over no cell, or when the handler declines, the press goes on to the table's normal
    // handling.
    if (mClickHandler && mHoverRow >= 0 && mClickHandler(mHoverRow, mHoverColumn)) {
        event->accept();
        return;
    }
    QTableView::mousePressEvent(event);
}

void SCHoverTableView::wheelEvent(QWheelEvent* event) {
    QTableView::wheelEvent(event);
    QWidget* holder = parentWidget();
    if (event->angleDelta().x() == 0 || holder == nullptr)
        return;
    const QPointF inHolder = mapTo(holder, event->position().toPoint());
    QWheelEvent passed(inHolder, event->globalPosition(), event->pixelDelta(), event->angleDelta(),
                       event->buttons(), event->modifiers(), event->phase(), event->inverted(),
                       event->source());
    QCoreApplication::sendEvent(holder, &passed);
}

void SCHoverTableView::HoverTo(int row, int column) {
    // A point beyond the last row or column belongs to no cell: row 3 with column -1 becomes -1,
    // -1, so a half-valid cell is never told.
    if (row < 0 || column < 0)
        row = column = -1;
    if (row == mHoverRow && column == mHoverColumn)
        return;
    const int fromRow = mHoverRow;
    const int fromColumn = mHoverColumn;
    // Stored before the signal, so a slot that asks HoverRow or HoverColumn already gets the new
    // cell.
    mHoverRow = row;
    mHoverColumn = column;
    Q_EMIT hoverChanged(row, column, fromRow, fromColumn);
}

/*
 * A single-selection list whose rows can be dragged to a new place. Enter, move and drop events
 * each check where the drag began and pass only the list's own drags to QListWidget.
 */
#include "ui/cuewise/SCCuewiseListWidget.h"

#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>

SCCuewiseListWidget::SCCuewiseListWidget(QWidget* parent) : QListWidget(parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    setDragDropMode(QAbstractItemView::InternalMove);
    setDefaultDropAction(Qt::MoveAction);
}

void SCCuewiseListWidget::dragEnterEvent(QDragEnterEvent* event)
{
    // source() is null for a drag from another program, so this test refuses those as well.
    if (event->source() != this) {
        event->ignore();
        return;
    }
    QListWidget::dragEnterEvent(event);
}

void SCCuewiseListWidget::dragMoveEvent(QDragMoveEvent* event)
{
    if (event->source() != this) {
        event->ignore();
        return;
    }
    QListWidget::dragMoveEvent(event);
}

void SCCuewiseListWidget::dropEvent(QDropEvent* event)
{
    if (event->source() != this) {
        event->ignore();
        return;
    }
    QListWidget::dropEvent(event);
}

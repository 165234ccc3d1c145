/*
 * Sets up a table whose rows can be dragged to a new place within it, and ignores drags from
 * elsewhere at each stage: enter, move and drop.
 */
#include "ui/dialogs/SCCastListTableView.h"

#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QHeaderView>

SCCastListTableView::SCCastListTableView(QWidget* parent) : QTableView(parent)
{
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setDragDropMode(QAbstractItemView::DragDrop);
    // Without overwriting, the drop indicator offers the gaps between rows.
    setDragDropOverwriteMode(false);
    setDefaultDropAction(Qt::MoveAction);
    setDropIndicatorShown(true);
    verticalHeader()->hide();
    horizontalHeader()->setStretchLastSection(true);
}

void SCCastListTableView::dragEnterEvent(QDragEnterEvent* event)
{
    // The source is null for a drag from another program, so that fails this test as well.
    if (event->source() != this) {
        event->ignore();
        return;
    }
    QTableView::dragEnterEvent(event);
}

void SCCastListTableView::dragMoveEvent(QDragMoveEvent* event)
{
    if (event->source() != this) {
        event->ignore();
        return;
    }
    QTableView::dragMoveEvent(event);
}

void SCCastListTableView::dropEvent(QDropEvent* event)
{
    if (event->source() != this) {
        event->ignore();
        return;
    }
    QTableView::dropEvent(event);
}

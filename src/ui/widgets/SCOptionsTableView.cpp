/*
 * A list in which a mouse press does all the work: it selects the row under the pointer at once,
 * and the release does nothing. Dragging with a button held is ignored, so the selection stays on
 * the pressed row.
 */
#include "ui/widgets/SCOptionsTableView.h"

#include <QHeaderView>
#include <QMouseEvent>

SCOptionsTableView::SCOptionsTableView(QWidget* parent) : QTableView(parent) {
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setShowGrid(false);
    setFrameShape(QFrame::NoFrame);
    horizontalHeader()->hide();
    horizontalHeader()->setStretchLastSection(true);
    verticalHeader()->hide();
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void SCOptionsTableView::mousePressEvent(QMouseEvent* event) {
    const QModelIndex row = indexAt(event->position().toPoint());
    // A press on empty space leaves the selection as it was.
    if (!row.isValid() || !selectionModel())
        return;
    // Sets the current index along with the selection, so the arrow keys continue from the pressed
    // row.
    selectionModel()->setCurrentIndex(row, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void SCOptionsTableView::mouseDoubleClickEvent(QMouseEvent* event) { mousePressEvent(event); }

void SCOptionsTableView::mouseMoveEvent(QMouseEvent* event) {
    // Plain hovering still reaches the base class.
    if (event->buttons() == Qt::NoButton)
        QTableView::mouseMoveEvent(event);
}

void SCOptionsTableView::mouseReleaseEvent(QMouseEvent*) {}

/*
 * Drag reordering for the revisions table runs in a circle through this view. startDrag packs the
 * selected row's index into mime data, the drag events let it pass only when Accepts finds it came
 * from this view, and Drop turns the pointer position into a gap between rows. The view moves
 * nothing itself: it hands the two numbers to the drop handler, whose owner changes the list and
 * rebuilds the rows. SetRevisionsModel has to run before any of this, since without a model no
 * drag starts and no drop is taken.
 */
#include "ui/revisions/SCRevisionsTableView.h"

#include "ui/revisions/SCRevisionsTableModel.h"

#include <QDrag>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMimeData>

#include <algorithm>
#include <memory>

SCRevisionsTableView::SCRevisionsTableView(QWidget* parent) : QTableView(parent)
{
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    horizontalHeader()->setSectionsMovable(false);
    horizontalHeader()->setStretchLastSection(true);
    verticalHeader()->hide();
    setShowGrid(false);
    setDragEnabled(true);
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    setDefaultDropAction(Qt::MoveAction);
    setDropIndicatorShown(true);
}

void SCRevisionsTableView::SetRevisionsModel(SCRevisionsTableModel* model)
{
    mModel = model;
    // setModel also gives the view a new selection model, so connections to selectionModel() have
    // to be made after this call.
    setModel(model);
}

int SCRevisionsTableView::SelectedRow() const
{
    const QItemSelectionModel* selection = selectionModel();
    // The view has no selection model until a model is set.
    if (!selection)
        return -1;
    const QModelIndexList rows = selection->selectedRows();
    return rows.isEmpty() ? -1 : rows.front().row();
}

void SCRevisionsTableView::SelectRow(int row)
{
    // A row outside the list clears the selection, so -1 for "no row" can be passed straight in.
    if (!model() || row < 0 || row >= model()->rowCount()) {
        clearSelection();
        return;
    }
    selectRow(row);
    setCurrentIndex(model()->index(row, 0));
}

int SCRevisionsTableView::DropRowAt(const QPoint& position) const
{
    const int count = model() ? model()->rowCount() : 0;
    const QModelIndex under = indexAt(position);
    if (!under.isValid())
        return position.y() < 0 ? 0 : count;
    // The lower edge of a row is the gap above the next one; elsewhere the drop lands above
    // the row.
    const QRect rect = visualRect(under);
    // The lower edge is about 2/11 of the row, held between 2 and 12 pixels. A row 30 pixels high
    // gives 5, so the lowest five pixels of row 3 answer 4 and the rest of it answers 3.
    const int margin = std::clamp(static_cast<int>(rect.height() / 5.5), 2, 12);
    return rect.bottom() - position.y() < margin ? under.row() + 1 : under.row();
}

bool SCRevisionsTableView::Accepts(const QMimeData* data, const QObject* source) const
{
    return mModel && (source == this || source == viewport()) && mModel->DraggedRow(data).has_value();
}

bool SCRevisionsTableView::Drop(const QMimeData* data, const QObject* source, const QPoint& position)
{
    if (!Accepts(data, source))
        return false;
    // Accepts has just found a row in this same data, so the optional is read without another
    // test.
    const int sourceRow = *mModel->DraggedRow(data);
    const int dropRow = DropRowAt(position);
    if (mDrop)
        mDrop(sourceRow, dropRow);
    return true;
}

void SCRevisionsTableView::startDrag(Qt::DropActions)
{
    const int row = SelectedRow();
    if (!mModel || row < 0)
        return;
    QMimeData* data = mModel->mimeData({mModel->index(row, 0)});
    if (!data)
        return;
    // The table moves the set itself on the drop; the drag only carries the row.
    auto* drag = new QDrag(this);
    // The drag takes ownership of the data here.
    drag->setMimeData(data);
    // exec returns only when the drag has ended, so the drop handler has already run by then. Its
    // result is ignored: the stock startDrag would remove the source row after a move.
    drag->exec(Qt::MoveAction, Qt::MoveAction);
}

void SCRevisionsTableView::dragEnterEvent(QDragEnterEvent* event)
{
    if (Accepts(event->mimeData(), event->source()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void SCRevisionsTableView::dragMoveEvent(QDragMoveEvent* event)
{
    if (Accepts(event->mimeData(), event->source())) {
        event->setDropAction(Qt::MoveAction);
        event->accept();
    } else {
        event->ignore();
    }
}

void SCRevisionsTableView::dropEvent(QDropEvent* event)
{
    // The base class is not called, so the model is never asked to insert the dropped row.
    if (Drop(event->mimeData(), event->source(), event->position().toPoint())) {
        event->setDropAction(Qt::MoveAction);
        event->accept();
    } else {
        event->ignore();
    }
}

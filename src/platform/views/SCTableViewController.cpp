/*
 * Joins a table model to one view at a time and reads the selected row back from that view. The
 * model lets go of a view only while it is still that view's model, so a view since given another
 * model keeps it.
 */
#include "platform/views/SCTableViewController.h"

#include <QAbstractItemView>
#include <QItemSelectionModel>

SCTableViewController::SCTableViewController(QObject* parent) : QAbstractTableModel(parent) {}

SCTableViewController::~SCTableViewController() {
    if (mTableView && mTableView->model() == this)
        mTableView->setModel(nullptr);
}

QAbstractItemView* SCTableViewController::GetTableView() const { return mTableView; }

void SCTableViewController::SetTableView(QAbstractItemView* table) {
    if (mTableView && mTableView != table && mTableView->model() == this)
        mTableView->setModel(nullptr);
    mTableView = table;
    if (!table)
        return;
    table->setModel(this);
    // Connected after setModel, which is what gives the view a selection model for this model.
    connect(table->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { SelectionChanged(); });
}

int SCTableViewController::SelectedRow() const {
    if (!mTableView || !mTableView->selectionModel())
        return -1;
    // selectedRows lists only rows selected across all columns; when single cells are selected,
    // the first cell's row is used.
    const QModelIndexList rows = mTableView->selectionModel()->selectedRows();
    if (!rows.isEmpty())
        return rows.front().row();
    const QModelIndexList cells = mTableView->selectionModel()->selectedIndexes();
    return cells.isEmpty() ? -1 : cells.front().row();
}

int SCTableViewController::FindFirstRow(int count, const std::function<std::string(int)>& textAt,
                                        const std::string& wanted) {
    for (int row = 0; row < count; ++row) {
        if (textAt(row) == wanted)
            return row;
    }
    return -1;
}

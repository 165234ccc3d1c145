/*
 * Serves rows of string maps to a Qt table view as a read-only text model. The identifier list
 * fixes the order of the columns, doubles as the header texts, and supplies the key by which data
 * finds a cell in its row's map.
 */
#include "platform/views/SCMultiColumnStringTableViewController.h"

#include <utility>

SCMultiColumnStringTableViewController::SCMultiColumnStringTableViewController(QStringList columnIdentifiers,
                                                                               QObject* parent)
    : SCTableViewController(parent), mColumns(std::move(columnIdentifiers)) {}

void SCMultiColumnStringTableViewController::SetData(const std::vector<Row>& rows) {
    // The rows change only between the begin and end of a reset, so that views drop their old
    // indexes and read the counts again.
    beginResetModel();
    mRows = rows;
    endResetModel();
}

int SCMultiColumnStringTableViewController::rowCount(const QModelIndex& parent) const {
    // A valid parent asks for the children of a cell; a table has none, so the answer must be 0.
    return parent.isValid() ? 0 : static_cast<int>(mRows.size());
}

int SCMultiColumnStringTableViewController::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(mColumns.size());
}

QVariant SCMultiColumnStringTableViewController::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= rowCount() || index.column() >= columnCount())
        return {};
    const Row& row = mRows[static_cast<std::size_t>(index.row())];
    // Looked up without adding the key to the row.
    const auto found = row.find(mColumns[index.column()].toStdString());
    // A missing key gives an empty text, unlike the invalid value returned above for other roles
    // and for indexes out of range.
    return found == row.end() ? QString() : QString::fromStdString(found->second);
}

QVariant SCMultiColumnStringTableViewController::headerData(int section, Qt::Orientation orientation,
                                                            int role) const {
    // Row headers and other roles fall through to Qt's default, which numbers the rows from 1.
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < mColumns.size())
        return mColumns[section];
    return QAbstractTableModel::headerData(section, orientation, role);
}

/*
 * Serves a vector of texts as a flat table model. A change of data is a full model reset, so an
 * attached view drops its selection and reads everything again. Which row is selected comes from
 * the base class, which knows the view.
 */
#include "platform/views/SCStringVectorTableViewController.h"

SCStringVectorTableViewController::SCStringVectorTableViewController(QObject* parent, int columns)
    : SCTableViewController(parent), mColumns(columns) {}

void SCStringVectorTableViewController::SetData(const std::vector<std::string>& texts) {
    beginResetModel();
    mTexts = texts;
    endResetModel();
}

void SCStringVectorTableViewController::ClearData() { SetData({}); }

int SCStringVectorTableViewController::FindRowWithString(const std::string& text) const {
    // The lambda indexes without a check because FindFirstRow asks only for rows from 0 to the
    // count less one.
    return FindFirstRow(rowCount(), [this](int row) { return mTexts[static_cast<std::size_t>(row)]; }, text);
}

// With nothing selected the row is -1, which StringAtRow turns into an empty text.
std::string SCStringVectorTableViewController::SelectedItem() const { return StringAtRow(SelectedRow()); }

std::string SCStringVectorTableViewController::StringAtRow(int row) const {
    return row >= 0 && row < rowCount() ? mTexts[static_cast<std::size_t>(row)] : std::string();
}

int SCStringVectorTableViewController::rowCount(const QModelIndex& parent) const {
    // A valid parent is a cell, and a cell of a flat table has no children.
    return parent.isValid() ? 0 : static_cast<int>(mTexts.size());
}

int SCStringVectorTableViewController::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : mColumns;
}

QVariant SCStringVectorTableViewController::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= rowCount())
        return {};
    return QString::fromStdString(mTexts[static_cast<std::size_t>(index.row())]);
}

#pragma once

#include "platform/views/SCTableViewController.h"

#include <QStringList>

#include <map>
#include <string>
#include <vector>

// A table of texts by row and column: each row a map from the column's identifier to the cell's
// text. The columns are given by their identifiers, which the header shows; a row without a
// column's identifier shows an empty cell there.
class SCMultiColumnStringTableViewController : public SCTableViewController {
    Q_OBJECT
public:
    using Row = std::map<std::string, std::string>;

    explicit SCMultiColumnStringTableViewController(QStringList columnIdentifiers, QObject* parent = nullptr);

    // Replaces the rows by a copy and reloads the table.
    void SetData(const std::vector<Row>& rows);
    // A copy of the rows.
    std::vector<Row> GetData() const { return mRows; }
    const QStringList& GetColumnIdentifiers() const { return mColumns; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QStringList mColumns;
    std::vector<Row> mRows;
};

/*
 * Implements a two-column table whose items are the only store of the choices: the check state
 * sits in column 0, the name in column 1. SetRows replaces everything without a signal, while
 * SetChecked and SetAllChecked let itemChanged out for each item whose state really changes.
 * CheckedNames filters what GetRows reads back, so both give row order.
 */
#include "ui/reports/SCReportCheckTable.h"

#include <QHeaderView>
#include <QSignalBlocker>

SCReportCheckTable::SCReportCheckTable(const QString& checkHeader, const QString& nameHeader, QWidget* parent)
    : QTableWidget(0, 2, parent) {
    setHorizontalHeaderLabels({checkHeader, nameHeader});
    horizontalHeader()->setStretchLastSection(true);
    verticalHeader()->hide();
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
}

// A listener on itemChanged is not called for this, so a caller with state that depends on the
// rows has to refresh it afterwards.
void SCReportCheckTable::SetRows(const Rows& rows) {
    // The rows come whole: nobody hears of a half-filled table.
    const QSignalBlocker blocker(this);
    // Going through zero rows deletes the old items, which the table owns.
    setRowCount(0);
    setRowCount(static_cast<int>(rows.size()));
    for (int row = 0; row < rowCount(); ++row) {
        const auto& [name, checked] = rows[static_cast<std::size_t>(row)];
        auto* check = new QTableWidgetItem;
        check->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
        check->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
        setItem(row, 0, check);
        auto* title = new QTableWidgetItem(QString::fromStdString(name));
        title->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        setItem(row, 1, title);
    }
}

SCReportCheckTable::Rows SCReportCheckTable::GetRows() const {
    Rows rows;
    for (int row = 0; row < rowCount(); ++row) {
        const QTableWidgetItem* check = item(row, 0);
        const QTableWidgetItem* name = item(row, 1);
        // item() is null for a cell that was never set; such a row is left out.
        if (check && name)
            rows.emplace_back(name->text().toStdString(), check->checkState() != Qt::Unchecked);
    }
    return rows;
}

std::vector<std::string> SCReportCheckTable::CheckedNames() const {
    std::vector<std::string> names;
    for (const auto& [name, checked] : GetRows()) {
        if (checked)
            names.push_back(name);
    }
    return names;
}

// The row must be in range and filled, as SetRows leaves it, because the item is used without a
// check.
void SCReportCheckTable::SetChecked(int row, bool checked) {
    item(row, 0)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

void SCReportCheckTable::SetAllChecked(bool checked) {
    for (int row = 0; row < rowCount(); ++row)
        SetChecked(row, checked);
}

#pragma once

#include <QTableWidget>

#include <string>
#include <utility>
#include <vector>

// A table of names with a check box each, as the report dialogs list note types and elements:
// the check column first under its header, then the read-only name.
class SCReportCheckTable : public QTableWidget {
    Q_OBJECT
public:
    using Rows = std::vector<std::pair<std::string, bool>>;

    SCReportCheckTable(const QString& checkHeader, const QString& nameHeader, QWidget* parent);

    void SetRows(const Rows& rows);
    Rows GetRows() const;
    // The names of the checked rows, in row order.
    std::vector<std::string> CheckedNames() const;
    void SetChecked(int row, bool checked);
    void SetAllChecked(bool checked);
};

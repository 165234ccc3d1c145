/*
 * Keeps a table's column list and sort choice in plain public fields and answers the remaining
 * view questions with constants. Columns change through AddColumn, RemoveColumn and
 * RemoveAllColumns, and GetColumns and GetColumnCount read the same list back. A new sort is
 * stored and then applied through the base class's Resort. Selection, widths, scrolling and row
 * counts are accepted and dropped, so their getters give the same answer whatever was set before.
 */
#pragma once
// The view's half of a navigator table for the benchmarks: a list of columns, a sort column and
// direction, nothing drawn.
#include "model/tables/SVDynamicTable.h"

#include <algorithm>
#include <string>
#include <vector>

class BenchDynamicTable : public SVDynamicTable {
public:
    using SVDynamicTable::SVDynamicTable;
    std::vector<SVTableTypes::Column> GetColumns(bool) const override { return columns; }
    int GetColumnCount() const override { return static_cast<int>(columns.size()); }
    int GetDefaultColumnWidth(const SVTableTypes::Column& column) const override { return column.mWidth; }
    int GetViewWidth() const override { return 800; }
    int GetViewHeight() const override { return 600; }
    std::string GetSortColumn() const override { return sort; }
    bool IsVisible() const override { return true; }
    void SetSort(const std::string& column, bool isAscending) override
    {
        // Both fields are stored before Resort() runs, so GetSortColumn() and IsSortAscending()
        // already give the new values during it. The column is not checked against the list.
        sort = column;
        ascending = isAscending;
        Resort();
    }
    bool IsSortAscending() const override { return ascending; }
    int GetColumnIndex(const SVTableTypes::Cell&) const override { return 0; }
    int GetSelectedRow() const override { return -1; }
    int GetEditedColumn() const override { return -1; }
    void AddColumn(const SVTableTypes::Column& column) override { columns.push_back(column); }
    void RemoveColumn(const std::string& id) override
    {
        // Matches on mName and drops every column of that name; an unknown id leaves the list as
        // it was.
        columns.erase(std::remove_if(columns.begin(), columns.end(),
                                     [&](const SVTableTypes::Column& column) { return column.mName == id; }),
                      columns.end());
    }
    void RenameColumn(const std::string&, const std::string&) override {}
    void SetEnabled(bool) override {}
    bool IsEnabled() const override { return true; }
    void SelectRow(int) override {}
    void DeselectAll() override {}
    void RemoveAllColumns() override { columns.clear(); }
    void ScrollRowToVisible(int) override {}
    void ScrollToLastColumn(int) override {}
    void SetColumnWidth(const std::string&, int) override {}
    // Zero even after SetColumnWidth(); a column's own mWidth comes back only through
    // GetDefaultColumnWidth().
    int GetColumnWidth(const std::string&) const override { return 0; }
    void SetNumberOfRows(int) override {}
    std::vector<int> GetVisibleRows() const override { return {}; }

    std::vector<SVTableTypes::Column> columns;
    std::string sort = "Order";
    bool ascending = true;
};

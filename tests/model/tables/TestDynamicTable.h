/*
 * Stands in for the two things a table needs from the user interface: the front script and the
 * view. ScopedFrontScript replaces the global display manager for its lifetime, and
 * TestDynamicTable keeps the view's state in plain members that a test can read or set. Redisplay
 * requests and row counts are logged instead of drawn, while sorting, filtering and editing remain
 * the work of the base class.
 */
#pragma once

#include "core/services/display/SVDisplayMgr.h"
#include "model/tables/SVDynamicTable.h"
#include "model/tables/SVDynamicTableDelegate.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

class SVScript;

// The front script as a test sets it, installed while it lives.
class ScopedFrontScript {
public:
    class Display : public SVDisplayMgr {
    public:
        // Null whatever the front script is, so code under test has to go through GetFrontScript.
        SVScriptInterface* GetCurrentScript() override { return nullptr; }
        SVScript* GetFrontScript() override { return script; }
        SVDocument* GetFrontDocument() override { return document; }
        SVScript* script = nullptr;
        SVDocument* document = nullptr;
    };
    explicit ScopedFrontScript(SVScript* script)
    {
        auto made = std::make_unique<Display>();
        made->script = script;
        // Noted before ownership moves to the display manager, since made is empty afterwards.
        display = made.get();
        SVDisplayMgr::GetInstance(std::move(made));
    }
    ~ScopedFrontScript() { SVDisplayMgr::Reset(); }
    // Not copyable, because a second destructor would reset the display manager under the first
    // object.
    ScopedFrontScript(const ScopedFrontScript&) = delete;
    ScopedFrontScript& operator=(const ScopedFrontScript&) = delete;
    // Borrowed, and valid until the destructor resets the manager. Tests write to its script
    // member to switch the front script or remove it.
    Display* display;
};

// The view's half of a table, headless: the shown columns in order, the sort indicator (setting
// it resorts, as a header click does), the selection and the redisplays asked for.
class TestDynamicTable : public SVDynamicTable {
public:
    using SVDynamicTable::SVDynamicTable;

    std::vector<SVTableTypes::Column> GetColumns(bool) const override
    {
        std::vector<SVTableTypes::Column> shown;
        // Only name and width are stored values; alignment and kind are asked for afresh by name,
        // so they follow the column after a rename.
        for (const SVTableTypes::Column& column : columns)
            shown.emplace_back(column.mName, GetColumnAlignment(column.mName), GetColumnKind(column.mName),
                               column.mWidth);
        return shown;
    }
    int GetColumnCount() const override { return static_cast<int>(columns.size()); }
    void ReloadRow(int row) override { reloaded.push_back(row); }
    int GetDefaultColumnWidth(const SVTableTypes::Column& column) const override { return column.mWidth; }
    int GetViewWidth() const override { return 600; }
    int GetViewHeight() const override { return 400; }
    std::string GetSortColumn() const override { return sortColumn; }
    bool IsVisible() const override { return true; }
    bool HasFocus() const override { return focused; }
    void SetSort(const std::string& column, bool isAscending) override
    {
        // Both fields are set before Resort, so the sort getters already give the new answer while
        // the rows are put in order.
        sortColumn = column;
        ascending = isAscending;
        Resort();
    }
    bool IsSortAscending() const override { return ascending; }
    int GetColumnIndex(const SVTableTypes::Cell& cell) const override
    {
        for (std::size_t index = 0; index < columns.size(); ++index)
            if (columns[index].mName == cell.mColumnIdentifier)
                return static_cast<int>(index);
        // Lets a caller tell a column that isn't showing from the first one, which is 0.
        return -1;
    }
    int GetSelectedRow() const override { return selected; }
    int GetEditedColumn() const override { return -1; }
    void AddColumn(const SVTableTypes::Column& column) override
    {
        // Dropping a column of the same name first keeps names unique and moves a repeated one to
        // the end: adding Title to Order, Title, Note gives Order, Note, Title.
        RemoveColumn(column.mName);
        columns.push_back(column);
    }
    void RemoveColumn(const std::string& id) override
    {
        // An id that isn't present leaves the list as it was.
        columns.erase(std::remove_if(columns.begin(), columns.end(),
                                     [&](const SVTableTypes::Column& column) { return column.mName == id; }),
                      columns.end());
    }
    void RenameColumn(const std::string& oldId, const std::string& newId) override
    {
        for (SVTableTypes::Column& column : columns)
            if (column.mName == oldId)
                column.mName = newId;
    }
    void SetEnabled(bool on) override { enabled = on; }
    bool IsEnabled() const override { return enabled; }
    void SelectRow(int row) override { selected = row; }
    void DeselectAll() override { selected = -1; }
    void RemoveAllColumns() override { columns.clear(); }
    void ScrollRowToVisible(int) override {}
    void ScrollToLastColumn(int) override {}
    void SetColumnWidth(const std::string& id, int width) override
    {
        for (SVTableTypes::Column& column : columns)
            if (column.mName == id)
                column.mWidth = width;
    }
    int GetColumnWidth(const std::string& id) const override
    {
        for (const SVTableTypes::Column& column : columns)
            if (column.mName == id)
                return column.mWidth;
        // A column that isn't showing reports no width.
        return 0;
    }
    // Counts are appended, so back() is the latest one the table announced and earlier ones remain
    // for comparison.
    void SetNumberOfRows(int count) override { rowCounts.push_back(count); }
    std::vector<int> GetVisibleRows() const override { return {}; }

    // The rows' cell texts of one column, in display order.
    std::vector<std::string> Column(const std::string& id) const
    {
        std::vector<std::string> texts;
        // Goes through the table's own display rows, so the texts reflect the current sort and
        // filter.
        for (int row = 0; row < GetRowCountShown(); ++row)
            texts.push_back(GetRowRef(row).GetCellText(id).GetText());
        return texts;
    }
    // Replaces the whole set of columns in the order of the ids. It calls SetColumns instead of
    // writing to the member, so the table takes part in the change.
    void Show(const std::vector<std::string>& ids)
    {
        std::vector<SVTableTypes::Column> wanted;
        for (const std::string& id : ids)
            wanted.push_back(GetDelegate()->MakeColumn(id, 0));
        SetColumns(wanted);
    }

    std::vector<SVTableTypes::Column> columns;
    // A fresh table therefore shows its rows in build order.
    std::string sortColumn = SVDynamicTableDelegate::kOrderColumn;
    bool ascending = true;
    bool focused = false;
    bool enabled = true;
    // -1 means that no row is selected.
    int selected = -1;
    std::vector<int> reloaded;
    std::vector<int> rowCounts;
};

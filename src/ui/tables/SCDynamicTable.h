#pragma once

#include "model/tables/SVDynamicTable.h"

#include <QAbstractItemDelegate>
#include <QPointer>

#include <memory>
#include <string>
#include <vector>

class SCDynamicController;
class SCDynamicTableView;

// A navigator table shown by a Qt table view: the table model of model/tables with every view
// operation given by its SCDynamicTableView (not owned; it must outlive the table) and the view's
// Qt model, SCDynamicController (owned). The view shows the model's rows in the model's order;
// the header's sort indicator is the table's sort (a click sorts through SetSort). Main thread
// only.
class SCDynamicTable : public SVDynamicTable {
public:
    // Takes the delegate over; the table applies its columns at once.
    SCDynamicTable(const SVUUID& id, std::string kind, SCDynamicTableView& view, SVDynamicTableDelegate* delegate);
    SCDynamicTable(std::string kind, SCDynamicTableView& view, SVDynamicTableDelegate* delegate);
    ~SCDynamicTable() override;

    // ---- view operations ----
    std::vector<SVTableTypes::Column> GetColumns(bool withWidths) const override;
    int GetColumnCount() const override;
    void ReloadRow(int row) override;
    // The width table by column id (65 for "Order" ... 40 for any other id).
    int GetDefaultColumnWidth(const SVTableTypes::Column& column) const override;
    static int DefaultColumnWidth(const std::string& id);
    int GetViewWidth() const override;
    int GetViewHeight() const override;
    // Rows below 0 or at or beyond the rows do nothing; otherwise the row alone is selected and
    // the model's menu runs.
    void ShowRowContextMenu(int row, int column, const SVGenericPoint<int>& point) override;
    void Resort() override;
    std::string GetSortColumn() const override;
    bool IsVisible() const override;
    bool HasFocus() const override;
    bool IsEditing() const override;
    // Sets the sort (and the header's indicator), then updates and resorts the rows.
    void SetSort(const std::string& columnId, bool ascending) override;
    bool IsSortAscending() const override;
    int GetColumnIndex(const SVTableTypes::Cell& cell) const override;
    int GetSelectedRow() const override;
    int GetEditedColumn() const override;
    void AddColumn(const SVTableTypes::Column& column) override;
    void RemoveColumn(const std::string& columnId) override;
    void RenameColumn(const std::string& oldId, const std::string& newId) override;
    // The view's click: the table's click handling (a click on a new row selects it and opens the
    // clicked cell's editor on the next pass of the event loop), then the model's.
    void ClickCell(int row, int column) override;
    void SetEnabled(bool enabled) override;
    bool IsEnabled() const override;
    void SelectRow(int row) override;
    void StartEditingCell(int row, int column) override;
    void DeselectAll() override;
    void SetZoom(int percent) override;
    void SetTextWrap(bool wrap) override;
    void RemoveAllColumns() override;
    void ScrollRowToVisible(int row) override;
    void ScrollToLastColumn(int row) override;
    void SetColumnWidth(const std::string& id, int width) override;
    int GetColumnWidth(const std::string& id) const override;
    void SetNumberOfRows(int count) override;
    // The first and the last row in the visible area; empty without rows.
    std::vector<int> GetVisibleRows() const override;

    // ---- the view's side ----
    SCDynamicTableView& GetView() const { return mView; }
    SCDynamicController& GetController() const { return *mController; }
    // Moves the position to the next editable column (the previous one backwards), row-wise like
    // Tab; after one full cycle without an editable column the position is left where it was and
    // the answer is false.
    bool StepToEditableColumn(int& column, int& row, bool backwards) const;
    // The next row (the previous backwards), round from the last row to the first.
    int StepRow(int row, bool backwards) const;
    // Whether the column at the view index starts an editor.
    bool IsEditableColumn(int column) const;
    // Whether the table's script refuses edits (none, or a read-only text).
    bool IsReadOnly() const;
    // The cell delegate of the view; the table owns it (none: Qt's default delegate).
    void SetCellDelegate(std::unique_ptr<QAbstractItemDelegate> delegate);
    QAbstractItemDelegate* GetCellDelegate() const { return mCellDelegate.get(); }
    // Whether the table has a sort descriptor (false after ClearSort: the default sort holds).
    bool HasSortDescriptor() const { return !mSortColumn.empty(); }

private:
    // The table's own click handling; row and column may move.
    void ClickTable(int& row, int& column);
    void ApplySortIndicator();

    SCDynamicTableView& mView;
    std::unique_ptr<SCDynamicController> mController;
    std::unique_ptr<QAbstractItemDelegate> mCellDelegate;
    QPointer<QAbstractItemDelegate> mDefaultCellDelegate;
    std::string mSortColumn;
    bool mSortAscending = true;
    bool mSecondPass = false;
};

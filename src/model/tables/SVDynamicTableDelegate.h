#pragma once

#include "core/geometry/SVGenericPoint.h"
#include "core/services/display/SVContextMenuItem.h"
#include "core/services/tables/SCTableColumnInfo.h"
#include "core/services/tables/SVTableTypes.h"
#include "model/tables/SVDynamicTableRows.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

class SVDynamicTable;
class SVDynamicTableDelegatePrefs;
class SVDynamicTableExporter;
class SVNotification;
class SVObserver;
class SVScript;
class SVScriptPaneInterface;

// The per-kind half of a navigator table: which columns exist for its rows, how the rows are
// built from the script, compared, filtered and refreshed, how an edited cell goes back into the
// script, what clicks and context menus do, and where the table's column and sort settings are
// kept (through its settings object). Every operation has a default but the few marked pure.
// The table and its view call the delegate only through these operations. Main thread only.
class SVDynamicTableDelegate {
public:
    // The column that may never be hidden and by which tables sort by default.
    static constexpr char kOrderColumn[] = "Order";
    static constexpr char kColorColumn[] = "Color";
    // The key column whose cell text is a row's number (SVDynamicTable::FindRowIndex).
    static constexpr char kUniqueIdColumn[] = "UniqueId";
    // How stored data and menus name a column that is not to be added.
    static constexpr char kNoColumnName[] = "DO NOT ADD THIS COLUMN";
    // The separator entry of a delegate's column lists.
    static constexpr char kSeparatorName[] = "-";
    // Column kinds.
    enum Kind : int {
        kNoColumnKind = -1,
        kEditableText = 0,
        kIconToggle = 1,
        kCheckBox = 2,
        kColorMenu = 3,
        kComboText = 4,
        kReadOnlyText = 5,
        kReadOnlyWrappingText = 6,
        kOptionMenu = 7,
        kRichText = 8,
    };
    // The kind a separator entry of a column list carries.
    static constexpr int kSeparatorKind = -2;

    SVDynamicTableDelegate();
    virtual ~SVDynamicTableDelegate();
    SVDynamicTableDelegate(const SVDynamicTableDelegate&) = delete;
    SVDynamicTableDelegate& operator=(const SVDynamicTableDelegate&) = delete;

    virtual std::vector<std::string> GetObservedNotifications() const;
    // Registers the observer for every observed name from any sender (after stopping first).
    virtual void StartObserving(SVObserver* observer);
    virtual void StopObserving();
    virtual std::string GetDefaultSortColumn() const;
    virtual std::string GetOutlineColumn() const;
    virtual int GetPresetColumnWidth(const std::string& id) const;
    virtual int GetColumnAlignment(const std::string& id) const;
    virtual bool IsCompactColumn(const std::string& id) const;
    virtual int GetColumnKind(const std::string& id) const;
    // The column of the id with its alignment, kind and width; the no-column value for the id
    // "DO NOT ADD THIS COLUMN", a separator for "-".
    virtual SVTableTypes::Column MakeColumn(const std::string& id, int flag);
    virtual void ColumnRemoved(const std::string& id);
    virtual std::string GetColumnTitle(const std::string& id) const;
    // The stored layout of the table; empty when nothing is stored.
    virtual std::vector<SVTableTypes::Column> GetStoredColumns(SVDynamicTable& table, SVScript* script) = 0;
    // The column a stored entry of a custom kind stands for; the no-column value otherwise.
    virtual SVTableTypes::Column ResolveColumn(const SCTableColumnInfo& entry);
    virtual int GetColumnWidth(const std::string& id) const;
    virtual bool ShouldReapplySettings(const SVNotification& notification) const;
    // Stores the displayed columns as the table's layout.
    virtual void ColumnsChanged(SVDynamicTable& table, SVScript* script,
                                const std::vector<SVTableTypes::Column>& columns) = 0;
    // Appends the stored entry of a custom column itself; false for any other column.
    virtual bool InsertColumnAt(SCTableColumnList& list, const SVTableTypes::Column& column);
    virtual void SortChanged(SVDynamicTable& table, SVScript* script, const std::string& column, bool ascending);
    virtual std::string GetSortColumn(SVDynamicTable& table, SVScript* script);
    virtual bool CanMoveRows() const;
    virtual bool HandlesPostUpdateNavigation() const;
    virtual bool RedisplaysChangedRowsOnly() const;
    virtual bool CanEditColumnOnClick(const std::string& id) const;
    virtual void LocateEditedRow(SVDynamicTable& table, const SVTableTypes::Cell& cell);
    virtual int TakePendingSelectionRow();
    virtual void SettingsModified(SVScript* script);
    virtual bool IsEmptyCell(const SVTableTypes::Cell& cell) const;
    virtual std::string GetToolTip(SVDynamicTable& table, const SVTableTypes::Cell& cell);
    virtual void InvalidateCache();
    virtual bool FiltersRows(SVScript* script);
    virtual SVDynamicTableRows GetFilteredRows(SVDynamicTable& table, SVScript* script);
    virtual std::vector<SVAttributedString> GetCellChoices(SVScript* script, const std::string& id);
    virtual void ConfigureColumn(SVDynamicTable& table, const std::string& id);
    virtual void PrepareRows(SVDynamicTable& table, SVScript* script);
    // The stored row refreshed for the notification, -1 to rebuild the table, -2 when the
    // delegate brought the rows up to date itself, -3 to do nothing.
    virtual int UpdateRowsForNotification(const std::string& name, SVDynamicTableRows& rows, const std::string& info,
                                          SVScript* script, SVDynamicTable& table);
    // Writes the edited cell into the script; whether the script changed.
    virtual bool ApplyCellEdit(SVDynamicTable& table, SVScript* script, const SVTableTypes::Cell& cell);
    virtual int MoveRow(SVDynamicTable& table, int from, int to, bool wholeElement);
    virtual std::vector<SVTableTypes::Column> GetAvailableColumns(SVDynamicTable& table) = 0;
    virtual SVTableTypes::ColumnGroup GetColumnGroups(SVDynamicTable& table);
    virtual std::string AddCustomColumn(SVDynamicTable& table, const SVTableTypes::ColumnGroup& group,
                                        const std::string& name);
    virtual void RenameCustomColumn(SVDynamicTable& table, const std::string& oldId, const std::string& newId);
    virtual void RemoveCustomColumn(SVDynamicTable& table, const SVTableTypes::Column& column);
    // A replacement for a column the table is given (a chooser's choice), or null to keep it.
    virtual std::unique_ptr<SVTableTypes::Column> AdjustColumn(SVDynamicTable& table, const SVTableTypes::Column& column);
    virtual std::string GetCellRowKey(const SVTableTypes::Cell& cell) const;
    virtual std::vector<SVTableTypes::Column> GetColumnMenuColumns(SVDynamicTable& table) = 0;
    virtual std::vector<SVTableTypes::Column> GetColumnsOfGroup(int index, SVDynamicTable& table);
    // The column a header-menu command makes; the no-column value by default. The flag asks for
    // the selected row to be activated again afterwards.
    virtual SVTableTypes::Column RunColumnCommand(const SVContextMenuItem& item, SVDynamicTable& table, int row,
                                                  bool& reactivate);
    // The header menu of the column (display index) when the delegate builds its own; null for the
    // table's menu of GetColumnMenuColumns.
    virtual std::unique_ptr<SVContextMenuItem::List> BuildHeaderMenu(int column, SVDynamicTable& table);
    virtual std::vector<SVTableTypes::Column> GetDefaultColumns(SVScript* script) = 0;
    // Whether row a sorts after row b under the column.
    virtual bool IsRowGreater(const SVTableTypes::Row& a, const SVTableTypes::Row& b, const std::string& column) = 0;
    // Orders the rows under the column as IsRowGreater does, ties in build order.
    virtual void SortRows(SVDynamicTableRows& rows, const std::string& column);
    virtual int GetRowCount(SVScript* script) = 0;
    // Row i; a row without cells is left out of the table (filtered out). With the export flag
    // the row is built anew, never taken from a cache.
    virtual SVTableTypes::Row GetRow(int index, SVScript* script, SVDynamicTable& table, bool forExport) = 0;
    // The same for the display, shared with the delegate's cache where it keeps one; null or a
    // row without cells when the row is left out.
    virtual SVDynamicTableRows::RowPtr GetSharedRow(int index, SVScript* script, SVDynamicTable& table);
    virtual std::pair<int, int> GetRowGroupRange(SVDynamicTable& table, int row);
    virtual SVContextMenuItem::List GetContextMenuItems(int column, int row, SVDynamicTable& table,
                                                        const SVGenericPoint<int>& point);
    virtual bool RunContextMenuCommand(int command, SVDynamicTable& table, int column, int row);
    virtual void CellDoubleClicked(SVDynamicTable& table, const SVTableTypes::Row& row,
                                   const SVTableTypes::Column& column);
    virtual void CellClicked(SVDynamicTable& table, const SVTableTypes::Row& row, const SVTableTypes::Column& column);
    // The display row to select for the notification; -1 none, -2 leave the selection.
    virtual int GetRowForSelection(SVDynamicTable& table, const SVNotification& notification,
                                   SVScriptPaneInterface* pane);
    virtual int GetRowKind(int row) const;
    virtual int FindRowForPosition(SVDynamicTable& table, const SVDynamicTableRows& rows, int position);
    virtual int GetSceneIndexOfRow(int row) const;
    virtual int GetSelectedRowGrowth(SVDynamicTable& table);
    virtual void WillInsertScriptNote(SVDynamicTable& table, SVScript* script, int code);
    virtual int GetCellStyleFlags(SVDynamicTable& table, int row, int column);
    virtual bool PadsRowHeight(SVDynamicTable& table);
    virtual std::pair<int, int> InsertNewRow(SVDynamicTable& table, int row);
    virtual int DeleteRows(SVDynamicTable& table, int first, int last);

    // ---- helpers ----
    void SetExporter(std::weak_ptr<SVDynamicTableExporter> exporter) { mExporter.swap(exporter); }
    std::weak_ptr<SVDynamicTableExporter> GetExporter() const { return mExporter; }
    SVDynamicTableDelegatePrefs* GetPrefs() const { return mPrefs.get(); }
    bool IsStoredSortAscending(SVDynamicTable& table, SVScript* script);
    // Posts "Doc Modified" for the script unless the table is applying its stored settings;
    // whether it posted.
    static bool PostSettingsModified(SVDynamicTable& table, SVScript* script);
    // Every row of the delegate for the script, in the table's order. While the table rebuilds
    // its rows through it, the table holds none.
    SVDynamicTableRows BuildRows(SVDynamicTable& table, SVScript* script);
    // Puts the row in its place in the table's order unless it has no cells.
    static int AddRow(SVDynamicTableRows& rows, SVTableTypes::Row row, SVDynamicTable& table);
    static std::string GetCellString(const SVTableTypes::Row& row, const std::string& id);
    // Filter words are escaped literal texts: true when each is found in the text ignoring case.
    static bool MatchesAllWords(const std::vector<std::string>& words, const std::string& text);
    // The no-column value: empty id, kind -1.
    static SVTableTypes::Column NoColumn();
    static bool IsNoColumn(const SVTableTypes::Column& column) { return column.mType == kNoColumnKind; }
    static bool IsSeparator(const SVTableTypes::Column& column) { return column.mType == kSeparatorKind; }

protected:
    void SetPrefs(std::unique_ptr<SVDynamicTableDelegatePrefs> prefs);

private:
    std::unique_ptr<SVDynamicTableDelegatePrefs> mPrefs;
    std::weak_ptr<SVDynamicTableExporter> mExporter;
    SVObserver* mObserver = nullptr;
    std::vector<std::string> mObservedNames;
};

#pragma once

#include "core/geometry/SVGenericPoint.h"
#include "core/kernel/SVUUID.h"
#include "core/services/display/SVContextMenuItem.h"
#include "core/services/notify/SVObserver.h"
#include "core/services/notify/SVSubject.h"
#include "core/services/tables/SVTableTypes.h"
#include "model/tables/SVDynamicTableExporter.h"
#include "model/tables/SVDynamicTableRows.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class SVDynamicTableDelegate;
class SVNotification;
class SVScript;
class SVScriptPaneInterface;

// The platform-neutral model of one navigator table (scenes, characters, tags, script notes):
// it asks its delegate for columns and rows, keeps the rows in the order of the sort (shown
// ascending or reversed), applies the filter words, routes clicks, edits and menus back to the
// delegate and keeps itself in step with the front script. The view's half (columns shown, sort
// indicator, selection, redisplay) is pure virtual; the Qt table gives it. Every index below is a
// display row unless it says "stored". Main thread only.
class SVDynamicTable : public SVSubject, public SVObserver {
public:
    static constexpr char kTableSortChanged[] = "Table Sort Changed";
    static constexpr char kTableColumnAdded[] = "Table Column Added";
    static constexpr char kZoomPreference[] = "custom.nav.zoom";
    static constexpr char kTextWrapPreference[] = "custom.nav.text.wrap";
    static constexpr int kDefaultZoom = 75;
    // How the last cell edit ended (SetEditEndMovement).
    enum EditEndMovement : int { kNoMovement = 0, kPreviousRow = 1, kNextRow = 2, kPreviousColumn = 3, kNextColumn = 4 };

    // Takes the delegate over. Kinds: "Sc" scenes (and tags panel), "SN", "Char", "Tags".
    SVDynamicTable(const SVUUID& id, std::string kind, SVDynamicTableDelegate* delegate);
    SVDynamicTable(std::string kind, SVDynamicTableDelegate* delegate);
    ~SVDynamicTable() override;
    SVDynamicTable(const SVDynamicTable&) = delete;
    SVDynamicTable& operator=(const SVDynamicTable&) = delete;

    void Notify(const SVNotification& notification) override;

    // ---- columns ----
    virtual std::vector<SVTableTypes::Column> GetAvailableColumns();
    virtual std::vector<SVTableTypes::Column> GetColumnMenuColumns();
    // Platform: the displayed columns in view order with the delegate's alignment and kind.
    virtual std::vector<SVTableTypes::Column> GetColumns(bool withWidths) const = 0;
    virtual int GetColumnCount() const = 0;
    const std::string& GetKind() const { return mKind; }
    // Core: nothing; the view redisplays the row.
    virtual void ReloadRow(int row);
    virtual int GetDefaultColumnWidth(const SVTableTypes::Column& column) const = 0;
    virtual int GetViewWidth() const = 0;
    virtual int GetViewHeight() const = 0;
    virtual void ShowRowContextMenu(int row, int column, const SVGenericPoint<int>& point);
    virtual void DoubleClickCell(int row, int column);

    // ---- cells ----
    // A copy of the cell with its display row and row key; an empty cell out of range.
    virtual SVTableTypes::Cell GetCell(int row, const std::string& columnId);
    // The edited text (or number) goes to the delegate, then into the script; false when the
    // table, the row or the script refuses it (a read-only script refuses every edit).
    virtual bool SetCellText(int row, const std::string& columnId, const SVAttributedString& text);
    virtual bool SetCellNumber(int row, const std::string& columnId, float number);
    // The same for the row whose key the edit began on: an edit whose row is gone is dropped.
    bool SetCellTextForKey(const std::string& rowKey, const std::string& columnId, const SVAttributedString& text);
    virtual std::vector<SVAttributedString> GetCellChoices(const std::string& columnId);
    virtual bool ChooseCellOption(int row, const std::string& columnId, const SVAttributedString& text);
    virtual int FindRowIndex(int uniqueId) const;

    // ---- rows ----
    virtual void Update();
    virtual void UpdateAfterCellEdit(const SVTableTypes::Cell& cell);
    virtual void UpdateForNotification(const std::string& name, const std::string& info);
    virtual void SelectForNotification(const SVNotification& notification, SVScriptPaneInterface* pane);
    virtual void Resort();
    virtual std::string GetSortColumn() const = 0;
    virtual bool PerformPostUpdateNavigation();
    virtual bool IsVisible() const = 0;
    virtual bool HasFocus() const;
    virtual bool IsEditing() const;
    virtual void SetSort(const std::string& columnId, bool ascending) = 0;
    virtual bool IsSortAscending() const = 0;
    virtual int GetColumnIndex(const SVTableTypes::Cell& cell) const = 0;
    virtual int GetSelectedRow() const = 0;
    virtual int GetEditedColumn() const = 0;
    virtual void AddColumn(const SVTableTypes::Column& column) = 0;
    virtual void RemoveColumn(const std::string& columnId) = 0;
    virtual void RenameColumn(const std::string& oldId, const std::string& newId) = 0;
    virtual void SyncScript();
    virtual SVTableTypes::Row RowAt(int row) const;
    virtual int MoveRow(int from, int to, bool wholeElement);
    virtual void ClickCell(int row, int column);
    virtual void SetEnabled(bool enabled) = 0;
    virtual bool IsEnabled() const = 0;
    virtual void SelectRow(int row) = 0;
    // Opens the editor of the cell (a display row and a shown column's index); the core only
    // selects the row.
    virtual void StartEditingCell(int row, int /*column*/) { SelectRow(row); }
    virtual void DeselectAll() = 0;
    virtual void CommitCellEdit(SVScript* script, const SVTableTypes::Cell& cell);
    virtual void SetZoom(int percent);
    virtual void SetTextWrap(bool wrap);
    virtual void RemoveAllColumns() = 0;
    virtual void ScrollRowToVisible(int row) = 0;
    virtual void ScrollToLastColumn(int row) = 0;
    virtual void SetColumnWidth(const std::string& id, int width) = 0;
    virtual int GetColumnWidth(const std::string& id) const = 0;
    virtual void SetNumberOfRows(int count) = 0;
    // A copy of the row; an empty row out of range.
    virtual SVTableTypes::Row GetRow(int row) const;
    // The displayed column at the index; a column of kind -1 out of range.
    virtual SVTableTypes::Column GetColumn(int index) const;
    virtual std::vector<int> GetVisibleRows() const = 0;

    // ---- state ----
    SVDynamicTableDelegate* GetDelegate() const { return mDelegate.get(); }
    SVScript* GetScript() const { return mScript; }
    void SetScript(SVScript* script) { mScript = script; }
    bool IsBoundTo(const SVScript* script) const { return mScript == script; }
    const SVUUID& GetId() const { return mId; }
    int GetZoom() const { return mZoom; }
    bool IsTextWrap() const { return mTextWrap; }
    // trunc(percent × 96 / 72) / 100: 75 gives 1.0.
    static double GetZoomScale(int percent);
    bool IsApplyingSettings() const { return mApplyingSettings; }
    // Whether the table was made during the post the notification centre is delivering now and
    // its script is still the one it was made for: a front change of that post reaching it late
    // changes nothing.
    bool IsMadeInCurrentPost() const;
    bool IsCellEditInProgress() const { return mCellEditInProgress; }
    // Sets the flag and answers the one before, for scoped use.
    bool SetUpdatesSuspended(bool suspended);
    // The row without a copy, for views; must be a valid display row.
    const SVTableTypes::Row& GetRowRef(int row) const;
    int GetRowCountShown() const { return mRows.Size(); }
    // The display row of a stored index and back (they differ when the view sorts descending).
    int DisplayIndexOf(int stored) const;
    int StoredIndexOf(int display) const { return DisplayIndexOf(display); }
    const SVDynamicTableRows& GetRows() const { return mRows; }
    SVDynamicTableRows& GetRows() { return mRows; }

    // Stores the escaped filter words; true when the delegate refiltered the rows itself.
    bool SetFilter(const std::vector<std::string>& words);
    const std::vector<std::string>& GetFilter() const { return mFilter; }

    // ---- columns and settings ----
    void ApplyColumns();
    void ApplySort();
    void SetColumns(const std::vector<SVTableTypes::Column>& columns);
    bool HasColumn(const std::string& id) const;
    // Whether a displayed column has the title (or, for a menu's toggles, the identifier).
    bool IsColumnShown(const std::string& title) const;
    void ResetColumnWidths();
    void SaveSettings();
    void NotifyColumnsChanged();
    void NotifySortChanged(const std::string& column);
    void ShowHeaderMenu(const SVGenericPoint<int>& point, int column);
    SVContextMenuItem::List BuildColumnMenu(int column);
    void ToggleColumn(const SVContextMenuItem& item, int column);
    void NotifySelectionChanged(int row, int column);
    void RenameColumnAndSave(const std::string& oldId, const std::string& newId);
    void RemoveColumnAndSave(const std::string& id);
    void SetEditEndMovement(int step) { mPostStep = step; }
    void ReplaceRow(const SVTableTypes::Row& row, int index);
    int InsertRow(SVTableTypes::Row row);
    int InsertNewRow(int row);
    int DeleteRows(int first, int last);
    // Writes the shown columns and rows to a CSV file through the delegate's exporter ("No export
    // handler." without one), the title naming the file (empty: the exporter's name). The scenes
    // and tags tables build their rows anew in export form, with the table's filter and order;
    // the others export the rows they hold.
    SVDynamicTableExportResult Export(const std::string& title);
    // The rows Export writes.
    SVDynamicTableRows BuildExportRows();
    // Platform callbacks after the view changed its columns.
    void SaveColumnSettings();
    void OnColumnResized();
    // Empties the delegate's row caches.
    void ClearCaches();
    void ForceRebuildSceneList();
    void RefreshFromCaret();
    int GetColumnKind(const std::string& id) const;
    int GetColumnAlignment(const std::string& id) const;
    std::vector<SVTableTypes::Column> GetStoredColumns();
    std::vector<SVTableTypes::Column> GetDefaultColumns();
    std::string GetDefaultSortColumn() const;
    // Whether row a comes before row b in stored order under the view's sort column.
    bool RowLess(const SVTableTypes::Row& a, const SVTableTypes::Row& b) const;

protected:
    void SetCellEditInProgress(bool inProgress) { mCellEditInProgress = inProgress; }

private:
    // The cell of the row, changed, handed to the delegate and committed when it took it.
    bool EditCell(int row, const std::string& columnId, const std::function<void(SVTableTypes::Cell&)>& change);
    void MakeSceneListCurrent();
    void RebuildRows();
    void PostUpdateStep(int& row, int& column) const;

    bool mApplyingSettings = false;
    // The centre's outermost post during which the table was made (0 when made at rest) and the
    // script it was made for.
    std::uint64_t mMadeInPost = 0;
    const SVScript* mMadeFor = nullptr;
    bool mUpdatesSuspended = false;
    std::string mKind;
    SVScript* mScript = nullptr;
    std::shared_ptr<SVDynamicTableDelegate> mDelegate;
    SVDynamicTableRows mRows;
    std::vector<std::string> mFilter;
    bool mCellEditInProgress = false;
    int mPostStep = kNoMovement;
    int mPostRow = -1;
    int mPostColumn = -1;
    int mZoom = kDefaultZoom;
    bool mTextWrap = false;
    SVUUID mId;
};

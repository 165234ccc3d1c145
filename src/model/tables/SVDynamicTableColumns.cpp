/*
 * Carries columns and sort order between the delegate, which stores them, and the view, which
 * shows them. Settings flow in through ApplyColumns and then ApplySort, which needs the columns in
 * place because it checks the stored sort column against them. Changes made in the view flow out
 * through NotifyColumnsChanged and NotifySortChanged, which stay silent while mApplyingSettings is
 * set. The header menu joins both directions: BuildColumnMenu makes its items, and ToggleColumn
 * removes or adds the chosen column and reports the result. Most methods do nothing, or give a
 * plain default, when there is no delegate.
 */
#include "model/tables/SVDynamicTable.h"

#include "core/services/display/SVContextMenu.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "model/tables/SVDynamicTableDelegate.h"

#include <algorithm>

namespace {

constexpr char kColumnItemName[] = "column";
constexpr char kCommandItemName[] = "command";

} // namespace

// An empty stored list counts as nothing stored, so the delegate's default columns are shown
// instead of a table without columns.
void SVDynamicTable::ApplyColumns()
{
    if (!mDelegate)
        return;
    std::vector<SVTableTypes::Column> columns = mDelegate->GetStoredColumns(*this, mScript);
    if (columns.empty())
        columns = mDelegate->GetDefaultColumns(mScript);
    SetColumns(columns);
}

// Run this after the columns are set: a stored sort column that the view does not show is replaced
// by the default one. If the stored column is "Length" and only "Order" and "Scene" are shown, the
// table sorts by the default. The stored direction is kept even then.
void SVDynamicTable::ApplySort()
{
    if (!mDelegate)
        return;
    std::string column = mDelegate->GetSortColumn(*this, mScript);
    if (!HasColumn(column))
        column = mDelegate->GetDefaultSortColumn();
    const bool ascending = mDelegate->IsStoredSortAscending(*this, mScript);
    // While the flag is set, a NotifySortChanged raised from within SetSort is dropped, so reading
    // the stored sort does not write it straight back. The earlier value is restored rather than
    // false, so a surrounding caller that had set the flag keeps it.
    const bool before = mApplyingSettings;
    mApplyingSettings = true;
    SetSort(column, ascending);
    mApplyingSettings = before;
}

// Replaces all columns of the view. The delegate may swap each one through AdjustColumn, where
// null means the column is taken as it is. Separators and "no column" values are tested after the
// swap, so a delegate can also drop a column by returning one of them.
void SVDynamicTable::SetColumns(const std::vector<SVTableTypes::Column>& columns)
{
    RemoveAllColumns();
    for (const SVTableTypes::Column& column : columns) {
        const std::unique_ptr<SVTableTypes::Column> replacement =
            mDelegate ? mDelegate->AdjustColumn(*this, column) : nullptr;
        // Refers into replacement when there is one, which lives until the end of this pass, so
        // AddColumn gets a live object.
        const SVTableTypes::Column& added = replacement ? *replacement : column;
        if (!SVDynamicTableDelegate::IsNoColumn(added) && !SVDynamicTableDelegate::IsSeparator(added))
            AddColumn(added);
    }
    // Rows cached under the old columns may lack cells for the new ones.
    if (mDelegate)
        mDelegate->InvalidateCache();
}

// Asks the view on each call, so the answer follows what is displayed now and not what is stored.
// The match is on the exact identifier; IsColumnShown also accepts a title.
bool SVDynamicTable::HasColumn(const std::string& id) const
{
    const std::vector<SVTableTypes::Column> columns = GetColumns(false);
    return std::any_of(columns.begin(), columns.end(),
                       [&](const SVTableTypes::Column& column) { return column.mName == id; });
}

// Goes through the available columns and not only the shown ones, so SetColumnWidth can be called
// with the id of a column the view does not display.
void SVDynamicTable::ResetColumnWidths()
{
    for (const SVTableTypes::Column& column : GetAvailableColumns())
        if (!SVDynamicTableDelegate::IsSeparator(column) && !SVDynamicTableDelegate::IsNoColumn(column))
            SetColumnWidth(column.mName, GetDefaultColumnWidth(column));
}

void SVDynamicTable::SaveSettings()
{
    NotifyColumnsChanged();
    NotifySortChanged(GetSortColumn());
}

// Hands over the full list of shown columns with their widths, not just the one that changed. Does
// nothing while settings are being applied.
void SVDynamicTable::NotifyColumnsChanged()
{
    if (mDelegate && !mApplyingSettings)
        mDelegate->ColumnsChanged(*this, mScript, GetColumns(true));
}

void SVDynamicTable::NotifySortChanged(const std::string& column)
{
    if (mDelegate && !mApplyingSettings)
        mDelegate->SortChanged(*this, mScript, column, IsSortAscending());
}

// Only a leaf item toggles a column. An invalid choice, a separator of either form (by type or by
// name) or an item that opens a submenu leaves the table as it is.
void SVDynamicTable::ShowHeaderMenu(const SVGenericPoint<int>& point, int column)
{
    const SVContextMenuItem::List items = BuildColumnMenu(column);
    SVContextMenu menu;
    const SVContextMenuItem chosen = menu.Track(point, items);
    if (chosen.IsValid() && !chosen.IsSeparator() && chosen.GetName() != SVContextMenuItem::kSeparatorName &&
        chosen.GetChildren().empty())
        ToggleColumn(chosen, column);
}

bool SVDynamicTable::IsColumnShown(const std::string& title) const
{
    const std::vector<SVTableTypes::Column> columns = GetColumns(false);
    return std::any_of(columns.begin(), columns.end(), [&](const SVTableTypes::Column& column) {
        return column.mName == title || (mDelegate && mDelegate->GetColumnTitle(column.mName) == title);
    });
}

SVContextMenuItem::List SVDynamicTable::BuildColumnMenu(int index)
{
    // A menu from the delegate replaces the standard one entirely. The list is moved out because
    // the pointer that owns it ends with this statement.
    if (mDelegate)
        if (std::unique_ptr<SVContextMenuItem::List> own = mDelegate->BuildHeaderMenu(index, *this))
            return std::move(*own);
    SVContextMenuItem::List items;
    const std::string locked = GetDefaultSortColumn();
    std::int32_t command = 1;
    for (const SVTableTypes::Column& column : GetColumnMenuColumns()) {
        if (SVDynamicTableDelegate::IsSeparator(column)) {
            items.push_back(std::make_shared<SVContextMenuItem>());
            continue;
        }
        // The first flag is false for the default sort column alone, the second tells whether the
        // column is shown now. Separators take no command number: for A, separator, B the commands
        // are 1 and 2. The identifier travels as user data, which ToggleColumn reads first.
        items.push_back(std::make_shared<SVContextMenuItem>(column.mName, command++, column.mName != locked,
                                                            HasColumn(column.mName), kColumnItemName, column.mName));
    }
    return items;
}

void SVDynamicTable::ToggleColumn(const SVContextMenuItem& item, int)
{
    const std::string& id = item.GetUserData().empty() ? item.GetTitle().GetText() : item.GetUserData();
    if (!mDelegate || id.empty() || item.IsSeparator() || item.GetName() == SVContextMenuItem::kSeparatorName)
        return;
    // A shown column is removed, whatever the kind of item. The delegate hears of it before the
    // view drops the column.
    if (HasColumn(id)) {
        mDelegate->ColumnRemoved(id);
        RemoveColumn(id);
        NotifyColumnsChanged();
        SaveSettings();
        return;
    }
    // Read before the column is added and the rows are rebuilt, so that the scroll and the click
    // below use the row that was selected when the menu item was chosen.
    const int selected = GetSelectedRow();
    bool reactivate = false;
    SVTableTypes::Column column = SVDynamicTableDelegate::NoColumn();
    if (item.GetName() == kCommandItemName)
        column = mDelegate->RunColumnCommand(item, *this, selected, reactivate);
    else if (item.GetChildren().empty())
        column = mDelegate->MakeColumn(id, 0);
    // Reached when the command or MakeColumn gave no column, and for an item with children that is
    // not a command. The settings are still saved, as a command may have changed the table by
    // itself.
    if (SVDynamicTableDelegate::IsNoColumn(column) || SVDynamicTableDelegate::IsSeparator(column)) {
        SaveSettings();
        return;
    }
    AddColumn(column);
    // Rows cached for the old columns lack the new column's cells.
    mDelegate->InvalidateCache();
    Update();
    ScrollToLastColumn(selected);
    SVNotificationCenter::GetInstance().PostNotificationWithInfo(kTableColumnAdded, column.mName, this);
    // The new column is taken to be the last: with five columns after the addition, the click goes
    // to index 4. Without a selected row there is no cell to click.
    if (reactivate && selected >= 0)
        ClickCell(selected, GetColumnCount() - 1);
    SaveSettings();
}

// Indexes out of range are passed on as an empty row or a column of kind -1, so the delegate's
// CellClicked has to accept both.
void SVDynamicTable::NotifySelectionChanged(int row, int column)
{
    if (mDelegate)
        mDelegate->CellClicked(*this, GetRow(row), GetColumn(column));
}

void SVDynamicTable::RenameColumnAndSave(const std::string& oldId, const std::string& newId)
{
    RenameColumn(oldId, newId);
    NotifyColumnsChanged();
    // If the view still names the old identifier as its sort column, the sort is stored under the
    // new one; otherwise the stored sort would point to a column that is no longer shown, and
    // ApplySort would fall back to the default. Update comes last, so that the rows are fetched
    // under the new name.
    if (GetSortColumn() == oldId)
        NotifySortChanged(newId);
    Update();
}

void SVDynamicTable::RemoveColumnAndSave(const std::string& id)
{
    if (mDelegate)
        mDelegate->ColumnRemoved(id);
    RemoveColumn(id);
    NotifyColumnsChanged();
}

void SVDynamicTable::SaveColumnSettings() { NotifyColumnsChanged(); }

// Passes the new widths on first; SettingsModified then decides from the preferences whether the
// script counts as changed.
void SVDynamicTable::OnColumnResized()
{
    NotifyColumnsChanged();
    if (mDelegate)
        mDelegate->SettingsModified(mScript);
}

int SVDynamicTable::GetColumnKind(const std::string& id) const { return mDelegate ? mDelegate->GetColumnKind(id) : 0; }

int SVDynamicTable::GetColumnAlignment(const std::string& id) const
{
    return mDelegate ? mDelegate->GetColumnAlignment(id) : 0;
}

std::vector<SVTableTypes::Column> SVDynamicTable::GetStoredColumns()
{
    return mDelegate ? mDelegate->GetStoredColumns(*this, mScript) : std::vector<SVTableTypes::Column>();
}

std::vector<SVTableTypes::Column> SVDynamicTable::GetDefaultColumns()
{
    return mDelegate ? mDelegate->GetDefaultColumns(mScript) : std::vector<SVTableTypes::Column>();
}

// Without a delegate the answer is the same as that of the base delegate.
std::string SVDynamicTable::GetDefaultSortColumn() const
{
    return mDelegate ? mDelegate->GetDefaultSortColumn() : std::string(SVDynamicTableDelegate::kOrderColumn);
}

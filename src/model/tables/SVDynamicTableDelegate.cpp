/*
 * Gives the base behaviour of a table's delegate: plain answers for columns, cells, menus and row
 * edits, and working code for observing, stored sorting and building rows. BuildRows fetches each
 * row through GetSharedRow and sorts the lot, while AddRow and UpdateRowsForNotification change a
 * list already built. The sort settings go through mPrefs, which may be null; nothing is stored
 * then and the defaults apply. The answers depend on one another, so changing one, such as
 * GetRowKind, can switch another method on or off.
 */
#include "model/tables/SVDynamicTableDelegate.h"

#include "core/services/notify/SVNotificationCenter.h"
#include "core/strings/SVNumberFormat.h"
#include "core/text/colors/SVColor.h"
#include "core/text/colors/SVColorMenuMgr.h"
#include "model/script/SVScript.h"
#include "model/tables/SVDynamicTable.h"
#include "model/tables/SVDynamicTableDelegatePrefs.h"
#include "model/tables/SVTableFilterText.h"

SVDynamicTableDelegate::SVDynamicTableDelegate() = default;

// Unregisters first, so that the notification centre keeps no registration made through this
// delegate. The preferences class is a complete type here, which the unique_ptr needs in order to
// destroy mPrefs.
SVDynamicTableDelegate::~SVDynamicTableDelegate() { StopObserving(); }

std::vector<std::string> SVDynamicTableDelegate::GetObservedNotifications() const { return {}; }

// Serves one observer at a time: an earlier registration is always undone first, so calling this
// twice does not register an observer twice. Null just stops observing.
void SVDynamicTableDelegate::StartObserving(SVObserver* observer)
{
    StopObserving();
    if (!observer)
        return;
    mObserver = observer;
    // Kept as a copy so that StopObserving removes exactly the names added here, even if
    // GetObservedNotifications would answer differently by then.
    mObservedNames = GetObservedNotifications();
    for (const std::string& name : mObservedNames)
        SVNotificationCenter::GetInstance().AddObserver(observer, name);
}

// Can be called repeatedly: clearing mObserver makes the next call return at once.
void SVDynamicTableDelegate::StopObserving()
{
    if (!mObserver)
        return;
    // The names registered, not those of a kind already gone (the base's destructor stops too).
    for (const std::string& name : mObservedNames)
        SVNotificationCenter::GetInstance().RemoveObserver(mObserver, name);
    mObservedNames.clear();
    mObserver = nullptr;
}

std::string SVDynamicTableDelegate::GetDefaultSortColumn() const { return kOrderColumn; }

std::string SVDynamicTableDelegate::GetOutlineColumn() const { return kOrderColumn; }

int SVDynamicTableDelegate::GetPresetColumnWidth(const std::string&) const { return 0; }

int SVDynamicTableDelegate::GetColumnAlignment(const std::string& id) const
{
    if (id == kOrderColumn)
        return 2;
    return id == kColorColumn ? 1 : 0;
}

bool SVDynamicTableDelegate::IsCompactColumn(const std::string& id) const { return id == kColorColumn; }

int SVDynamicTableDelegate::GetColumnKind(const std::string& id) const { return id == kColorColumn ? kColorMenu : 0; }

// Builds a column from its identifier alone, asking the alignment, kind and width methods. With
// the answers in this class, kColorColumn gets alignment 1, kind kColorMenu and width 0. An empty
// identifier gives NoColumn, which callers must test for before adding it to a view.
SVTableTypes::Column SVDynamicTableDelegate::MakeColumn(const std::string& id, int)
{
    if (id.empty() || id == kNoColumnName)
        return NoColumn();
    if (id == kSeparatorName)
        return {id, 0, kSeparatorKind, 0};
    return {id, GetColumnAlignment(id), GetColumnKind(id), GetColumnWidth(id)};
}

void SVDynamicTableDelegate::ColumnRemoved(const std::string&) {}

std::string SVDynamicTableDelegate::GetColumnTitle(const std::string& id) const { return id; }

SVTableTypes::Column SVDynamicTableDelegate::ResolveColumn(const SCTableColumnInfo&) { return NoColumn(); }

// Falls back on the preset width, which is 0 here for every identifier.
int SVDynamicTableDelegate::GetColumnWidth(const std::string& id) const { return GetPresetColumnWidth(id); }

bool SVDynamicTableDelegate::ShouldReapplySettings(const SVNotification&) const
{
    return mPrefs && mPrefs->AppliesPerDocument();
}

bool SVDynamicTableDelegate::InsertColumnAt(SCTableColumnList&, const SVTableTypes::Column&) { return false; }

// Without preferences the new sort is not stored, and GetSortColumn keeps giving the default.
void SVDynamicTableDelegate::SortChanged(SVDynamicTable& table, SVScript* script, const std::string& column,
                                         bool ascending)
{
    if (mPrefs)
        mPrefs->SaveSort(table, script, column, ascending);
}

// An empty stored name means that nothing was stored. The column found is not checked against
// those on display; SVDynamicTable::ApplySort does that.
std::string SVDynamicTableDelegate::GetSortColumn(SVDynamicTable& table, SVScript* script)
{
    std::string column = mPrefs ? mPrefs->GetStoredSortColumn(table, script) : std::string();
    return column.empty() ? GetDefaultSortColumn() : column;
}

bool SVDynamicTableDelegate::CanMoveRows() const { return false; }

bool SVDynamicTableDelegate::HandlesPostUpdateNavigation() const { return false; }

bool SVDynamicTableDelegate::RedisplaysChangedRowsOnly() const { return true; }

bool SVDynamicTableDelegate::CanEditColumnOnClick(const std::string&) const { return true; }

void SVDynamicTableDelegate::LocateEditedRow(SVDynamicTable&, const SVTableTypes::Cell&) {}

int SVDynamicTableDelegate::TakePendingSelectionRow() { return -1; }

// Marks the script as modified only when the preferences say that their settings count as a
// document change. Preferences that do not, or none at all, leave it untouched.
void SVDynamicTableDelegate::SettingsModified(SVScript* script)
{
    if (script && mPrefs && mPrefs->MarksDocumentModified())
        script->PostDocModified();
}

// Both parts must be empty. A cell that has a column but no text is a real cell with nothing in
// it, not an empty one.
bool SVDynamicTableDelegate::IsEmptyCell(const SVTableTypes::Cell& cell) const
{
    return cell.mColumnIdentifier.empty() && cell.mText.IsEmpty();
}

// The tip is the cell's own text without its styling. Cells of a colour menu column give none.
std::string SVDynamicTableDelegate::GetToolTip(SVDynamicTable&, const SVTableTypes::Cell& cell)
{
    if (IsEmptyCell(cell) || GetColumnKind(cell.mColumnIdentifier) == kColorMenu)
        return {};
    return cell.mText.GetText();
}

void SVDynamicTableDelegate::InvalidateCache() {}

// Goes with GetFilteredRows, whose empty list means here that there is no filtering and not that
// no row matched. A caller has to ask this first.
bool SVDynamicTableDelegate::FiltersRows(SVScript*) { return false; }

SVDynamicTableRows SVDynamicTableDelegate::GetFilteredRows(SVDynamicTable&, SVScript*) { return {}; }

std::vector<SVAttributedString> SVDynamicTableDelegate::GetCellChoices(SVScript*, const std::string& id)
{
    if (id != kColorColumn)
        return {};
    // Built from the palette on the first call and kept until the program ends, so a later change
    // of the palette does not show up here. Callers get a copy of the list.
    static const std::vector<SVAttributedString> colors = [] {
        std::vector<SVAttributedString> names;
        for (const SVColor& color : SVColorMenuMgr::GetPaletteColors())
            names.emplace_back(color.GetName());
        return names;
    }();
    return colors;
}

void SVDynamicTableDelegate::ConfigureColumn(SVDynamicTable&, const std::string&) {}

void SVDynamicTableDelegate::PrepareRows(SVDynamicTable&, SVScript*) {}

// Refreshes the one row of a changed scene, with the scene's text position given as a number in
// info. Returns the stored index of the replaced row, -3 when the notification or the row does not
// qualify, and -1 when the new row comes back empty. The rows stay untouched in both negative
// cases.
int SVDynamicTableDelegate::UpdateRowsForNotification(const std::string& name, SVDynamicTableRows& rows,
                                                      const std::string& info, SVScript* script,
                                                      SVDynamicTable& table)
{
    if (!script || rows.IsEmpty())
        return -3;
    if (name != "scene properties changed" && name != "Scene Color Changed")
        return -3;
    // Must come before the scene lookups below, since their indexes and offsets are read from the
    // scene list.
    script->ForceBuildSceneList();
    const int position = sv::ParseInt(info);
    const int display = FindRowForPosition(table, rows, position);
    // The search gives a display row, but rows is indexed in stored order. In a reversed view of
    // 10 rows, display row 2 is stored row 7.
    const int stored = table.StoredIndexOf(display);
    // Only rows of kind 0 go on to be matched with a scene.
    if (stored < 0 || GetRowKind(stored) != 0)
        return -3;
    const SVScene scene = script->GetScene(GetSceneIndexOfRow(stored));
    // The scene must start exactly at the position announced. A position inside a scene, or a row
    // that belongs to another scene, is refused, so the wrong row is not replaced.
    if (!scene.IsValid() || scene.GetOffset() != position)
        return -3;
    SVTableTypes::Row row = GetRow(stored, script, table, false);
    if (row.empty())
        return -1;
    // Swapped in place without sorting, so the index returned is that of the new row.
    rows.Replace(stored, std::move(row));
    return stored;
}

bool SVDynamicTableDelegate::ApplyCellEdit(SVDynamicTable&, SVScript*, const SVTableTypes::Cell&) { return false; }

int SVDynamicTableDelegate::MoveRow(SVDynamicTable&, int, int, bool) { return -1; }

// Gives a single flat group holding the real columns. Separators are left out, as they only have a
// meaning in a menu.
SVTableTypes::ColumnGroup SVDynamicTableDelegate::GetColumnGroups(SVDynamicTable& table)
{
    SVTableTypes::ColumnGroup root;
    for (SVTableTypes::Column& column : GetAvailableColumns(table))
        if (!IsSeparator(column) && !IsNoColumn(column))
            root.mColumns.emplace_back(std::move(column));
    return root;
}

std::string SVDynamicTableDelegate::AddCustomColumn(SVDynamicTable&, const SVTableTypes::ColumnGroup&,
                                                    const std::string&)
{
    return {};
}

void SVDynamicTableDelegate::RenameCustomColumn(SVDynamicTable&, const std::string&, const std::string&) {}

void SVDynamicTableDelegate::RemoveCustomColumn(SVDynamicTable&, const SVTableTypes::Column&) {}

// Null tells SetColumns to use the column unchanged.
std::unique_ptr<SVTableTypes::Column> SVDynamicTableDelegate::AdjustColumn(SVDynamicTable&,
                                                                          const SVTableTypes::Column&)
{
    return nullptr;
}

std::string SVDynamicTableDelegate::GetCellRowKey(const SVTableTypes::Cell& cell) const { return cell.mRowIdentifier; }

std::vector<SVTableTypes::Column> SVDynamicTableDelegate::GetColumnsOfGroup(int, SVDynamicTable&) { return {}; }

SVTableTypes::Column SVDynamicTableDelegate::RunColumnCommand(const SVContextMenuItem&, SVDynamicTable&, int, bool&)
{
    return NoColumn();
}

std::unique_ptr<SVContextMenuItem::List> SVDynamicTableDelegate::BuildHeaderMenu(int, SVDynamicTable&)
{
    return nullptr;
}

// A row forms a group of its own: row 4 gives the range 4 to 4.
std::pair<int, int> SVDynamicTableDelegate::GetRowGroupRange(SVDynamicTable&, int row) { return {row, row}; }

SVContextMenuItem::List SVDynamicTableDelegate::GetContextMenuItems(int, int, SVDynamicTable&,
                                                                    const SVGenericPoint<int>&)
{
    return {};
}

bool SVDynamicTableDelegate::RunContextMenuCommand(int, SVDynamicTable&, int, int) { return false; }

void SVDynamicTableDelegate::CellDoubleClicked(SVDynamicTable&, const SVTableTypes::Row&, const SVTableTypes::Column&) {}

void SVDynamicTableDelegate::CellClicked(SVDynamicTable&, const SVTableTypes::Row&, const SVTableTypes::Column&) {}

int SVDynamicTableDelegate::GetRowForSelection(SVDynamicTable&, const SVNotification&, SVScriptPaneInterface*)
{
    return -2;
}

// Since 6 is not the kind 0 that UpdateRowsForNotification asks for, that method replaces no row
// as long as this answer stands. A delegate that wants single-row refreshes needs its own answers
// here, in FindRowForPosition and in GetSceneIndexOfRow.
int SVDynamicTableDelegate::GetRowKind(int) const { return 6; }

int SVDynamicTableDelegate::FindRowForPosition(SVDynamicTable&, const SVDynamicTableRows&, int) { return -1; }

int SVDynamicTableDelegate::GetSceneIndexOfRow(int) const { return -1; }

int SVDynamicTableDelegate::GetSelectedRowGrowth(SVDynamicTable&) { return 0; }

void SVDynamicTableDelegate::WillInsertScriptNote(SVDynamicTable&, SVScript*, int) {}

int SVDynamicTableDelegate::GetCellStyleFlags(SVDynamicTable&, int, int) { return -1; }

bool SVDynamicTableDelegate::PadsRowHeight(SVDynamicTable&) { return false; }

std::pair<int, int> SVDynamicTableDelegate::InsertNewRow(SVDynamicTable&, int) { return {-1, -1}; }

int SVDynamicTableDelegate::DeleteRows(SVDynamicTable&, int, int) { return -1; }

bool SVDynamicTableDelegate::IsStoredSortAscending(SVDynamicTable& table, SVScript* script)
{
    return mPrefs ? mPrefs->GetStoredSortAscending(table, script) : true;
}

// Refuses while the table is applying its settings, so that restoring a stored layout does not
// mark the script as modified. The result tells whether the script was marked.
bool SVDynamicTableDelegate::PostSettingsModified(SVDynamicTable& table, SVScript* script)
{
    if (!script || table.IsApplyingSettings())
        return false;
    script->PostDocModified();
    return true;
}

// Collects the rows in index order and then sorts them by the view's column. The result is in
// stored order: the direction is not considered here, because a descending view reverses the
// indexes on display. A count of zero gives an empty list.
SVDynamicTableRows SVDynamicTableDelegate::BuildRows(SVDynamicTable& table, SVScript* script)
{
    SVDynamicTableRows rows;
    const int count = GetRowCount(script);
    for (int index = 0; index < count; ++index)
        rows.Add(GetSharedRow(index, script, table));
    SortRows(rows, table.GetSortColumn());
    return rows;
}

// Makes a new row on each call and keeps none. The row is const behind its pointer, so a change
// means putting a new row in its place, as UpdateRowsForNotification does.
SVDynamicTableRows::RowPtr SVDynamicTableDelegate::GetSharedRow(int index, SVScript* script, SVDynamicTable& table)
{
    return std::make_shared<const SVTableTypes::Row>(GetRow(index, script, table, false));
}

void SVDynamicTableDelegate::SortRows(SVDynamicTableRows& rows, const std::string& column)
{
    // The arguments are swapped to turn "greater" into the "comes before" that a sort needs: for a
    // = 3 and b = 7, asking whether b is greater gives true and a goes first. Negating the result
    // instead would make equal rows each come before the other, which breaks a sort.
    rows.Sort([&](const SVTableTypes::Row& a, const SVTableTypes::Row& b) { return IsRowGreater(b, a, column); });
}

// Inserts by the table's own order, so the list must already be sorted that way. Returns the index
// from the insertion, or -1 for an empty row, which is not added.
int SVDynamicTableDelegate::AddRow(SVDynamicTableRows& rows, SVTableTypes::Row row, SVDynamicTable& table)
{
    if (row.empty())
        return -1;
    return rows.Insert(std::move(row), [&](const SVTableTypes::Row& a, const SVTableTypes::Row& b) {
        return table.RowLess(a, b);
    });
}

std::string SVDynamicTableDelegate::GetCellString(const SVTableTypes::Row& row, const std::string& id)
{
    return row.GetCellText(id).GetText();
}

bool SVDynamicTableDelegate::MatchesAllWords(const std::vector<std::string>& words, const std::string& text)
{
    return sv::tables::MatchesAllWords(words, text);
}

// The marker for "there is no column", used where a method must return one. Test for it with
// IsNoColumn.
SVTableTypes::Column SVDynamicTableDelegate::NoColumn() { return {std::string(), 0, kNoColumnKind, 0}; }

// Takes ownership and destroys the preferences held before. Null is allowed and returns the
// delegate to its default sort, ascending.
void SVDynamicTableDelegate::SetPrefs(std::unique_ptr<SVDynamicTableDelegatePrefs> prefs) { mPrefs = std::move(prefs); }

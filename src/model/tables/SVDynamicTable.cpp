/*
 * Keeps the rows a delegate builds from the front script and carries edits, sorting, filtering and
 * selection between the view and that delegate. Rows are stored in one order, and DisplayIndexOf
 * turns a stored index into a displayed one and back, so a descending sort needs no second list.
 * An edit runs from EditCell through the delegate to CommitCellEdit, which rebuilds the rows and
 * announces the change; the place it records is used later by PerformPostUpdateNavigation.
 * mCellEditInProgress and mUpdatesSuspended hold back rebuilds, and SyncScript must run before
 * mScript is relied on.
 */
#include "model/tables/SVDynamicTable.h"

#include "core/kernel/SVScopeGuard.h"
#include "core/services/display/SVContextMenu.h"
#include "core/services/display/SVDisplayMgr.h"
#include "core/services/notify/SVNotification.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/services/prefs/SVPreferences.h"
#include "core/strings/SVNumberFormat.h"
#include "core/text/ranges/SVRangeConstants.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"
#include "model/tables/SVDynamicTableDelegate.h"
#include "model/tables/SVTableCellUpdateMessage.h"

#include <algorithm>
#include <exception>
#include <iostream>

namespace {

constexpr char kActiveDocumentChanged[] = "Active Document Changed";

// A read-only script text takes no edit from a table.
bool RefusesEdits(const SVScript* script)
{
    // No script counts as refusal, so callers need no null test of their own. A script without a
    // text is not refused here.
    return !script || (script->GetText() && script->GetText()->IsReadOnly());
}

} // namespace

SVDynamicTable::SVDynamicTable(const SVUUID& id, std::string kind, SVDynamicTableDelegate* delegate)
    : mKind(std::move(kind)), mDelegate(delegate), mId(id)
{
    try {
        const SVPreferences preferences;
        std::int32_t zoom = kDefaultZoom;
        preferences.GetIntFromData(kZoomPreference, zoom);
        mZoom = zoom;
        bool wrap = false;
        // The member is touched only when GetBool answers true; otherwise it keeps its default.
        if (preferences.GetBool(kTextWrapPreference, wrap))
            mTextWrap = wrap;
    } catch (const std::exception& error) {
        std::cerr << "The table keeps its default zoom and wrapping: " << error.what() << '\n';
    }
    // Must come before mMadeFor is set below, which records the script this table was built for.
    SyncScript();
    SVNotificationCenter& centre = SVNotificationCenter::GetInstance();
    if (centre.IsDispatching()) {
        // Remembers the post in progress, so that IsMadeInCurrentPost can tell this table that it
        // is already up to date for it. Outside a post mMadeInPost is not set here.
        mMadeInPost = centre.GetOutermostPostCount();
        mMadeFor = mScript;
    }
    centre.AddObserver(this, kActiveDocumentChanged);
}

bool SVDynamicTable::IsMadeInCurrentPost() const
{
    const SVNotificationCenter& centre = SVNotificationCenter::GetInstance();
    // All the conditions are needed: a table made during post 7 answers true while post 7 is still
    // being dispatched and the script is the same, but false in post 8, after dispatching ends, or
    // once another script is in front.
    return mMadeInPost != 0 && centre.IsDispatching() && centre.GetOutermostPostCount() == mMadeInPost &&
           mScript == mMadeFor;
}

SVDynamicTable::SVDynamicTable(std::string kind, SVDynamicTableDelegate* delegate)
    : SVDynamicTable(SVUUID::Generate(), std::move(kind), delegate)
{
}

SVDynamicTable::~SVDynamicTable()
{
    SVNotificationCenter::GetInstance().RemoveObserver(this, std::string());
}

void SVDynamicTable::Notify(const SVNotification& notification)
{
    // IsMadeInCurrentPost compares mScript with the script of construction, so mScript has to be
    // current first.
    SyncScript();
    if (IsMadeInCurrentPost())
        return;
    if (mDelegate && mDelegate->ShouldReapplySettings(notification)) {
        // The earlier value is put back rather than false, so a nested call does not end the outer
        // one's state. While the flag is set, Resort does not post kTableSortChanged.
        const bool before = mApplyingSettings;
        mApplyingSettings = true;
        const SVScopeGuard restore([&] { mApplyingSettings = before; });
        ApplyColumns();
        ApplySort();
    }
}

std::vector<SVTableTypes::Column> SVDynamicTable::GetAvailableColumns()
{
    return mDelegate ? mDelegate->GetAvailableColumns(*this) : std::vector<SVTableTypes::Column>();
}

std::vector<SVTableTypes::Column> SVDynamicTable::GetColumnMenuColumns()
{
    return mDelegate ? mDelegate->GetColumnMenuColumns(*this) : std::vector<SVTableTypes::Column>();
}

void SVDynamicTable::ReloadRow(int) {}

void SVDynamicTable::ShowRowContextMenu(int row, int column, const SVGenericPoint<int>& point)
{
    if (row < 0 || !mDelegate)
        return;
    // The row is selected before the delegate is asked for its items, so the menu opens with its
    // row already selected.
    SelectRow(row);
    const SVContextMenuItem::List items = mDelegate->GetContextMenuItems(column, row, *this, point);
    if (items.empty())
        return;
    SVContextMenu menu;
    const SVContextMenuItem chosen = menu.Track(point, items);
    // An invalid choice, as when nothing was picked, runs no command.
    if (chosen.IsValid())
        mDelegate->RunContextMenuCommand(chosen.GetCommandID(), *this, column, row);
}

void SVDynamicTable::DoubleClickCell(int row, int column)
{
    if (row < 0 || !mDelegate)
        return;
    // A row or column past the end reaches the delegate as an empty row or as NoColumn, not as a
    // failure.
    mDelegate->CellDoubleClicked(*this, GetRow(row), GetColumn(column));
}

SVTableTypes::Cell SVDynamicTable::GetCell(int row, const std::string& columnId)
{
    if (!mScript || row < 0 || row >= mRows.Size())
        return {};
    const SVTableTypes::Row& stored = GetRowRef(row);
    SVTableTypes::Cell cell = stored.GetCell(columnId);
    // The cell is a copy, stamped with its column, row and row identifier so that an edit can find
    // its way back. The row index is the displayed one.
    cell.mColumnIdentifier = columnId;
    cell.mRowIndex = row;
    cell.mRowIdentifier = stored.GetIdentifier();
    return cell;
}

bool SVDynamicTable::EditCell(int row, const std::string& columnId,
                              const std::function<void(SVTableTypes::Cell&)>& change)
{
    SyncScript();
    if (row < 0 || row >= mRows.Size() || !mDelegate || RefusesEdits(mScript))
        return false;
    // The change is made to a copy. The stored rows do not see it directly; they are rebuilt from
    // the script after the delegate has accepted the edit, so a refused edit leaves the table as
    // it was.
    SVTableTypes::Cell cell = GetCell(row, columnId);
    change(cell);
    if (!mDelegate->ApplyCellEdit(*this, mScript, cell))
        return false;
    CommitCellEdit(mScript, cell);
    return true;
}

bool SVDynamicTable::SetCellText(int row, const std::string& columnId, const SVAttributedString& text)
{
    return EditCell(row, columnId, [&](SVTableTypes::Cell& cell) { cell.mText = text; });
}

bool SVDynamicTable::SetCellNumber(int row, const std::string& columnId, float number)
{
    return EditCell(row, columnId, [&](SVTableTypes::Cell& cell) { cell.mValue = number; });
}

bool SVDynamicTable::SetCellTextForKey(const std::string& rowKey, const std::string& columnId,
                                       const SVAttributedString& text)
{
    const int stored = mRows.FindKey(rowKey);
    if (stored < 0)
        return false;
    // FindKey gives a stored index while SetCellText expects a displayed one. With 5 rows sorted
    // descending, stored row 1 is displayed row 3.
    return SetCellText(DisplayIndexOf(stored), columnId, text);
}

std::vector<SVAttributedString> SVDynamicTable::GetCellChoices(const std::string& columnId)
{
    SyncScript();
    if (!mScript || !mDelegate)
        return {};
    return mDelegate->GetCellChoices(mScript, columnId);
}

bool SVDynamicTable::ChooseCellOption(int row, const std::string& columnId, const SVAttributedString& text)
{
    return SetCellText(row, columnId, text);
}

// Searches in displayed order and returns a displayed index, or -1. Rows without the identifier
// column are passed over.
int SVDynamicTable::FindRowIndex(int uniqueId) const
{
    const int count = mRows.Size();
    for (int display = 0; display < count; ++display) {
        const SVTableTypes::Row& row = GetRowRef(display);
        const auto found = row.find(SVDynamicTableDelegate::kUniqueIdColumn);
        if (found != row.end() && sv::ParseInt(found->second.mText.GetText()) == uniqueId)
            return display;
    }
    return -1;
}

// Needs a non-null mScript; the callers test it first.
void SVDynamicTable::MakeSceneListCurrent()
{
    if (mScript->IsSceneListStale()) {
        mScript->BuildSceneList();
        return;
    }
    const SVSPText* text = mScript->GetText();
    const int scenes = mScript->GetSceneCount();
    // A list not marked stale can still lack its ranges: with 3 scenes and a text that is not
    // empty, scene 2 ending at 0 cannot be right, so the list is built by force.
    if (text && text->GetTextSize() > 0 && scenes > 0 && mScript->GetSceneRange(scenes - 1).end == 0)
        mScript->ForceBuildSceneList();
}

// Needs both a script and a delegate, which the callers have tested. It changes the rows only;
// telling the view the new count is left to the caller.
void SVDynamicTable::RebuildRows()
{
    mDelegate->PrepareRows(*this, mScript);
    // The old rows go first: the rows built next take the memory of those no cache still holds.
    mRows.Clear();
    mRows = mDelegate->BuildRows(*this, mScript);
}

void SVDynamicTable::Update()
{
    // Runs on every way out, so an edit flag holds back one Update at most: the first one skips
    // its rebuild and clears the flag.
    const SVScopeGuard clearEdit([this] { mCellEditInProgress = false; });
    SyncScript();
    if (!mScript || !mDelegate || GetColumnCount() == 0) {
        mRows.Clear();
        SetNumberOfRows(0);
        return;
    }
    // Done even when the rebuild below is held back, so the scene list does not stay stale
    // meanwhile.
    MakeSceneListCurrent();
    if (mCellEditInProgress || mUpdatesSuspended)
        return;
    RebuildRows();
    SetNumberOfRows(mRows.Size());
}

// Rebuilds at once whatever mCellEditInProgress says, because this is the update the edit itself
// needs. It also records where the edited cell went, for PerformPostUpdateNavigation.
void SVDynamicTable::UpdateAfterCellEdit(const SVTableTypes::Cell& cell)
{
    SyncScript();
    if (!mScript || !mDelegate) {
        mRows.Clear();
        SetNumberOfRows(0);
        return;
    }
    MakeSceneListCurrent();
    const int oldCount = mRows.Size();
    RebuildRows();
    // Looked up by key after the rebuild, since the edit may have moved the row under the current
    // sort or taken it out of the rows, which gives -1.
    const int stored = mRows.FindKey(mDelegate->GetCellRowKey(cell));
    // The edited row's new place as the view shows it.
    mPostRow = stored < 0 ? -1 : DisplayIndexOf(stored);
    mPostColumn = GetColumnIndex(cell);
    // A different count shifts rows throughout, so the view is given the new count instead of
    // reloading single rows.
    if (mRows.Size() != oldCount) {
        SetNumberOfRows(mRows.Size());
        return;
    }
    const int edited = std::max(cell.mRowIndex, 0);
    const int place = mPostRow < 0 ? edited : mPostRow;
    // A row that moves shifts those between its old and new place. Going from 2 to 5, rows 2 to 5
    // are reloaded, or 0 to 5 when the delegate does not limit itself to changed rows. A row no
    // longer found counts as staying at its old place.
    const int first = mDelegate->RedisplaysChangedRowsOnly() ? std::min(edited, place) : 0;
    const int last = std::max(edited, place);
    for (int row = first; row <= last && row < mRows.Size(); ++row)
        ReloadRow(row);
    if (!mDelegate->CanEditColumnOnClick(cell.mColumnIdentifier))
        mDelegate->LocateEditedRow(*this, cell);
}

void SVDynamicTable::UpdateForNotification(const std::string& name, const std::string& info)
{
    SyncScript();
    // Without details, or while rebuilds are held back, there is nothing to narrow down; Update
    // itself decides whether the rows are rebuilt.
    if (info.empty() || !mScript || !mDelegate || mCellEditInProgress || mUpdatesSuspended) {
        Update();
        return;
    }
    // The script announces its text's updates once its scene list is current again.
    MakeSceneListCurrent();
    // The answer is a stored row to reload, -1 for a full update or -2 for a redisplay from the
    // caret on. Other negative answers leave the view as it is.
    const int answer = mDelegate->UpdateRowsForNotification(name, mRows, info, mScript, *this);
    if (answer >= 0)
        ReloadRow(DisplayIndexOf(answer));
    else if (answer == -1)
        Update();
    else if (answer == -2)
        RefreshFromCaret();
}

void SVDynamicTable::SelectForNotification(const SVNotification& notification, SVScriptPaneInterface* pane)
{
    // A table that has the focus keeps its own selection, so the panes do not pull the row away
    // from the user.
    if (HasFocus() || !mDelegate)
        return;
    const int row = mDelegate->GetRowForSelection(*this, notification, pane);
    // -2 keeps the present selection, whereas -1 means that no row fits and clears it.
    if (row == -2)
        return;
    if (row == -1) {
        DeselectAll();
        return;
    }
    ScrollRowToVisible(row);
    SelectRow(row);
}

bool SVDynamicTable::RowLess(const SVTableTypes::Row& a, const SVTableTypes::Row& b) const
{
    // Asking whether b is greater than a gives "less" from the delegate's one comparison. Needs a
    // delegate.
    return mDelegate->IsRowGreater(b, a, GetSortColumn());
}

void SVDynamicTable::Resort()
{
    if (mDelegate) {
        const std::string column = GetSortColumn();
        // The stored rows are sorted by the column alone; the direction is applied when
        // DisplayIndexOf maps them for the view.
        mDelegate->SortRows(mRows, column);
        NotifySortChanged(column);
    }
    SetNumberOfRows(mRows.Size());
    // The post makes the table's owner select the current row again. It is left out while settings
    // are being reapplied.
    if (!mApplyingSettings)
        SVNotificationCenter::GetInstance().PostNotification(kTableSortChanged, this);
}

// Moves one step and stops at the edges: with 4 rows, the next row after 3 is min(4, 3) = 3, and
// the previous row before 0 is max(0, 1) - 1 = 0. Needs at least one row and one column.
void SVDynamicTable::PostUpdateStep(int& row, int& column) const
{
    switch (mPostStep) {
    case kPreviousRow:
        row = std::max(row, 1) - 1;
        break;
    case kNextRow:
        row = std::min(row + 1, mRows.Size() - 1);
        break;
    case kPreviousColumn:
        column = std::max(column, 1) - 1;
        break;
    case kNextColumn:
        column = std::min(column + 1, GetColumnCount() - 1);
        break;
    default:
        break;
    }
}

// Carries out the move left over from a cell edit. True tells the caller that the selection has
// been dealt with and must not be set from the pane.
bool SVDynamicTable::PerformPostUpdateNavigation()
{
    if (mPostStep == kNoMovement)
        return false;
    // From here on each return drops the pending move, also when the table turns out to be empty.
    const SVScopeGuard reset([this] {
        mPostStep = kNoMovement;
        mPostRow = -1;
        mPostColumn = -1;
    });
    // Has to precede the clamps below, since std::clamp is undefined when its upper bound, here
    // the count less one, lies under the lower.
    if (mRows.IsEmpty() || GetColumnCount() == 0)
        return false;
    const bool inside = mPostRow >= 0 && mPostRow < mRows.Size();
    if (!mDelegate || !mDelegate->HandlesPostUpdateNavigation() || inside) {
        // A lost row, -1, is taken as row 0, so with a next-row step row 1 is clicked if there is
        // one. A delegate that handles navigation itself gets the selection cleared instead.
        int row = std::clamp(mPostRow, 0, mRows.Size() - 1);
        int column = std::clamp(mPostColumn, 0, GetColumnCount() - 1);
        PostUpdateStep(row, column);
        ClickCell(row, column);
        return true;
    }
    DeselectAll();
    return true;
}

// With this answer SelectForNotification returns before it asks for a row.
bool SVDynamicTable::HasFocus() const { return true; }

bool SVDynamicTable::IsEditing() const { return false; }

// Called at the start of most operations because mScript is a plain pointer to whatever script was
// in front last time. It becomes null when there is no display manager.
void SVDynamicTable::SyncScript()
{
    const SVDisplayMgr::Holder& display = SVDisplayMgr::GetInstance();
    mScript = display ? display->GetFrontScript() : nullptr;
}

SVTableTypes::Row SVDynamicTable::RowAt(int row) const { return GetRow(row); }

int SVDynamicTable::MoveRow(int from, int to, bool wholeElement)
{
    SyncScript();
    if (!mDelegate || RefusesEdits(mScript))
        return -1;
    return mDelegate->MoveRow(*this, from, to, wholeElement);
}

void SVDynamicTable::ClickCell(int row, int column)
{
    if (mDelegate)
        mDelegate->CellClicked(*this, GetRow(row), GetColumn(column));
}

// Takes the edited script as a parameter because UpdateAfterCellEdit looks up the front script
// again and may change mScript; the final message must still name the text that was edited. Needs
// a delegate.
void SVDynamicTable::CommitCellEdit(SVScript* script, const SVTableTypes::Cell& cell)
{
    // The flag holds off rebuilds for the notifications of the commit itself, and no longer.
    const SVScopeGuard clearEdit([this] { mCellEditInProgress = false; });
    if (script)
        script->PostDocModified();
    // Before the rebuild, or the delegate could answer with rows cached from before the edit.
    mDelegate->InvalidateCache();
    // Set for the notifications sent below; the rebuild on the next line does not look at it.
    mCellEditInProgress = true;
    UpdateAfterCellEdit(cell);
    const SVTableCellUpdateMessage message(cell);
    SVNotificationCenter::GetInstance().Dispatch(SVNotification(&message, this));
    if (script && script->GetText())
        SVNotificationCenter::GetInstance().PostNotification("Text Changed", script->GetText());
}

void SVDynamicTable::SetZoom(int percent)
{
    // Set before saving, so this table takes the new zoom even when the preference cannot be
    // written.
    mZoom = percent;
    try {
        SVPreferences().SetIntAsData(kZoomPreference, percent);
    } catch (const std::exception& error) {
        std::cerr << "The table's zoom is not kept: " << error.what() << '\n';
    }
}

void SVDynamicTable::SetTextWrap(bool wrap)
{
    mTextWrap = wrap;
    try {
        SVPreferences().SetBool(kTextWrapPreference, wrap);
    } catch (const std::exception& error) {
        std::cerr << "The table's text wrapping is not kept: " << error.what() << '\n';
    }
}

int SVDynamicTable::DisplayIndexOf(int stored) const
{
    if (stored < 0 || stored >= mRows.Size())
        return -1;
    // The mapping is its own inverse: with 5 rows descending, 1 gives 3 and 3 gives 1. GetRowRef
    // relies on this to go from displayed to stored.
    return IsSortAscending() ? stored : mRows.Size() - 1 - stored;
}

// Needs a row within range, because DisplayIndexOf answers -1 otherwise; GetRow is the variant
// that checks.
const SVTableTypes::Row& SVDynamicTable::GetRowRef(int row) const { return mRows.At(DisplayIndexOf(row)); }

SVTableTypes::Row SVDynamicTable::GetRow(int row) const
{
    if (row < 0 || row >= mRows.Size())
        return {};
    return GetRowRef(row);
}

SVTableTypes::Column SVDynamicTable::GetColumn(int index) const
{
    const std::vector<SVTableTypes::Column> columns = GetColumns(false);
    if (index < 0 || index >= static_cast<int>(columns.size()))
        return SVDynamicTableDelegate::NoColumn();
    return columns[static_cast<std::size_t>(index)];
}

// Multiplies before dividing and cuts to whole hundredths: 100 gives 9600 / 72 = 133, so 1.33, and
// 75 gives exactly 1.0. Dividing 96 by 72 first would give 1 in integers.
double SVDynamicTable::GetZoomScale(int percent) { return static_cast<int>(percent * 96 / 72) / 100.0; }

// Returns the earlier state so that a caller can put it back, which lets suspensions nest. Lifting
// the suspension does not rebuild anything by itself.
bool SVDynamicTable::SetUpdatesSuspended(bool suspended)
{
    const bool before = mUpdatesSuspended;
    mUpdatesSuspended = suspended;
    return before;
}

// True means the rows have been replaced and the view told. False means that the filter is only
// stored, and the rows stay as they are until the next update.
bool SVDynamicTable::SetFilter(const std::vector<std::string>& words)
{
    mFilter = words;
    SyncScript();
    if (!mDelegate)
        return false;
    if (mScript && mDelegate->FiltersRows(mScript)) {
        mDelegate->PrepareRows(*this, mScript);
        mRows = mDelegate->GetFilteredRows(*this, mScript);
        SetNumberOfRows(mRows.Size());
        return true;
    }
    mDelegate->InvalidateCache();
    return false;
}

// The index counts stored rows, not displayed ones.
void SVDynamicTable::ReplaceRow(const SVTableTypes::Row& row, int index) { mRows.Replace(index, row); }

int SVDynamicTable::InsertRow(SVTableTypes::Row row)
{
    if (!mDelegate)
        return -1;
    const std::string column = GetSortColumn();
    SVDynamicTableDelegate& delegate = *mDelegate;
    // Uses the same order as RowLess, so the new row lands where the sort would put it. The view
    // is not told the new count here.
    return mRows.Insert(std::move(row), [&](const SVTableTypes::Row& a, const SVTableTypes::Row& b) {
        return delegate.IsRowGreater(b, a, column);
    });
}

int SVDynamicTable::InsertNewRow(int row) { return mDelegate ? mDelegate->InsertNewRow(*this, row).first : -1; }

int SVDynamicTable::DeleteRows(int first, int last) { return mDelegate ? mDelegate->DeleteRows(*this, first, last) : -1; }

void SVDynamicTable::ClearCaches()
{
    if (mDelegate)
        mDelegate->InvalidateCache();
}

void SVDynamicTable::ForceRebuildSceneList()
{
    SyncScript();
    // A list that is not marked stale is left as it is.
    if (mScript && mScript->IsSceneListStale())
        mScript->BuildSceneListImp();
}

void SVDynamicTable::RefreshFromCaret()
{
    SyncScript();
    if (!mScript || !mDelegate || !mScript->GetText())
        return;
    // Redisplays from the caret's row to the end without rebuilding the rows. If the caret is in
    // row 4 of 10, rows 4 to 9 are reloaded; when no row is found, the negative answer becomes 0
    // and all are.
    const int position = mScript->GetText()->GetRange(sv::textinterface::range::SELECTION).start;
    const int first = std::max(mDelegate->FindRowForPosition(*this, mRows, position), 0);
    for (int row = first; row < mRows.Size(); ++row)
        ReloadRow(row);
    SetNumberOfRows(mRows.Size());
}

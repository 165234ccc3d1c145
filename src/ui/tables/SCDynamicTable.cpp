/*
 * Joins the program's table logic in the base class to a Qt table view, with the controller as the
 * model between them. Calls from the base class become column, row, selection and scroll changes
 * on the controller and the view; clicks come in through ClickCell, which selects a row first and
 * edits in a later pass. The clicked row and column live in the controller and the chosen sort
 * here, where an empty sort column stands for the default sort. The view is only referenced, so it
 * must outlive the table.
 */
#include "ui/tables/SCDynamicTable.h"

#include "ui/tables/SCDynamicTableDelegate.h"

#include "core/services/logs/SVErrorHandler.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"
#include "model/tables/SVDynamicTableDelegate.h"
#include "ui/tables/SCDynamicController.h"
#include "ui/tables/SCDynamicTableHeaderView.h"
#include "ui/tables/SCDynamicTableView.h"

#include <QAbstractItemDelegate>
#include <QApplication>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QPointer>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>

SCDynamicTable::SCDynamicTable(const SVUUID& id, std::string kind, SCDynamicTableView& view,
                               SVDynamicTableDelegate* delegate)
    : SVDynamicTable(id, std::move(kind), delegate), mView(view),
      mController(std::make_unique<SCDynamicController>(*this))
{
    // The view's own delegate is remembered before SetCellDelegate replaces it below, because a
    // null delegate and the destructor both fall back to it. The model is set before ApplyColumns,
    // since column widths can only be set on sections the view already has.
    mDefaultCellDelegate = mView.itemDelegate();
    mView.setModel(mController.get());
    mView.SetTable(this);
    mController->SetClickedRow(-1);
    ApplyColumns();
    if (GetColumnCount() > 0)
        mView.horizontalHeader()->setStretchLastSection(true);
    SetCellDelegate(std::make_unique<SCDynamicTableDelegate>(*this));
}

SCDynamicTable::SCDynamicTable(std::string kind, SCDynamicTableView& view, SVDynamicTableDelegate* delegate)
    : SCDynamicTable(SVUUID::Generate(), std::move(kind), view, delegate)
{
}

SCDynamicTable::~SCDynamicTable()
{
    // The view lives on, so it is detached from everything that dies with this table: the table
    // itself, the cell delegate and the controller. Clearing the table also stops a second click
    // pass still waiting in the event loop, which compares GetTable() with this table.
    mView.SetTable(nullptr);
    mView.setItemDelegate(mDefaultCellDelegate);
    mView.setModel(nullptr);
}

std::vector<SVTableTypes::Column> SCDynamicTable::GetColumns(bool) const
{
    std::vector<SVTableTypes::Column> columns;
    const std::vector<SCDynamicController::Column>& shown = mController->GetColumns();
    columns.reserve(shown.size());
    // The index in the controller's list is also the view's column index, so each width is the one
    // on screen now, including a change made by dragging the header.
    for (std::size_t index = 0; index < shown.size(); ++index)
        columns.emplace_back(shown[index].id, GetColumnAlignment(shown[index].id), GetColumnKind(shown[index].id),
                             mView.columnWidth(static_cast<int>(index)));
    return columns;
}

int SCDynamicTable::GetColumnCount() const { return static_cast<int>(mController->GetColumns().size()); }

void SCDynamicTable::ReloadRow(int row)
{
    // The model's change of the row repaints the row, and only it.
    mController->ReloadRow(row);
}

int SCDynamicTable::DefaultColumnWidth(const std::string& id)
{
    static const std::vector<std::pair<const char*, int>> widths = {
        {"Order", 65},  {"Color", 63},   {"Title", 100}, {"Script", 130},       {"Summary", 100},
        {"Intro", 60},  {"Location", 100}, {"Time", 61}, {"Scene #", 76},       {"Length", 71},
        {"Page", 60},   {"Type", 65},    {"Date Created", 100}, {"Date Modified", 100}};
    // Names must match exactly, including case: "Scene #" gives 76, while "scene #" or a column
    // not listed gives 40.
    for (const auto& [name, width] : widths)
        if (id == name)
            return width;
    return 40;
}

int SCDynamicTable::GetDefaultColumnWidth(const SVTableTypes::Column& column) const
{
    return DefaultColumnWidth(column.mName);
}

int SCDynamicTable::GetViewWidth() const { return mView.width(); }

int SCDynamicTable::GetViewHeight() const { return mView.height(); }

void SCDynamicTable::ShowRowContextMenu(int row, int column, const SVGenericPoint<int>& point)
{
    if (row < 0 || row >= GetRowCountShown())
        return;
    // The selection can fail even for a shown row, because the controller's row count may differ
    // while an editor is open. SelectRow then clears the selection, and no menu appears.
    SelectRow(row);
    if (GetSelectedRow() >= 0)
        SVDynamicTable::ShowRowContextMenu(row, column, point);
}

void SCDynamicTable::Resort()
{
    // The model's resort resets the view's rows (SetNumberOfRows).
    SVDynamicTable::Resort();
    ApplySortIndicator();
    mView.UpdateHierarchyRect();
}

std::string SCDynamicTable::GetSortColumn() const
{
    return mSortColumn.empty() ? GetDefaultSortColumn() : mSortColumn;
}

bool SCDynamicTable::IsVisible() const { return mView.isVisible(); }

bool SCDynamicTable::HasFocus() const
{
    // The focus may sit in a child of the view, such as an open cell editor, and that counts as
    // the table's focus. An inactive window never counts.
    const QWidget* focus = QApplication::focusWidget();
    return mView.window()->isActiveWindow() && focus && (focus == &mView || mView.isAncestorOf(focus));
}

bool SCDynamicTable::IsEditing() const { return mView.GetEditedRow() >= 0 && mView.GetEditedColumn() >= 0; }

void SCDynamicTable::SetSort(const std::string& columnId, bool ascending)
{
    // Both fields are set first, because the steps below read them through GetSortColumn and
    // IsSortAscending.
    mSortColumn = columnId;
    mSortAscending = ascending;
    ApplySortIndicator();
    Update();
    Resort();
}

void SCDynamicTable::ApplySortIndicator()
{
    SCDynamicTableHeaderView& header = mView.GetHeader();
    // The section is -1 when the sort column is not shown, and the header then shows no indicator.
    // Signals are blocked so that setting the indicator from code does not reach listeners as a
    // sort chosen in the header.
    const int section = mController->FindColumn(GetSortColumn());
    const QSignalBlocker block(header);
    header.setSortIndicator(section, IsSortAscending() ? Qt::AscendingOrder : Qt::DescendingOrder);
}

// The default sort is ascending whatever mSortAscending holds; the flag counts only once a column
// has been chosen.
bool SCDynamicTable::IsSortAscending() const { return mSortColumn.empty() || mSortAscending; }

int SCDynamicTable::GetColumnIndex(const SVTableTypes::Cell& cell) const
{
    return mController->FindColumn(cell.mColumnIdentifier);
}

int SCDynamicTable::GetSelectedRow() const
{
    const QItemSelectionModel* selection = mView.selectionModel();
    if (!selection)
        return -1;
    const QModelIndexList rows = selection->selectedRows();
    if (rows.isEmpty())
        return -1;
    // The selection lists its rows in no promised order, so the topmost is searched for: rows 7, 3
    // and 5 give 3.
    int first = rows.front().row();
    for (const QModelIndex& index : rows)
        first = std::min(first, index.row());
    return first;
}

int SCDynamicTable::GetEditedColumn() const { return mView.GetEditedColumn(); }

void SCDynamicTable::AddColumn(const SVTableTypes::Column& column)
{
    if (column.mName == SVDynamicTableDelegate::kNoColumnName || column.mName.empty())
        return;
    int index = mController->FindColumn(column.mName);
    // A column already shown is moved, not added twice. Either way it ends up last, which is why
    // the width below goes to the last index.
    if (index >= 0) {
        mController->MoveColumnToEnd(index);
    } else {
        mController->AppendColumn({column.mName, GetColumnKind(column.mName), GetColumnAlignment(column.mName)});
    }
    index = GetColumnCount() - 1;
    mView.setColumnWidth(index, std::max(column.mWidth, 0));
    ApplySortIndicator();
}

void SCDynamicTable::RemoveColumn(const std::string& columnId)
{
    // The default sort column stays, since the sort falls back to it. When the column being
    // removed is the sorted one, the sort moves to the default before the column goes.
    if (columnId == GetDefaultSortColumn())
        return;
    if (columnId == GetSortColumn())
        SetSort(GetDefaultSortColumn(), true);
    for (int index = mController->FindColumn(columnId); index >= 0; index = mController->FindColumn(columnId))
        mController->RemoveColumnAt(index);
    // Removing a column shifts the ones after it: with the sort on section 3, taking out section 1
    // leaves it on section 2, so the indicator is placed anew.
    ApplySortIndicator();
}

void SCDynamicTable::RenameColumn(const std::string& oldId, const std::string& newId)
{
    // Only a column chosen for sorting carries its new name into mSortColumn; the empty value of
    // the default sort stays empty.
    const bool sorted = !mSortColumn.empty() && mSortColumn == oldId;
    for (int index = mController->FindColumn(oldId); index >= 0; index = mController->FindColumn(oldId))
        mController->RenameColumnAt(index, newId);
    if (sorted)
        mSortColumn = newId;
    ApplySortIndicator();
}

int SCDynamicTable::StepRow(int row, bool backwards) const
{
    const int last = mController->rowCount() - 1;
    // Steps wrap around: with 5 rows, forwards from row 4 leads to row 0, and backwards from row 0
    // to row 4.
    if (backwards)
        return row <= 0 ? last : row - 1;
    return row >= last ? 0 : row + 1;
}

bool SCDynamicTable::IsEditableColumn(int column) const
{
    const SCDynamicController::Column* shown = mController->ColumnAt(column);
    return shown && SCDynamicController::IsEditableKind(shown->kind);
}

bool SCDynamicTable::StepToEditableColumn(int& column, int& row, bool backwards) const
{
    const int count = GetColumnCount();
    if (count == 0)
        return false;
    const int last = count - 1;
    // The search runs on copies, so the caller's column and row stay unchanged when no editable
    // column is found.
    int atColumn = column;
    int atRow = row;
    auto step = [&] {
        if (!backwards) {
            // A column outside the view is treated like one at the edge: forwards from column -1
            // in row 2 leads to column 0 in row 3.
            if (atColumn >= 0 && atColumn < last) {
                ++atColumn;
            } else {
                atColumn = 0;
                atRow = StepRow(atRow, false);
            }
        } else if (atColumn <= 0 || atColumn > last) {
            atColumn = last;
            atRow = StepRow(atRow, true);
        } else {
            --atColumn;
        }
    };
    // One step, then at most one more full round of the columns.
    step();
    // The round can return to the starting column one row further on. With 3 columns of which only
    // column 1 is editable, forwards from column 1, row 4 passes column 2, row 4 and column 0, row
    // 5 and ends at column 1, row 5.
    for (int tried = 0; !IsEditableColumn(atColumn); ++tried) {
        if (tried >= count)
            return false;
        step();
    }
    column = atColumn;
    row = atRow;
    return true;
}

void SCDynamicTable::ClickTable(int& row, int& column)
{
    SCDynamicController& controller = *mController;
    if (row < 0 || row >= controller.rowCount() || row >= GetRowCountShown())
        return;
    const bool backwards = QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ShiftModifier);
    const int edited = GetEditedColumn();
    // A click beside the columns, or on a non-editable column while another column is being
    // edited, goes on to the next editable cell, or the previous one with Shift held. This can
    // change the row as well.
    if (column < 0 || column >= GetColumnCount() || (edited != -1 && edited != column && !IsEditableColumn(column)))
        StepToEditableColumn(column, row, backwards);
    // Recorded before any branch, because the second pass reads the column back from the
    // controller.
    controller.SetClickedColumn(column);
    SVDynamicTableDelegate* delegate = GetDelegate();
    const std::string& id = controller.ColumnIdAt(column);
    const int kind = GetColumnKind(id);
    // Read-only columns select their row and edit nothing.
    if (!delegate || kind == SVDynamicTableDelegate::kReadOnlyText ||
        kind == SVDynamicTableDelegate::kReadOnlyWrappingText) {
        if (row != GetSelectedRow())
            SelectRow(row);
        return;
    }
    // A first click on a row takes the last branch below, where SelectRow makes it the clicked
    // row. The second pass, or a later click, then arrives here and edits.
    if (row == controller.GetClickedRow()) {
        const int pending = delegate->TakePendingSelectionRow();
        // A pending row is selected instead of editing only when the column cannot be edited on a
        // click; row is updated so that the caller sees the new place.
        if (!delegate->CanEditColumnOnClick(id) && pending >= 0 && pending < controller.rowCount()) {
            SelectRow(pending);
            row = pending;
        } else {
            // Icons and check boxes change on a click on the row already clicked, not on the
            // second pass of the click that selected it.
            if (kind == SVDynamicTableDelegate::kIconToggle) {
                if (!mSecondPass && !IsReadOnly())
                    controller.CommitToggle(controller.KeyAt(row), id);
            } else if (kind == SVDynamicTableDelegate::kCheckBox) {
                if (!mSecondPass && !IsReadOnly()) {
                    const SVTableTypes::Cell* cell = controller.CellAt(row, id);
                    // A value above 0 turns to 0; 0, a negative value or a missing cell turns to
                    // 1.
                    controller.CommitNumber(controller.KeyAt(row), id, cell && cell->mValue > 0 ? 0.0f : 1.0f);
                }
            } else {
                StartEditingCell(row, column);
            }
            // Read back from the selection, so the clicked row becomes -1 if the action left
            // nothing selected.
            controller.SetClickedRow(GetSelectedRow());
        }
    } else if (row == GetSelectedRow()) {
        // The row was selected without being the clicked row. Selecting it again records it as
        // clicked, so the next click edits; no second pass is queued.
        SelectRow(row);
    } else {
        SelectRow(row);
        // The second pass, after the current event, edits the clicked cell: the row is the
        // clicked row by then.
        const QPointer<SCDynamicTableView> view(&mView);
        // With the view as context, the timer is dropped if the view is destroyed, and the table
        // check covers a table that was removed or replaced meanwhile.
        QTimer::singleShot(0, &mView, [this, view] {
            if (!view || view->GetTable() != this)
                return;
            mSecondPass = true;
            try {
                // The clicked cell is read when the pass runs, not when it was queued. The
                // qualified name calls this class's version even if a subclass overrides
                // ClickCell.
                SCDynamicTable::ClickCell(mController->GetClickedRow(), mController->GetClickedColumn());
            } catch (const std::exception& error) {
                SVErrorHandler().LogError("Navigator table", error.what());
            }
            mSecondPass = false;
        });
    }
}

void SCDynamicTable::ClickCell(int row, int column)
{
    // ClickTable takes both by reference, so the base class receives the cell the click ended on,
    // not necessarily the one passed in.
    ClickTable(row, column);
    SVDynamicTable::ClickCell(row, column);
}

void SCDynamicTable::SetEnabled(bool enabled) { mView.setEnabled(enabled); }

bool SCDynamicTable::IsEnabled() const { return mView.isEnabled(); }

void SCDynamicTable::SelectRow(int row)
{
    QItemSelectionModel* selection = mView.selectionModel();
    if (!selection)
        return;
    // A row outside the model clears the selection but leaves the clicked row as it was.
    if (row < 0 || row >= mController->rowCount()) {
        selection->clearSelection();
        return;
    }
    // The current column is kept, so selecting another row does not move the current cell
    // sideways; column 0 is used when there is no current cell.
    const QModelIndex index = mController->index(row, std::max(mView.currentIndex().column(), 0));
    selection->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    mController->SetClickedRow(row);
}

void SCDynamicTable::StartEditingCell(int row, int column)
{
    if (row < 0 || row >= mController->rowCount() || !mController->ColumnAt(column))
        return;
    // A row that is already the topmost selected one is not selected again, so a selection of
    // several rows survives the start of an edit.
    if (GetSelectedRow() != row)
        SelectRow(row);
    mView.OpenEditor(mController->index(row, column));
}

void SCDynamicTable::DeselectAll()
{
    if (QItemSelectionModel* selection = mView.selectionModel())
        selection->clearSelection();
}

void SCDynamicTable::SetZoom(int percent)
{
    SVDynamicTable::SetZoom(percent);
    mView.SetZoomLevel(percent);
}

void SCDynamicTable::SetTextWrap(bool wrap)
{
    SVDynamicTable::SetTextWrap(wrap);
    mView.setWordWrap(wrap);
    if (wrap) {
        mView.resizeRowsToContents();
    } else {
        // Wrapping leaves each row with a height of its own, so turning it off must set them back
        // one by one. The hierarchy rectangle and the scroll position follow after, as they depend
        // on the heights.
        for (int row = 0; row < mController->rowCount(); ++row)
            mView.setRowHeight(row, mView.GetRowHeight());
    }
    mView.UpdateHierarchyRect();
    const int selected = GetSelectedRow();
    if (selected >= 0)
        ScrollRowToVisible(selected);
    mView.viewport()->update();
}

void SCDynamicTable::RemoveAllColumns() { mController->RemoveAllColumns(); }

void SCDynamicTable::ScrollRowToVisible(int row)
{
    if (row < 0 || row >= mController->rowCount() || GetColumnCount() == 0)
        return;
    const std::vector<int> visible = GetVisibleRows();
    // The first and last visible rows may be partly cut off, so only rows strictly between them
    // need no scrolling: with rows 10 to 20 visible, 15 stays put while 10 and 20 go to scrollTo.
    if (visible.size() == 2 && row > visible[0] && row < visible[1])
        return;
    mView.scrollTo(mController->index(row, 0));
}

void SCDynamicTable::ScrollToLastColumn(int)
{
    const int last = GetColumnCount() - 1;
    if (last < 0)
        return;
    // Scrolling to a cell in the top visible row keeps the vertical position. Without rows there
    // is no cell to scroll to, so the scroll bar is moved directly.
    const int row = std::max(mView.rowAt(0), 0);
    if (mController->rowCount() > 0)
        mView.scrollTo(mController->index(row, last));
    else
        mView.horizontalScrollBar()->setValue(mView.horizontalScrollBar()->maximum());
}

void SCDynamicTable::SetColumnWidth(const std::string& id, int width)
{
    const int index = mController->FindColumn(id);
    if (index >= 0)
        mView.setColumnWidth(index, std::max(width, 0));
}

int SCDynamicTable::GetColumnWidth(const std::string& id) const
{
    const int index = mController->FindColumn(id);
    // The -1 tells a column that is not shown from one whose width is 0.
    return index < 0 ? -1 : mView.columnWidth(index);
}

void SCDynamicTable::SetNumberOfRows(int count)
{
    mController->SetNumberOfRows(count);
    // While an editor is open the controller holds the new count back, so the rows are not yet the
    // new ones and their heights are left alone.
    if (IsTextWrap() && !mController->HasOpenEdit())
        mView.resizeRowsToContents();
    mView.UpdateHierarchyRect();
}

std::vector<int> SCDynamicTable::GetVisibleRows() const
{
    const int count = mController->rowCount();
    if (count == 0)
        return {};
    const int first = std::max(mView.rowAt(0), 0);
    int last = mView.rowAt(mView.viewport()->height() - 1);
    // No row at the bottom edge means the rows end above it: 3 rows in a tall view give {0, 2}.
    if (last < 0)
        last = count - 1;
    return {first, last};
}

bool SCDynamicTable::IsReadOnly() const
{
    const SVScript* script = GetScript();
    // Without a script the table is read-only; a script without a text is not.
    return !script || (script->GetText() && script->GetText()->IsReadOnly());
}

void SCDynamicTable::SetCellDelegate(std::unique_ptr<QAbstractItemDelegate> delegate)
{
    // The view does not own its delegate, so it is given the new one before the assignment below
    // destroys the old one.
    mView.setItemDelegate(delegate ? delegate.get() : mDefaultCellDelegate.data());
    mCellDelegate = std::move(delegate);
}

/*
 * Keeps the column options pane and the table shown in step, in both directions. RefreshColumnMenu
 * builds a fresh model from the table's delegate and hooks up its two callbacks: a changed check
 * leads to ApplyOptions, a finished rename to UpdateColumnOption. Adding, renaming and removing a
 * custom column go through the delegate first, then RefreshItem merges the delegate's new column
 * tree into the model and sizes the pane again. These methods work on mOptions, so
 * RefreshColumnMenu has to have created it before they run.
 */
#include "ui/navigator/panels/SCNavigatorViewController.h"

#include "model/tables/SVDynamicTable.h"
#include "model/tables/SVDynamicTableDelegate.h"
#include "ui/navigator/panels/SCTabOptionsDataSource.h"

#include <QScrollBar>
#include <QSplitter>
#include <QToolButton>
#include <QTreeView>

#include <algorithm>
#include <set>

namespace {

// The columns of the tree shown, as the table takes them.
SVTableTypes::Column AsColumn(const SVTableTypes::ColumnGroup& node)
{
    return {node.mName, node.mAlignment, node.mType, node.mWidth};
}

} // namespace

void SCNavigatorViewController::SetShouldShowTabOptions(bool show)
{
    // Stored even when there is no view, because RefreshItem later passes the flag back in to size
    // the pane again.
    mShouldShowTabOptions = show;
    if (!mOptionsView)
        return;
    // Room for the indentation of nested rows. With a depth of 2 and an indentation of 20, base is
    // 2 * 20 + 58 = 98; a least name width of 120 and a scroll bar of 15 then give a minimum of
    // 233.
    const int base = mOptions->GetDepth() * mOptionsView->indentation() + 58;
    mOptionsView->setHorizontalScrollBarPolicy(show ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    mOptionsView->setVerticalScrollBarPolicy(show ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    if (!show) {
        mOptionsView->setMinimumWidth(0);
        mOptionsView->setMaximumWidth(QWIDGETSIZE_MAX);
        if (mOutlets.showOptionsPane)
            mOutlets.showOptionsPane(0);
        if (QToolButton* button = ToolButton(kTabOptionsTag))
            button->setChecked(false);
        return;
    }
    const int scroller = mOptionsView->verticalScrollBar()->sizeHint().width();
    const int minimum = static_cast<int>(mOptions->GetMinWidth()) + base + scroller;
    const int maximum = static_cast<int>(mOptions->GetMaxWidth()) + base + scroller + 32;
    mOptionsView->setMinimumWidth(minimum);
    // Before the first SwapColumns the model reports a least width of 200 and a greatest of 0, so
    // maximum can fall below minimum; the larger of the two keeps the range valid.
    mOptionsView->setMaximumWidth(std::max(minimum, maximum));
    if (mOutlets.showOptionsPane)
        mOutlets.showOptionsPane(minimum);
    if (QToolButton* button = ToolButton(kTabOptionsTag))
        button->setChecked(true);
}

void SCNavigatorViewController::RefreshColumnMenu()
{
    auto made = std::make_unique<SCTabOptionsDataSource>();
    made->SetApplyHandler([this](SCTabOptionsItem&) { Guarded("options", [&] { ApplyOptions(); }); });
    made->SetRenameHandler([this](SCTabOptionsItem& item, const std::string& text) {
        Guarded("rename column", [&] { UpdateColumnOption(item, text); });
    });
    SVDynamicTable* table = DynamicTable();
    if (table && table->GetDelegate()) {
        made->SwapColumns(table->GetDelegate()->GetColumnGroups(*table), {table->GetDelegate()->GetOutlineColumn()});
        // SwapColumns checks just the outline column, so the columns the table displays are
        // checked in a second step. Swapping the order would lose these checks.
        made->SelectColumns(table->GetColumns(false));
    }
    if (mOptionsView)
        mOptionsView->setModel(made.get());
    // The view lets go of the old source before it goes.
    mOptions = std::move(made);
    if (mOptionsView)
        mOptionsView->expandAll();
}

void SCNavigatorViewController::ApplyOptions()
{
    SVDynamicTable* table = DynamicTable();
    if (!table)
        return;
    // The copied nodes still share their rows with the model through mPlatformData, so
    // AppliedColumns reads the current checks from them.
    const SVTableTypes::ColumnGroup tree = mOptions->GetRootColumnGroup();
    const std::vector<SVTableTypes::Column> columns =
        SCTabOptionsDataSource::AppliedColumns(tree, table->GetColumns(false));
    // Name and direction are read before SetColumns, so the choice below starts from the sort the
    // user had.
    const std::string remembered = table->GetSortColumn();
    const bool ascending = table->IsSortAscending();
    table->SetColumns(columns);
    // A sort column the writer just unchecked gives way to the default sort column.
    table->SetSort(SCTabOptionsDataSource::SortColumnAfterApply(remembered, columns, table->GetDefaultSortColumn()),
                   ascending);
    table->SaveSettings();
    table->Update();
    table->SetTextWrap(table->IsTextWrap());
    // With no column left there is nothing to scroll to. A negative selected row is raised to 0.
    if (!columns.empty())
        table->ScrollToLastColumn(std::max(table->GetSelectedRow(), 0));
}

SCTabOptionsItem* SCNavigatorViewController::RefreshItem(SCTabOptionsItem*, bool makeEditable)
{
    SVDynamicTable* table = DynamicTable();
    if (!table || !table->GetDelegate())
        return nullptr;
    SCTabOptionsItem* made = mOptions->UpdateColumns(table->GetDelegate()->GetColumnGroups(*table), makeEditable);
    // New names can change the widths and the depth, so the pane is measured again; the stored
    // flag keeps it open or folded as it was.
    SetShouldShowTabOptions(mShouldShowTabOptions);
    if (mOptionsView) {
        // The model was reset, which makes a tree view forget its expanded rows and its current
        // row.
        mOptionsView->expandAll();
        if (made)
            mOptionsView->setCurrentIndex(mOptions->IndexOf(*made));
    }
    return made;
}

void SCNavigatorViewController::AddColumnOption(SCTabOptionsItem& group)
{
    SVDynamicTable* table = DynamicTable();
    if (!table || !table->GetDelegate() || !group.column)
        return;
    table->GetDelegate()->AddCustomColumn(*table, *group.column, std::string());
    // The flag makes the added row editable at once, even when its group is not in edit.
    RefreshItem(&group, true);
}

void SCNavigatorViewController::UpdateColumnOption(SCTabOptionsItem& item, const std::string& text)
{
    SVDynamicTable* table = DynamicTable();
    if (!table || !table->GetDelegate() || !item.column)
        return;
    SCTabOptionsItem* group = mOptions->ParentGroup(item);
    // An unchanged name needs no rename. A row that was editable just because it was new becomes a
    // check row again, unless its group is in edit.
    if (text == item.column->mName) {
        if (mOptionsView)
            mOptionsView->clearSelection();
        item.isEditable = group && group->inEditState;
        return;
    }
    // Copied, because item and its column can go when the tree is replaced below.
    const std::string old = item.column->mName;
    const bool inEdit = group && group->inEditState;
    table->GetDelegate()->RenameCustomColumn(*table, old, text);
    // The renamed row goes with the old tree; its group is carried over.
    RefreshItem(group, inEdit);
    if (group)
        mOptions->ReloadGroup(*group);
    // The merge finds no old row under the new name and makes an unchecked one, so the checks are
    // taken again from the table, after the refresh.
    mOptions->SelectColumns(table->GetColumns(false));
}

void SCNavigatorViewController::RemoveColumnOption(SCTabOptionsItem& item)
{
    SVDynamicTable* table = DynamicTable();
    if (!table || !table->GetDelegate() || !item.column)
        return;
    SCTabOptionsItem* group = mOptions->ParentGroup(item);
    // The group and its state are looked up while item still has its place in the tree; after the
    // refresh its row may be gone.
    const bool inEdit = group && group->inEditState;
    const SVTableTypes::Column column = AsColumn(*item.column);
    table->GetDelegate()->RemoveCustomColumn(*table, column);
    RefreshItem(group, inEdit);
}

void SCNavigatorViewController::EditColumnOptions(SCTabOptionsItem& group, bool edit)
{
    // Set first, since ReloadGroup copies this flag to the rows of the group.
    group.inEditState = edit;
    mOptions->ReloadGroup(group);
}

void SCNavigatorViewController::SelectAllColumnOptions(SCTabOptionsItem& group, bool select)
{
    // SetGroupChecks does not call the apply handler, so the table is updated once for the whole
    // group instead of once per row.
    mOptions->SetGroupChecks(group, select);
    ApplyOptions();
}

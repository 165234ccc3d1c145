/*
 * Carries a row drag from its start to its drop. startDrag has PrepareRowDrag make the drag data
 * and then runs the drag; meanwhile the enter and move events ask AcceptsDrop, and dropEvent turns
 * the pointer into a row through DropTargetRow and hands it to PerformDrop, which makes one
 * MoveRow on the table. Rows travel as keys and are looked up again at the drop. The range
 * mDragStart to mDragEnd is set with the data and must last until the drag ends, because
 * DropTargetRow reads it.
 */
#include "ui/tables/SCDynamicTableView.h"

#include "core/services/dialogs/SVDialogFactory.h"
#include "model/tables/SVDynamicTableDelegate.h"
#include "ui/tables/SCDynamicController.h"
#include "ui/tables/SCDynamicRowDragData.h"
#include "ui/tables/SCDynamicTable.h"

#include <QDrag>
#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QMimeData>

#include <cstdlib>

namespace {

constexpr char kSortTitle[] = "Sort Table";
constexpr char kSortText[] = "To reorder script content, the table must be in linear order.";

// Whether the table shows its rows in their order in the script.
bool IsLinearOrder(const SCDynamicTable& table)
{
    return table.GetSortColumn() == SVDynamicTableDelegate::kOrderColumn && table.IsSortAscending();
}

} // namespace

std::unique_ptr<QMimeData> SCDynamicTableView::PrepareRowDrag(int row, Qt::KeyboardModifiers modifiers,
                                                              bool movedVertically)
{
    // Cleared first, so that a refusal below leaves no range of an earlier drag.
    ClearDrag();
    SCDynamicController* controller = GetController();
    if (!controller || !controller->IsModelRow(row) || controller->columnCount() == 0)
        return nullptr;
    SVDynamicTableDelegate* delegate = mTable->GetDelegate();
    if (mTable->IsReadOnly() || !delegate || !delegate->CanMoveRows() || !mTable->GetFilter().empty())
        return nullptr;
    // The row is known by its key from here on: sorting renumbers the rows.
    const std::string key = controller->KeyAt(row);
    if (!IsLinearOrder(*mTable)) {
        if (!movedVertically)
            return nullptr;
        const int answer = ShowAlert(kSortTitle, kSortText, 1, nullptr, nullptr, "Sort", "Cancel");
        // Only 0, the "Sort" answer, goes on; any other leaves the table's sort as it was.
        if (answer != 0) {
            ClearDrag();
            return nullptr;
        }
        mTable->SetSort(SVDynamicTableDelegate::kOrderColumn, true);
        mTable->Update();
        // The sort may have taken the pressed row from 2 to 7; the group, the range and the keys
        // below need the new number.
        row = controller->RowOfKey(key);
        if (!controller->IsModelRow(row))
            return nullptr;
    }
    SCDynamicRowDragData data;
    data.token = mToken;
    data.withGroup = !modifiers.testFlag(Qt::AltModifier);
    int end = row;
    if (data.withGroup) {
        const auto [first, last] = delegate->GetRowGroupRange(*mTable, row);
        // The group goes along only when the pressed row is its first: in a group of rows 4 to 7,
        // pressing 4 gives the end 7 and four keys, while pressing 5 keeps the end at 5, with one
        // key.
        if (first == row && last > row && last < controller->rowCount())
            end = last;
    }
    mDragStart = row;
    mDragEnd = end;
    for (int at = row; at <= end; ++at)
        data.keys.push_back(controller->KeyAt(at));
    viewport()->update(GetDragSourceFrame().adjusted(-2, -2, 2, 2));
    return std::unique_ptr<QMimeData>(data.ToMimeData());
}

void SCDynamicTableView::startDrag(Qt::DropActions)
{
    std::unique_ptr<QMimeData> data;
    Guarded("startDrag", [&] {
        const int row = mPressedIndex.isValid() ? mPressedIndex.row() : currentIndex().row();
        data = PrepareRowDrag(row, QGuiApplication::queryKeyboardModifiers(),
                              std::abs(mDragPosition.y() - mPressPosition.y()) >= 1);
    });
    // Null after a refusal and also after an error that Guarded has logged.
    if (!data)
        return;
    auto* drag = new QDrag(this);
    drag->setMimeData(data.release());
    SetIsDragging(true);
    // exec returns only when the drag is over, so a drop on this view runs inside it and still
    // finds the range set; clearing must wait until after it.
    drag->exec(Qt::MoveAction, Qt::MoveAction);
    SetIsDragging(false);
    ClearDrag();
}

bool SCDynamicTableView::AcceptsDrop(const QMimeData* data) const
{
    if (!mTable || mTable->IsReadOnly() || !mTable->GetDelegate() || !mTable->GetDelegate()->CanMoveRows() ||
        !mTable->GetFilter().empty())
        return false;
    const std::optional<SCDynamicRowDragData> rows = SCDynamicRowDragData::Read(data);
    return rows && rows->token == mToken;
}

int SCDynamicTableView::DropTargetRow(const QPoint& position) const
{
    const SCDynamicController* controller = GetController();
    if (!controller)
        return -1;
    const QModelIndex index = indexAt(position);
    int target = controller->rowCount();
    if (index.isValid()) {
        // On a row the drop goes above it; at its lower edge, below it.
        const QRect rect = visualRect(index);
        // With a rect whose bottom is 50, a y of 48 to 50 lands below the row and a smaller one
        // above it.
        target = position.y() >= rect.bottom() - 2 ? index.row() + 1 : index.row();
    }
    // With rows 4 to 7 dragged, the targets 5, 6 and 7 become 8, since a group cannot land inside
    // itself. Target 4 stays and is refused by PerformDrop.
    if (mDragStart != kNoRange && mDragStart < target && target <= mDragEnd)
        target = mDragEnd + 1;
    return target;
}

bool SCDynamicTableView::PerformDrop(const QMimeData* data, int target)
{
    if (!AcceptsDrop(data))
        return false;
    SCDynamicController& controller = *GetController();
    const std::optional<SCDynamicRowDragData> rows = SCDynamicRowDragData::Read(data);
    // One key without a row refuses the whole drop, before anything has moved.
    for (const std::string& key : rows->keys)
        if (controller.RowOfKey(key) < 0)
            return false;
    const int from = controller.RowOfKey(rows->keys.front());
    // The target is the row to land before, so for row 4 both 4 and 5 mean its present place.
    if (target < 0 || target > controller.rowCount() || from == target || from + 1 == target)
        return false;
    mTable->MoveRow(from, target, rows->withGroup);
    if (!window()->isActiveWindow())
        window()->activateWindow();
    return true;
}

void SCDynamicTableView::dragEnterEvent(QDragEnterEvent* event)
{
    Guarded("dragEnterEvent", [&] {
        if (!AcceptsDrop(event->mimeData())) {
            event->ignore();
            return;
        }
        event->setDropAction(Qt::MoveAction);
        event->accept();
    });
}

void SCDynamicTableView::dragMoveEvent(QDragMoveEvent* event)
{
    Guarded("dragMoveEvent", [&] {
        if (!AcceptsDrop(event->mimeData())) {
            event->ignore();
            return;
        }
        // The base class sees to scrolling and the drop indicator but may ignore the event, so the
        // accept has to come after it.
        QTableView::dragMoveEvent(event);
        event->setDropAction(Qt::MoveAction);
        event->accept();
        viewport()->update(GetDragSourceFrame().adjusted(-2, -2, 2, 2));
    });
}

void SCDynamicTableView::dragLeaveEvent(QDragLeaveEvent* event)
{
    Guarded("dragLeaveEvent", [&] {
        QTableView::dragLeaveEvent(event);
        viewport()->update();
    });
}

void SCDynamicTableView::dropEvent(QDropEvent* event)
{
    Guarded("dropEvent", [&] {
        const bool moved = PerformDrop(event->mimeData(), DropTargetRow(event->position().toPoint()));
        if (!moved) {
            event->ignore();
            return;
        }
        event->setDropAction(Qt::MoveAction);
        event->accept();
    });
    // The base dropEvent is not called, so the view leaves Qt's drag state here, after a refused
    // or failed drop too.
    setState(QAbstractItemView::NoState);
    viewport()->update();
}

/*
 * Runs the table's view: it turns mouse, key and menu events into calls on the attached
 * SCDynamicTable, keeps track of one cell editor, applies the zoom and draws a group outline or
 * drag highlight over the cells. Qt's own mouse selection is switched off; a press is remembered
 * in mPressedIndex, and a release on the same cell becomes ClickCell. An edit starts in edit(),
 * which registers the cell with the controller and in mEditedIndex before Qt creates the editor,
 * and closeEditor() takes both back. SetTable must supply a table before cells can be edited or
 * clicks have an effect.
 */
#include "ui/tables/SCDynamicTableView.h"

#include "core/services/logs/SVErrorHandler.h"
#include "model/scrap/SVScrapSourceIdentity.h"
#include "model/tables/SVDynamicTableDelegate.h"
#include "ui/tables/SCDynamicController.h"
#include "ui/tables/SCDynamicTable.h"
#include "ui/tables/SCDynamicTableHeaderView.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <exception>

SCDynamicTableView::SCDynamicTableView(QWidget* parent)
    : QTableView(parent), mHeader(new SCDynamicTableHeaderView(this)), mToken(SVScrapSourceIdentity::Next())
{
    setHorizontalHeader(mHeader);
    verticalHeader()->hide();
    // Lets rows become as low as a small zoom or the delegate asks, instead of stopping at the
    // style's minimum height.
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Qt opens no editor by itself; editors come from OpenEditor, which passes AllEditTriggers
    // explicitly.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setAlternatingRowColors(true);
    setShowGrid(true);
    setGridStyle(Qt::SolidLine);
    setWordWrap(false);
    setDragEnabled(true);
    setAcceptDrops(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    setDefaultDropAction(Qt::MoveAction);
    setDropIndicatorShown(true);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    ApplyZoom();
}

SCDynamicTableView::~SCDynamicTableView() = default;

void SCDynamicTableView::SetTable(SCDynamicTable* table)
{
    mTable = table;
    mHeader->SetTable(table);
    // The indexes and row ranges refer to the former table's rows, so they are dropped before the
    // new table is used. A null table stops after this reset.
    mEditedIndex = QPersistentModelIndex();
    mPressedIndex = QPersistentModelIndex();
    mGroupStart = mGroupEnd = -1;
    mDragStart = kNoRange;
    mDragEnd = 0;
    if (!table)
        return;
    // An editor whose row is gone closes without writing.
    connect(&table->GetController(), &SCDynamicController::EditedRowGone, this, [this] {
        if (QWidget* editor = GetEditor())
            closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
    });
    SetZoomLevel(table->GetZoom());
}

SCDynamicController* SCDynamicTableView::GetController() const
{
    return mTable ? &mTable->GetController() : nullptr;
}

// An exception ends just the rest of that handler: what it had already done stays in effect, and
// the event loop goes on.
void SCDynamicTableView::Guarded(const char* handler, const std::function<void()>& work)
{
    try {
        work();
    } catch (const std::exception& error) {
        SVErrorHandler().LogError("Navigator table", std::string(handler) + ": " + error.what());
    } catch (...) {
        SVErrorHandler().LogError("Navigator table", std::string(handler) + ": an unknown error");
    }
}

// ---- zoom ----

void SCDynamicTableView::SetZoomLevel(int percent)
{
    const double scale = SVDynamicTable::GetZoomScale(percent);
    // A scale of zero or less would give rows and fonts without size, so it falls back to 1.0.
    mZoomScale = scale > 0 ? scale : 1.0;
    ApplyZoom();
}

int SCDynamicTableView::GetRowHeight() const { return static_cast<int>(std::lround(kBaseRowHeight * mZoomScale)); }

// Passes the current scale on to the view, the controller and the header, so that text, rows and
// header grow together. It also runs without a table, as in the constructor.
void SCDynamicTableView::ApplyZoom()
{
    QFont scaled = font();
    // Set in pixels, as the row height is, so that text and rows keep their proportion at each
    // zoom.
    scaled.setPixelSize(static_cast<int>(std::lround(kBaseFontPixels * mZoomScale)));
    setFont(scaled);
    if (SCDynamicController* controller = GetController())
        controller->SetFont(scaled);
    verticalHeader()->setDefaultSectionSize(GetRowHeight());
    mHeader->setFont(scaled);
    mHeader->SetZoomScale(mZoomScale);
    // Comes after the font and default height are set, because wrapped rows are measured with the
    // new font.
    if (mTable && mTable->IsTextWrap())
        resizeRowsToContents();
    // The cell being edited stays in sight.
    if (mEditedIndex.isValid())
        scrollTo(mEditedIndex);
    viewport()->update();
}

// ---- editing ----

bool SCDynamicTableView::OpenEditor(const QModelIndex& index)
{
    // AllEditTriggers makes Qt open the editor whatever triggers are set, and it is also the mark
    // by which edit() recognises a deliberate opening.
    return edit(index, QAbstractItemView::AllEditTriggers, nullptr);
}

bool SCDynamicTableView::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
    SCDynamicController* controller = GetController();
    if (!controller || !index.isValid())
        return false;
    // Calls that Qt makes itself while handling events must still reach the base class, which
    // offers the event to the delegate's editorEvent; the pop-up menus of colour and choice cells
    // depend on that.
    if ((mEditedIndex.isValid() && mEditedIndex == index) || trigger != QAbstractItemView::AllEditTriggers)
        return QTableView::edit(index, trigger, event);
    // A read-only script and columns that edit nothing open no editor.
    const SCDynamicController::Column* column = controller->ColumnAt(index.column());
    if (mTable->IsReadOnly() || !column || !SCDynamicController::IsEditableKind(column->kind) ||
        !controller->IsModelRow(index.row()))
        return false;
    // Both records are made before Qt creates the editor, because GetEditor finds the widget
    // through mEditedIndex. If no editor appears, both are taken back below, so no half-open edit
    // remains.
    controller->BeginEdit(index.row(), index.column());
    mEditedIndex = index;
    if (QTableView::edit(index, trigger, event) && GetEditor())
        return true;
    mEditedIndex = QPersistentModelIndex();
    controller->EndEdit();
    return false;
}

void SCDynamicTableView::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    // A call for some other widget gets the base handling but leaves the record of the current
    // edit alone.
    const bool ours = editor && editor == GetEditor();
    const bool next = hint == QAbstractItemDelegate::EditNextItem;
    const bool previous = hint == QAbstractItemDelegate::EditPreviousItem;
    // Read before the base class closes the editor: afterwards GetEditor finds nothing and both
    // would be -1.
    int row = GetEditedRow();
    int column = GetEditedColumn();
    // Tab moves as the table steps (row-wise, editable columns only), not as Qt's cursor does.
    QTableView::closeEditor(editor, next || previous ? QAbstractItemDelegate::NoHint : hint);
    if (!ours)
        return;
    // Cleared before the step to the next cell, since StartEditingCell may open a new editor that
    // sets it again.
    mEditedIndex = QPersistentModelIndex();
    Guarded("closeEditor", [&] {
        if (SCDynamicController* controller = GetController())
            controller->EndEdit();
        if ((next || previous) && mTable && row >= 0 && mTable->StepToEditableColumn(column, row, previous))
            mTable->StartEditingCell(row, column);
    });
}

void SCDynamicTableView::commitData(QWidget* editor)
{
    Guarded("commitData", [&] { QTableView::commitData(editor); });
}

// Gives -1 unless an editor widget is open, even if the controller still has a row on record.
int SCDynamicTableView::GetEditedRow() const
{
    const SCDynamicController* controller = GetController();
    return controller && GetEditor() ? controller->GetEditedRow() : -1;
}

int SCDynamicTableView::GetEditedColumn() const
{
    const SCDynamicController* controller = GetController();
    // Looked up by identifier, so the answer is the column's present position rather than the one
    // it had when the edit began.
    return controller && GetEditor() ? controller->FindColumn(controller->GetEditedColumnId()) : -1;
}

QWidget* SCDynamicTableView::GetEditor() const
{
    return mEditedIndex.isValid() ? indexWidget(mEditedIndex) : nullptr;
}

// ---- events ----

QItemSelectionModel::SelectionFlags SCDynamicTableView::selectionCommand(const QModelIndex& index,
                                                                        const QEvent* event) const
{
    // The table selects on a click itself (ClickCell); keys select as Qt's do.
    if (event && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease ||
                  event->type() == QEvent::MouseMove || event->type() == QEvent::MouseButtonDblClick))
        return QItemSelectionModel::NoUpdate;
    return QTableView::selectionCommand(index, event);
}

void SCDynamicTableView::keyPressEvent(QKeyEvent* event)
{
    Guarded("keyPressEvent", [&] {
        if (!mTable) {
            QTableView::keyPressEvent(event);
            return;
        }
        // Command keys belong to the window's commands.
        if (event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)) {
            // An ignored key event goes on to the parent widget.
            event->ignore();
            return;
        }
        // While an editor is open these keys are left to text editing and delete no row. Otherwise
        // the key is accepted even when nothing is selected or the table is read-only.
        if ((event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete) && !GetEditor()) {
            const int row = mTable->GetSelectedRow();
            if (row >= 0 && !mTable->IsReadOnly())
                mTable->DeleteRows(row, row);
            event->accept();
            return;
        }
        // The base class moves the selection first; the row is read afterwards, so the table hears
        // of the new one.
        QTableView::keyPressEvent(event);
        const int row = mTable->GetSelectedRow();
        if (row >= 0) {
            mTable->GetController().SetClickedRow(row);
            // Without a current cell the column is -1, which is reported as column 0.
            mTable->NotifySelectionChanged(row, std::max(currentIndex().column(), 0));
        }
    });
}

void SCDynamicTableView::mousePressEvent(QMouseEvent* event)
{
    Guarded("mousePressEvent", [&] {
        // Other buttons store an invalid index, so they can start neither a click nor a drag.
        mPressedIndex = event->button() == Qt::LeftButton ? indexAt(event->position().toPoint()) : QModelIndex();
        mPressPosition = event->position().toPoint();
        mDragPosition = mPressPosition;
        QTableView::mousePressEvent(event);
    });
}

void SCDynamicTableView::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    // The distance is the sum of both axes: with a start distance of 10, moving 6 across and 4
    // down begins a drag. Smaller movements stay a possible click.
    if ((event->buttons() & Qt::LeftButton) && mPressedIndex.isValid() && dragEnabled() && !mDragging &&
        (at - mPressPosition).manhattanLength() >= QApplication::startDragDistance()) {
        mDragPosition = at;
        startDrag(Qt::MoveAction);
        // With the pressed cell forgotten, the release after the drag is not taken for a click,
        // and further moves start no second drag. Resetting the state takes Qt out of its dragging
        // mode.
        mPressedIndex = QPersistentModelIndex();
        setState(QAbstractItemView::NoState);
        event->accept();
        return;
    }
    Guarded("mouseMoveEvent", [&] { QTableView::mouseMoveEvent(event); });
}

void SCDynamicTableView::mouseReleaseEvent(QMouseEvent* event)
{
    Guarded("mouseReleaseEvent", [&] {
        QTableView::mouseReleaseEvent(event);
        const QModelIndex index = indexAt(event->position().toPoint());
        // Pressing on one cell and releasing on another does nothing here. The index is not
        // cleared after a click, so the release that ends a double click can reach ClickCell too.
        if (event->button() != Qt::LeftButton || !mTable || !index.isValid() || index != mPressedIndex)
            return;
        mTable->ClickCell(index.row(), index.column());
    });
}

void SCDynamicTableView::mouseDoubleClickEvent(QMouseEvent* event)
{
    Guarded("mouseDoubleClickEvent", [&] {
        QTableView::mouseDoubleClickEvent(event);
        const QModelIndex index = indexAt(event->position().toPoint());
        if (event->button() == Qt::LeftButton && mTable && index.isValid())
            mTable->DoubleClickCell(index.row(), index.column());
    });
}

void SCDynamicTableView::contextMenuEvent(QContextMenuEvent* event)
{
    Guarded("contextMenuEvent", [&] {
        const QModelIndex index = indexAt(event->pos());
        event->accept();
        if (!mTable || !index.isValid())
            return;
        if (!window()->isActiveWindow())
            window()->activateWindow();
        // The event's position is relative to the viewport, while the menu is placed in window
        // coordinates.
        const QPoint at = viewport()->mapTo(window(), event->pos());
        mTable->ShowRowContextMenu(index.row(), index.column(), SVGenericPoint<int>(at.x(), at.y()));
    });
}

void SCDynamicTableView::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected)
{
    QTableView::selectionChanged(selected, deselected);
    // The outline belongs to the selected row's group, so it is worked out again on each change of
    // selection.
    Guarded("selectionChanged", [&] { UpdateHierarchyRect(); });
}

// ---- group outline and drag feedback ----

QRect SCDynamicTableView::RowsFrame(int first, int last) const
{
    const SCDynamicController* controller = GetController();
    // An unset range of -1, a range past the last row and a table without columns all give an
    // empty rectangle, which callers take as nothing to draw.
    if (!controller || first < 0 || last < first || last >= controller->rowCount() || controller->columnCount() == 0)
        return {};
    const int lastColumn = controller->columnCount() - 1;
    const int top = rowViewportPosition(first);
    const int bottom = rowViewportPosition(last) + rowHeight(last);
    const int left = columnViewportPosition(0);
    const int right = columnViewportPosition(lastColumn) + columnWidth(lastColumn);
    // QRect's corner points are inclusive, hence the -1: a row at 40 with height 20 ends at 59.
    // The positions are relative to the viewport and shift with scrolling, so the frame is
    // computed afresh and not stored.
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

QRect SCDynamicTableView::GetGroupFrame() const { return RowsFrame(mGroupStart, mGroupEnd); }

QRect SCDynamicTableView::GetDragSourceFrame() const
{
    return mDragStart == kNoRange ? QRect() : RowsFrame(mDragStart, mDragEnd);
}

void SCDynamicTableView::UpdateHierarchyRect()
{
    // The old outline is marked for repainting while its rows are still known; after the reset its
    // place would be lost. The margin of 2 covers the pen and its smoothed edge.
    viewport()->update(GetGroupFrame().adjusted(-2, -2, 2, 2));
    mGroupStart = mGroupEnd = -1;
    if (!mTable || !mTable->GetDelegate())
        return;
    const int selected = mTable->GetSelectedRow();
    if (selected < 0 || selected >= mTable->GetRowCountShown())
        return;
    const auto [start, end] = mTable->GetDelegate()->GetRowGroupRange(*mTable, selected);
    // A group needs at least two rows: 3 to 3 draws no outline, 3 to 5 draws one around three
    // rows.
    if (start >= 0 && start < end) {
        mGroupStart = start;
        mGroupEnd = end;
        viewport()->update(GetGroupFrame().adjusted(-2, -2, 2, 2));
    }
}

void SCDynamicTableView::SetIsDragging(bool dragging)
{
    mDragging = dragging;
    // paintEvent switches between outline and highlight on this flag, so both areas need
    // repainting.
    viewport()->update(GetDragSourceFrame().adjusted(-2, -2, 2, 2));
    viewport()->update(GetGroupFrame().adjusted(-2, -2, 2, 2));
}

void SCDynamicTableView::ClearDrag()
{
    // The repaint is requested before the range is reset, since GetDragSourceFrame is empty
    // afterwards.
    viewport()->update(GetDragSourceFrame().adjusted(-2, -2, 2, 2));
    viewport()->update(GetGroupFrame().adjusted(-2, -2, 2, 2));
    mDragStart = kNoRange;
    mDragEnd = 0;
}

QPainterPath SCDynamicTableView::RoundedPath(const QRect& frame)
{
    QPainterPath path;
    // Inset by 10 at the sides, and by half a pixel above and below so that the line stays within
    // the rows.
    path.addRoundedRect(QRectF(frame).adjusted(10, 0.5, -10, -0.5), 5, 5);
    return path;
}

void SCDynamicTableView::paintEvent(QPaintEvent* event)
{
    Guarded("paintEvent", [&] {
        // The cells are painted first, so the outline or highlight lies on top of them.
        QTableView::paintEvent(event);
        const QRect group = GetGroupFrame();
        const QRect dragged = GetDragSourceFrame();
        // Leaves when the current mode has nothing to show: no group outside a drag, or no source
        // rows during one.
        if ((mDragging || group.isEmpty()) && (!mDragging || dragged.isEmpty()))
            return;
        const QPalette::ColorGroup state = window()->isActiveWindow() ? QPalette::Active : QPalette::Inactive;
        QColor color = palette().color(state, QPalette::Highlight);
        QPainter painter(viewport());
        painter.setRenderHint(QPainter::Antialiasing);
        if (!mDragging) {
            painter.setPen(QPen(color, 1.5));
            painter.setBrush(Qt::NoBrush);
            painter.drawPath(RoundedPath(group));
        } else {
            // A quarter opacity keeps the text of the dragged rows readable under the fill.
            color.setAlphaF(0.25f);
            painter.fillPath(RoundedPath(dragged), color);
        }
    });
}

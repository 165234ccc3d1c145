#pragma once

#include <QTableView>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QMimeData;
class QPainterPath;
class SCDynamicController;
class SCDynamicTable;
class SCDynamicTableHeaderView;

// The Qt table view of one navigator table. Clicks go to the table (a click on a new row selects
// it, the next pass of the event loop opens the clicked cell's editor); Qt never selects or edits
// on its own. Keys: Backspace and Delete outside an editor delete the selected row through the
// table's delegate, keys with Ctrl go on to the window's commands, every other key moves as Qt
// moves and tells the table the new selection. A right click on a row opens the row's menu.
//
// Zoom scales the cells' font, the row height and the header by the table's zoom scale. The view
// outlines the selected row's group and fills the rows being dragged. Rows are dragged only in
// ascending "Order" and unfiltered (otherwise the "Sort Table" alert offers to sort); the drag
// data carries the rows' keys and this view's token, and a drop is taken only from this view,
// each key checked against the rows, as one move. A read-only script opens no editor and starts
// no drag. Nothing a table call throws leaves an event handler: it is logged there.
class SCDynamicTableView : public QTableView {
    Q_OBJECT
public:
    // The metrics at zoom scale 1.
    static constexpr int kBaseRowHeight = 17;
    static constexpr int kBaseFontPixels = 11;
    static constexpr int kBaseHeaderHeight = 20;
    static constexpr int kMinHeaderHeight = 28;
    // The drag range of no drag.
    static constexpr int kNoRange = 0x7fffffff;

    explicit SCDynamicTableView(QWidget* parent = nullptr);
    ~SCDynamicTableView() override;

    // The table the view shows; set once by the table (null when it goes).
    void SetTable(SCDynamicTable* table);
    SCDynamicTable* GetTable() const { return mTable; }
    SCDynamicController* GetController() const;
    SCDynamicTableHeaderView& GetHeader() const { return *mHeader; }

    // ---- zoom ----
    // Scales the font, the rows and the header by the table's zoom scale of the percent.
    void SetZoomLevel(int percent);
    double GetZoomScale() const { return mZoomScale; }
    // The row height at the current zoom.
    int GetRowHeight() const;

    // ---- editing ----
    // Opens the editor of the cell unless the script is read-only or the column's kind edits
    // nothing; whether an editor opened.
    bool OpenEditor(const QModelIndex& index);
    // The row and column of the open editor; -1 when none is open.
    int GetEditedRow() const;
    int GetEditedColumn() const;
    // The editor's widget; null when none is open.
    QWidget* GetEditor() const;

    // ---- row groups and drags ----
    // The selected row's group, outlined when it spans more than one row.
    void UpdateHierarchyRect();
    // The frames in viewport coordinates (empty when there is none).
    QRect GetGroupFrame() const;
    QRect GetDragSourceFrame() const;
    // The rows the drag moves: {start, end}; start is kNoRange when no drag is set.
    std::pair<int, int> GetDragRange() const { return {mDragStart, mDragEnd}; }
    bool IsDragging() const { return mDragging; }
    void SetIsDragging(bool dragging);
    void ClearDrag();
    // A drag attempt at the row: the drag data, or null when the drag is refused (no row, a
    // read-only script, a table whose delegate moves no rows, a filter, or a sort the writer
    // keeps). Outside ascending "Order" it asks "Sort Table"; a sideways move alone is refused
    // without asking. Alt drags the row alone.
    std::unique_ptr<QMimeData> PrepareRowDrag(int row, Qt::KeyboardModifiers modifiers, bool movedVertically);
    // This view's token in its drag data.
    std::uint64_t GetDragToken() const { return mToken; }
    // Whether a drop of the data would be taken: row data of this view.
    bool AcceptsDrop(const QMimeData* data) const;
    // The row a drop at the viewport position lands before (the row count below the rows),
    // moved past the dragged group when it falls inside it.
    int DropTargetRow(const QPoint& position) const;
    // The drop: one move of the data's first row to the target row; whether a move was made.
    bool PerformDrop(const QMimeData* data, int target);

protected:
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    // The editor's text goes into the script here; an error of the model is logged.
    void commitData(QWidget* editor) override;
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event = nullptr) const override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    // A row pressed and moved far enough starts its drag, selected or not.
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void startDrag(Qt::DropActions supportedActions) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override;

private:
    // Runs the handler's work; a thrown error is logged under the handler's name.
    void Guarded(const char* handler, const std::function<void()>& work);
    QRect RowsFrame(int first, int last) const;
    static QPainterPath RoundedPath(const QRect& frame);
    void ApplyZoom();

    SCDynamicTable* mTable = nullptr;
    SCDynamicTableHeaderView* mHeader;
    double mZoomScale = 1.0;
    QPersistentModelIndex mEditedIndex;
    QPersistentModelIndex mPressedIndex;
    QPoint mPressPosition;
    QPoint mDragPosition;
    int mGroupStart = -1;
    int mGroupEnd = -1;
    int mDragStart = kNoRange;
    int mDragEnd = 0;
    bool mDragging = false;
    std::uint64_t mToken;
};

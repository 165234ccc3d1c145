#pragma once

#include "ui/panes/KWCollectionGrid.h"
#include "ui/panes/KWCollectionViewInterfaces.h"

#include <QAbstractScrollArea>
#include <QPixmap>
#include <QPoint>
#include <QTimer>

#include <optional>

class KWCollectionViewCell;
class QMimeData;

// The scrolling grid of cells over Qt: its viewport hosts the cell widgets of the visible range
// (KWCollectionGrid does the layout, the reuse and the selection), the mouse selects, hovers,
// drags from 4 points away and opens the context menu at once, the keys move the selection, and
// it is the drop target of the types its data source names. Nothing a handler throws leaves it:
// the error is logged. Main thread only.
class KWCollectionView : public QAbstractScrollArea, private KWGridListener {
    Q_OBJECT
public:
    static constexpr int kDragThreshold = 4;
    static constexpr int kAutoScrollInterval = 50;
    static constexpr double kDragImageOpacity = 0.4;

    explicit KWCollectionView(QWidget* parent = nullptr);
    ~KWCollectionView() override;

    KWCollectionGrid& GetGrid() { return mGrid; }
    const KWCollectionGrid& GetGrid() const { return mGrid; }
    void SetDataSource(KWCollectionViewDataSource* source);
    KWCollectionViewDataSource* GetDataSource() const { return mSource; }
    void SetDelegate(KWCollectionViewDelegate* delegate) { mDelegate = delegate; }
    KWCollectionViewDelegate* GetDelegate() const { return mDelegate; }

    // The grid's operations that change what the view shows.
    void ReloadData();
    void Restart();
    void RefreshData();
    void SetCellSize(double width, double height);
    void SetDesiredNumberOfColumns(std::uint64_t columns);
    KWCollectionViewCell* CellAtIndex(std::int64_t index) const;
    KWCollectionViewCell* DequeueReusableCellWithIdentifier(const std::string& identifier);
    // The index under the mouse pointer.
    std::int64_t IndexOfCellAtMouse() const;
    // A viewport point in grid coordinates.
    QPointF ToGrid(const QPoint& viewportPoint) const;
    // The visible part of the grid.
    QRectF VisibleRect() const;
    // Scrolls so that the grid's top is at y.
    void ScrollToY(double y);

    // The data a drag of the selected cells carries, and its picture: the selected cells on
    // screen at 40 % over their union.
    std::unique_ptr<QMimeData> CreateDragData();
    QPixmap CreateDragPixmap() const;
    // The union of the frames of the selected cells on screen (viewport coordinates).
    QRect DraggingFrame() const;
    bool AcceptsDrop(const QMimeData* data) const;
    bool IsAutoScrolling() const { return mAutoScrollTimer.isActive(); }

protected:
    bool viewportEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

    // Starts the drag of the selected cells (QDrag runs until the drop).
    virtual void DragSelectedCells();

private:
    struct KeptPress {
        QPoint windowPoint;
        KWCollectionGrid::Modifiers modifiers;
    };

    void DidSelectCell(std::int64_t index) override;
    void DidDeselectCell(std::int64_t index) override;
    void SelectionChanged() override;
    void DesiredNumberOfColumnsChanged() override;
    void LayoutChanged() override;

    void Press(QMouseEvent& event, int clickCount);
    void RightMouseDown(QMouseEvent& event);
    void InterpretKey(const QKeyEvent& event);
    bool ScrollRectToVisible(const KWGridRect& rect);
    void UpdateScrollBars();
    void SyncVisibleRect();
    void AutoScrollTick();
    QPointF CursorInGrid() const;
    static KWKeyEvent ToKeyEvent(const QKeyEvent& event);
    static KWCollectionGrid::Modifiers ToModifiers(Qt::KeyboardModifiers modifiers);

    KWCollectionGrid mGrid;
    KWCollectionViewDataSource* mSource = nullptr;
    KWCollectionViewDelegate* mDelegate = nullptr;
    std::optional<KeptPress> mMouseDown;
    QTimer mAutoScrollTimer;
    bool mSyncing = false;
};

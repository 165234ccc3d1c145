#pragma once

#include "ui/panes/KWCollectionGrid.h"

#include <QPoint>
#include <QPointF>
#include <QStringList>

#include <memory>

class KWCollectionView;
class QMimeData;

// A key as the grid's delegate sees it: the key codes of the two delete keys (51 delete
// backwards, 117 forward delete; 0 for any other key) and the four modifiers.
struct KWKeyEvent {
    static constexpr int kDeleteKeyCode = 51;
    static constexpr int kForwardDeleteKeyCode = 117;

    int keyCode = 0;
    int qtKey = 0;
    bool shift = false;
    bool control = false;
    bool option = false;
    bool command = false;

    bool AnyModifier() const { return shift || control || option || command; }
};

// Supplies a collection view's cells and its drag data.
class KWCollectionViewDataSource : public KWGridSource {
public:
    // The MIME types the view accepts as a drop target; asked once, when the source is set.
    virtual QStringList PasteboardTypesInCollectionView(KWCollectionView& view) = 0;
    // The data of a drag of the selected cells; null for no drag.
    virtual std::unique_ptr<QMimeData> StartDragForCollectionView(KWCollectionView& view) = 0;
    // Performs a drop of the data under the type.
    virtual void ReceiveDragForCollectionView(KWCollectionView& view, const QMimeData& data, const QString& type) = 0;
};

// Told of what the writer does in a collection view; every operation may be left as it is.
class KWCollectionViewDelegate {
public:
    virtual ~KWCollectionViewDelegate() = default;
    virtual void DidSelectCellAtIndex(KWCollectionView& /*view*/, std::int64_t /*index*/) {}
    virtual void DidDeselectCellAtIndex(KWCollectionView& /*view*/, std::int64_t /*index*/) {}
    virtual void DidDoubleClickCellAtIndex(KWCollectionView& /*view*/, std::int64_t /*index*/, const KWKeyEvent& /*modifiers*/) {}
    // 0 not handled for this cell, 1 handled, 2 let the grid interpret the key.
    virtual int KeyEventForCellAtIndex(KWCollectionView& /*view*/, const KWKeyEvent& /*key*/, std::int64_t /*index*/) { return 2; }
    virtual void DesiredNumberOfColumnsChanged(KWCollectionView& /*view*/) {}
    virtual void SelectionChanged(KWCollectionView& /*view*/) {}
    virtual void FrameResized(KWCollectionView& /*view*/) {}
    // The context menu at a point of the view's window.
    virtual void HandleContextMenu(KWCollectionView& /*view*/, const QPoint& /*windowPoint*/) {}
    // Drag feedback with the pointer in grid coordinates.
    virtual void DraggingUpdatedAt(KWCollectionView& /*view*/, const QPointF& /*point*/) {}
    virtual void DraggingEndedAt(KWCollectionView& /*view*/, const QPointF& /*point*/) {}
    virtual void DraggingExitedAt(KWCollectionView& /*view*/, const QPointF& /*point*/) {}
};

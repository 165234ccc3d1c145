#pragma once

#include <QPixmap>
#include <QRect>
#include <QWidget>

#include <vector>

// One dragged item's picture inside the drag overlay: the snapshot drawn at opacity 0.8 with a
// rounded frame (radius 5) in the selection colour, inset by a quarter point. It never takes the
// mouse.
class SCBoardDragItem : public QWidget {
    Q_OBJECT
public:
    SCBoardDragItem(const QPixmap& image, QWidget* parent);
    const QPixmap& image() const { return mImage; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap mImage;
    QPixmap mShown;
};

// The pictures of the items a board view drags inside itself: a child of the view's viewport,
// transparent for the mouse, that follows the pointer. Its frame is the union of the items'
// frames (viewport coordinates at the time the drag began); xOffset is how far right of its left
// edge the pointer was then. With one selected item only the first picture shows.
class SCBoardDragOverlay : public QWidget {
    Q_OBJECT
public:
    explicit SCBoardDragOverlay(QWidget* viewport);

    // Adds the item's picture at its frame in the viewport; the overlay grows to hold it.
    void addItem(const QPixmap& image, const QRect& frame);
    const std::vector<SCBoardDragItem*>& items() const { return mItems; }
    // The pointer's distance from the overlay's left edge, taken once the items are in.
    void setXOffset(int offset) { mXOffset = offset; }
    int xOffset() const { return mXOffset; }
    // Moves the overlay's top left to the point (viewport coordinates), shows the first picture
    // only or all of them, and shows the overlay; the region repainted is the old frame and the
    // new one.
    void moveTo(const QPoint& topLeft, bool firstOnly);
    // The pictures composed into one, at the overlay's size, for a drag that leaves the view.
    QPixmap composed() const;

private:
    std::vector<SCBoardDragItem*> mItems;
    std::vector<QRect> mFrames;
    QRect mUnion;
    int mXOffset = 0;
};

#pragma once

#include "ui/panes/KWCollectionGrid.h"

#include <QColor>
#include <QImage>
#include <QRect>
#include <QWidget>

class QMouseEvent;
class QPainter;

// The base of every cell a collection view shows: a widget in the view's viewport, placed and
// recycled by the grid. Clicks on the cell itself go through to the grid; its fields decide for
// themselves (the scene cells). It draws its picture, if any, fitted into its bounds, then its
// selection frame.
class KWCollectionViewCell : public QWidget, public KWGridCell {
    Q_OBJECT
public:
    KWCollectionViewCell(const std::string& identifier, QWidget* viewport);
    ~KWCollectionViewCell() override;

    void SetSelected(bool selected) override;
    void SetHovering(bool hovering) override;
    void PrepareForReuse() override;
    void PlaceAt(const KWGridRect& rect) override;
    void TakeOffScreen() override;
    // Hidden at once, deleted when control is back in the event loop (a field of the cell may be
    // in the middle of a signal).
    void Discard() override;

    const QImage& GetImage() const { return mImage; }
    void SetImage(const QImage& image);
    QColor GetSelectionColor() const { return mSelectionColor; }
    void SetSelectionColor(const QColor& color) { mSelectionColor = color; }
    double GetSelectionThickness() const { return mSelectionThickness; }
    void SetSelectionThickness(double thickness) { mSelectionThickness = thickness; }
    // The cell's rectangle in the grid.
    const KWGridRect& GetGridRect() const { return mGridRect; }
    // Moves the widget to its grid rectangle under the view's scroll offset.
    void Reposition();

    // The bounds; subclasses inset them.
    virtual QRectF ContentBounds() const;
    // Whether the cell took a right click itself; false here.
    virtual bool HandledRightMouseDown(QMouseEvent& event);

protected:
    void paintEvent(QPaintEvent* event) override;
    virtual void DrawContent(QPainter& painter);
    virtual void DrawSelection(QPainter& painter);

private:
    QImage mImage;
    QColor mSelectionColor = Qt::black;
    double mSelectionThickness = 4;
    KWGridRect mGridRect;
};

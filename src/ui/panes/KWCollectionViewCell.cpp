/*
 * Places a collection cell in its viewport and paints it. The grid hands over a rectangle in grid
 * coordinates, which is kept, so the widget can be moved again after a scroll without a new
 * layout. Changes of picture, selection or hovering only store their state and ask for a repaint;
 * painting then draws the picture first and the selection frame over it.
 */
#include "ui/panes/KWCollectionViewCell.h"

#include <QAbstractScrollArea>
#include <QPainter>
#include <QScrollBar>

KWCollectionViewCell::KWCollectionViewCell(const std::string& identifier, QWidget* viewport)
    : QWidget(viewport), KWGridCell(identifier)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Stays hidden until PlaceAt gives it a rectangle.
    hide();
}

KWCollectionViewCell::~KWCollectionViewCell() = default;

void KWCollectionViewCell::SetSelected(bool selected)
{
    KWGridCell::SetSelected(selected);
    update();
}

void KWCollectionViewCell::SetHovering(bool hovering)
{
    KWGridCell::SetHovering(hovering);
    update();
}

void KWCollectionViewCell::PrepareForReuse()
{
    KWGridCell::PrepareForReuse();
    // Drops the old picture, or a recycled cell would show it for its next item.
    SetImage(QImage());
}

void KWCollectionViewCell::SetImage(const QImage& image)
{
    mImage = image;
    update();
}

void KWCollectionViewCell::PlaceAt(const KWGridRect& rect)
{
    mGridRect = rect;
    Reposition();
    show();
}

void KWCollectionViewCell::Reposition()
{
    QPoint offset;
    // The parent is the viewport and its parent the scroll area; without one the offset stays
    // zero.
    if (auto* area = qobject_cast<QAbstractScrollArea*>(parentWidget() ? parentWidget()->parentWidget() : nullptr))
        offset = QPoint(area->horizontalScrollBar()->value(), area->verticalScrollBar()->value());
    // A cell at grid y 300 with the scroll bar at 120 lands at viewport y 180.
    setGeometry(QRectF(mGridRect.x, mGridRect.y, mGridRect.width, mGridRect.height).toRect().translated(-offset));
}

void KWCollectionViewCell::TakeOffScreen()
{
    hide();
}

void KWCollectionViewCell::Discard()
{
    hide();
    deleteLater();
}

QRectF KWCollectionViewCell::ContentBounds() const
{
    return QRectF(rect());
}

bool KWCollectionViewCell::HandledRightMouseDown(QMouseEvent& /*event*/)
{
    return false;
}

void KWCollectionViewCell::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    DrawContent(painter);
    DrawSelection(painter);
}

void KWCollectionViewCell::DrawContent(QPainter& painter)
{
    if (mImage.isNull())
        return;
    // Fitted into the bounds keeping its proportions, never scaled up, centred.
    QSizeF size = mImage.size();
    // A 400 x 200 picture in a 100 x 80 cell becomes 100 x 50 here, passes the height test
    // unchanged and is drawn 15 from the top.
    if (size.width() > width())
        size = QSizeF(width(), size.height() * width() / size.width());
    if (size.height() > height())
        size = QSizeF(size.width() * height() / size.height(), height());
    const QRectF target((width() - size.width()) / 2, (height() - size.height()) / 2, size.width(), size.height());
    painter.drawImage(target, mImage);
}

void KWCollectionViewCell::DrawSelection(QPainter& painter)
{
    if (!IsSelected() || !DrawsSelection())
        return;
    // Qt centres the pen on the rectangle's edge, so half the thickness falls outside
    // ContentBounds.
    painter.setPen(QPen(mSelectionColor, mSelectionThickness));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(ContentBounds());
}

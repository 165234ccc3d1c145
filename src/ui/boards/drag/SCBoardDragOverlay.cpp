/*
 * Shows the dragged pictures over the viewport. Items are added first; moveTo then shifts only the
 * overlay and its children travel along, while composed flattens the same pictures into one
 * pixmap.
 */
#include "ui/boards/drag/SCBoardDragOverlay.h"

#include <QPainter>
#include <QPaintEvent>
#include <QPainterPath>
#include <QPalette>

namespace {

constexpr double kOpacity = 0.8;
constexpr double kFrameRadius = 5.0;
constexpr double kFrameInset = 0.25;

} // namespace

SCBoardDragItem::SCBoardDragItem(const QPixmap& image, QWidget* parent) : QWidget(parent), mImage(image)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    // The picture as it shows, made once: every step of the drag repaints it, so it is drawn as
    // it is, without opacity or a stroked path.
    mShown = QPixmap(image.size());
    // Set before painting starts, so the painter works in logical units: 200 pixels at ratio 2
    // span 100.
    mShown.setDevicePixelRatio(image.devicePixelRatio());
    mShown.fill(Qt::transparent);
    QPainter painter(&mShown);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(kOpacity);
    painter.drawPixmap(0, 0, image);
    // Only the snapshot is translucent; the frame is drawn at full strength.
    painter.setOpacity(1.0);
    painter.setPen(QPen(palette().color(QPalette::Highlight), 1.0));
    painter.setBrush(Qt::NoBrush);
    const QRectF frame(QPointF(0, 0), image.deviceIndependentSize());
    painter.drawRoundedRect(frame.adjusted(kFrameInset, kFrameInset, -kFrameInset, -kFrameInset), kFrameRadius,
                            kFrameRadius);
}

void SCBoardDragItem::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const QRect dirty = event->rect();
    const double ratio = mShown.devicePixelRatio();
    // The source rectangle is in device pixels: at ratio 2, a dirty rectangle at 10,10 of 20 by 20
    // reads 40 by 40 from 20,20.
    painter.drawPixmap(dirty, mShown,
                       QRectF(dirty.x() * ratio, dirty.y() * ratio, dirty.width() * ratio, dirty.height() * ratio));
}

SCBoardDragOverlay::SCBoardDragOverlay(QWidget* viewport) : QWidget(viewport)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    hide();
}

void SCBoardDragOverlay::addItem(const QPixmap& image, const QRect& frame)
{
    mUnion = mUnion.isNull() ? frame : mUnion.united(frame);
    auto* item = new SCBoardDragItem(image, this);
    mItems.push_back(item);
    mFrames.push_back(frame);
    // Every picture keeps its place relative to the union's corner.
    for (std::size_t i = 0; i < mItems.size(); ++i)
        mItems[i]->setGeometry(mFrames[i].translated(-mUnion.topLeft()));
    // Only the size changes here; the position is left to moveTo.
    setGeometry(QRect(geometry().topLeft(), mUnion.size()));
}

void SCBoardDragOverlay::moveTo(const QPoint& topLeft, bool firstOnly)
{
    for (std::size_t i = 0; i < mItems.size(); ++i)
        mItems[i]->setVisible(i == 0 || !firstOnly);
    move(topLeft);
    show();
    raise();
}

QPixmap SCBoardDragOverlay::composed() const
{
    // With no frames the picture is 1 by 1, because a painter cannot begin on a null pixmap.
    QPixmap picture(mUnion.size().isEmpty() ? QSize(1, 1) : mUnion.size());
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setOpacity(kOpacity);
    // Takes the raw images, not the prepared ones, so the opacity is applied once and the rounded
    // frames stay out.
    for (std::size_t i = 0; i < mItems.size(); ++i)
        painter.drawPixmap(mFrames[i].translated(-mUnion.topLeft()), mItems[i]->image());
    return picture;
}

/*
 * Draws the small icons of the tags pane in code: each public function passes its strokes to Draw,
 * which sets up the image, the pen and antialiasing so that they look alike.
 */
#include "ui/navigator/panes/SCTagsPaneIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <functional>

namespace sv::ui::tags {

namespace {

constexpr int kSide = 14;

QImage Draw(const std::function<void(QPainter&)>& paint)
{
    QImage image(kSide, kSide, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised pixels, so it has to be cleared before painting.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0x40, 0x40, 0x40), 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    paint(painter);
    return image;
}

} // namespace

QImage NavImportImage()
{
    return Draw([](QPainter& painter) {
        painter.drawLine(QPointF(7, 1.5), QPointF(7, 8.5));
        painter.drawPolyline(QPolygonF({QPointF(4, 6), QPointF(7, 9), QPointF(10, 6)}));
        painter.drawPolyline(QPolygonF({QPointF(2, 8.5), QPointF(2, 12.5), QPointF(12, 12.5), QPointF(12, 8.5)}));
    });
}

QImage NavDropImage()
{
    return Draw([](QPainter& painter) {
        painter.setBrush(QColor(0x40, 0x40, 0x40));
        painter.drawPolygon(QPolygonF({QPointF(3.5, 5), QPointF(10.5, 5), QPointF(7, 9.5)}));
    });
}

QImage TagLinkImage()
{
    return Draw([](QPainter& painter) {
        painter.setBrush(Qt::NoBrush);
        painter.save();
        // With the origin at the centre, the two links reach from -6 to 1 and from -1 to 6,
        // overlapping by 2; the turn makes them rise to the right. The radius is half the height
        // of 4.5, which rounds the ends fully.
        painter.translate(7, 7);
        painter.rotate(-45);
        painter.drawRoundedRect(QRectF(-6, -2.25, 7, 4.5), 2.25, 2.25);
        painter.drawRoundedRect(QRectF(-1, -2.25, 7, 4.5), 2.25, 2.25);
        painter.restore();
    });
}

} // namespace sv::ui::tags

/*
 * Paints both 16 by 16 header pictures through one routine, so the struck balloon has the same
 * outline as the plain one and differs by a diagonal line.
 */
#include "ui/navigator/panes/SCCastListPaneIcons.h"

#include <QPainter>

namespace sv::ui::castlist {

namespace {

QImage Balloon(bool struck)
{
    QImage image(16, 16, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels, so it is cleared before painting.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0x40, 0x40, 0x40), 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawEllipse(QRectF(1.5, 1.5, 13, 9.5));
    painter.drawLine(QPointF(5, 10.5), QPointF(3.5, 14.5));
    if (struck)
        painter.drawLine(QPointF(1.5, 14.5), QPointF(14.5, 1.5));
    return image;
}

} // namespace

QImage SpeakingCharImage() { return Balloon(false); }
QImage NonSpeakingCharImage() { return Balloon(true); }

} // namespace sv::ui::castlist

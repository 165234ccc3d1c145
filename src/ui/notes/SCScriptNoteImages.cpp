/*
 * Draws the popover's 16 by 16 images on demand instead of loading them. Named checks the name,
 * prepares a transparent pixmap and a painter with a round 1.4 wide pen, and passes the painter to
 * one of the helpers. DrawTrash relies on that pen, while DrawMenu and DrawArrow switch it off and
 * fill shapes.
 */
#include "ui/notes/SCScriptNoteImages.h"

#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QPolygonF>

namespace {

constexpr int kSide = 16;
constexpr char kHighlight[] = "_Highlight";

// A bin with a lid and three ribs; the hover form has the lid lifted.
void DrawTrash(QPainter& painter, bool lifted)
{
    // The bin's body starts at 5.5, so lifting the lid from 3.5 to 2.0 widens the gap from 2 to
    // 3.5. The handle sits 1.5 above the lid and moves with it.
    const qreal lid = lifted ? 2.0 : 3.5;
    painter.drawLine(QPointF(3.0, lid), QPointF(13.0, lid));
    painter.drawLine(QPointF(6.5, lid - 1.5), QPointF(9.5, lid - 1.5));
    QPainterPath bin;
    bin.moveTo(4.5, 5.5);
    bin.lineTo(5.5, 14.0);
    bin.lineTo(10.5, 14.0);
    bin.lineTo(11.5, 5.5);
    painter.drawPath(bin);
    for (const qreal x : {6.8, 8.0, 9.2})
        painter.drawLine(QPointF(x, 7.5), QPointF(x, 12.0));
}

// Three dots in a row.
void DrawMenu(QPainter& painter, const QColor& colour)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    for (const qreal x : {3.5, 8.0, 12.5})
        painter.drawEllipse(QPointF(x, 8.0), 1.6, 1.6);
}

// A solid triangle pointing left or right; on a disc it is cut out of the disc.
void DrawArrow(QPainter& painter, const QColor& colour, bool left, bool onDisc)
{
    painter.setPen(Qt::NoPen);
    if (onDisc) {
        painter.setBrush(colour);
        painter.drawEllipse(QRectF(0.5, 0.5, kSide - 1.0, kSide - 1.0));
        // In this mode the triangle erases what it covers, whatever the brush colour, so the disc
        // has to be painted first.
        painter.setCompositionMode(QPainter::CompositionMode_Clear);
    }
    painter.setBrush(colour);
    const QPolygonF arrow = left ? QPolygonF({QPointF(10.5, 4.0), QPointF(5.0, 8.0), QPointF(10.5, 12.0)})
                                 : QPolygonF({QPointF(5.5, 4.0), QPointF(11.0, 8.0), QPointF(5.5, 12.0)});
    painter.drawPolygon(arrow);
}

} // namespace

QPixmap SCScriptNoteImages::Named(const QString& name, const QColor& colour)
{
    const bool highlight = name.endsWith(kHighlight);
    // sizeof counts the closing null as well: 11 less 1 is the suffix's 10 characters, and
    // "icns_Popover_Prev_Highlight" becomes "icns_Popover_Prev".
    const QString base = highlight ? name.chopped(int(sizeof(kHighlight)) - 1) : name;
    const bool arrow = base == "icns_Popover_Prev" || base == "icns_Popover_Next";
    const bool known = arrow || base == "icns_Trash" || base == "icns_TrashHover" || base == "icns_Popover_Menu";
    // The suffix is valid for the arrows alone: "icns_Trash_Highlight" has a known base and still
    // gives a null pixmap.
    if (!known || (highlight && !arrow))
        return {};
    QPixmap image(kSide, kSide);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(colour, 1.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    if (arrow)
        DrawArrow(painter, colour, base == "icns_Popover_Prev", highlight);
    else if (base == "icns_Popover_Menu")
        DrawMenu(painter, colour);
    else
        DrawTrash(painter, base == "icns_TrashHover");
    return image;
}

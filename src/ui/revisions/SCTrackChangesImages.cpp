/*
 * Draws the popover and toolbar icons in code and recolours them. Named checks the requested name,
 * prepares a transparent 16 by 16 pixmap and lets DrawGlyph stroke the shape in black; WithTint
 * then replaces the ink on a copy. The black is never meant as a final colour: what matters is how
 * much of each pixel it covers.
 */
#include "ui/revisions/SCTrackChangesImages.h"

#include <QPainter>
#include <QPainterPath>
#include <QPen>

namespace {

constexpr int kSize = 16;

// Expects a base name that Named has already accepted, without its suffix, since the last branch
// draws a tracking icon for whatever is left. It sets its own pen and an empty brush, so the
// disc's fill does not leak into the glyph.
void DrawGlyph(QPainter& painter, const QString& base, const QColor& ink)
{
    QPen pen(ink, 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    if (base == "icns_Popover_Accept") {
        painter.drawPolyline(QPolygonF({QPointF(3.5, 8.5), QPointF(6.5, 11.5), QPointF(12.5, 4.5)}));
    } else if (base == "icns_Popover_Reject") {
        painter.drawLine(QPointF(4.5, 4.5), QPointF(11.5, 11.5));
        painter.drawLine(QPointF(11.5, 4.5), QPointF(4.5, 11.5));
    } else if (base == "icns_Popover_Prev") {
        painter.drawPolyline(QPolygonF({QPointF(10.5, 3.5), QPointF(5.5, 8.0), QPointF(10.5, 12.5)}));
    } else if (base == "icns_Popover_Next") {
        painter.drawPolyline(QPolygonF({QPointF(5.5, 3.5), QPointF(10.5, 8.0), QPointF(5.5, 12.5)}));
    } else {
        // Tracking: a pen over a line of text; off crosses it out.
        painter.drawLine(QPointF(2.5, 13.5), QPointF(13.5, 13.5));
        QPainterPath nib;
        nib.moveTo(4.0, 11.0);
        nib.lineTo(11.0, 4.0);
        nib.lineTo(12.5, 5.5);
        nib.lineTo(5.5, 12.5);
        nib.closeSubpath();
        painter.drawPath(nib);
        if (base == "icns_TrackChanges_Off")
            painter.drawLine(QPointF(2.5, 2.5), QPointF(13.5, 13.5));
    }
}

} // namespace

QPixmap SCTrackChangesImages::Named(const QString& name)
{
    const bool highlight = name.endsWith("_Highlight");
    // sizeof counts the closing zero, hence the + 1: "icns_Popover_Next_Highlight" has 27
    // characters, and 27 - 11 + 1 leaves the 17 of "icns_Popover_Next".
    const QString base = highlight ? name.left(name.size() - int(sizeof("_Highlight")) + 1) : name;
    static const QStringList known = {"icns_Popover_Accept", "icns_Popover_Reject", "icns_Popover_Prev",
                                      "icns_Popover_Next",   "icns_TrackChanges_On", "icns_TrackChanges_Off"};
    if (!known.contains(base) || (highlight && base.startsWith("icns_TrackChanges")))
        return {};
    QPixmap image(kSize, kSize);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    if (highlight) {
        // A disc with the glyph cut out of it.
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::black);
        painter.drawEllipse(QRectF(0.5, 0.5, kSize - 1.0, kSize - 1.0));
        // In this mode the strokes erase what they cover, whatever their ink, so the glyph becomes
        // a transparent hole that tinting leaves open.
        painter.setCompositionMode(QPainter::CompositionMode_Clear);
    }
    DrawGlyph(painter, base, Qt::black);
    return image;
}

QPixmap SCTrackChangesImages::WithTint(const QColor& colour, const QPixmap& image)
{
    if (image.isNull())
        return image;
    // The copy shares its pixels with the caller's image until painting starts, which detaches it;
    // the original stays untouched.
    QPixmap tinted = image;
    QPainter painter(&tinted);
    painter.setCompositionMode(QPainter::CompositionMode_SourceAtop);
    painter.fillRect(tinted.rect(), colour);
    return tinted;
}

/*
 * Paints small square pictures on request, choosing the drawing by name. Two names have drawings
 * of their own, the names in a table share one page shape that differs in colour and letters, and
 * other names fall back to a default page. Nothing is cached, so each call paints a new image.
 */
#include "ui/dialogs/SCTemplateImages.h"

#include <QPainter>
#include <QPainterPath>

namespace {

struct Look {
    const char* name;
    QRgb color;
    const char* mark; // the letters drawn on the page
};

// Colours are written as alpha, red, green, blue; the leading FF makes them opaque.
constexpr Look kLooks[] = {
    {"MyTemplate", 0xFF3B7DD8, "My"},  {"Educational_Template", 0xFF5A9E4B, "St"},
    {"Film_Template", 0xFF444B57, "Sc"}, {"TV_Template", 0xFF7E57C2, "TV"},
    {"GraphicNovel_Template", 0xFFE08A1E, "GN"}, {"Text_Template", 0xFF8D6E63, "Tx"},
    {"Custom", 0xFF26A69A, "+"},
};

// A page with a folded corner, filled with the colour, and the mark in white.
void DrawPage(QPainter& painter, int side, QColor color, const QString& mark) {
    // All measures scale with the side. For 64 the margin is 7.68 and the fold 14.08, so the page
    // is 48.64 wide and 54.78 high, starting at 4.61 from the top.
    const qreal margin = side * 0.12;
    const qreal fold = side * 0.22;
    const QRectF page(margin, margin * 0.6, side - 2 * margin, side - 1.2 * margin);
    QPainterPath outline;
    outline.moveTo(page.topLeft());
    outline.lineTo(page.right() - fold, page.top());
    outline.lineTo(page.right(), page.top() + fold);
    outline.lineTo(page.bottomRight());
    outline.lineTo(page.bottomLeft());
    outline.closeSubpath();
    painter.setPen(QPen(color.darker(130), qMax(1.0, side / 48.0)));
    painter.setBrush(color);
    painter.drawPath(outline);
    painter.setBrush(color.lighter(140));
    QPainterPath corner;
    corner.moveTo(page.right() - fold, page.top());
    corner.lineTo(page.right() - fold, page.top() + fold);
    corner.lineTo(page.right(), page.top() + fold);
    corner.closeSubpath();
    painter.drawPath(corner);
    // The template icon passes no mark and draws lines on the page instead.
    if (mark.isEmpty())
        return;
    QFont font = painter.font();
    font.setBold(true);
    // Integer division gives 21 for a side of 64; the floor of 6 keeps tiny images from asking for
    // a zero size, which Qt rejects.
    font.setPixelSize(qMax(6, side / 3));
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(page.adjusted(0, fold * 0.5, 0, 0), Qt::AlignCenter, mark);
}

void DrawStop(QPainter& painter, int side) {
    const qreal inset = side * 0.1;
    const QRectF circle(inset, inset, side - 2 * inset, side - 2 * inset);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromRgba(sv::ui::kStopColor));
    painter.drawEllipse(circle);
    painter.setPen(QPen(Qt::white, qMax(1.5, side / 8.0), Qt::SolidLine, Qt::RoundCap));
    const qreal arm = circle.width() * 0.22;
    const QPointF centre = circle.center();
    painter.drawLine(centre + QPointF(-arm, -arm), centre + QPointF(arm, arm));
    painter.drawLine(centre + QPointF(arm, -arm), centre + QPointF(-arm, arm));
}

} // namespace

QImage sv::ui::TemplateImage(const QString& name, int side) {
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised pixels, so the area around the shape has to be cleared
    // first.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    if (name == QLatin1String("Stop")) {
        DrawStop(painter, side);
        return image;
    }
    if (name == QLatin1String("TemplateIcon")) {
        DrawPage(painter, side, QColor(0xF4, 0xF4, 0xF0), QString());
        painter.setPen(QPen(QColor(0x90, 0x90, 0x90), qMax(1.0, side / 24.0)));
        // The lines sit at 0.40, 0.52, 0.64 and 0.76 of the side, and the odd ones end earlier.
        for (int line = 0; line < 4; ++line) {
            const qreal y = side * (0.4 + 0.12 * line);
            painter.drawLine(QPointF(side * 0.25, y), QPointF(side * (line % 2 ? 0.6 : 0.72), y));
        }
        return image;
    }
    for (const Look& look : kLooks) {
        if (name == QLatin1String(look.name)) {
            DrawPage(painter, side, QColor::fromRgba(look.color), QString::fromUtf8(look.mark));
            return image;
        }
    }
    // An unknown or empty name still gets a picture, so callers need no missing-image case.
    DrawPage(painter, side, QColor(0x60, 0x7D, 0x8B), QStringLiteral("S"));
    return image;
}

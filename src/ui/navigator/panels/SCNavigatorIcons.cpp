/*
 * Paints a small black symbol for each panel type with QPainter and keeps it for later calls.
 * TabIcon looks the type up in a map and calls Draw only for a type it has not met.
 */
#include "ui/navigator/panels/SCNavigatorIcons.h"

#include "model/navigator/SVNavigatorV2.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <map>

namespace sv::navigator {

namespace {

using v2::SVNavigator;

// The shapes below use fixed coordinates for a 30 by 30 pixmap, so a different side would need
// them redrawn.
constexpr int kSide = 30;

QIcon Draw(const std::string& type)
{
    QPixmap pixmap(kSide, kSide);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 2.5));
    painter.setBrush(Qt::NoBrush);
    if (type == SVNavigator::kScenesType) {
        painter.drawRoundedRect(QRectF(4, 6, 22, 18), 3, 3);
        painter.setBrush(Qt::black);
        for (int x : {7, 13, 19})
            painter.drawRect(QRectF(x, 8, 3, 2));
    } else if (type == SVNavigator::kScriptNotesType) {
        painter.drawRoundedRect(QRectF(4, 6, 18, 20), 2, 2);
        painter.drawLine(QPointF(12, 20), QPointF(26, 4));
    } else if (type == SVNavigator::kCharactersType) {
        painter.drawEllipse(QRectF(3, 3, 24, 24));
        painter.drawEllipse(QRectF(11, 8, 8, 8));
        // Qt counts arc angles in sixteenths of a degree, so 180 * 16 is a half turn from three
        // o'clock, the upper half that forms the shoulders.
        painter.drawArc(QRectF(8, 17, 14, 10), 0, 180 * 16);
    } else if (type == SVNavigator::kTagsType) {
        QPainterPath tag;
        tag.moveTo(4, 4);
        tag.lineTo(16, 4);
        tag.lineTo(27, 15);
        tag.lineTo(16, 26);
        tag.lineTo(4, 14);
        tag.closeSubpath();
        painter.drawPath(tag);
        painter.drawEllipse(QRectF(8, 8, 4, 4));
    } else {
        painter.setBrush(Qt::black);
        painter.drawEllipse(QRectF(11, 11, 8, 8));
    }
    return QIcon(pixmap);
}

} // namespace

QIcon TabIcon(const std::string& panelType)
{
    // Holding pixmaps, the map belongs to the GUI thread; the icon is returned by value, so
    // callers cannot replace the kept one.
    static std::map<std::string, QIcon> icons;
    auto found = icons.find(panelType);
    if (found == icons.end())
        found = icons.emplace(panelType, Draw(panelType)).first;
    return found->second;
}

} // namespace sv::navigator

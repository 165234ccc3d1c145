#include "platform/views/SCViewCacheUtil.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPainter>
#include <QWidget>

namespace {

bool IsControl(const QWidget& widget) {
    return qobject_cast<const QAbstractButton*>(&widget) || qobject_cast<const QAbstractSlider*>(&widget) ||
           qobject_cast<const QAbstractSpinBox*>(&widget) || qobject_cast<const QComboBox*>(&widget) ||
           qobject_cast<const QLineEdit*>(&widget);
}

// Only a control switched off on its own is switched on for the drawing: one that is off because
// its parent is must stay free to follow the parent again.
void DrawChild(QWidget& child, QPainter& painter) {
    const bool switchedOn = IsControl(child) && child.testAttribute(Qt::WA_Disabled);
    if (switchedOn)
        child.setEnabled(true);
    child.render(&painter, child.pos(), QRegion(), QWidget::DrawWindowBackground);
    if (switchedOn)
        child.setEnabled(false);
}

} // namespace

QImage SCViewCacheUtil::CacheImageOfView(QWidget& view, int inset) {
    const QRect bounds = view.rect();
    if (bounds.isEmpty())
        return {};
    const qreal ratio = view.devicePixelRatioF();
    QImage image(bounds.size() * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        view.render(&painter, QPoint(), QRegion(), QWidget::DrawWindowBackground);
        for (QObject* object : view.children()) {
            auto* child = qobject_cast<QWidget*>(object);
            if (child && !child->isWindow() && !child->isHidden())
                DrawChild(*child, painter);
        }
        // The inset border is cleared afterwards: rendering a widget does not keep to a clip.
        painter.setCompositionMode(QPainter::CompositionMode_Clear);
        QRegion border(bounds);
        border -= bounds.adjusted(inset, inset, -inset, -inset);
        for (const QRect& part : border)
            painter.fillRect(part, Qt::transparent);
    }
    return image;
}

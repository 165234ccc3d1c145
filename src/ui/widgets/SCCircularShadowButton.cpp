#include "ui/widgets/SCCircularShadowButton.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

SCCircularShadowButton::SCCircularShadowButton(QWidget* parent) : QWidget(parent) {
    QWidget::setEnabled(false);
    // The widget's own cursor: Qt shows it while the pointer is over the button and puts back the
    // one before when the pointer leaves.
    setCursor(Qt::ArrowCursor);
    setAttribute(Qt::WA_Hover);
}

void SCCircularShadowButton::SetImage(const QImage& image) {
    mImage = image;
    update();
}

void SCCircularShadowButton::SetFillColor(const QColor& colour) {
    mFill = colour;
    update();
}

void SCCircularShadowButton::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::EnabledChange && isEnabled())
        QWidget::setEnabled(false);
}

void SCCircularShadowButton::enterEvent(QEnterEvent* event) {
    QWidget::enterEvent(event);
    mPointerInside = true;
    update();
}

void SCCircularShadowButton::leaveEvent(QEvent* event) {
    QWidget::leaveEvent(event);
    mPointerInside = false;
    update();
}

void SCCircularShadowButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal side = std::min(width(), height());
    const qreal shadow = side / 10;
    const QRectF circle((width() - side) / 2 + shadow, (height() - side) / 2 + shadow / 2, side - 2 * shadow, side - 2 * shadow);
    // The shadow: a soft dark ring under the circle, a little lower.
    QRadialGradient soft(circle.center() + QPointF(0, shadow / 2), circle.width() / 2 + shadow);
    soft.setColorAt(0.8, QColor(0, 0, 0, 90));
    soft.setColorAt(1.0, QColor(0, 0, 0, 0));
    painter.setPen(Qt::NoPen);
    painter.setBrush(soft);
    painter.drawEllipse(circle.adjusted(-shadow, -shadow / 2, shadow, shadow * 1.5));
    // The surface keeps the enabled colours: it is a decoration, not a greyed-out control.
    painter.setBrush(mFill.isValid() ? mFill : palette().color(QPalette::Active, QPalette::Button));
    painter.drawEllipse(circle);
    if (!mImage.isNull()) {
        const qreal inner = circle.width() * 0.6;
        const QRectF target(circle.center().x() - inner / 2, circle.center().y() - inner / 2, inner, inner);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(target, mImage);
    }
}

SCCircularShadowButtonImageView::SCCircularShadowButtonImageView(QWidget* parent) : QWidget(parent) {}

void SCCircularShadowButtonImageView::paintEvent(QPaintEvent*) {}

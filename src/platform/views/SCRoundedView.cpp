/*
 * Paints the optional panel first and then lets the base class handle the same event; setting the
 * flag just asks for a repaint.
 */
#include "platform/views/SCRoundedView.h"

#include <QPainter>
#include <QPaintEvent>

SCRoundedView::SCRoundedView(QWidget* parent) : QWidget(parent) {}

void SCRoundedView::SetShouldDrawCustomCorners(bool draw) {
    mShouldDrawCustomCorners = draw;
    update();
}

void SCRoundedView::paintEvent(QPaintEvent* event) {
    if (mShouldDrawCustomCorners) {
        // Over the rectangle asked for, as the panel behind the content.
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(palette().color(QPalette::Base));
        painter.drawRoundedRect(QRectF(event->rect()), kCornerRadius, kCornerRadius);
    }
    // The painter above ended with its block, so it is no longer active on this widget here.
    QWidget::paintEvent(event);
}

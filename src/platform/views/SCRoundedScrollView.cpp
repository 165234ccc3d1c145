/*
 * Keeps two things in step with one flag: the panel that the scroll area paints on itself in
 * event(), and the mask and background role that RoundViewport() gives the viewport. The mask is
 * cut to the viewport's size, so it is made again on a resize as well as when the flag is set.
 */
#include "platform/views/SCRoundedScrollView.h"

#include <QPainter>
#include <QPainterPath>
#include <QRegion>

SCRoundedScrollView::SCRoundedScrollView(QWidget* parent) : QScrollArea(parent) {}

void SCRoundedScrollView::SetShouldDrawCustomCorners(bool draw) {
    mShouldDrawCustomCorners = draw;
    RoundViewport();
    update();
}

bool SCRoundedScrollView::event(QEvent* event) {
    // The scroll area's own paint (its frame) comes here; the viewport's goes to paintEvent.
    if (event->type() == QEvent::Paint && mShouldDrawCustomCorners) {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(palette().color(QPalette::Base));
        painter.drawRoundedRect(QRectF(rect()), kCornerRadius, kCornerRadius);
    }
    return QScrollArea::event(event);
}

void SCRoundedScrollView::resizeEvent(QResizeEvent* event) {
    QScrollArea::resizeEvent(event);
    RoundViewport();
}

void SCRoundedScrollView::RoundViewport() {
    QWidget* port = viewport();
    if (!port)
        return;
    if (!mShouldDrawCustomCorners) {
        port->clearMask();
        port->setBackgroundRole(mViewportRole);
        return;
    }
    // The content's background is the panel's, inside the rounded corners.
    if (port->backgroundRole() != QPalette::Base)
        mViewportRole = port->backgroundRole();
    port->setBackgroundRole(QPalette::Base);
    QPainterPath rounded;
    rounded.addRoundedRect(QRectF(port->rect()), kCornerRadius, kCornerRadius);
    port->setMask(QRegion(rounded.toFillPolygon().toPolygon()));
}

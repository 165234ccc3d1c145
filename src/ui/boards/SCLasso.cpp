#include "ui/boards/SCLasso.h"

#include <QPainter>
#include <QPaintEvent>
#include <QPen>

#include <algorithm>
#include <cstdlib>

SCLasso::SCLasso(QWidget* parent) : QRubberBand(QRubberBand::Rectangle, parent)
{
    // Above the items' editors.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
}

void SCLasso::reset() { mActive = false; }

void SCLasso::dragAt(const QPoint& point)
{
    if (!mActive) {
        mActive = true;
        mInitial = point;
        setGeometry(point.x(), point.y(), 1, 1);
        return;
    }
    setGeometry(std::min(point.x(), mInitial.x()), std::min(point.y(), mInitial.y()),
                std::abs(point.x() - mInitial.x()), std::abs(point.y() - mInitial.y()));
}

void SCLasso::paintEvent(QPaintEvent*)
{
    // A grey line of width 2 round a clear inside: the items under it stay readable.
    QPainter painter(this);
    painter.setPen(QPen(palette().color(QPalette::Disabled, QPalette::WindowText), 2.0));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
}

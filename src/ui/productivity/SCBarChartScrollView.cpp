/*
 * Shows a horizontally scrolled chart that the dashboard model draws. The scroll bar holds the
 * position, and the content width and viewport width give its range. Scrolling and redraw requests
 * lead to a paint of the viewport, where Paint hands the model a graphics object over the painter.
 */
#include "ui/productivity/SCBarChartScrollView.h"

#include "core/graphics/SVGraphics.h"
#include "core/services/logs/SVLogStream.h"
#include "model/productivity/tracking/SVProductivityDashboardController.h"
#include "platform/graphics/SCGraphicsImp.h"

#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <exception>
#include <memory>
#include <string>

SCBarChartScrollView::SCBarChartScrollView(QWidget* parent) : QAbstractScrollArea(parent) {
    setObjectName(QStringLiteral("chartScrollView"));
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setFrameShape(QFrame::NoFrame);
    viewport()->setAutoFillBackground(false);
}

void SCBarChartScrollView::paintEvent(QPaintEvent*) {
    // A failure of the model's drawing leaves the chart blank, never the program.
    try {
        Paint();
    } catch (const std::exception& error) {
        SVLogStream::Log(std::string("The writing statistics chart could not be drawn: ") + error.what());
    }
}

void SCBarChartScrollView::Paint() {
    QPainter painter(viewport());
    const QRect area = viewport()->rect();
    SVGraphics graphics(std::make_shared<SCGraphicsImp>(&painter, QRectF(area)));
    const SVGenericRect<int> rect{area.x(), area.y(), area.width(), area.height()};
    if (mDashboardController)
        mDashboardController->Draw(graphics, rect, false);
    // The ordinary drawing comes first, then a second one with the flag set. The request is
    // cleared after that drawing, so if the model throws, it stays pending for the next paint.
    if (mRedrawVisibleData) {
        if (mDashboardController)
            mDashboardController->Draw(graphics, rect, true);
        mRedrawVisibleData = false;
    }
}

void SCBarChartScrollView::RedrawVisibleData() {
    mRedrawVisibleData = true;
    // repaint paints before it returns when the viewport is visible; otherwise the request waits
    // for the next paint.
    viewport()->repaint();
}

double SCBarChartScrollView::GetOffset() const {
    const QScrollBar* bar = horizontalScrollBar();
    // With content 1000 wide and a viewport of 300, the bar runs from 0 to 700: value 700 gives
    // offset 0 and value 200 gives 500.
    return std::max(0, mContentWidth - bar->value() - viewport()->width());
}

void SCBarChartScrollView::SetContentWidth(int width) {
    mContentWidth = width;
    UpdateRange();
}

// The maximum comes from UpdateRange, so the content width must be set before this call.
void SCBarChartScrollView::ScrollToNewest() { horizontalScrollBar()->setValue(horizontalScrollBar()->maximum()); }

void SCBarChartScrollView::UpdateRange() {
    QScrollBar* bar = horizontalScrollBar();
    const int page = viewport()->width();
    bar->setPageStep(std::max(1, page));
    bar->setSingleStep(20);
    // Content narrower than the viewport gives the range 0 to 0, which leaves nothing to scroll.
    bar->setRange(0, std::max(0, mContentWidth - page));
}

void SCBarChartScrollView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    UpdateRange();
}

void SCBarChartScrollView::scrollContentsBy(int, int) { viewport()->update(); }

/*
 * Lends a controller a graphics object over the widget's painter for the length of one paint
 * event.
 */
#include "platform/views/SCBlankView.h"

#include "core/graphics/SVGraphics.h"
#include "platform/graphics/SCGraphicsImp.h"

#include <QPainter>

#include <memory>

void SCBlankViewController::OnDraw(SVGraphics&) {}

SCBlankView::SCBlankView(QWidget* parent) : QWidget(parent) {}

void SCBlankView::paintEvent(QPaintEvent*) {
    // Without a controller no painter is opened and the view adds nothing to its background.
    if (!mController)
        return;
    QPainter painter(this);
    // Declared after the painter so that it is destroyed first, while the painter it points to
    // still exists.
    SVGraphics graphics(std::make_shared<SCGraphicsImp>(&painter, QRectF(rect())));
    mController->OnDraw(graphics);
}

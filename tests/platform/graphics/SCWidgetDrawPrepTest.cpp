#include "platform/graphics/SCWidgetDrawPrep.h"

#include "core/graphics/SVDrawPrepMgr.h"
#include "core/graphics/SVGraphics.h"
#include "core/graphics/SVNullPaintSurface.h"
#include "core/text/colors/SVColor.h"
#include "platform/graphics/SCGraphicsImp.h"

#include <QPainter>
#include <gtest/gtest.h>

#include <memory>

namespace {

// A widget pane: drawing asked for outside the paint event is queued and runs at the end of it.
class PaneWidget : public QWidget, public SVDrawPrepMgr {
public:
    PaneWidget() : mPrep(this) { resize(20, 20); }
    SVPaintSurface GetPaintSurface() override { return SVPaintSurface(std::make_unique<SVNullPaintSurface>()); }
    void BeginDrawing() override { mPrep.BeginDrawing(); }
    void EndDrawing() override { mPrep.EndDrawing(); }
    SVGraphics* current = nullptr;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        SVGraphics graphics(std::make_shared<SCGraphicsImp>(&painter, QRectF(rect())));
        current = &graphics;
        SCWidgetDrawPrep::PaintFinished(*this);
        current = nullptr;
    }

private:
    SCWidgetDrawPrep mPrep;
};

} // namespace

TEST(SCWidgetDrawPrep, QueuedDrawingReachesTheWidgetInItsNextPaintEvent) {
    PaneWidget pane;
    {
        SVDrawPrepGuard guard(&pane, true);
        pane.AddDrawOperation([&pane](SVDrawPrepMgr&) { pane.current->FillRect({0, 0, 5, 5}, SVColor(65535, 0, 0)); });
    }
    const QImage picture = pane.grab().toImage();
    EXPECT_EQ(picture.pixelColor(2, 2), QColor(Qt::red));
    EXPECT_EQ(picture.pixelColor(10, 10), QColor(Qt::white));
    EXPECT_EQ(pane.GetDrawOperationCount(), 0u);
}

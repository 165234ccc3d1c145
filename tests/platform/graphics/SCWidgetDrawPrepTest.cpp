#include "platform/graphics/SCWidgetDrawPrep.h"

#include "core/graphics/SVDrawPrepMgr.h"
#include "core/graphics/SVGraphics.h"
#include "core/graphics/SVNullPaintSurface.h"
#include "core/text/colors/SVColor.h"
#include "platform/graphics/SCGraphicsImp.h"

#include <QPainter>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// A widget pane: drawing asked for outside the paint event is queued and runs at the end of it.
class PaneWidget : public QWidget, public SVDrawPrepMgr {
public:
    PaneWidget() : mPrep(this) { resize(20, 20); }
    SVPaintSurface GetPaintSurface() override { return SVPaintSurface(std::make_unique<SVNullPaintSurface>()); }
    void BeginDrawing() override { mPrep.BeginDrawing(); }
    void EndDrawing() override { mPrep.EndDrawing(); }
    void DrawingFailed(const std::string& what) override {
        failures.push_back(what);
        SCWidgetDrawPrep::LogDrawingFailure(what);
    }
    SVGraphics* current = nullptr;
    std::vector<std::string> failures;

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

// An operation that throws does not leave the paint event, is reported once and does not run
// again at the next paint; the operation queued after it still draws.
TEST(SCWidgetDrawPrep, AFailingOperationStaysInsideThePaintEventAndRunsOnce) {
    PaneWidget pane;
    int runs = 0;
    pane.AddDrawOperation([&runs](SVDrawPrepMgr&) {
        ++runs;
        throw std::runtime_error("no font");
    });
    pane.AddDrawOperation([&pane](SVDrawPrepMgr&) { pane.current->FillRect({0, 0, 5, 5}, SVColor(0, 0, 65535)); });
    const QImage first = pane.grab().toImage();
    EXPECT_EQ(first.pixelColor(2, 2), QColor(Qt::blue));
    pane.grab();
    EXPECT_EQ(runs, 1);
    ASSERT_EQ(pane.failures.size(), 1u);
    EXPECT_NE(pane.failures[0].find("no font"), std::string::npos);
}

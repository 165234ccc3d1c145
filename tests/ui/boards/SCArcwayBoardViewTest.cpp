/*
 * Shows a board in a real window and checks how the view draws and scrolls it. SetUp places the
 * beats before the view is built on the board, then waits until the window is exposed, so both
 * tests work on a laid-out view. Wheel feeds synthetic events to the viewport, and the tests read
 * the resulting origin back from the view.
 */
#include "model/arcway/ArcwayFixture.h"
#include "ui/boards/SCBoardView.h"

#include <QApplication>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <QWidget>

#include <memory>

namespace {

// The Arcway of a short paginated script in a board view 700 wide, with two beats in its first
// lane.
class ArcwayViewTest : public ArcwayFixture {
protected:
    void SetUp() override
    {
        ArcwayFixture::SetUp();
        PlaceBeat(0, 0, 0.5);
        PlaceBeat(0, 0.5, 0.5);
        window = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        view = new SCBoardView(board, window.get());
        layout->addWidget(view);
        window->resize(700, 320);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    void TearDown() override
    {
        // Deleting the window also deletes its child view, so the view is gone before the base
        // fixture tears down the board it shows.
        window.reset();
        ArcwayFixture::TearDown();
    }

    void Wheel(int angle)
    {
        QWidget* target = view->viewport();
        const QPointF at(50, 50);
        // Only the vertical angle is set, so sideways movement must come from the view's own
        // handling. Qt counts 120 per usual wheel notch: -600 is five notches.
        QWheelEvent wheel(at, target->mapToGlobal(at), QPoint(), QPoint(0, angle), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(target, &wheel);
    }

    std::unique_ptr<QWidget> window;
    SCBoardView* view = nullptr;
};

TEST_F(ArcwayViewTest, IsAlwaysActiveScrollsAcrossOnlyAndDrawsItsLanes)
{
    EXPECT_TRUE(view->isActive());
    EXPECT_EQ(view->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_DOUBLE_EQ(view->scale(), 1.0);
    const QImage image = view->viewport()->grab().toImage();
    int coloured = 0;
    for (int x = 0; x < image.width(); x += 7)
        coloured += image.pixel(x, 40) != image.pixel(0, 0) ? 1 : 0;
    EXPECT_GT(coloured, 0);
}

TEST_F(ArcwayViewTest, AVerticalWheelScrollsAcrossWithinTheArea)
{
    board->SetZoomLevel(board->GetZoomLevel() * 4);
    view->syncDisplayArea(false);
    const SVGenericRect<int>& area = board->GetDisplayArea();
    // Largest origin that still fills the view; clamped to 0 when the area is narrower than the
    // view.
    const int widest = std::max(0, area.width - view->visibleBoardRect().width);
    for (int angle : {-600, -6000, -60000, 600, 60000, -120}) {
        Wheel(angle);
        EXPECT_GE(view->shownOrigin().x(), 0.0) << angle;
        EXPECT_LE(view->shownOrigin().x(), widest + 1.0) << angle;
    }
    // Back to the start: a wheel towards it stops at 0.
    Wheel(60000);
    EXPECT_DOUBLE_EQ(view->shownOrigin().x(), 0.0);
    // A view as wide as the whole Arcway or wider never scrolls, either way.
    board->SetZoomLevel(1);
    view->syncDisplayArea(false);
    // Guards the loop below: with a wider area, scrolling would be legitimate.
    ASSERT_LE(board->GetDisplayArea().width, view->visibleBoardRect().width + 1);
    for (int angle : {-600, 600}) {
        Wheel(angle);
        EXPECT_DOUBLE_EQ(view->shownOrigin().x(), 0.0) << angle;
    }
}

} // namespace

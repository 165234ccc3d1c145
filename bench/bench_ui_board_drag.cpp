// The board view's drag of its items over Qt, offscreen, on the real Plotwall of a script with
// 50 titled beats (rows of ten, 260 apart across, 120 down), all of them selected, in a
// 1440 × 900 window:
// - BM_BoardViewDragStep50: one mouse move of a drag that holds the 50 beats, as the window system
//   sends it with the button held: the board's drag step, the overlay of their pictures moved to
//   the snapped place, and the repaint of what changed on the screen (target 2 ms).
#include "BenchCommandApp.h"
#include "BenchPlotwallBeats.h"
#include "BenchSceneScript.h"

#include "core/services/attributes/SVAttributeKeys.h"
#include "core/services/attributes/SVAttributeValue.h"
#include "model/boards/SVItem.h"
#include "model/boards/SVListItem.h"
#include "model/plotwall/SVBeatDisplayBoard.h"
#include "model/script/SVScript.h"
#include "platform/graphics/SCGraphicsFactory.h"
#include "ui/boards/SCBoardView.h"

#include <QApplication>
#include <QMouseEvent>
#include <QVBoxLayout>
#include <QWidget>
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

// A move with the left button held, at the viewport point.
void MoveWithButton(QWidget& viewport, const QPoint& point)
{
    QMouseEvent move(QEvent::MouseMove, QPointF(point), viewport.mapToGlobal(QPointF(point)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&viewport, &move);
}

void BM_BoardViewDragStep50(benchmark::State& state)
{
    BenchQtApplication();
    sv::platform::InstallGraphics();
    SVBeatDisplayBoard::RegisterBoardKind();
    const std::unique_ptr<SVScript> script = MakeBenchScenes(1);
    const std::shared_ptr<SVBeatDisplayBoard> board = bench_plotwall::Plotwall(*script);
    if (!board) {
        state.SkipWithError("no Plotwall");
        return;
    }
    board->SetSnapToGrid(true);
    bench_plotwall::AddTitledBeats(*board, 50, 10, 260, 120);
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* view = new SCBoardView(board, &window);
    layout->addWidget(view);
    window.resize(1440, 900);
    if (!BenchShowActive(window)) {
        state.SkipWithError("the window did not become active");
        return;
    }
    view->setFocus();
    view->scrollPoint({0, 0});
    QApplication::processEvents();
    board->UnSelectAll();
    for (const SVUUID& id : board->GetItemIDs())
        board->SelectItem(id);
    QWidget& viewport = *view->viewport();
    // Pressed on the first beat and moved once: the drag holds the 50 beats under its overlay.
    const QPoint press = view->toViewportPoint({140, 70}).toPoint();
    QMouseEvent down(QEvent::MouseButtonPress, QPointF(press), viewport.mapToGlobal(QPointF(press)), Qt::LeftButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&viewport, &down);
    for (int step = 1; step <= 4; ++step)
        MoveWithButton(viewport, press + QPoint(30 * step, 20 * step));
    QApplication::processEvents();
    if (board->GetDragMode() != SVDisplayBoard::kDragMoving || !view->dragOverlay()) {
        state.SkipWithError("the drag did not start");
        return;
    }
    const QPoint there = press + QPoint(300, 200);
    const QPoint back = press + QPoint(180, 120);
    bool out = true;
    for (auto _ : state) {
        MoveWithButton(viewport, out ? there : back);
        QApplication::processEvents();
        out = !out;
    }
    QMouseEvent up(QEvent::MouseButtonRelease, QPointF(back), viewport.mapToGlobal(QPointF(back)), Qt::LeftButton,
                   Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&viewport, &up);
    QApplication::processEvents();
}
BENCHMARK(BM_BoardViewDragStep50)->Unit(benchmark::kMillisecond);

} // namespace

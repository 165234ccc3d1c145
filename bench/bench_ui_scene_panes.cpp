// The scene panes' grid and outline over Qt, offscreen:
// - BM_KWCollectionGridVisibleRange: the visible range of a 4-column grid of 300 cells from its
//   visible rectangle (target 1 µs);
// - BM_CardGridLayout300: a grid view of 300 cells 200 × 120 in 4 columns in a 900 × 700 window,
//   scrolled between its top and two screens down: the geometry, the visible range, the cells of
//   the range taken from the reuse stacks (or made) and filled through the data source, placed
//   (target 5 ms);
// - BM_OutlinePaneScrollOneScreen: the outline of a script of 200 scenes in a 600 × 700 window
//   scrolled one screen down and back: the rows reused and refilled from their scenes, and one
//   paint of the viewport (target 8 ms).
#include "BenchCommandApp.h"
#include "BenchSceneScript.h"

#include "core/text/formats/SVParagraphSpec.h"
#include "core/text/formats/SVStyleSheetID.h"
#include "core/text/ranges/SVParagraphRangeSpec.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/elements/SVElement.h"
#include "model/elements/SVElementList.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"
#include "ui/panes/KWCollectionGrid.h"
#include "ui/panes/KWCollectionView.h"
#include "ui/panes/KWCollectionViewCell.h"
#include "ui/panes/SCCollectionView.h"
#include "ui/panes/SCOutlinePane.h"
#include "ui/panes/SCSceneViewController.h"

#include <QMimeData>
#include <QPixmap>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWidget>
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

// Cells that carry a label filled from their index.
class BenchCell : public KWCollectionViewCell {
public:
    explicit BenchCell(QWidget* viewport) : KWCollectionViewCell("bench", viewport) {}
    QString label;
};

class BenchSource : public KWCollectionViewDataSource {
public:
    std::int64_t NumberOfCells() override { return 300; }
    KWGridCell* CellForIndex(std::int64_t index) override
    {
        auto* cell = static_cast<BenchCell*>(view->DequeueReusableCellWithIdentifier("bench"));
        if (!cell)
            cell = new BenchCell(view->viewport());
        cell->label = QString::number(index);
        return cell;
    }
    void RefreshCell(KWGridCell& cell) override { static_cast<BenchCell&>(cell).label = QString::number(cell.GetIndex()); }
    QStringList PasteboardTypesInCollectionView(KWCollectionView&) override { return {}; }
    std::unique_ptr<QMimeData> StartDragForCollectionView(KWCollectionView&) override { return nullptr; }
    void ReceiveDragForCollectionView(KWCollectionView&, const QMimeData&, const QString&) override {}

    KWCollectionView* view = nullptr;
};

void BM_KWCollectionGridVisibleRange(benchmark::State& state)
{
    struct Counting : KWGridSource {
        std::int64_t NumberOfCells() override { return 300; }
        KWGridCell* CellForIndex(std::int64_t) override { return nullptr; }
        void RefreshCell(KWGridCell&) override {}
    } source;
    KWCollectionGrid grid;
    grid.SetSource(&source);
    grid.InitCellSize(200, 120);
    grid.SetDesiredNumberOfColumns(4);
    grid.ReloadData();
    double y = 0;
    grid.SetVisibleRect({0, y, 800, 700});
    for (auto _ : state) {
        benchmark::DoNotOptimize(grid.VisibleRange());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_KWCollectionGridVisibleRange);

void BM_CardGridLayout300(benchmark::State& state)
{
    BenchQtApplication();
    QWidget window;
    window.resize(900, 700);
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* view = new KWCollectionView(&window);
    layout->addWidget(view);
    BenchSource source;
    source.view = view;
    view->SetDataSource(&source);
    view->GetGrid().InitCellSize(200, 120);
    view->SetDesiredNumberOfColumns(4);
    if (!BenchShowActive(window)) {
        state.SkipWithError("the window did not become active");
        return;
    }
    view->ReloadData();
    bool down = false;
    for (auto _ : state) {
        down = !down;
        view->verticalScrollBar()->setValue(down ? 1400 : 0);
    }
    view->SetDataSource(nullptr);
}
BENCHMARK(BM_CardGridLayout300)->Unit(benchmark::kMillisecond);

std::unique_ptr<SVScript> Scenes200()
{
    return MakeBenchScenes(200);
}

void BM_OutlinePaneScrollOneScreen(benchmark::State& state)
{
    BenchQtApplication();
    std::unique_ptr<SVScript> script = Scenes200();
    if (script->GetSceneCount() != 200) {
        state.SkipWithError("the script does not have its 200 scenes");
        return;
    }
    QWidget window;
    window.resize(600, 700);
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    SCSceneViewController controller(script.get());
    SCCollectionView* grid = controller.GetCollectionView();
    layout->addWidget(grid);
    auto pane = std::make_unique<SCOutlinePane>(*grid, script.get());
    if (!BenchShowActive(window)) {
        state.SkipWithError("the window did not become active");
        return;
    }
    QPixmap surface(grid->viewport()->size());
    const int screen = grid->viewport()->height();
    bool down = false;
    for (auto _ : state) {
        down = !down;
        grid->verticalScrollBar()->setValue(down ? screen : 0);
        grid->viewport()->render(&surface);
    }
    pane.reset();
}
BENCHMARK(BM_OutlinePaneScrollOneScreen)->Unit(benchmark::kMillisecond);

} // namespace

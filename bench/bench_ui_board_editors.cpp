// The board view's in-place editors over Qt, offscreen, on the real Plotwall of a script with
// 1000 titled beats (rows of 40, 300 apart across, 160 down), shown in a 1440 × 900 window:
// - BM_BoardResync1000: a full resync of the view (every snapshot stale) and the drawing pass
//   after it, which grabs the snapshots of the 30 beats that show (target 50 ms);
// - BM_BoardEditorOpen: one beat's editor made, its controls bound to the beat's attributes and
//   shown on the viewport (target 5 ms).
#include "BenchCommandApp.h"
#include "BenchPlotwallBeats.h"
#include "BenchSceneScript.h"

#include "core/services/attributes/SVAttributeKeys.h"
#include "core/services/attributes/SVAttributeValue.h"
#include "model/boards/SVItem.h"
#include "model/boards/SVListItem.h"
#include "model/plotwall/SVBeatDisplayBoard.h"
#include "model/script/SVScript.h"
#include "ui/boards/SCBoardView.h"
#include "ui/boards/SCBoardViewEditors.h"
#include "ui/boards/items/SCItemBox.h"
#include "ui/dialogs/tools/SCItemBoxTextControls.h"

#include <QApplication>
#include <QVBoxLayout>
#include <QWidget>
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

struct ShownPlotwall {
    ShownPlotwall()
    {
        BenchQtApplication();
        sv::ui::InstallItemBoxTextControls();
        SVBeatDisplayBoard::RegisterBoardKind();
        script = MakeBenchScenes(1);
        board = bench_plotwall::Plotwall(*script);
        if (!board)
            return;
        first = bench_plotwall::AddTitledBeats(*board, 1000, 40, 300, 160).front();
        board->UnSelectAll();
        window = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        view = new SCBoardView(board, window.get());
        layout->addWidget(view);
        window->resize(1440, 900);
        shown = BenchShowActive(*window);
        view->setFocus();
        view->scrollPoint({0, 0});
        QApplication::processEvents();
    }
    bool Sound() const { return board && shown && board->GetItemCount() == 1000; }

    std::unique_ptr<SVScript> script;
    std::shared_ptr<SVBeatDisplayBoard> board;
    std::unique_ptr<QWidget> window;
    SCBoardView* view = nullptr;
    SVUUID first;
    bool shown = false;
};

ShownPlotwall& Plotwall()
{
    static ShownPlotwall* const plotwall = new ShownPlotwall;
    return *plotwall;
}

void BM_BoardResync1000(benchmark::State& state)
{
    ShownPlotwall& plotwall = Plotwall();
    if (!plotwall.Sound()) {
        state.SkipWithError("no shown Plotwall");
        return;
    }
    int grabs = 0;
    for (auto _ : state) {
        plotwall.view->syncData(true);
        plotwall.view->viewport()->repaint();
        grabs = plotwall.view->editors().snapshots().takeGrabCount();
    }
    state.counters["snapshots"] = grabs;
}
BENCHMARK(BM_BoardResync1000)->Unit(benchmark::kMillisecond);

void BM_BoardEditorOpen(benchmark::State& state)
{
    ShownPlotwall& plotwall = Plotwall();
    if (!plotwall.Sound()) {
        state.SkipWithError("no shown Plotwall");
        return;
    }
    const std::shared_ptr<SVListItem> listItem = plotwall.board->FindListItem(plotwall.first);
    const std::shared_ptr<SVItem> item = plotwall.board->FindItem(plotwall.first);
    SCBoardViewEditors& editors = plotwall.view->editors();
    for (auto _ : state) {
        auto* box = new SCItemBox(item, listItem, &editors, plotwall.view->viewport());
        box->initializeWithSpellingProvider(plotwall.board->GetSpellCheckerProvider().get());
        box->synchToData(false);
        box->setAttached(true);
        box->show();
        benchmark::DoNotOptimize(box->controls().size());
        state.PauseTiming();
        delete box;
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BoardEditorOpen)->Unit(benchmark::kMillisecond);

} // namespace

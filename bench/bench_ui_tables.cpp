// The navigator's scenes table in its Qt view, offscreen, over a generated script of 2,000
// scenes with titles, colours and cast lists, 10 columns, on the real path of the table model,
// its scenes delegate, the view's Qt model and the view:
// - BM_TableAdapterDataVisiblePage: every cell of a visible page (30 rows × 10 columns) read
//   through the view's Qt model for each role a paint asks; the cells are the table model's own,
//   never copied (target: 2 ms);
// - BM_ScenesTableViewFilterKeystroke2000: a filter word typed: the model refilters from its row
//   cache and sorts, the view's rows are reset, one paint (target: 16 ms);
// - BM_ScenesTableViewScrollPage: the view scrolled by one page and painted (target: 8 ms).
#include "BenchCommandApp.h"
#include "BenchScenesTableScript.h"

#include "core/services/display/SVDisplayMgr.h"
#include "model/tables/SVTableFilterText.h"
#include "model/tables/delegates/SVSceneDynamicTableDelegate.h"
#include "ui/tables/SCDynamicController.h"
#include "ui/tables/SCDynamicTable.h"
#include "ui/tables/SCDynamicTableView.h"

#include <QScrollBar>

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using bench_tables::FrontScript;

// A shown scenes table over the script of 2,000 scenes, 1000 × 600 points.
struct ShownScenesTable {
    ShownScenesTable()
    {
        qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
        BenchQtApplication();
        static std::unique_ptr<SVScript> made = bench_tables::MakeScenesScript(2000);
        script = made.get();
        auto display = std::make_unique<FrontScript>();
        display->script = script;
        SVDisplayMgr::GetInstance(std::move(display));
        view = std::make_unique<SCDynamicTableView>();
        view->resize(1000, 600);
        table = std::make_unique<SCDynamicTable>(SVUUID::Generate(), "Sc", *view, new SVSceneDynamicTableDelegate());
        table->ApplySort();
        table->Update();
        view->show();
        QApplication::processEvents();
    }
    ~ShownScenesTable()
    {
        table.reset();
        view.reset();
        SVDisplayMgr::Reset();
    }
    SVScript* script = nullptr;
    std::unique_ptr<SCDynamicTableView> view;
    std::unique_ptr<SCDynamicTable> table;
};

void BM_TableAdapterDataVisiblePage(benchmark::State& state)
{
    ShownScenesTable shown;
    SCDynamicController& controller = shown.table->GetController();
    if (controller.rowCount() < 2000 || controller.columnCount() < 10) {
        state.SkipWithError("the table is not 2,000 rows of 10 columns");
        return;
    }
    // The roles the item delegate's paint reads of every cell.
    const int roles[] = {Qt::DisplayRole,    Qt::DecorationRole, Qt::FontRole,      Qt::TextAlignmentRole,
                         Qt::ForegroundRole, Qt::BackgroundRole, Qt::CheckStateRole};
    int first = 1000;
    for (auto _ : state) {
        for (int row = first; row < first + 30; ++row)
            for (int column = 0; column < 10; ++column) {
                const QModelIndex index = controller.index(row, column);
                for (int role : roles)
                    benchmark::DoNotOptimize(controller.data(index, role));
            }
        first = first == 1000 ? 1030 : 1000;
    }
    state.counters["cells"] = 300;
}
BENCHMARK(BM_TableAdapterDataVisiblePage)->Unit(benchmark::kMillisecond);

void BM_ScenesTableViewFilterKeystroke2000(benchmark::State& state)
{
    ShownScenesTable shown;
    SCDynamicTable& table = *shown.table;
    // The writer types "room 1", then takes the last character back, and so on.
    const std::vector<std::string> words = {sv::tables::EscapeFilterText("room 1"),
                                            sv::tables::EscapeFilterText("room ")};
    std::size_t typed = 0;
    for (auto _ : state) {
        if (!table.SetFilter({words[typed++ % 2]}))
            table.Update();
        table.Resort();
        shown.view->viewport()->repaint();
        benchmark::DoNotOptimize(table.GetRowCountShown());
    }
    state.counters["rows"] = table.GetRowCountShown();
}
BENCHMARK(BM_ScenesTableViewFilterKeystroke2000)->Unit(benchmark::kMillisecond);

void BM_ScenesTableViewScrollPage(benchmark::State& state)
{
    ShownScenesTable shown;
    QScrollBar& bar = *shown.view->verticalScrollBar();
    shown.view->viewport()->repaint();
    int step = bar.pageStep();
    for (auto _ : state) {
        if (bar.value() + step > bar.maximum() || bar.value() + step < bar.minimum())
            step = -step;
        bar.setValue(bar.value() + step);
        shown.view->viewport()->repaint();
    }
    state.counters["rows"] = shown.table->GetRowCountShown();
}
BENCHMARK(BM_ScenesTableViewScrollPage)->Unit(benchmark::kMillisecond);

} // namespace

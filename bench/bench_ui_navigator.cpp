// The navigator palette over the script window of the 120-page script bench/gen_svx writes, on
// the offscreen platform, with the program's window and content:
// - BM_NavigatorShow120Pages: the palette shown over the front script from cold: its window and
//   content made, the script's scenes tab loaded and its rows filled, and the first paint of the
//   whole window (target: 100 ms, median). Taking the palette down again is not timed.
#include "BenchCommandApp.h"
#include "BenchFrontScriptWindow.h"
#include "BenchScriptWindow.h"

#include "core/services/display/SVDisplayMgr.h"
#include "model/navigator/SVNavigatorPalette.h"
#include "model/tables/SVDynamicTable.h"
#include "ui/navigator/SCCustomNavWindow.h"
#include "ui/navigator/SCNavigatorWindowController.h"
#include "ui/navigator/panels/SCNavigatorViewController.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using bench_window::FrontScriptWindowAndPane;

SCNavigatorViewController* ShownContent()
{
    auto* palette = dynamic_cast<SCCustomNavWindow*>(SVNavigatorPalette::GetExisting());
    SCNavigatorWindowController* window = palette ? palette->GetController() : nullptr;
    return window && window->isVisible() ? dynamic_cast<SCNavigatorViewController*>(window->GetContent()) : nullptr;
}

void BM_NavigatorShow120Pages(benchmark::State& state)
{
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    BenchQtApplication();
    BenchCommandApp app;
    SCSPDocument* document = bench_window::PlatformScript120Pages();
    const std::unique_ptr<SCWindow> window = document ? bench_window::OpenWindow(*document) : nullptr;
    auto* scriptWindow = dynamic_cast<SCSPWindow*>(window.get());
    if (!scriptWindow) {
        state.SkipWithError("the generated script did not open in its window");
        return;
    }
    SVDisplayMgr::GetInstance(std::make_unique<FrontScriptWindowAndPane>(*scriptWindow));
    const int scenes = document->GetSPDocument()->GetScript()->GetSceneCount();
    for (auto _ : state) {
        state.PauseTiming();
        SCCustomNavWindow::Install(&SCNavigatorViewController::MakeForWindow);
        state.ResumeTiming();
        SVNavigatorPalette::GetInstance()->Show();
        QApplication::processEvents();
        SCNavigatorViewController* content = ShownContent();
        if (content)
            dynamic_cast<SCCustomNavWindow*>(SVNavigatorPalette::GetExisting())->GetController()->repaint();
        state.PauseTiming();
        const SVDynamicTable* table = content ? content->DynamicTable() : nullptr;
        const bool sound = table && table->GetKind() == "Sc" && table->GetRowCountShown() >= scenes && scenes > 100;
        SCCustomNavWindow::Uninstall();
        bench_window::Settle();
        state.ResumeTiming();
        if (!sound) {
            state.SkipWithError("the palette did not show the script's scenes");
            break;
        }
    }
    SVDisplayMgr::Reset();
}
BENCHMARK(BM_NavigatorShow120Pages)->Unit(benchmark::kMillisecond)->Iterations(10)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

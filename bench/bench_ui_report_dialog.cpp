// The report dialogs on the script window of the 120-page script bench/gen_svx writes, on the
// offscreen platform, the window checked to open with its script panel before anything is timed:
// - BM_ReportDialogShow: the scene report's dialog made on the shown script window, its controls
//   loaded from the preferences (the font popup filled from the font table, the sort popup, the
//   tags box) and opened window-modal, the events processed until it shows (target 50 ms, median;
//   closing it is not timed).
#include "BenchCommandApp.h"
#include "BenchScriptWindow.h"

#include "core/text/fonts/SVFontTable.h"
#include "model/documents/SVReportKinds.h"
#include "ui/reports/SCReportDialogController.h"
#include "ui/reports/SCReportFactory.h"

#include <QApplication>
#include <QComboBox>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

void BM_ReportDialogShow(benchmark::State& state) {
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    BenchQtApplication();
    SCSPDocument* document = bench_window::PlatformScript120Pages();
    const std::unique_ptr<SCWindow> window = document ? bench_window::OpenWindow(*document) : nullptr;
    if (!window) {
        state.SkipWithError("the generated script did not open in its window");
        return;
    }
    QWidget* parent = window->GetWidget()->window();
    const int fonts = static_cast<int>(SVFontTable::GetInstance().GetItems().size());
    for (auto _ : state) {
        SCReportDialogController* dialog =
            SCReportFactory::MakeDialog(sv::reports::kSceneReport, parent, document->GetSPDocument());
        dialog->Open();
        QApplication::processEvents();
        state.PauseTiming();
        const bool sound = dialog->isVisible() && dialog->GetSelectFont()->count() >= fonts &&
                           dialog->GetSelectFont()->currentIndex() >= 0;
        dialog->reject();
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
        if (!sound) {
            state.SkipWithError("the dialog did not show with its fonts");
            break;
        }
    }
}
BENCHMARK(BM_ReportDialogShow)->Unit(benchmark::kMillisecond)->Iterations(20)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

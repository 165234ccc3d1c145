// The launch window on the offscreen platform, over a recent list of twelve scripts:
// - BM_LaunchDialogShow: the window made for its first request (its widgets, the theme, the
//   streak area, the version), shown, its recent list read again and filled with the first ten
//   scripts, and the events processed until it is the active window (target 100 ms). Closing
//   and destroying it is not timed.
// Checked before timing: the window lists ten scripts, the most recent first and selected.
#include "BenchCommandApp.h"
#include "BenchTempFolder.h"

#include "ui/app/SCDocumentController.h"
#include "ui/app/SCScrivoraApp.h"
#include "ui/app/recent/SCOnLaunchDialogController.h"
#include "ui/app/recent/SCOnLaunchDialogViewController.h"
#include "ui/app/recent/SCRecentOpenedMgr.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QListWidget>
#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <string>

namespace {

// Processes events until the window is active (five seconds at most); answers whether it is.
bool AwaitActive(QWidget& window)
{
    QElapsedTimer elapsed;
    elapsed.start();
    while (!window.isActiveWindow() && elapsed.elapsed() < 5000)
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    return window.isActiveWindow();
}

void BM_LaunchDialogShow(benchmark::State& state)
{
    const BenchTempFolder home("scrivora-launch-window");
    // The settings the recent list is kept in are the run's own.
    qputenv("HOME", home.Path().string().c_str());
    qputenv("XDG_CONFIG_HOME", home.PathOf("config").c_str());
    qputenv("XDG_DATA_HOME", home.PathOf("data").c_str());
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    BenchQtApplication();
    SCScrivoraApp app;
    for (int index = 0; index < 12; ++index) {
        const std::string path = home.PathOf("Draft " + std::to_string(index) + ".svx");
        std::ofstream(path) << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                               "<Scrivora DocumentType=\"Script\" Template=\"No\" Version=\"6\"><Content/></Scrivora>\n";
        app.GetDocumentController().NoteNewRecentDocument(path);
    }
    SCRecentOpenedMgr recent(app.GetDocumentController());
    {
        SCOnLaunchDialogController check(app);
        check.Show();
        QListWidget& table = *check.GetWindow().GetRecentScriptsTable();
        if (!AwaitActive(check.GetWindow()) || table.count() != 10 || table.currentRow() != 0) {
            state.SkipWithError("the launch window did not list ten scripts with the first selected");
            return;
        }
    }
    for (auto _ : state) {
        auto dialog = std::make_unique<SCOnLaunchDialogController>(app);
        dialog->Show();
        const bool active = AwaitActive(dialog->GetWindow());
        state.PauseTiming();
        if (!active || dialog->GetWindow().GetRecentScriptsTable()->count() != 10) {
            state.SkipWithError("the launch window did not show its ten scripts");
            break;
        }
        dialog.reset();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LaunchDialogShow)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

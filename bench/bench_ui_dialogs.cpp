// The script dialogs over the 120-page script bench/gen_svx writes, on the offscreen platform:
// - BM_CastListDialogOpen120Pages: the Cast List dialog made for the script (its cast list built
//   from every scene and sorted by the custom order, the table filled) and shown (target 30 ms).
// - BM_HighlightSheetOpen120Pages: the Highlight Characters sheet made for the script (its speaking
//   characters' entries, the table filled) and opened on a window (target 30 ms).
// - BM_CastListRowMove80: in a cast-list table of eighty names, the last row dragged to the top:
//   the payload read, the row moved and the table reloaded (target 1 ms).
// Checked before timing: the script has its 120 pages and a cast of several characters; the
// dialogs show them.
#include "BenchDialogScript.h"

#include "model/cast/SVCastList.h"
#include "model/documents/SVSPDocument.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"
#include "ui/dialogs/SCCastHighlightingTableViewController.h"
#include "ui/dialogs/SCCastListTableViewController.h"
#include "ui/dialogs/SCHighlightCharactersDlg.h"
#include "ui/dialogs/SCHighlightCharactersDlgController.h"
#include "ui/dialogs/SCScriptCastListDlgController.h"

#include <QApplication>
#include <QDialog>
#include <QMimeData>
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

void BM_CastListDialogOpen120Pages(benchmark::State& state)
{
    SVSPDocument* document = DialogScript120Pages(state);
    if (!document)
        return;
    SVScript& script = *document->GetScript();
    {
        SCScriptCastListDlgController check(script, nullptr);
        if (check.GetTableController().rowCount() < 3) {
            state.SkipWithError("the script's cast list has fewer than three characters");
            return;
        }
    }
    for (auto _ : state) {
        SCScriptCastListDlgController dialog(script, nullptr);
        dialog.GetDialog().show();
        QApplication::processEvents();
        benchmark::DoNotOptimize(dialog.GetTableController().rowCount());
        dialog.Cancel();
    }
}
BENCHMARK(BM_CastListDialogOpen120Pages)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_HighlightSheetOpen120Pages(benchmark::State& state)
{
    SVSPDocument* document = DialogScript120Pages(state);
    if (!document)
        return;
    auto window = std::make_unique<QWidget>();
    window->resize(800, 600);
    window->show();
    QApplication::processEvents();
    for (auto _ : state) {
        SCHighlightCharactersDlg& sheet = SCHighlightCharactersDlg::Make(*document);
        SCHighlightCharactersDlgController& controller = sheet.GetController();
        controller.GetDialog().setParent(window.get(), controller.GetDialog().windowFlags());
        sheet.Show();
        QApplication::processEvents();
        if (controller.GetTableController().rowCount() < 3) {
            state.SkipWithError("the sheet shows fewer than three characters");
            break;
        }
        controller.Cancel();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}
BENCHMARK(BM_HighlightSheetOpen120Pages)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_CastListRowMove80(benchmark::State& state)
{
    BenchQtApplication();
    std::vector<std::string> names;
    for (int i = 0; i < 80; ++i)
        names.push_back("CHARACTER NUMBER " + std::to_string(i + 1));
    SCCastListTableViewController table({QStringLiteral(" "), QString::fromLatin1(SCCastListTableViewController::kCharacterTitle)});
    table.SetData(SVCastList(names, true), nullptr);
    const std::unique_ptr<QMimeData> last(table.mimeData({table.index(79, 1)}));
    if (!last || !table.MoveDraggedRows(*last, 0) || table.NameAtRow(0) != names.back()) {
        state.SkipWithError("the last row did not move to the top");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(table.MoveDraggedRows(*last, 0));
}
BENCHMARK(BM_CastListRowMove80)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

// The header and footer sheet:
// - BM_HeaderSheetOpen: the sheet opened on a shown window for the generated 120-page script, as
//   Header and Footer opens it: the header and footer copied out of the script's header manager,
//   both editors built over their texts, the options read, the window shown offscreen; then
//   cancelled. Checked before timing: both editors show the script's header and footer. Target
//   50 ms.
#include "BenchCommandApp.h"
#include "BenchPlatformScript.h"

#include "core/text/ranges/SVRangeSpec.h"
#include "model/documents/SVSPDocument.h"
#include "model/pagination/headers/SVHeaderMgr.h"
#include "model/scripttext/SVSPText.h"
#include "ui/app/SCSPDocument.h"
#include "ui/printing/SCHeaderFooterViewController.h"
#include "ui/printing/SCHeaderSheet.h"
#include "ui/printing/SCHeaderSheetDialogController.h"

#include <QApplication>
#include <QWidget>
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

std::string TextOf(const SVGalleyText& text) { return text.GetText(SVRangeSpec(0, text.GetTextSize()), 0, 0, 0, 0); }

void BM_HeaderSheetOpen(benchmark::State& state) {
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    BenchQtApplication();
    SCSPDocument* platform = bench_generated::PlatformScript120Pages();
    if (!platform || platform->GetSPDocument()->GetScriptText()->CountPages(0) < 120) {
        state.SkipWithError("the generated script did not load with its 120 pages");
        return;
    }
    SVSPDocument& document = *platform->GetSPDocument();
    SVSPText& text = *document.GetScriptText();
    auto window = std::make_unique<QWidget>();
    window->resize(900, 700);
    window->show();
    QApplication::processEvents();
    {
        SCHeaderSheetDialogController* sheet = SCHeaderSheet::Open(window.get(), &document, text, false);
        QApplication::processEvents();
        const SVHeaderMgr& headers = text.GetHeaderMgr();
        const bool shown = sheet && sheet->isVisible() && sheet->GetHeaderEditor()->GetGalleyText() &&
                           sheet->GetFooterEditor()->GetGalleyText() &&
                           TextOf(*sheet->GetHeaderEditor()->GetGalleyText()) == TextOf(headers.GetHeaderTextRef()) &&
                           TextOf(*sheet->GetFooterEditor()->GetGalleyText()) == TextOf(headers.GetFooterTextRef());
        if (sheet)
            sheet->Cancel();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (!shown) {
            state.SkipWithError("the sheet does not show the script's header and footer in its editors");
            return;
        }
    }
    for (auto _ : state) {
        SCHeaderSheetDialogController* sheet = SCHeaderSheet::Open(window.get(), &document, text, false);
        QApplication::processEvents();
        benchmark::DoNotOptimize(sheet->GetFooterEditor());
        sheet->Cancel();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}
BENCHMARK(BM_HeaderSheetOpen)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

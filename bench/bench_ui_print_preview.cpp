// The print preview over the 120-page script of bench/gen_svx, read through the document format
// into a script document in page view on Letter paper, drawn with the project's fonts offscreen.
// Before anything is timed, the script is checked to read back with its pages and the timed page
// to come out with ink on it.
// - BM_PreviewPagePicture: page 60 as it prints into a paper-sized bitmap through the print
//   preview context, with the punched holes (target 10 ms).
// - BM_PreviewRepaintTwoPages: one repaint of the preview's pages, 1200 × 900, in two-page mode
//   at pages 60 and 61: ground, shadows, both pages rendered afresh and scaled down (target
//   25 ms).
#include "BenchCommandApp.h"
#include "BenchGeneratedScript.h"
#include "BenchTempFolder.h"

#include "model/documents/SVSPDocument.h"
#include "model/scripttext/SVSPText.h"
#include "platform/graphics/SCGraphicsFactory.h"
#include "platform/prefs/SCPreferencesFactory.h"
#include "ui/printing/SCPrintPreviewDialogView.h"
#include "ui/printing/SCPrintPreviewDialogWindowController.h"

#include <QImage>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int kPage = 59;

// Counts the pixels darker than half grey.
int InkOf(const QImage& image) {
    int ink = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ink += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
    return ink;
}

// The generated script in a preview window with its view 1200 × 900; null (the benchmark skipped)
// when the script cannot be written or read.
std::unique_ptr<SCPrintPreviewDialogWindowController> OpenPreview(benchmark::State& state) {
    BenchQtApplication();
    sv::platform::InstallGraphics();
    static const BenchTempFolder home("bench-print-preview");
    sv::platform::InstallPreferences(home.PathOf("Scrivora 13.conf"));
    SVSPDocument* script = bench_generated::Script120Pages();
    if (!script || script->GetScriptText()->CountPages(0) < 115) {
        state.SkipWithError("the generated script does not read back with its pages");
        return nullptr;
    }
    auto preview = std::make_unique<SCPrintPreviewDialogWindowController>(
        *script, sv::ui::PreviewPaper(*script), QStringLiteral("Print Preview"), nullptr);
    preview->resize(1200 + SCPrintPreviewDialogWindowController::kControlsWidth, 900);
    preview->show();
    QApplication::processEvents();
    if (preview->GetView()->size() != QSize(1200, 900)) {
        state.SkipWithError("the preview's view is not 1200 × 900");
        return nullptr;
    }
    return preview;
}

void BM_PreviewPagePicture(benchmark::State& state) {
    const auto preview = OpenPreview(state);
    if (!preview)
        return;
    const SCPrintPreviewDialogView& view = *preview->GetView();
    if (InkOf(view.PagePicture(kPage, 1)) < 1000) {
        state.SkipWithError("page 60 comes out without its text");
        return;
    }
    for (auto _ : state) {
        QImage picture = view.PagePicture(kPage, 1);
        benchmark::DoNotOptimize(picture.constBits());
    }
    preview->Close();
}
BENCHMARK(BM_PreviewPagePicture)->Unit(benchmark::kMillisecond);

void BM_PreviewRepaintTwoPages(benchmark::State& state) {
    const auto preview = OpenPreview(state);
    if (!preview)
        return;
    SCPrintPreviewDialogView& view = *preview->GetView();
    view.SetTwoPageMode(true);
    view.SetCurrentPageNum(kPage);
    QImage target(view.size(), QImage::Format_ARGB32_Premultiplied);
    view.render(&target);
    if (InkOf(target) < 1000) {
        state.SkipWithError("the pages come out without their text");
        return;
    }
    for (auto _ : state) {
        view.render(&target);
        benchmark::DoNotOptimize(target.constBits());
    }
    preview->Close();
}
BENCHMARK(BM_PreviewRepaintTwoPages)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

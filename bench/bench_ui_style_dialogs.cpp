// The style dialogs over the 120-page script bench/gen_svx writes, on the offscreen platform, each
// run as the menus run it (through the modal presenter) and closed again:
// - BM_FontDialogOpen120Pages: Format > Show Fonts... on the script: the font dialog's rows for
//   the selected text, the elements, scene numbers and MORE/CONT'D built, the window laid out,
//   shown and closed with Cancel (target: median < 200 ms).
// - BM_ElementsDialogOpen120Pages: Script > Elements...: the working copy of the script's elements,
//   the window with its lists and tabs, shown and closed with Cancel (target: median < 200 ms).
// - BM_ParagraphNumbersDialogOpen120Pages: Script > Paragraph Numbers...: the copy of the numbers'
//   settings, the window, shown and closed with Cancel (target: median < 200 ms).
// Checked before timing: the script has its 120 pages, and each dialog is shown on the screen and
// closed once per run, changing nothing.
#include "BenchDialogScript.h"

#include "platform/loop/SCModalPresenter.h"
#include "ui/dialogs/styles/SCEditElementsDialogController.h"
#include "ui/dialogs/styles/SCFontDialog.h"
#include "ui/dialogs/styles/SCParagraphNumbersDialog.h"

#include <QApplication>
#include <QDialog>
#include <QWindow>
#include <benchmark/benchmark.h>

#include <functional>
#include <memory>

namespace {

// Shows each dialog, lets the platform put it on the screen, and closes it as Cancel does;
// counts the dialogs that were on the screen.
class ShowAndClosePresenter : public SCModalPresenter {
public:
    void Present(QDialog& dialog) override
    {
        dialog.show();
        QApplication::processEvents();
        if (dialog.isVisible() && dialog.windowHandle() && dialog.windowHandle()->isExposed())
            ++shown;
        dialog.reject();
    }
    int shown = 0;
};

// The generated script with the presenter installed, or null after skipping the run.
SVSPDocument* OpenScript(benchmark::State& state, ShowAndClosePresenter*& presenter)
{
    SVSPDocument* document = DialogScript120Pages(state);
    if (!document)
        return nullptr;
    auto installed = std::make_unique<ShowAndClosePresenter>();
    presenter = installed.get();
    SCModalPresenter::GetInstance(std::move(installed));
    return document;
}

// Times the dialog's run: once first to check that it shows and changes nothing.
void TimeDialog(benchmark::State& state, const std::function<void(SVSPDocument&)>& run)
{
    ShowAndClosePresenter* presenter = nullptr;
    SVSPDocument* document = OpenScript(state, presenter);
    if (!document)
        return;
    const bool modified = document->IsModified();
    run(*document);
    if (presenter->shown != 1 || document->IsModified() != modified) {
        state.SkipWithError("the dialog did not show once, or its Cancel changed the script");
        SCModalPresenter::Reset();
        return;
    }
    for (auto _ : state)
        run(*document);
    state.counters["shown"] = presenter->shown;
    SCModalPresenter::Reset();
}

void BM_FontDialogOpen120Pages(benchmark::State& state)
{
    TimeDialog(state, [](SVSPDocument& document) {
        SCFontDialog dialog(&document);
        benchmark::DoNotOptimize(dialog.DoFontDialog());
    });
}
BENCHMARK(BM_FontDialogOpen120Pages)->Unit(benchmark::kMillisecond)->Iterations(10)->Repetitions(3);

void BM_ElementsDialogOpen120Pages(benchmark::State& state)
{
    TimeDialog(state, [](SVSPDocument& document) {
        benchmark::DoNotOptimize(SCEditElementsDialogController::DoElementsDialog(document));
    });
}
BENCHMARK(BM_ElementsDialogOpen120Pages)->Unit(benchmark::kMillisecond)->Iterations(10)->Repetitions(3);

void BM_ParagraphNumbersDialogOpen120Pages(benchmark::State& state)
{
    TimeDialog(state, [](SVSPDocument& document) {
        SCParagraphNumbersDialog dialog(document);
        benchmark::DoNotOptimize(dialog.DoModal());
    });
}
BENCHMARK(BM_ParagraphNumbersDialogOpen120Pages)->Unit(benchmark::kMillisecond)->Iterations(10)->Repetitions(3);

} // namespace

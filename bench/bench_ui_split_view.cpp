// The split view of a script window over the 120-page script bench/gen_svx writes
// (BenchGeneratedScript.h), checked to reach its page count before anything is timed, in a
// 1200 × 900 window made active on the offscreen platform, one script panel in page view:
// - BM_SplitSideBySide120Pages: the side-by-side command by id, the second panel made over the
//   script, laid out and both panels painted (target 60 ms; the unsplit after it is not timed);
// - BM_Unsplit120Pages: the unsplit command by id, the inactive panel removed and the remaining
//   one laid out and painted at the full width (target 20 ms; the split before it is not timed);
// - BM_StatusCaptionTickUnchanged: one tick of the status line with no modifier held: the modifiers
//   read, the caption built from the document's element hint and compared with the label's text,
//   which is not written (target 20 µs; a tick that writes stops the benchmark with an error).
#include "BenchCommandApp.h"
#include "BenchGeneratedScript.h"

#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"
#include "model/textpanes/SVView.h"
#include "model/windows/SVSPDocumentCaptionSource.h"
#include "model/windows/SVStatusCaption.h"
#include "ui/windows/support/SCKeyboardModifierSource.h"
#include "ui/windows/split/SCPanelViews.h"
#include "ui/windows/split/SCSPSplitView.h"
#include "ui/windows/split/SCSplitView.h"

#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

constexpr int kSideBySide = 50305;
constexpr int kNotSplit = 50306;

// The generated script in a split view of its own window; `split` is null when the script did
// not open with its 120 pages or the window did not become active, and the benchmark then stops
// with an error.
struct ShownSplit {
    explicit ShownSplit(benchmark::State& state)
    {
        qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
        BenchQtApplication();
        document = bench_generated::Script120Pages();
        if (!document || document->GetScriptText()->CountPages(0) < 120) {
            state.SkipWithError("the generated script did not open with its 120 pages");
            return;
        }
        document->GetScript()->SetScriptLoaded();
        window = std::make_unique<QWidget>();
        window->resize(1200, 900);
        auto* layout = new QVBoxLayout(window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        splitter = new SCSPSplitView(window.get());
        layout->addWidget(splitter);
        made = std::make_unique<SCSplitView>(*splitter, SCPanelContext{nullptr, document->GetScriptText()});
        made->SetPanelType(1, SVView::kScriptPanel, 0);
        if (!BenchShowActive(*window)) {
            state.SkipWithError("the window did not become active");
            return;
        }
        made->SetActivePanel(made->GetFirstPanel());
        Settle();
        split = made.get();
    }
    ~ShownSplit()
    {
        made.reset();
        window.reset();
        Settle();
    }
    ShownSplit(const ShownSplit&) = delete;
    ShownSplit& operator=(const ShownSplit&) = delete;

    static void Settle()
    {
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
    }
    // The command by id, the panels laid out and painted.
    void Run(int commandID) const
    {
        split->PerformCommand(commandID);
        QApplication::processEvents();
        splitter->repaint();
    }

    SVSPDocument* document = nullptr;
    std::unique_ptr<QWidget> window;
    SCSPSplitView* splitter = nullptr;
    std::unique_ptr<SCSplitView> made;
    SCSplitView* split = nullptr;
};

void BM_SplitSideBySide120Pages(benchmark::State& state)
{
    ShownSplit shown(state);
    if (!shown.split)
        return;
    for (auto _ : state) {
        shown.Run(kSideBySide);
        state.PauseTiming();
        const bool sound = shown.split->GetSplitMode() == SVSplitView::kSideBySide;
        shown.Run(kNotSplit);
        ShownSplit::Settle();
        state.ResumeTiming();
        if (!sound) {
            state.SkipWithError("the view did not split side by side");
            break;
        }
    }
}
BENCHMARK(BM_SplitSideBySide120Pages)->Unit(benchmark::kMillisecond)->Iterations(20)->Repetitions(3)->ReportAggregatesOnly(true);

void BM_Unsplit120Pages(benchmark::State& state)
{
    ShownSplit shown(state);
    if (!shown.split)
        return;
    for (auto _ : state) {
        state.PauseTiming();
        shown.Run(kSideBySide);
        ShownSplit::Settle();
        state.ResumeTiming();
        shown.Run(kNotSplit);
        if (shown.split->GetSplitMode() != SVSplitView::kNotSplit) {
            state.SkipWithError("the view did not unsplit");
            break;
        }
    }
}
BENCHMARK(BM_Unsplit120Pages)->Unit(benchmark::kMillisecond)->Iterations(20)->Repetitions(3)->ReportAggregatesOnly(true);

void BM_StatusCaptionTickUnchanged(benchmark::State& state)
{
    ShownSplit shown(state);
    if (!shown.split)
        return;
    const SCKeyboardModifierSource modifiers;
    const SVSPDocumentCaptionSource source(*shown.document);
    const SVStatusCaption caption(modifiers, source);
    QLabel label;
    std::string text;
    caption.Update(text);
    label.setText(QString::fromStdString(text));
    int writes = 0;
    for (auto _ : state) {
        if (caption.Update(text)) {
            label.setText(QString::fromStdString(text));
            ++writes;
        }
    }
    if (writes != 0 || text.size() < 2)
        state.SkipWithError("an unchanged caption was written, or the caption was empty");
}
BENCHMARK(BM_StatusCaptionTickUnchanged)->Unit(benchmark::kMicrosecond)->Repetitions(3)->ReportAggregatesOnly(true);

} // namespace

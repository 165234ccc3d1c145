// The Format Assistant's check before printing over the 120-page script bench/gen_svx writes,
// read through the document format into a script document in page view, behind one pane in the
// front window:
// - BM_FormatAssistantPrePrint120Pages: the whole pre-print pass (every paragraph checked from
//   its plain text, a round from the caret back to it) on a script checked clean first (a cue
//   that repeats the speaker before it gets a name of its own), ending in "print" (target:
//   median ≤ 150 ms).
#include "BenchFrontPane.h"
#include "BenchGeneratedScript.h"

#include "core/services/display/SVDisplayMgr.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/formatassistant/SVFormatAssistant.h"
#include "model/formatassistant/SVProofreader.h"
#include "model/formatassistant/SVProofreaderIncrementalActionTaker.h"
#include "model/scripttext/SVSPText.h"
#include "model/textpanes/TestTextPane.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

struct PrePrintBench {
    SVSPText* text = nullptr;
    std::unique_ptr<TestTextPane> pane;
    int problems = 0;
};

PrePrintBench* PrePrint()
{
    static const std::unique_ptr<PrePrintBench> bench = []() -> std::unique_ptr<PrePrintBench> {
        SVSPDocument* document = bench_generated::Script120Pages();
        if (!document)
            return nullptr;
        auto made = std::make_unique<PrePrintBench>();
        made->text = document->GetScriptText().get();
        made->pane = std::make_unique<TestTextPane>(*made->text);
        SVDisplayMgr::GetInstance(std::make_unique<BenchFrontPane>(*made->pane));
        // The generator lets a speaker follow themself now and then: such a second cue gets a name
        // of its own, so that the script is clean.
        {
            SVProofreader fixer(made->pane.get(), false);
            const std::string sameSpeaker = SVProofreader::Text(519);
            for (int i = 0; i < 1000; ++i) {
                const std::string problem = fixer.FindNext(false, SVGenericRect<int>());
                if (problem != sameSpeaker)
                    break;
                const SVGenericRange<int> cue = fixer.GetCurrentRange();
                made->text->SetText(" JR", SVRangeSpec(cue.end - 1), false, false);
            }
        }
        SVProofreaderIncrementalActionTaker taker(made->pane.get());
        int progress = 0;
        while (taker.DoStep(progress)) {
        }
        made->problems = taker.GetProblemCount();
        return made;
    }();
    return bench.get();
}

void BM_FormatAssistantPrePrint120Pages(benchmark::State& state)
{
    PrePrintBench* bench = PrePrint();
    if (!bench) {
        state.SkipWithError("the generated script could not be read");
        return;
    }
    if (bench->problems != 0) {
        state.SkipWithError(("the generated script has " + std::to_string(bench->problems) + " problems").c_str());
        return;
    }
    int paragraphs = 0;
    for (const char16_t unit : bench->text->ImpGetText16(SVRangeSpec(0, bench->text->GetTextSize()), 0, 0, 0, 0))
        paragraphs += unit == u'\r' || unit == u'\n' ? 1 : 0;
    for (auto _ : state) {
        bench->pane->SetSelection(SVRangeSpec(0), false);
        const bool prints = RunFormatAssistantBeforePrint(*bench->text);
        if (!prints) {
            state.SkipWithError("the clean script was refused");
            return;
        }
        benchmark::DoNotOptimize(prints);
    }
    state.counters["paragraphs"] = paragraphs;
}
BENCHMARK(BM_FormatAssistantPrePrint120Pages)->Unit(benchmark::kMillisecond)->Iterations(10)->Repetitions(3)->ReportAggregatesOnly(true);

} // namespace

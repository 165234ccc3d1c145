// The statistics report over the 120-page script bench/gen_svx writes (eight speakers, scenes of
// two to six blocks, parentheticals and transitions), read through the document format into a
// script document in page view on Letter paper, and checked to have its scenes and speakers
// before anything is timed:
// - BM_StatisticsGather120Pages: the script measured to the end, all steps (target: median
//   ≤ 50 ms);
// - BM_StatisticsReport120Pages: measuring and writing every section into a windowless rich-text
//   document (target: median ≤ 100 ms, no step over 50 ms; the longest step is the "step_ms"
//   counter). The report document's first layout is its window's and is not counted.
#include "BenchGeneratedScript.h"
#include "core/services/print/SVPrintAreaInfo.h"
#include "model/documents/SVRTDocument.h"
#include "model/documents/SVSPDocument.h"
#include "model/galleytext/pages/SVMultiPageText.h"
#include "model/reports/SVStatisticsGetter.h"
#include "model/reports/SVStatisticsReport.h"
#include "model/reports/prefs/SVStatisticsReportPrefs.h"
#include "model/scripttext/SVSPText.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>

namespace {

// The generated script, opened once for the process; null when it could not be made or read.
SVSPDocument* Script() { return bench_generated::Script120Pages(); }

SVScriptStatistics Gather(SVSPText& text) {
    SVStatisticsGetter getter(&text);
    int position = 0;
    while (getter.DoStep(position)) {
    }
    return getter.GetStatistics();
}

// Whether the script is the one described above, measured whole.
bool IsSound(SVSPText& text) {
    const SVScriptStatistics statistics = Gather(text);
    return text.CountPages(0) >= 110 && statistics.scenes.size() >= 100 && statistics.characters.size() >= 8 &&
           statistics.totalWords > 15000;
}

// The script's text checked sound; null, with the benchmark skipped, when it is not.
SVSPText* SoundScript(benchmark::State& state) {
    SVSPDocument* script = Script();
    if (script && IsSound(*script->GetScriptText()))
        return script->GetScriptText().get();
    state.SkipWithError("the generated script did not open as described");
    return nullptr;
}

void BM_StatisticsGather120Pages(benchmark::State& state) {
    SVSPText* script = SoundScript(state);
    if (!script)
        return;
    SVSPText& text = *script;
    for (auto _ : state)
        benchmark::DoNotOptimize(Gather(text));
    state.counters["pages"] = double(text.CountPages(0));
}
BENCHMARK(BM_StatisticsGather120Pages)->Unit(benchmark::kMillisecond);

void BM_StatisticsReport120Pages(benchmark::State& state) {
    SVSPText* script = SoundScript(state);
    if (!script)
        return;
    SVSPText& text = *script;
    SVStatisticsReportPrefs prefs;
    prefs.SetIncludeProfanity(true);
    double longestStep = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto document = std::make_unique<SVRTDocument>();
        state.ResumeTiming();
        auto report = std::make_unique<SVStatisticsReport>("Bench.svx", &text, document->GetMultiPageText(), &prefs);
        for (SVIncrementalActionTaker* taker : {static_cast<SVIncrementalActionTaker*>(&report->GetGetter()),
                                                static_cast<SVIncrementalActionTaker*>(report.get())}) {
            int position = 0;
            for (bool more = true; more;) {
                const auto start = std::chrono::steady_clock::now();
                more = taker->DoStepGuarded(position);
                const std::chrono::duration<double, std::milli> step = std::chrono::steady_clock::now() - start;
                longestStep = std::max(longestStep, step.count());
            }
        }
        state.PauseTiming();
        // Letting the report go lays the document out for its window.
        report.reset();
        if (document->GetMultiPageText()->GetTextSize() < 10000)
            state.SkipWithError("the report is too short");
        document.reset();
        state.ResumeTiming();
    }
    state.counters["step_ms"] = longestStep;
}
BENCHMARK(BM_StatisticsReport120Pages)->Unit(benchmark::kMillisecond);

} // namespace

// The statistics report over the 120-page screenplay of BenchScriptScreenplay.h (a scene every
// four paragraphs, each with one cue), checked to have its scenes and its speaker first:
// - BM_StatisticsGather120Pages: the script measured to the end, all steps (target: 50 ms);
// - BM_StatisticsReport120Pages: measuring and writing every section into a windowless rich-text
//   document (target: 100 ms, no step over 50 ms; the longest step is the "step_ms" counter).
// The report document's first layout is its window's and is not counted.
#include "BenchScriptScreenplay.h"
#include "model/documents/SVRTDocument.h"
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

using BenchScript = bench_script::screenplay;

SVScriptStatistics Gather(SVSPText& text) {
    SVStatisticsGetter getter(&text);
    int position = 0;
    while (getter.DoStep(position)) {
    }
    return getter.GetStatistics();
}

bool IsSound(const SVScriptStatistics& statistics) {
    return statistics.scenes.size() >= 100 && !statistics.characters.empty() && statistics.totalWords > 10000;
}

void BM_StatisticsGather120Pages(benchmark::State& state) {
    BenchScript bench;
    if (!IsSound(Gather(bench.Text()))) {
        state.SkipWithError("the screenplay's statistics are not sound");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(Gather(bench.Text()));
    state.counters["pages"] = double(bench.Text().CountPages(0));
}
BENCHMARK(BM_StatisticsGather120Pages)->Unit(benchmark::kMillisecond);

void BM_StatisticsReport120Pages(benchmark::State& state) {
    BenchScript bench;
    if (!IsSound(Gather(bench.Text()))) {
        state.SkipWithError("the screenplay's statistics are not sound");
        return;
    }
    SVStatisticsReportPrefs prefs;
    prefs.SetIncludeProfanity(true);
    double longestStep = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto document = std::make_unique<SVRTDocument>();
        state.ResumeTiming();
        auto report =
            std::make_unique<SVStatisticsReport>("Bench.svx", &bench.Text(), document->GetMultiPageText(), &prefs);
        {
            for (SVIncrementalActionTaker* taker :
                 {static_cast<SVIncrementalActionTaker*>(&report->GetGetter()), static_cast<SVIncrementalActionTaker*>(report.get())}) {
                int position = 0;
                for (bool more = true; more;) {
                    const auto start = std::chrono::steady_clock::now();
                    more = taker->DoStepGuarded(position);
                    const std::chrono::duration<double, std::milli> step = std::chrono::steady_clock::now() - start;
                    longestStep = std::max(longestStep, step.count());
                }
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

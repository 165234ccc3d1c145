#pragma once

// The run of a report benchmark: each iteration writes the report into a new document of the
// kind, every step guarded, the longest step kept as the "step_ms" counter; the report
// document's first layout (its window's, when the report lets go) is not counted.

#include "core/services/loop/SVIncrementalActionTaker.h"
#include "model/galleytext/pages/SVMultiPageText.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>

class SVReportPrefs;
class SVSPText;

namespace bench_reports {

// Runs the taker from position 0 to its end, each step guarded, keeping the longest step.
inline void RunSteps(SVIncrementalActionTaker& taker, double& longestStep) {
    int position = 0;
    for (bool more = true; more;) {
        const auto start = std::chrono::steady_clock::now();
        more = taker.DoStepGuarded(position);
        const std::chrono::duration<double, std::milli> step = std::chrono::steady_clock::now() - start;
        longestStep = std::max(longestStep, step.count());
    }
}

// The report of the text for each iteration, `before` run on it first (the takers it runs
// ahead of its own steps); skipped when a report comes out shorter than the size.
template <class Report, class Document, class Before>
void RunReport(benchmark::State& state, SVSPText* text, SVReportPrefs& prefs, int minimumSize, const Before& before) {
    if (!text)
        return;
    double longestStep = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto document = std::make_unique<Document>();
        state.ResumeTiming();
        auto report = std::make_unique<Report>("Bench.svx", text, document->GetMultiPageText(), &prefs);
        before(*report, longestStep);
        RunSteps(*report, longestStep);
        state.PauseTiming();
        report.reset();
        if (document->GetMultiPageText()->GetTextSize() < minimumSize) {
            state.SkipWithError("the report is too short");
            break;
        }
        document.reset();
        state.ResumeTiming();
    }
    state.counters["step_ms"] = longestStep;
}

template <class Report, class Document>
void RunReport(benchmark::State& state, SVSPText* text, SVReportPrefs& prefs, int minimumSize) {
    RunReport<Report, Document>(state, text, prefs, minimumSize, [](Report&, double&) {});
}

} // namespace bench_reports

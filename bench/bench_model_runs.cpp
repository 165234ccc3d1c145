// The script text's per-keystroke bookkeeping on the 120-page screenplay of
// BenchScriptScreenplay.h (a script with the built-in elements, the paragraph cycle of
// BenchScreenplay.h, real font glue, checked before it is timed):
// - BM_TokenAcquireRelease: one edit token of the script text built, granted and released,
//   without a command delegate and with the text's own (target: 0.5 µs);
// - BM_RunsUpdateAfterInsertPage120 / ...Page1 (a fixed count of insertions, each undone untimed):
//   the script text's paragraph runs (one per paragraph) following a one-character insertion
//   into a dialogue line of page 120 (target 5 µs) and of page 1 (every later run moves; target
//   30 µs). The insertion is made through the script text with its runs taken off it for the
//   moment, then the runs are told, timed, as the text tells them;
// - BM_VisitElementsParagraphPage120: the script text's walk over the elements of one paragraph
//   of page 120 (target 5 µs);
// - BM_VisitElementParagraphsWhole: its walk over the elements of every paragraph (target
//   0.5 ms).
#include "core/text/ranges/SVRangeSpec.h"
#include "model/elements/SVElement.h"
#include "model/runs/SVSPParagraphDataMgr.h"
#include "model/scripttext/SVElementVisitors.h"
#include "model/scripttext/SVSPText.h"
#include "model/scripttext/tokens/SVSPTextCommandDelegate.h"
#include "model/scripttext/tokens/SVSPTextTokens.h"

#include "BenchScriptScreenplay.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

namespace {

bench_script::screenplay& Play()
{
    static bench_script::screenplay play;
    return play;
}

// An offset inside a dialogue line of the last page or of the first.
int DialogueOffset(bool lastPage)
{
    return Play().ParagraphOnPage(lastPage ? bench_script::pages : 1, SVElement::kDialogue) + 10;
}

void BM_TokenAcquireRelease(benchmark::State& state)
{
    SVSPText& text = Play().Text();
    SVSPTextCommandDelegate* own = text.GetCommandDelegate();
    text.SetCommandDelegate(state.range(0) ? own : nullptr);
    const SVGenericRange<int> range{10, 12};
    for (auto _ : state) {
        sv::sptext::RangeToken token(&text, "DeleteText", true, range);
        benchmark::DoNotOptimize(token.TryAcquire());
    }
    text.SetCommandDelegate(own);
    state.SetLabel(state.range(0) ? "local delegate" : "no delegate");
}
BENCHMARK(BM_TokenAcquireRelease)->Arg(0)->Arg(1);

void RunsUpdateAfterInsert(benchmark::State& state, bool lastPage)
{
    SVSPText& text = Play().Text();
    const std::shared_ptr<SVAbstractParagraphDataMgr> installed = text.GetParagraphDataMgr();
    SVSPParagraphDataMgr& runs = *text.GetScriptParagraphDataMgr();
    const int at = DialogueOffset(lastPage);
    const int before = runs.GetRunCount();
    // The text makes its edits without telling its runs; the benchmark tells them.
    text.SetParagraphDataMgr(nullptr);
    for (auto _ : state) {
        text.SetText("x", SVRangeSpec(at, at), false, false);
        const auto start = std::chrono::steady_clock::now();
        runs.TextChanged(1, SVPositionSpec(at));
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        // Back to the same text and runs, untimed.
        text.DeleteText(SVRangeSpec(at, at + 1), 0);
        runs.TextChanged(-1, SVPositionSpec(at));
    }
    text.SetParagraphDataMgr(installed);
    if (runs.GetRunCount() != before)
        state.SkipWithError("the runs did not come back to one per paragraph");
    state.counters["runs"] = runs.GetRunCount();
}

void BM_RunsUpdateAfterInsertPage120(benchmark::State& state) { RunsUpdateAfterInsert(state, true); }
BENCHMARK(BM_RunsUpdateAfterInsertPage120)->UseManualTime()->Iterations(2000)->Unit(benchmark::kMicrosecond);

void BM_RunsUpdateAfterInsertPage1(benchmark::State& state) { RunsUpdateAfterInsert(state, false); }
BENCHMARK(BM_RunsUpdateAfterInsertPage1)->UseManualTime()->Iterations(500)->Unit(benchmark::kMicrosecond);

void BM_VisitElementsParagraphPage120(benchmark::State& state)
{
    const SVSPText& text = Play().Text();
    const int at = DialogueOffset(true);
    int seen = 0;
    const SVElementVisitors::ElementVisitor count = [&seen](const SVGenericRange<int>&, SVElement::ClassType, const SVElement&) {
        ++seen;
        return kVisitorContinue;
    };
    for (auto _ : state)
        text.VisitElements(SV::kForward, {at, at + 1}, count);
    state.counters["paragraphs"] = benchmark::Counter(seen, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_VisitElementsParagraphPage120)->Unit(benchmark::kMicrosecond);

void BM_VisitElementParagraphsWhole(benchmark::State& state)
{
    const SVSPText& text = Play().Text();
    int seen = 0;
    const SVElementVisitors::ElementVisitor count = [&seen](const SVGenericRange<int>&, SVElement::ClassType, const SVElement&) {
        ++seen;
        return kVisitorContinue;
    };
    for (auto _ : state)
        text.VisitElementParagraphs(SV::kForward, {0, text.GetTextSize()}, count);
    state.counters["paragraphs"] = benchmark::Counter(seen, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_VisitElementParagraphsWhole)->Unit(benchmark::kMillisecond);

} // namespace

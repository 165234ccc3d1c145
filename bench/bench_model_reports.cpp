// The statistics report over the 120-page script bench/gen_svx writes (eight speakers, scenes of
// two to six blocks, parentheticals and transitions), read through the document format into a
// script document in page view on Letter paper, and checked to have its scenes and speakers
// before anything is timed:
// - BM_StatisticsGather120Pages: the script measured to the end, all steps (target: median
//   ≤ 50 ms);
// - BM_StatisticsReport120Pages: measuring and writing every section into a windowless rich-text
//   document (target: median ≤ 100 ms, no step over 50 ms; the longest step is the "step_ms"
//   counter). The report document's first layout is its window's and is not counted.
// The other reports over the same script with 200 tagged ranges added once (two definitions in
// each of two categories, the first characters of 200 paragraphs spread over the text), each
// written into a windowless document (a script document for the tags reports), the longest
// step as "step_ms" (targets: median <= 100 ms, no step over 50 ms):
// - BM_CastReport120Pages, BM_TagsReportByScene120Pages, BM_TagsReportByTag120Pages,
//   BM_LocationReport120Pages, BM_SceneReport120Pages.
#include "BenchGeneratedScript.h"
#include "BenchReportRun.h"
#include "core/services/print/SVPrintAreaInfo.h"
#include "model/documents/SVRTDocument.h"
#include "model/documents/SVSPDocument.h"
#include "model/galleytext/pages/SVMultiPageText.h"
#include "model/reports/SVCastReport.h"
#include "model/reports/SVLocationCountReport.h"
#include "model/reports/SVSceneReport.h"
#include "model/reports/SVStatisticsGetter.h"
#include "model/reports/SVStatisticsReport.h"
#include "model/reports/SVTagsReportByScene.h"
#include "model/reports/SVTagsReportByTag.h"
#include "model/reports/prefs/SVCastReportPrefs.h"
#include "model/reports/prefs/SVLocationReportPrefs.h"
#include "model/reports/prefs/SVSceneReportPrefs.h"
#include "model/reports/prefs/SVTagsReportPrefs.h"
#include "model/script/SVScript.h"
#include "model/tags/SVTagManager.h"
#include "core/text/formats/SVFontDesc.h"
#include "model/reports/SVReportTexts.h"
#include "model/reports/prefs/SVStatisticsReportPrefs.h"
#include "model/scripttext/SVSPText.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <functional>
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

using bench_reports::RunSteps;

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
        RunSteps(report->GetGetter(), longestStep);
        RunSteps(*report, longestStep);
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

// The script with its 200 tagged ranges, added on first use; null, with the benchmark skipped,
// when the script is not sound or the tags did not all go on.
SVSPText* TaggedScript(benchmark::State& state) {
    static const bool tagged = [] {
        SVSPDocument* document = Script();
        if (!document || !document->GetScript())
            return false;
        SVScript& script = *document->GetScript();
        SVTagManager& tags = *script.GetTagManager();
        const SVUUID props = tags.CreateTagCategory("Bench Props", SVFontDesc());
        const SVUUID cast = tags.CreateTagCategory("Bench Extras", SVFontDesc());
        const SVUUID definitions[] = {tags.CreateTagDefinition("Lantern", props), tags.CreateTagDefinition("Rope", props),
                                      tags.CreateTagDefinition("Crowd", cast), tags.CreateTagDefinition("Driver", cast)};
        SVSPText& text = *script.GetText();
        std::vector<int> starts{0};
        for (int at = 0; at + 1 < text.GetTextSize(); ++at)
            if (text.GetCharacterAt(at) == u'\r')
                starts.push_back(at + 1);
        const std::size_t step = starts.size() / 200;
        int done = 0;
        for (std::size_t i = 0; i < 200 && step > 0; ++i) {
            const int start = starts[i * step];
            if (tags.AddTag(definitions[i % 4], SVGenericRange<int>(start, std::min(start + 4, text.GetTextSize())), false))
                ++done;
        }
        return done == 200;
    }();
    SVSPText* text = SoundScript(state);
    if (text && !tagged) {
        state.SkipWithError("the tagged ranges did not go on");
        return nullptr;
    }
    return text;
}

template <class Report, class Document>
void RunReportBenchmark(benchmark::State& state, SVReportPrefs& prefs, int minimumSize) {
    bench_reports::RunReport<Report, Document>(state, TaggedScript(state), prefs, minimumSize);
}

void BM_CastReport120Pages(benchmark::State& state) {
    SVCastReportPrefs prefs;
    prefs.SetSortOrder(sv::reports::Text(SVCastReport::kMostScenesFirst));
    RunReportBenchmark<SVCastReport, SVRTDocument>(state, prefs, 200);
}
BENCHMARK(BM_CastReport120Pages)->Unit(benchmark::kMillisecond);

void BM_TagsReportByScene120Pages(benchmark::State& state) {
    SVTagsReportPrefs prefs;
    RunReportBenchmark<SVTagsReportByScene, SVSPDocument>(state, prefs, 2000);
}
BENCHMARK(BM_TagsReportByScene120Pages)->Unit(benchmark::kMillisecond);

void BM_TagsReportByTag120Pages(benchmark::State& state) {
    SVTagsReportPrefs prefs;
    prefs.SetReportFormat(SVTagsReportPrefs::kByTag);
    prefs.SetIncludeSceneHeadings(true);
    RunReportBenchmark<SVTagsReportByTag, SVSPDocument>(state, prefs, 2000);
}
BENCHMARK(BM_TagsReportByTag120Pages)->Unit(benchmark::kMillisecond);

void BM_LocationReport120Pages(benchmark::State& state) {
    SVLocationReportPrefs prefs;
    prefs.SetSortOrder(sv::reports::Text(SVLocationCountReport::kByLocation));
    RunReportBenchmark<SVLocationCountReport, SVRTDocument>(state, prefs, 2000);
}
BENCHMARK(BM_LocationReport120Pages)->Unit(benchmark::kMillisecond);

void BM_SceneReport120Pages(benchmark::State& state) {
    SVSceneReportPrefs prefs;
    prefs.SetIncludeTags(true);
    prefs.SetSortOrder(sv::reports::Text(SVSceneReport::kByIntExt));
    RunReportBenchmark<SVSceneReport, SVRTDocument>(state, prefs, 5000);
}
BENCHMARK(BM_SceneReport120Pages)->Unit(benchmark::kMillisecond);

} // namespace

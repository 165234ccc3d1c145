// The locked-page questions the page drawing and the break rules ask of a locked script text of
// 200 pages (200 runs of the first lock, one-line paragraphs in page view on Letter paper,
// laid out through the engine's real font glue with the project's font configuration):
// - BM_LockedPageLabel200Runs: the label of a page, asked at a page's first offset, as drawing a
//   page does (target: 2 µs);
// - BM_NextLockedPageStart200Runs: the next locked page start inside a line run (target: 2 µs).
#include "core/text/ranges/SVRangeSpec.h"
#include "galley/fonts/gal_font_state.h"
#include "galley/fonts/gal_line_cache.h"
#include "model/galleytext/pages/SVMultiPageText.h"
#include "model/galleytext/startup/GalleyEngineStartUp.h"
#include "model/pagination/headers/SVHeaderMgr.h"
#include "model/pagination/locks/SVLockedPageMgr.h"

#include "BenchEngineShutDown.h"
#include "BenchProjectFonts.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kPages = 200;

// A script-sized text of kPages pages, locked once.
struct LockedScript {
    std::unique_ptr<SVMultiPageText> text;
    std::unique_ptr<SVLockedPageMgr> manager;
    std::vector<int> starts;

    LockedScript()
    {
        static const bool fonts = LoadProjectFonts();
        (void)fonts;
        GalleyEngineStartUp();
        const SVPaper letter = SVPaper::GetTable().front();
        text = std::make_unique<SVMultiPageText>(nullptr, 0, &letter);
        text->GetHeaderMgr().SetHeaderVisible(false);
        text->GetHeaderMgr().SetFooterVisible(false);
        text->SetPageView();
        std::string lines;
        for (int i = 0; i < 60 * kPages; ++i)
            lines += "A line of the script, as an action paragraph would hold it.\r";
        text->InsertText(lines, SVRangeSpec(0, 0), false, false);
        // Down to exactly kPages pages.
        const int end = text->GetRange(SVPageRangeSpec(kPages)).start;
        if (end > 0 && end < text->GetTextSize())
            text->SetText(std::string(), SVRangeSpec(end - 1, text->GetTextSize()), false, false);
        manager = std::make_unique<SVLockedPageMgr>(*text);
        manager->LockPages();
        for (const SVPageRun& run : manager->GetRuns())
            starts.push_back(run.GetStart());
    }
    ~LockedScript()
    {
        manager.reset();
        text.reset();
        ShutDownBenchEngine();
    }
    LockedScript(const LockedScript&) = delete;
    LockedScript& operator=(const LockedScript&) = delete;
};

void BM_LockedPageLabel200Runs(benchmark::State& state)
{
    LockedScript script;
    const int count = static_cast<int>(script.starts.size());
    int page = 0;
    for (auto _ : state) {
        std::string label = script.manager->GetPageLabelAt(script.starts[static_cast<std::size_t>(page)], 1);
        benchmark::DoNotOptimize(label);
        page = (page + 37) % count;
    }
    state.counters["runs"] = double(script.manager->GetRunCount());
    state.counters["pages"] = double(script.text->CountPages(0));
}
BENCHMARK(BM_LockedPageLabel200Runs)->Unit(benchmark::kMicrosecond);

void BM_NextLockedPageStart200Runs(benchmark::State& state)
{
    LockedScript script;
    const int count = static_cast<int>(script.starts.size());
    int page = 1;
    for (auto _ : state) {
        const int start = script.starts[static_cast<std::size_t>(page)];
        // A line run that ends just past the locked start of the page.
        const SVGenericRange<int> run(start - 40, start + 20);
        benchmark::DoNotOptimize(script.manager->NextLockedPageStart(start - 40, run));
        page = 1 + (page + 37) % (count - 1);
    }
    state.counters["runs"] = double(script.manager->GetRunCount());
}
BENCHMARK(BM_NextLockedPageStart200Runs)->Unit(benchmark::kMicrosecond);

} // namespace

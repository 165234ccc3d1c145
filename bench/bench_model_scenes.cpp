// The scene list of a generated screenplay in page view on Letter paper, laid out through the
// engine's real font glue with the project's fonts (about 200 scenes in 120 pages: a heading,
// action, six exchanges of cue, parenthetical and dialogue, and closing action):
// - BM_BuildSceneList12Pages, BM_BuildSceneList120Pages: one forced rebuild of the whole list,
//   announcements included (target: 2 ms at 120 pages, at most 12 times the 12-page run);
// - BM_ResolveSceneSpecPage120: one scene range spec resolved at page 120 (target: 10 µs);
// - BM_SceneIndexAtStalePage1, BM_SceneIndexAtStalePage120: the scene at a position of the page
//   while the list is stale, so that every probed record works its range out again (target:
//   20 µs at page 120, at most twice page 1).
#include "core/text/formats/SVParagraphSpec.h"
#include "core/text/formats/SVStyleSheetID.h"
#include "core/text/ranges/SVParagraphRangeSpec.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/elements/SVBuiltInElements.h"
#include "model/elements/SVElement.h"
#include "model/elements/SVElementList.h"
#include "model/galleytext/startup/GalleyEngineStartUp.h"
#include "model/pagination/headers/SVHeaderMgr.h"
#include "model/script/scenes/SVSPRangeSpec.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"

#include "BenchDocumentCheck.h"
#include "BenchEngineShutDown.h"
#include "BenchProjectFonts.h"
#include "BenchScriptSetUp.h"

#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

// Each benchmark runs a fixed number of iterations, so that the framework calls it once and its
// screenplay (about a minute of building at 120 pages) is made once.

// A screenplay of the number of pages, built paragraph by paragraph with each paragraph's element.
struct SceneBenchScript {
    std::unique_ptr<SVScript> script;
    std::vector<int> pageStarts;

    explicit SceneBenchScript(int pages)
    {
        script = MakeBenchScript();
        SVSPText& text = *script->GetText();
        SVElementList& list = script->GetElementList();

        std::vector<std::pair<const char*, const char*>> scene = {
            {"Scene Heading", "INT. KITCHEN - NIGHT"},
            {"Action", "Rain beats against the window while the kettle starts to sing on the stove."}};
        for (int exchange = 0; exchange < 6; ++exchange) {
            scene.push_back({"Character", exchange % 2 ? "MARGARET" : "JOHN"});
            scene.push_back({"Parenthetical", "(quietly)"});
            scene.push_back({"Dialogue", "We should have left an hour ago, before the road to the farm went under."});
        }
        scene.push_back({"Action", "She turns the letter over and sets it down unopened."});
        std::string all;
        std::vector<const SVElement*> elements;
        while (all.size() < static_cast<std::size_t>(pages) * 2600) {
            for (const auto& [name, line] : scene) {
                all += line;
                all += '\r';
                elements.push_back(list.FindElement(name));
            }
        }
        text.SetText(all, SVRangeSpec(0, 0), false, false);
        // One style per run of paragraphs of one element, set from the last paragraph back.
        std::vector<int> starts;
        for (int start = 0; starts.size() < elements.size();) {
            starts.push_back(start);
            const SVGenericRange<int> paragraph = SVParagraphRangeSpec::ParagraphAt(&text, start, 0);
            if (paragraph.end <= start)
                break;
            start = paragraph.end;
        }
        for (std::size_t i = starts.size(); i-- > 0;) {
            const int end = i + 1 < starts.size() ? starts[i + 1] : text.GetTextSize();
            text.SetStyleSheetID(elements[i]->GetParagraphSpec()->GetStyleSheetID(), SVRangeSpec(starts[i], end));
        }
        const int end = text.GetRange(SVPageRangeSpec(pages)).start;
        if (end > 0 && end < text.GetTextSize())
            text.SetText(std::string(), SVRangeSpec(end - 1, text.GetTextSize()), false, false);
        for (int page = 0; page < pages; ++page)
            pageStarts.push_back(text.GetRange(SVPageRangeSpec(page)).start);
        script->ForceBuildSceneList();
        bench_check_document(text.GetGalleyRef());
        if (text.CountPages(0) < pages || script->GetSceneCount() < pages)
            throw std::runtime_error("the bench screenplay does not fill its pages");
    }
    ~SceneBenchScript()
    {
        script.reset();
        ShutDownBenchEngine();
    }
    SceneBenchScript(const SceneBenchScript&) = delete;
    SceneBenchScript& operator=(const SceneBenchScript&) = delete;

    // A position inside an action paragraph of the page (counted from 1).
    int PositionOnPage(int page) const
    {
        SVSPText& text = *script->GetText();
        int at = pageStarts[static_cast<std::size_t>(page - 1)];
        while (script->GetElementTypeAt(SVRangeSpec(at)) != SVElement::kAction)
            at = SVParagraphRangeSpec::ParagraphAt(&text, at, 0).end;
        return at + 5;
    }
};

void BuildSceneList(benchmark::State& state, int pages)
{
    SceneBenchScript bench(pages);
    SVScript& script = *bench.script;
    for (auto _ : state)
        script.ForceBuildSceneList();
    state.counters["pages"] = double(script.GetText()->CountPages(0));
    state.counters["scenes"] = double(script.GetSceneCount());
}
void BM_BuildSceneList12Pages(benchmark::State& state) { BuildSceneList(state, 12); }
void BM_BuildSceneList120Pages(benchmark::State& state) { BuildSceneList(state, 120); }
BENCHMARK(BM_BuildSceneList12Pages)->Iterations(2000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BuildSceneList120Pages)->Iterations(300)->Unit(benchmark::kMicrosecond);

void BM_ResolveSceneSpecPage120(benchmark::State& state)
{
    SceneBenchScript bench(120);
    const SVSPText& text = *bench.script->GetText();
    const SVSceneRangeSpec spec(SVPositionSpec(bench.PositionOnPage(120)), false);
    for (auto _ : state) {
        SVGenericRange<int> range = text.GetRange(spec);
        benchmark::DoNotOptimize(range);
    }
}
BENCHMARK(BM_ResolveSceneSpecPage120)->Iterations(50000)->Unit(benchmark::kMicrosecond);

void SceneIndexAtStale(benchmark::State& state, int page)
{
    SceneBenchScript bench(120);
    SVScript& script = *bench.script;
    const int at = bench.PositionOnPage(page);
    script.SetSceneListStale(true);
    for (auto _ : state) {
        int index = script.GetSceneIndexAt(at);
        benchmark::DoNotOptimize(index);
    }
    script.SetSceneListStale(false);
}
void BM_SceneIndexAtStalePage1(benchmark::State& state) { SceneIndexAtStale(state, 1); }
void BM_SceneIndexAtStalePage120(benchmark::State& state) { SceneIndexAtStale(state, 120); }
BENCHMARK(BM_SceneIndexAtStalePage1)->Iterations(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SceneIndexAtStalePage120)->Iterations(10000)->Unit(benchmark::kMicrosecond);

} // namespace

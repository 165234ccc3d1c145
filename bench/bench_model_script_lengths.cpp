// Page lengths and words of the 120-page screenplay of BenchScriptScreenplay.h (a script with
// the built-in elements in page view on Letter paper, laid out through the engine's real font
// glue with the project's fonts, checked before it is timed):
// - BM_CountWords120Pages: the words of the whole script text, as the document statistics count
//   them (target: 5 ms);
// - BM_SceneLengthTexts120Pages: the length text in eighths of a page of every scene, as the
//   scene table and the scene statistics show them (target: 5 ms for all scenes).
#include "model/script/SVScript.h"
#include "model/script/lengths/SVScriptLengths.h"
#include "model/scripttext/SVSPText.h"

#include "BenchScriptScreenplay.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

using BenchScript = bench_script::screenplay;

void BM_CountWords120Pages(benchmark::State& state)
{
    BenchScript bench;
    SVSPText& text = bench.Text();
    int words = 0;
    for (auto _ : state) {
        words = SVScriptUtils::CountWords(text);
        benchmark::DoNotOptimize(words);
    }
    if (words < 10000) {
        std::fprintf(stderr, "The screenplay counts only %d words\n", words);
        std::abort();
    }
    state.counters["words"] = double(words);
    state.counters["pages"] = double(text.CountPages(0));
}
BENCHMARK(BM_CountWords120Pages)->Unit(benchmark::kMillisecond);

void BM_SceneLengthTexts120Pages(benchmark::State& state)
{
    BenchScript bench;
    SVScript& script = *bench.script;
    script.ForceBuildSceneList();
    const int scenes = script.GetSceneCount();
    if (scenes < 100) {
        std::fprintf(stderr, "The screenplay has only %d scenes\n", scenes);
        std::abort();
    }
    std::size_t characters = 0;
    for (auto _ : state) {
        characters = 0;
        for (int i = 0; i < scenes; ++i)
            characters += SVScriptUtils::GetLengthText(script.GetSceneRange(i), bench.Text()).size();
        benchmark::DoNotOptimize(characters);
    }
    state.counters["scenes"] = double(scenes);
}
BENCHMARK(BM_SceneLengthTexts120Pages)->Unit(benchmark::kMillisecond);

} // namespace

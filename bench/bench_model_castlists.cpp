// The cast lists of the 120-page screenplay of BenchScriptScreenplay.h (a scene every four
// paragraphs, each with one cue), built by the cast-list rules from the script's text:
// - BM_RefreshAllCastLists120Pages: every scene's list built again and stored, as the first tick
//   after opening, a save and a change of the sort order do (target: 10 ms);
// - BM_ScriptCastList: the script's cast list merged from the scenes' stored lists (target:
//   5 ms).
// Both check first that every scene lists its speaker.
#include "BenchScriptScreenplay.h"

#include "model/cast/SVCastList.h"
#include "model/script/scenes/SVScene.h"
#include "model/script/SVScript.h"
#include "model/script/castlist/SVCastListUtils.h"
#include "model/scripttext/SVSPText.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using BenchScript = bench_script::screenplay;

// Whether every scene lists exactly its one speaker; the scenes' lists are built first.
bool EveryScenesListIsSound(SVScript& script)
{
    script.ForceBuildSceneList();
    script.RefreshAllCastLists();
    if (script.GetSceneCount() < 100)
        return false;
    for (auto scene = script.ScenesBegin(); scene != script.ScenesEnd(); ++scene) {
        const SVCastList castList = scene->GetCastList();
        if (castList.Size() != 1 || castList.At(0).GetName() != "MARGARET" || !castList.At(0).IsSpeaking())
            return false;
    }
    return true;
}

void BM_RefreshAllCastLists120Pages(benchmark::State& state)
{
    BenchScript bench;
    SVScript& script = *bench.script;
    if (!EveryScenesListIsSound(script)) {
        state.SkipWithError("the screenplay's scenes do not list their speakers");
        return;
    }
    for (auto _ : state)
        script.RefreshAllCastLists();
    state.counters["scenes"] = double(script.GetSceneCount());
    state.counters["pages"] = double(bench.Text().CountPages(0));
}
BENCHMARK(BM_RefreshAllCastLists120Pages)->Unit(benchmark::kMillisecond);

void BM_ScriptCastList(benchmark::State& state)
{
    BenchScript bench;
    SVScript& script = *bench.script;
    if (!EveryScenesListIsSound(script)) {
        state.SkipWithError("the screenplay's scenes do not list their speakers");
        return;
    }
    const SVCastListUtils rules(&script);
    if (rules.GetScriptCastList().Size() != 1) {
        state.SkipWithError("the script's cast list is not the one speaker");
        return;
    }
    for (auto _ : state) {
        SVCastList castList = rules.GetScriptCastList();
        benchmark::DoNotOptimize(castList);
    }
    state.counters["scenes"] = double(script.GetSceneCount());
}
BENCHMARK(BM_ScriptCastList)->Unit(benchmark::kMillisecond);

} // namespace

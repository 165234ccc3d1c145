// The table read's preparation and text over the 120-page script bench/gen_svx writes, cast
// with system voices (every speaker by one actor, the rest by the narrator) and checked to
// prepare thousands of utterances with both voices before anything is timed:
// - BM_PrepareRange120Pages: the utterances of the whole script (target: median ≤ 20 ms);
// - BM_SpeakTextPreparation: the engine's case pass over a 200-character line (target: median
//   ≤ 5 µs).
#include "BenchSpeechScript.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/speech/SVTextToSpeechEngine.h"
#include "model/speech/tableread/SVTextToSpeechPlayer.h"
#include "support/fakes/SVFakeSpeechEngine.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

void BM_PrepareRange120Pages(benchmark::State& state)
{
    static SVScopedSpeechEngine<> engine(
        std::vector<SVTextToSpeechEngine::Voice>{{"man-0001", "Man", 1, 0}, {"narrator", "Narrator", 2, 0}});
    SVSPText* text = bench_speech::CastScript("man-0001", "narrator");
    if (!text) {
        state.SkipWithError("the generated script did not open");
        return;
    }
    const auto player = std::make_shared<SVTextToSpeechPlayer>();
    const SVRangeSpec whole(0, text->GetTextSize());
    player->PrepareRange(whole);
    std::size_t men = 0;
    for (const auto& utterance : player->GetPreparedRanges())
        men += utterance->voice.GetMacVoice() == "man-0001" ? 1 : 0;
    const std::size_t prepared = player->GetPreparedRanges().size();
    if (prepared < 2000 || men < prepared / 4 || men == prepared) {
        state.SkipWithError(("the script did not prepare as a cast table read: " + std::to_string(prepared) + " utterances, " + std::to_string(men) + " by the speakers' actor").c_str());
        return;
    }
    for (auto _ : state) {
        player->PrepareRange(whole);
        benchmark::DoNotOptimize(player->GetPreparedRanges().size());
    }
    state.counters["utterances"] = static_cast<double>(prepared);
}
BENCHMARK(BM_PrepareRange120Pages)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_SpeakTextPreparation(benchmark::State& state)
{
    std::string line;
    while (line.size() < 200)
        line += "JOHN WALKS TO THE DOOR. IS ANYONE THERE? NOBODY ANSWERS! ";
    line.resize(200);
    if (SVTextToSpeechEngine::PrepareText(line).substr(0, 12) != "John walks t") {
        state.SkipWithError("the line was not prepared as speech");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(SVTextToSpeechEngine::PrepareText(line));
}
BENCHMARK(BM_SpeakTextPreparation)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

// The first sound of a table read over the 120-page script bench/gen_svx writes, cast with
// espeak-ng's English voices:
// - BM_FirstPcmAfterPlay: from Play at the script's first paragraph to the first samples that
//   reach the audio sink, synthesised by espeak-ng on its worker (target: median ≤ 150 ms). The
//   sink keeps nothing; the read is stopped after each measure.
#include "BenchSpeechScript.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/speech/tableread/SVTextToSpeechPlayer.h"
#include "platform/speech/SCAudioSink.h"
#include "ui/speech/SCSpeechEngine.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <condition_variable>
#include <memory>
#include <mutex>

namespace {

// Tells when the first samples of a sound arrive.
class FirstSamplesSink : public SCAudioSink {
public:
    void Begin(int, int) override {}
    void Append(const std::int16_t*, std::size_t count) override {
        std::lock_guard<std::mutex> lock(mMutex);
        mSamples += count;
        mArrived.notify_all();
    }
    void End() override { ReportEnd(true); }
    void Stop() override {}
    void Pause() override {}
    void Resume() override {}

    void Reset() {
        std::lock_guard<std::mutex> lock(mMutex);
        mSamples = 0;
    }
    bool WaitForSamples() {
        std::unique_lock<std::mutex> lock(mMutex);
        return mArrived.wait_for(lock, std::chrono::seconds(10), [this] { return mSamples > 0; });
    }

private:
    std::mutex mMutex;
    std::condition_variable mArrived;
    std::size_t mSamples = 0;
};

void BM_FirstPcmAfterPlay(benchmark::State& state)
{
    static int argc = 1;
    static char name[] = "bench_ui_speech";
    static char* argv[] = {name, nullptr};
    static QCoreApplication application(argc, argv);
    auto made = std::make_unique<FirstSamplesSink>();
    FirstSamplesSink* sink = made.get();
    SVTextToSpeechEngine::SetInstance(nullptr);
    auto engine = std::make_unique<SCSpeechEngine>(std::move(made));
    const std::string man = engine->FindVoice("English (America)");
    const std::string narrator = engine->FindVoice("English (Great Britain)");
    SVTextToSpeechEngine::SetInstance(std::move(engine));
    SVSPText* text = bench_speech::CastScript(man, narrator);
    if (!text || man.empty() || narrator.empty()) {
        state.SkipWithError("the script or espeak-ng's English voices are missing");
        return;
    }
    const auto player = std::make_shared<SVTextToSpeechPlayer>();
    player->Play(SVRangeSpec(0));
    const bool sounded = sink->WaitForSamples();
    player->Stop();
    if (!sounded) {
        state.SkipWithError("the first paragraph made no sound");
        return;
    }
    for (auto _ : state) {
        sink->Reset();
        player->Play(SVRangeSpec(0));
        sink->WaitForSamples();
        state.PauseTiming();
        player->Stop();
        state.ResumeTiming();
    }
    SVTextToSpeechEngine::SetInstance(nullptr);
}
BENCHMARK(BM_FirstPcmAfterPlay)->Unit(benchmark::kMillisecond)->Iterations(20)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

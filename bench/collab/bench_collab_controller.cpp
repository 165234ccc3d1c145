// The collaboration controller's packet worker at rest: the share of one core that an idle
// worker (nothing received) and a paused one (packets waiting behind the pause) take.

#include "model/collab/controller/SVCollabContext.h"
#include "model/collab/controller/SVCollabController.h"
#include "model/collab/wire/SVCollabPacket.h"

#include "support/runtime/ManualMainThreadQueue.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <chrono>
#include <thread>

namespace {

double ProcessSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// The share of one core the process takes over two seconds of the worker at rest.
void MeasureRest(benchmark::State& state, bool paused) {
    ScopedManualMainThreadQueue mainThread;
    SVCollabContext context;
    SVCollabController& controller = *context.GetController();
    controller.StartPacketProcessing();
    if (paused) {
        controller.PausePacketProcessing();
        for (int i = 0; i < 100; ++i)
            controller.ReceivePacket(SVCollabPacket("chat", std::string(20, 'c'), 1));
    }
    for (auto _ : state) {
        const double cpu = ProcessSeconds();
        const auto start = std::chrono::steady_clock::now();
        std::this_thread::sleep_for(std::chrono::seconds(2)); // at rest, as the measure asks
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.counters["core_percent"] = 100.0 * (ProcessSeconds() - cpu) / wall;
    }
    controller.StopPacketProcessing();
}

void BM_CollabControllerIdleWorker(benchmark::State& state) { MeasureRest(state, false); }
void BM_CollabControllerPausedWorker(benchmark::State& state) { MeasureRest(state, true); }

} // namespace

BENCHMARK(BM_CollabControllerIdleWorker)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CollabControllerPausedWorker)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

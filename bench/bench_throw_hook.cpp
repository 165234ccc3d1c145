// The cost of a throw with the throw hook at log level 0 (nothing written): one stack walk and a
// copy of the frames into the thread's record. Built without sanitizers, where the hook is in.
#include <benchmark/benchmark.h>

#include <stdexcept>

namespace {

[[gnu::noinline]] int ThrowAt(int depth) {
    if (depth == 0)
        throw std::runtime_error("benchmark");
    return ThrowAt(depth - 1) + 1;
}

void BM_ThrowAndCatch(benchmark::State& state) {
    const int depth = static_cast<int>(state.range(0));
    for (auto _ : state) {
        try {
            benchmark::DoNotOptimize(ThrowAt(depth));
        } catch (const std::runtime_error& e) {
            benchmark::DoNotOptimize(e.what());
        }
    }
}
BENCHMARK(BM_ThrowAndCatch)->Arg(0)->Arg(30)->Unit(benchmark::kMicrosecond);

} // namespace

// BM_ProductivityIdleTick: the productivity manager's timer tick while the writer is idle (the
// timer is stopped then, but a platform without restartable timers still ticks): at most 5 µs and
// no allocation ("allocs/tick" reports the measured count).
#include "model/productivity/SVProductivityDatabaseMgr.h"
#include "model/productivity/tracking/SVProductivityMgr.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<long> gTickAllocations{0};

void BM_ProductivityIdleTick(benchmark::State& state) {
    SVProductivityDatabaseMgr database; // never opened: the tick must not need it
    SVProductivityMgr manager(database);
    long ticks = 0;
    const long before = gTickAllocations.load();
    for (auto _ : state) {
        manager.TakeAction();
        benchmark::ClobberMemory();
        ++ticks;
    }
    state.counters["allocs/tick"] =
        benchmark::Counter(static_cast<double>(gTickAllocations.load() - before) / static_cast<double>(ticks));
}
BENCHMARK(BM_ProductivityIdleTick);

} // namespace

// Counting replacements of the global allocation functions. g++ warns that free() does not match
// operator new once it sees both inlined here; for these replacements it does.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    gTickAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

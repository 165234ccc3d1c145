// Identifiers are written and read for every stored object, in streams, documents and tokens:
// their text forms and random generation must stay cheap (targets: 100, 150 and 200 ns).
#include "core/kernel/SVUUID.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

void BM_UUIDToString(benchmark::State& state) {
    const SVUUID id = SVUUID::Generate();
    std::string text;
    for (auto _ : state) {
        id.ToStringInto(text);
        benchmark::DoNotOptimize(text.data());
    }
}
BENCHMARK(BM_UUIDToString);

void BM_UUIDFromString(benchmark::State& state) {
    const std::string text = SVUUID::Generate().ToString();
    SVUUID id;
    for (auto _ : state) {
        benchmark::DoNotOptimize(SVUUID::FromString(text, id));
    }
}
BENCHMARK(BM_UUIDFromString);

void BM_UUIDGenerate(benchmark::State& state) {
    for (auto _ : state) {
        SVUUID id = SVUUID::Generate();
        benchmark::DoNotOptimize(&id);
    }
}
BENCHMARK(BM_UUIDGenerate);

} // namespace

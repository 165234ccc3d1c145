// JSON of the size the web services exchange: analytics batches and the voice catalogue.
#include "core/services/net/SVJson.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// About 1 MB: {"body":{"items":[{"id":n,"name":"...","tags":[...]} x 10000]},"id":"last"}
std::string Catalogue() {
    std::string text = R"({"body":{"items":[)";
    for (int i = 0; i < 10000; ++i) {
        // The comma goes before every item but the first, so the array has no trailing comma,
        // which JSON forbids.
        if (i > 0)
            text += ',';
        text += R"({"id":)" + std::to_string(i) +
                R"(,"name":"voice number )" + std::to_string(i) +
                R"( with a longer descriptive label","tags":["warm","calm","narration"],"premium":true,"rate":1.25})";
    }
    // The top-level "id" is written after the whole array, so in text order it follows all 10,000
    // items.
    text += R"(]},"id":"last"})";
    return text;
}

void BM_JsonParseAndWalkItems(benchmark::State& state) {
    const std::string text = Catalogue();
    for (auto _ : state) {
        // Built inside the loop, so each iteration pays for construction as well as the walk; the
        // text itself is made once, untimed.
        SVJson json(text);
        int count = 0;
        json.ForEach("body.items.*.id", [&](const SVJson::Member& member) {
            count += member.IsInt();
            return true;
        });
        benchmark::DoNotOptimize(count);
    }
    // Iterations times text length lets the library report throughput in bytes per second.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_JsonParseAndWalkItems)->Unit(benchmark::kMillisecond);

void BM_JsonGetMemberAfterEverything(benchmark::State& state) {
    // Constructed once before the loop, so only the lookup is timed. No object in the catalogue
    // has a "missing" key, so no match can end the search early.
    const SVJson json(Catalogue());
    for (auto _ : state)
        benchmark::DoNotOptimize(json.GetMember("missing"));
}
BENCHMARK(BM_JsonGetMemberAfterEverything)->Unit(benchmark::kMillisecond);

} // namespace

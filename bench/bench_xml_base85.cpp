// The base-85 code of picture bytes in documents: 8 MiB of bytes as a photograph would give them
// (no long zero runs), encoded and decoded on one thread, each checked to come back before it is
// timed. Target: 400 MB/s or more each way.
#include "model/xml/SVBase85.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace {

const std::vector<std::uint8_t>& Base85BenchBytes() {
    static const std::vector<std::uint8_t> bytes = [] {
        std::vector<std::uint8_t> out(8u << 20);
        std::mt19937 random(85);
        for (std::uint8_t& b : out)
            b = static_cast<std::uint8_t>(random());
        return out;
    }();
    return bytes;
}

void BM_Base85Encode8MiB(benchmark::State& state) {
    const std::vector<std::uint8_t>& bytes = Base85BenchBytes();
    if (sv::xml::DecodeBase85(sv::xml::EncodeBase85(bytes)) != bytes) {
        state.SkipWithError("the code does not come back");
        return;
    }
    std::string text;
    for (auto _ : state) {
        text.clear();
        sv::xml::EncodeBase85(bytes.data(), bytes.size(), text);
        benchmark::DoNotOptimize(text.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(bytes.size()));
}
BENCHMARK(BM_Base85Encode8MiB)->Unit(benchmark::kMillisecond);

void BM_Base85Decode8MiB(benchmark::State& state) {
    const std::vector<std::uint8_t>& bytes = Base85BenchBytes();
    const std::string text = sv::xml::EncodeBase85(bytes);
    if (sv::xml::DecodeBase85(text) != bytes) {
        state.SkipWithError("the code does not come back");
        return;
    }
    for (auto _ : state) {
        std::vector<std::uint8_t> decoded = sv::xml::DecodeBase85(text);
        benchmark::DoNotOptimize(decoded.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(bytes.size()));
}
BENCHMARK(BM_Base85Decode8MiB)->Unit(benchmark::kMillisecond);

} // namespace

// The preview picture of a template, decoded from its "Image" text as the new-document dialog
// does while the writer moves through the template list: a text of 1 MiB made by the document
// format's own base-85 encoder from picture-like bytes (runs of zeros and noise), checked to
// decode back to those bytes before it is timed. Target: 5 ms.
#include "model/app/SVTemplatePreviewMgr.h"
#include "model/xml/SVBase85.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <string>
#include <algorithm>
#include <vector>

namespace {

void BM_TemplatePreviewDecode1MiB(benchmark::State& state) {
    std::vector<std::uint8_t> bytes;
    std::mt19937 random(117);
    std::string text;
    while (text.size() < (1u << 20)) {
        for (int i = 0; i < 4096; ++i)
            bytes.push_back(i % 64 < 8 ? 0 : static_cast<std::uint8_t>(random()));
        text = sv::xml::EncodeBase85(bytes);
    }
    // Line breaks every 76 characters, as a template writer would leave them.
    std::string wrapped;
    for (std::size_t at = 0; at < text.size(); at += 76)
        wrapped.append(text, at, 76).push_back('\n');
    const std::vector<std::uint8_t> check = SVTemplatePreviewMgr::DecodeImageText(wrapped);
    if (check.size() < bytes.size() || !std::equal(bytes.begin(), bytes.end(), check.begin())) {
        state.SkipWithError("the text does not decode to its bytes");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(SVTemplatePreviewMgr::DecodeImageText(wrapped).data());
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(wrapped.size()));
    state.counters["text_bytes"] = double(wrapped.size());
}
BENCHMARK(BM_TemplatePreviewDecode1MiB)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);

} // namespace

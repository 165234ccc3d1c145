// Building formatted text and mapping font names are on every paste, summary and drawn string.
// Appending 10,000 ten-character pieces of one format to an attributed string takes at most 5 ms
// (the text's UTF-16 length is kept, not counted again); pieces that each start a run of their
// own add the cost of storing the runs. A font name lookup in a table of 2,000 families takes at
// most 2 us, found or not.
#include "core/text/fonts/SVFontMappingMgr.h"
#include "core/text/fonts/SVFontTable.h"
#include "core/text/formats/SVAttributedString.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

void BM_AttributedStringAppend(benchmark::State& state) {
    const SVFontDesc bold = SVFontDesc::StylesOn(SVFontSpec::kBold);
    const SVFontDesc italic = SVFontDesc::StylesOn(SVFontSpec::kItalic);
    const bool alternate = state.range(0) != 0;
    for (auto _ : state) {
        SVAttributedString string(std::string(""));
        for (int i = 0; i < 10000; ++i)
            string.Append("caf\xC3\xA9 text", (alternate && i % 2 == 0) ? bold : italic);
        benchmark::DoNotOptimize(string.GetRuns().size());
    }
}
// 0: one format throughout (the runs merge), 1: a new run for every piece.
BENCHMARK(BM_AttributedStringAppend)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);

const SVFontTable& LargeTable() {
    static const SVFontTable table = [] {
        std::vector<SVFontTableItem> items;
        for (int i = 0; i < 2000; ++i) {
            SVFontTableItem item;
            item.familyName = "Family Number " + std::to_string(i);
            item.compactName = "FamilyNumber" + std::to_string(i);
            items.push_back(item);
        }
        return SVFontTable(std::move(items));
    }();
    return table;
}

void BM_MapFontName(benchmark::State& state) {
    SVFontMappingMgr manager(LargeTable());
    const char* names[] = {"Family Number 1999", "FamilyNumber1000-Bold", "Unknown Family"};
    const std::string name = names[state.range(0)];
    for (auto _ : state)
        benchmark::DoNotOptimize(manager.GetMappedFontName(name));
}
// 0: a family name, 1: a compact name with a style suffix, 2: a miss that falls back.
BENCHMARK(BM_MapFontName)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

} // namespace

// Laying out a generated screenplay of about 120 Letter pages (3,000 paragraphs, 160,000
// characters, the screenplay indents) with a measurer that gives every character the same
// advance: the whole text from scratch, and again after one character typed near its end.
#include "BenchScreenplay.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using bench_screenplay::screenplay;

void BM_LayoutCold120Pages(benchmark::State& state)
{
    auto play = std::make_unique<screenplay>();
    for (auto _ : state) {
        gal_invalidate_range(play->doc, 0, play->rec->text_size);
        gal_build_all_lines(play->rec);
    }
    state.counters["pages"] = double(play->pages());
    state.counters["chars"] = double(play->rec->text_size);
}
BENCHMARK(BM_LayoutCold120Pages)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_RelayoutAfterInsertAtPage120(benchmark::State& state)
{
    auto play = std::make_unique<screenplay>();
    gal_build_all_lines(play->rec);
    const int64_t at = play->rec->text_size - 300;
    const char16_t x = u'x';
    for (auto _ : state) {
        gal_insert_raw(play->rec, &x, 1, at, nullptr, 0);
        gal_build_all_lines(play->rec);
        state.PauseTiming();
        int64_t end = at + 1;
        gal_delete_raw(play->rec, at, &end, 0, nullptr);
        gal_build_all_lines(play->rec);
        state.ResumeTiming();
    }
    state.counters["pages"] = double(play->pages());
}
BENCHMARK(BM_RelayoutAfterInsertAtPage120)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

// Hit-testing a point on page 60 of the generated screenplay through the point-to-selection hook,
// the whole text laid out beforehand.
#include "BenchScreenplay.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

void BM_HitTestPage60(benchmark::State& state)
{
    auto play = std::make_unique<bench_screenplay::screenplay>();
    galley_rec* rec = play->rec;
    gal_build_all_lines(rec);
    rectangle page{};
    gal_shape_bounds(rec->page_area, &page);
    const int64_t step = page.bot_right.v - page.top_left.v + rec->doc_info.page_gap_v;
    const co_ordinate point{page.top_left.v + 59 * step + 300, page.top_left.h + 200};
    t_select hit{};
    for (auto _ : state) {
        rec->hooks.point_to_select(rec, &point, 0, &hit);
        benchmark::DoNotOptimize(hit.offset);
    }
    state.counters["offset"] = double(hit.offset);
    state.counters["pages"] = double(play->pages());
    state.counters["blocks"] = double(gal_get_memory_size(rec->text_blocks));
}
BENCHMARK(BM_HitTestPage60)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

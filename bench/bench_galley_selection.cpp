// The highlight shape of the whole generated screenplay selected: every point located again on
// its line and the shape rebuilt, as after a change of scale or layout.
#include "BenchScreenplay.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

void BM_SelectAllHighlightShape(benchmark::State& state)
{
    auto play = std::make_unique<bench_screenplay::screenplay>();
    galley_rec* rec = play->rec;
    gal_build_all_lines(rec);
    gal_set_selection(play->doc, 0, rec->text_size, 0, 0);
    memory_ref shape = gal_rect_to_shape(&play->manager, nullptr);
    int64_t rects = 0;
    for (auto _ : state) {
        gal_invalidate_selection(rec, false);
        gal_selection_shape(play->doc, nullptr, nullptr, shape);
        rects = gal_shape_rect_count(shape);
    }
    state.counters["rects"] = double(rects);
    state.counters["pages"] = double(play->pages());
    gal_dispose_shape(shape);
}
BENCHMARK(BM_SelectAllHighlightShape)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

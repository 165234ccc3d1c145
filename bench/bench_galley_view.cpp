// Scrolling a generated screenplay of 120 pages from its top to an offset on page 60, the
// visible area redrawn into a graphics object that draws nothing: the caret rectangle of the
// offset, the scroll aligned to the line at the edge, the scroll hooks and the redraw of one
// screen. The scroll back to the top runs outside the timing.
#include "BenchScreenplayScreen.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

void BM_ScrollToPage60(benchmark::State& state)
{
    auto screen = std::make_unique<bench_screenplay::screen>();
    gal_mark_port_set(screen->play.doc);
    screen->graphics->fills = 0;
    screen->graphics->glyph_runs = 0;
    int64_t moved = 0;
    for (auto _ : state) {
        moved = gal_scroll_to_view(screen->play.doc, screen->page_60_offset, 0, 36, true, gal_draw_choose);
        benchmark::DoNotOptimize(moved);
        state.PauseTiming();
        gal_scroll(screen->play.doc, 0, 3, gal_draw_none);
        state.ResumeTiming();
    }
    if (moved == 0)
        state.SkipWithError("the offset on page 60 was already in view");
    state.counters["pages"] = double(screen->play.pages());
    state.counters["fills"] = benchmark::Counter(double(screen->graphics->fills), benchmark::Counter::kAvgIterations);
    state.counters["glyph_runs"] =
        benchmark::Counter(double(screen->graphics->glyph_runs), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ScrollToPage60)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

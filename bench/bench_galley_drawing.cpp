// Drawing one screen of the generated screenplay: two Letter pages in the middle of the script,
// every visible segment handed to a draw procedure that only counts its calls.
#include "BenchScreenplay.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

int64_t drawn_segments = 0;

void counting_draw(galley_rec*, style_walk*, const char16_t*, int64_t, int64_t, draw_points*, int64_t, int16_t)
{
    ++drawn_segments;
}

void BM_DrawOneScreen(benchmark::State& state)
{
    auto play = std::make_unique<bench_screenplay::screenplay>();
    galley_rec* rec = play->rec;
    const int64_t styles = gal_get_memory_size(rec->styles);
    for (int64_t i = 0; i < styles; ++i)
        static_cast<style_info*>(gal_get_memory_record(rec->styles, i, false))->procs.draw = counting_draw;
    gal_build_all_lines(rec);
    // Two pages of 792 (page and gap), from page 60.
    const rectangle screen{{0, 0}, {2 * 792, 612}};
    gal_set_area_rects(play->doc, nullptr, &screen);
    rec->scroll_pos = co_ordinate{60 * 792, 0};
    gal_mark_port_set(play->doc);
    int64_t per_screen = 0;
    for (auto _ : state) {
        drawn_segments = 0;
        gal_draw_range(play->doc, nullptr, 0, -1, nullptr, nullptr, 2, true);
        per_screen = drawn_segments;
    }
    state.counters["segments"] = double(per_screen);
    state.counters["pages"] = double(play->pages());
}
BENCHMARK(BM_DrawOneScreen)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

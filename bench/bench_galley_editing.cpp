// Typing one character into page 60 of a generated screenplay of 120 pages, drawn with the
// engine's choice of draw mode into a graphics object that draws nothing: the insertion, the
// row laid out again, the row redrawn (or the character drawn in place), the caret and the page
// decorations. The character is taken out again outside the timing.
#include "BenchScreenplayScreen.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// The screenplay shown from the top of page 60, the caret inside the first long row of the page:
// typing there redraws the row by range.
struct typing_screen : bench_screenplay::screen {
    typing_screen()
    {
        play.rec->scroll_pos.v = bench_screenplay::page_60 * bench_screenplay::page_step;
        gal_set_selection(play.doc, page_60_offset, page_60_offset, 0, 0);
        gal_mark_port_set(play.doc);
        gal_draw_pages(play.doc, nullptr, nullptr, nullptr, gal_draw_choose, nullptr);
        gal_draw_range(play.doc, nullptr, 0, -1, nullptr, nullptr, 3, false);
    }
};

void BM_TypeCharAtPage60(benchmark::State& state)
{
    auto screen = std::make_unique<typing_screen>();
    const char16_t typed = u'x';
    const char16_t backspace = 8;
    screen->graphics->fills = 0;
    screen->graphics->glyph_runs = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(gal_insert(screen->play.doc, &typed, 1, -1, gal_insert_key, 0, gal_draw_choose));
        state.PauseTiming();
        gal_insert(screen->play.doc, &backspace, 1, -1, gal_insert_key, 0, gal_draw_none);
        gal_build_all_lines(screen->play.rec);
        state.ResumeTiming();
    }
    state.counters["pages"] = double(screen->play.pages());
    state.counters["fills"] = benchmark::Counter(double(screen->graphics->fills), benchmark::Counter::kAvgIterations);
    state.counters["glyph_runs"] =
        benchmark::Counter(double(screen->graphics->glyph_runs), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_TypeCharAtPage60)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

// Laying out a generated screenplay of 120 Letter pages (the screenplay indents) with a measurer
// that gives every character the same advance, and with the engine's real font glue and the
// script font (…RealFont): the whole text from scratch
// (target: 10 ms), and again after one character typed near its end (target: 50 µs). A run whose
// text does not fill 120 pages is an error.
#include "BenchScreenplay.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using bench_screenplay::screenplay;

void lay_out_cold(benchmark::State& state, bool real_font)
{
    auto play = std::make_unique<screenplay>(real_font);
    gal_build_all_lines(play->rec);
    if (play->pages() != 120)
        state.SkipWithError("the screenplay does not fill 120 pages");
    for (auto _ : state) {
        gal_invalidate_range(play->doc, 0, play->rec->text_size);
        gal_build_all_lines(play->rec);
    }
    state.counters["pages"] = double(play->pages());
    state.counters["chars"] = double(play->rec->text_size);
}
void BM_LayoutCold120Pages(benchmark::State& state) { lay_out_cold(state, false); }
BENCHMARK(BM_LayoutCold120Pages)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// Times typing one character at an offset and laying the text out again; taking the character
// away is not timed. The pages after the last edit, laid out that way and from scratch, are counted.
void time_typing(benchmark::State& state, int64_t from_end, int64_t from_middle, char16_t typed, bool real_font = false)
{
    auto play = std::make_unique<screenplay>(real_font);
    gal_build_all_lines(play->rec);
    const int64_t at = from_end > 0 ? play->rec->text_size - from_end : play->rec->text_size / 2 + from_middle;
    for (auto _ : state) {
        gal_insert_raw(play->rec, &typed, 1, at, nullptr, 0);
        gal_build_all_lines(play->rec);
        state.PauseTiming();
        int64_t end = at + 1;
        gal_delete_raw(play->rec, at, &end, 0, nullptr);
        gal_build_all_lines(play->rec);
        state.ResumeTiming();
    }
    state.counters["pages"] = double(play->pages());
    gal_invalidate_range(play->doc, 0, play->rec->text_size);
    gal_build_all_lines(play->rec);
    state.counters["cold"] = double(play->pages());
}

void BM_RelayoutAfterInsertAtPage120(benchmark::State& state) { time_typing(state, 300, 0, u'x'); }
BENCHMARK(BM_RelayoutAfterInsertAtPage120)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_LayoutCold120PagesRealFont(benchmark::State& state) { lay_out_cold(state, true); }
BENCHMARK(BM_LayoutCold120PagesRealFont)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_RelayoutAfterInsertAtPage120RealFont(benchmark::State& state) { time_typing(state, 300, 0, u'x', true); }
BENCHMARK(BM_RelayoutAfterInsertAtPage120RealFont)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// A paragraph end typed on page 60 pushes every later line down: the later blocks keep their
// breaks and only move (target: 5 ms).
void BM_RelayoutAfterNewLineAtPage60(benchmark::State& state) { time_typing(state, 0, 40, u'\r'); }
BENCHMARK(BM_RelayoutAfterNewLineAtPage60)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

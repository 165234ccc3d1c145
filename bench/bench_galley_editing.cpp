// Typing one character into page 60 of a generated screenplay of 120 pages, drawn with the
// engine's choice of draw mode into a graphics object that draws nothing: the insertion, the
// row laid out again, the row redrawn (or the character drawn in place), the caret and the page
// decorations. The character is taken out again outside the timing.
#include "BenchScreenplay.h"
#include "BenchNullGraphics.h"
#include "galley/glue/gal_context.h"
#include "galley/records/gal_engine.h"

#include <benchmark/benchmark.h>
#include <fontconfig/fontconfig.h>

#include <cstdlib>
#include <memory>

namespace {

// Fontconfig frees its configuration only when it is shut down, once no font uses it.
const bool shut_down_at_exit = std::atexit([] { FcFini(); }) == 0;

constexpr int64_t page_step = 792; // the page area's repetitions: a Letter page of 792 points apart
constexpr int64_t page_60 = 59;

// The screenplay shown from the top of page 60 in a port over the null graphics.
struct typing_screen {
    bench_screenplay::screenplay play;
    std::shared_ptr<BenchNullGraphicsImp> graphics = std::make_shared<BenchNullGraphicsImp>();
    gal_context context{std::make_shared<SVGraphics>(graphics)};
    int64_t caret = -1;

    typing_screen()
    {
        gal_port port;
        gal_open_port(&play.globals, &context, 0, &port);
        gal_set_port(play.doc, &port);
        const rectangle visible{{0, 0}, {page_step, 612}};
        gal_set_area_rects(play.doc, nullptr, &visible);
        gal_build_all_lines(play.rec);
        play.rec->scroll_pos.v = page_60 * page_step;
        // Inside the first long row of the page: typing there redraws the row by range.
        for (int64_t b = 0; b < gal_get_memory_size(play.rec->text_blocks) && caret < 0; ++b) {
            const auto* block = static_cast<const text_block*>(gal_get_memory_record(play.rec->text_blocks, b, false));
            const auto* lines = static_cast<const point_start*>(gal_get_memory_record(block->lines, 0, false));
            for (int64_t i = 0; i + 1 < gal_get_memory_size(block->lines); ++i)
                if (lines[i].repeat == page_60 && lines[i + 1].offset - lines[i].offset > 40) {
                    caret = block->begin + lines[i].offset + 20;
                    break;
                }
        }
        gal_set_selection(play.doc, caret, caret, 0, 0);
        gal_mark_port_set(play.doc);
        gal_draw_pages(play.doc, nullptr, nullptr, nullptr, gal_draw_choose, nullptr);
        gal_draw_range(play.doc, nullptr, 0, -1, nullptr, nullptr, 3, false);
    }
    ~typing_screen()
    {
        gal_clear_port_set(play.doc);
        gal_flush_font_states();
        gal_release_font_cache();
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

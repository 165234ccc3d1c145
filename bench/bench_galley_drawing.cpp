// Drawing a run of text through the default draw procedure: one 60-character line of a
// proportional font, found in the line cache, measured and handed to a graphics object that draws
// nothing, takes well under 20 microseconds.
#include "BenchGalleyEngine.h"
#include "BenchNullGraphics.h"
#include "galley/fonts/gal_font_state.h"
#include "galley/fonts/gal_line_cache.h"
#include "galley/glue/gal_context.h"
#include "galley/records/gal_engine.h"

#include <benchmark/benchmark.h>
#include <fontconfig/fontconfig.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace {

const std::u16string line_text = u"INT. KITCHEN - NIGHT. She turns, the kettle screaming behind";

// An engine whose document holds the line in a proportional font, with a port over the null
// graphics made current.
struct engine : BenchGalleyEngine {
    gal_context context{std::make_shared<SVGraphics>(std::make_shared<BenchNullGraphicsImp>())};
    gal_port port{};

    engine()
    {
        const std::u16string family = u"DejaVu Sans";
        font_rec* font = static_cast<font_rec*>(gal_get_memory_record(rec->fonts, 0, false));
        *font = font_rec{};
        font->font_name[0] = static_cast<char16_t>(family.size());
        std::memcpy(font->font_name + 1, family.data(), family.size() * sizeof(char16_t));
        gal_font_init_proc(rec, font);
        style_info* style = static_cast<style_info*>(gal_get_memory_record(rec->styles, 0, false));
        style->point = 12 << 16;
        style->procs.init(rec, style, font);
        gal_forget_format_index(rec);
        gal_insert_raw(rec, line_text.data(), int64_t(line_text.size()), 0, nullptr, 0);
        gal_open_port(&globals, &context, 0, &port);
        gal_port_proc(rec, 0, &port, nullptr);
    }
    ~engine()
    {
        gal_port_proc(rec, 1, &port, nullptr);
        gal_close_port(0, &port);
        gal_flush_font_states();
        gal_flush_line_cache();
        gal_release_font_cache();
    }
};

// Fontconfig frees its configuration only when it is shut down, once no font uses it.
const bool shut_down_at_exit = std::atexit([] { FcFini(); }) == 0;

void BM_DrawTextRun(benchmark::State& state)
{
    engine e;
    style_walk walk{};
    gal_prepare_style_walk(e.rec, 0, &walk, true);
    const char16_t* text = gal_text_pointer(e.rec, 0, nullptr, nullptr);
    draw_points points{};
    points.start = co_ordinate{72, 108};
    points.end = co_ordinate{72, 540};
    const int64_t length = int64_t(line_text.size());
    for (auto _ : state)
        walk.style->procs.draw(e.rec, &walk, text, 0, length, &points, 0, 3);
    gal_prepare_style_walk(e.rec, 0, nullptr, true);
}
BENCHMARK(BM_DrawTextRun);

} // namespace

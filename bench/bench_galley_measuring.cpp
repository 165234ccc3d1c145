// Measuring runs of text: a line found again in the line cache costs well under half a
// microsecond (the lookup confirms the text and font of every hit), and a 60-character line of
// a proportional font measured cold (shaped, with its fallback check) under 20 microseconds; the
// same with the script font, "Courier Scrivora" of the project's fonts (…ScriptFont).
#include "BenchFonts.h"
#include "BenchGalleyEngine.h"
#include "galley/fonts/gal_font_state.h"
#include "galley/fonts/gal_line_cache.h"
#include "galley/glue/gal_text_line.h"
#include "galley/records/gal_engine.h"

#include <benchmark/benchmark.h>
#include <fontconfig/fontconfig.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// An engine with a proportional font installed, or the script font.
struct measuring_engine : BenchGalleyEngine {
    explicit measuring_engine(bool script_font = false)
    {
        if (script_font)
            bench_load_project_fonts();
        style_info style = globals.default_style;
        style.point = 12 << 16;
        font_rec font{};
        const std::u16string family = script_font ? u"Courier Scrivora" : u"DejaVu Sans";
        font.font_name[0] = static_cast<char16_t>(family.size());
        std::memcpy(font.font_name + 1, family.data(), family.size() * sizeof(char16_t));
        gal_set_font_state(rec, &style, &font);
    }
    ~measuring_engine()
    {
        gal_flush_font_states();
        gal_flush_line_cache();
        gal_release_font_cache();
    }
};

// Fontconfig frees its configuration only when it is shut down, once no font uses it.
const bool measuring_shut_down_at_exit = std::atexit([] { FcFini(); }) == 0;

const std::u16string measured_line_text = u"INT. KITCHEN - NIGHT. She turns, the kettle screaming behind";

void line_cache_hit(benchmark::State& state, bool script_font)
{
    measuring_engine e(script_font);
    const int64_t length = int64_t(measured_line_text.size());
    const uint64_t hash = gal_text_hash(measured_line_text.data(), length);
    gal_get_ctline(gal_make_cf_attributed_string(e.rec, measured_line_text.data(), length, false), hash);
    for (auto _ : state) {
        const gal_attributed_text string = gal_make_cf_attributed_string(e.rec, measured_line_text.data(), length, false);
        benchmark::DoNotOptimize(gal_get_ctline(string, gal_text_hash(measured_line_text.data(), length)));
    }
}
void BM_LineCacheHit(benchmark::State& state) { line_cache_hit(state, false); }
BENCHMARK(BM_LineCacheHit);
void BM_LineCacheHitScriptFont(benchmark::State& state) { line_cache_hit(state, true); }
BENCHMARK(BM_LineCacheHitScriptFont);

void measure_line_cold(benchmark::State& state, bool script_font)
{
    measuring_engine e(script_font);
    std::u16string text = measured_line_text;
    std::vector<float> positions(text.size() + 1);
    uint32_t counter = 0;
    for (auto _ : state) {
        // A text the cache has not seen: its first four characters count up. The cache is
        // emptied now and then so that it stays the size of a real document's.
        if (++counter % 1024 == 0) {
            state.PauseTiming();
            gal_flush_line_cache();
            state.ResumeTiming();
        }
        for (int i = 0; i < 4; ++i)
            text[size_t(i)] = static_cast<char16_t>(u'A' + ((counter >> (5 * i)) & 31) % 26);
        benchmark::DoNotOptimize(
            gal_measure_glyphs(e.rec, text.data(), int64_t(text.size()), 0, positions.data(), 0));
    }
}
void BM_MeasureLineCold(benchmark::State& state) { measure_line_cold(state, false); }
BENCHMARK(BM_MeasureLineCold);
void BM_MeasureLineColdScriptFont(benchmark::State& state) { measure_line_cold(state, true); }
BENCHMARK(BM_MeasureLineColdScriptFont);

} // namespace

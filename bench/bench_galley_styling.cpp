// Bold set over the whole generated screenplay (120 pages, 3,356 paragraphs) and taken off again,
// as a select-all format command does. The character names are in capitals, so the text has
// 1,679 style runs: every one is rewritten through find-or-add and the runs tidied. Draw mode 0:
// the formatting alone, no layout or drawing.
#include "BenchScreenplay.h"

#include <benchmark/benchmark.h>

namespace {

void BM_BoldWholeScreenplay(benchmark::State& state)
{
    bench_screenplay::screenplay script;
    style_info caps;
    style_info caps_mask;
    gal_fill_style_info(&caps, 0);
    gal_fill_style_info(&caps_mask, 0);
    caps.styles[15] = -1;
    caps_mask.styles[15] = -1;
    int64_t paragraph = 0;
    for (int64_t offset = 0; offset < script.rec->text_size; ++paragraph) {
        int64_t start = 0;
        int64_t end = 0;
        gal_find_par_bounds(script.doc, offset, &start, &end);
        const gal_select_pair cue{start, end};
        if (paragraph % 4 == 2)
            gal_set_style_info(script.doc, &cue, &caps, &caps_mask, gal_draw_none);
        offset = end > offset ? end : offset + 1;
    }
    style_info value;
    style_info mask;
    gal_fill_style_info(&value, 0);
    gal_fill_style_info(&mask, 0);
    mask.styles[0] = -1;
    style_info plain = value;
    value.styles[0] = -1;
    const gal_select_pair all{0, script.rec->text_size};
    int64_t changed = 0;
    for (auto _ : state) {
        changed += gal_set_style_info(script.doc, &all, &value, &mask, gal_draw_none);
        changed += gal_set_style_info(script.doc, &all, &plain, &mask, gal_draw_none);
    }
    if (changed == 0)
        state.SkipWithError("the passes changed no run");
    state.counters["runs"] = double(gal_get_memory_size(script.rec->style_runs) - 1);
    state.counters["characters"] = double(script.rec->text_size);
}
BENCHMARK(BM_BoldWholeScreenplay)->Unit(benchmark::kMicrosecond);

} // namespace

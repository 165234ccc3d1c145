// Bold set over the whole generated screenplay (120 pages, 2,396 paragraphs) and taken off again,
// as a select-all format command does. The character names are in capitals, so the text has
// 1,199 style runs: every one is rewritten through find-or-add and the runs tidied. Draw mode 0:
// the formatting alone, no layout or drawing.
//
// One paragraph's format changed in the middle of the laid-out screenplay (real font glue, the
// script font) and the text laid out again, as an element change does: through a field of its
// format (the character indent and back) and through a paragraph sheet (target: 30 µs with the
// script's own walk, so the engine's share is well below).
#include "BenchScreenplay.h"

#include <benchmark/benchmark.h>

namespace {

int64_t galley_record_left_indent(bench_screenplay::screenplay& script, int64_t offset)
{
    const par_info* par = gal_par_info_at(script.rec, offset);
    const int64_t indent = par ? par->left_indent : 0;
    if (par)
        gal_unlock_memory(script.rec->pars);
    return indent;
}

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

// The bounds of an action paragraph near the middle of the screenplay.
gal_select_pair middle_action(bench_screenplay::screenplay& script)
{
    int64_t start = 0;
    int64_t end = 0;
    gal_find_par_bounds(script.doc, script.rec->text_size / 2, &start, &end);
    for (int k = 0; k < 4 && galley_record_left_indent(script, start) != 0; ++k)
        gal_find_par_bounds(script.doc, end, &start, &end);
    return gal_select_pair{start, end};
}

void BM_ParagraphIndentOneParagraphRealFont(benchmark::State& state)
{
    bench_screenplay::screenplay script(true);
    gal_build_all_lines(script.rec);
    const gal_select_pair paragraph = middle_action(script);
    par_info value;
    par_info mask;
    gal_fill_par_info(&value, 0);
    gal_fill_par_info(&mask, 0);
    mask.left_indent = -1;
    bool flip = false;
    for (auto _ : state) {
        value.left_indent = flip ? 0 : 158;
        gal_set_par_info(script.doc, &paragraph, &value, &mask, gal_draw_none);
        gal_build_all_lines(script.rec);
        flip = !flip;
    }
    state.counters["pages"] = double(script.pages());
}
BENCHMARK(BM_ParagraphIndentOneParagraphRealFont)->Unit(benchmark::kMicrosecond);

void BM_ParagraphSheetOneParagraphRealFont(benchmark::State& state)
{
    bench_screenplay::screenplay script(true);
    gal_build_all_lines(script.rec);
    const gal_select_pair paragraph = middle_action(script);
    par_info sheets[2];
    int64_t ids[2] = {0, 0};
    for (int k = 0; k < 2; ++k) {
        sheets[k] = *static_cast<const par_info*>(gal_get_memory_record(script.rec->pars, 0, false));
        sheets[k].left_indent = k == 0 ? 0 : 158;
        sheets[k].spacing_before = 12;
        ids[k] = gal_add_par_style(script.doc, &sheets[k]);
    }
    if (ids[0] <= 0 || ids[1] <= 0)
        state.SkipWithError("no paragraph sheet");
    bool flip = false;
    for (auto _ : state) {
        gal_apply_par_style_number(script.doc, &paragraph, ids[flip ? 0 : 1], gal_draw_none);
        gal_build_all_lines(script.rec);
        flip = !flip;
    }
    state.counters["pages"] = double(script.pages());
}
BENCHMARK(BM_ParagraphSheetOneParagraphRealFont)->Unit(benchmark::kMicrosecond);

} // namespace

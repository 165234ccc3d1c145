// Copying the whole generated screenplay of 120 pages (its text, paragraph formats and style runs)
// into a new document and pasting that copy into an empty document of the same engine.
#include "BenchScreenplay.h"
#include "galley/records/gal_engine.h"

#include <benchmark/benchmark.h>

namespace {

void BM_CopyPasteWholeScreenplay(benchmark::State& state)
{
    bench_screenplay::screenplay play;
    const int64_t size = play.rec->text_size;
    memory_ref ranges = gal_alloc_memory(&play.manager, sizeof(gal_select_pair), 1, 0, true);
    *static_cast<gal_select_pair*>(gal_get_memory_record(ranges, 0, false)) = gal_select_pair{0, size};
    for (auto _ : state) {
        memory_ref copy = gal_copy(play.doc, nullptr, ranges);
        memory_ref target = gal_new_default(&play.globals);
        gal_paste_doc(target, copy, 0, 0, 0);
        benchmark::DoNotOptimize(gal_text_size(target));
        gal_dispose(target);
        gal_dispose(copy);
    }
    gal_dispose_memory(ranges);
    state.SetItemsProcessed(state.iterations() * size);
    state.counters["characters"] = double(size);
    state.counters["paragraphs"] = double(gal_get_memory_size(play.rec->par_runs) - 1);
}
BENCHMARK(BM_CopyPasteWholeScreenplay)->Unit(benchmark::kMillisecond);

} // namespace

// Loading a script gives every paragraph a format of its own (its paragraph identity), so the
// paragraph list grows by one record per paragraph. Finding or adding a format costs about the
// same whatever the list's length: adding 8,000 distinct paragraph formats takes at most about
// ten times as long as adding 1,000 (BigO reports about N), and finding one of them again stays
// flat.
#include "BenchGalleyEngine.h"
#include "galley/records/gal_engine.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>

namespace {

// An engine that makes paragraph formats of distinct identities.
struct engine : BenchGalleyEngine {
    par_info identity(int64_t n) const
    {
        par_info par = *static_cast<par_info*>(gal_get_memory_record(rec->pars, 0, false));
        par.par_used_ctr = 0;
        std::memcpy(par.par_values8, &n, sizeof(n));
        return par;
    }
};

void BM_AddDistinctParagraphFormats(benchmark::State& state)
{
    const int64_t count = state.range(0);
    for (auto _ : state) {
        state.PauseTiming();
        auto e = std::make_unique<engine>();
        state.ResumeTiming();
        for (int64_t i = 1; i <= count; ++i) {
            par_info par = e->identity(i);
            benchmark::DoNotOptimize(gal_find_or_add_par(e->rec, e->rec, 9, &par));
        }
        state.PauseTiming();
        e.reset();
        state.ResumeTiming();
    }
    state.SetComplexityN(count);
}
BENCHMARK(BM_AddDistinctParagraphFormats)->Arg(1000)->Arg(2000)->Arg(4000)->Arg(8000)->Unit(benchmark::kMillisecond)->Complexity();

void BM_FindParagraphFormatInALongList(benchmark::State& state)
{
    engine e;
    const int64_t count = state.range(0);
    for (int64_t i = 1; i <= count; ++i) {
        par_info par = e.identity(i);
        gal_find_or_add_par(e.rec, e.rec, 9, &par);
    }
    int64_t n = 1;
    for (auto _ : state) {
        par_info par = e.identity(n);
        benchmark::DoNotOptimize(gal_find_or_add_par(e.rec, e.rec, 9, &par));
        n = n % count + 1;
    }
}
BENCHMARK(BM_FindParagraphFormatInALongList)->Arg(1000)->Arg(8000);

} // namespace

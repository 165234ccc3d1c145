// Loading a script gives every paragraph a format of its own (its paragraph identity), so the
// paragraph list grows by one record per paragraph. Finding or adding a format costs about the
// same whatever the list's length: adding 8,000 distinct paragraph formats takes at most about
// ten times as long as adding 1,000 (BigO reports about N), and finding one of them again stays
// flat.
//
// Giving each paragraph of a text its own format through gal_set_par_info, and building a text
// paragraph by paragraph with gal_append_paragraph, are linear: 5,000 paragraphs take at most
// 20 ms, 20,000 at most 4.5 times as long as 5,000.
#include "BenchDocumentCheck.h"
#include "BenchGalleyEngine.h"
#include "galley/records/gal_engine.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <malloc.h>
#include <memory>
#include <string>

namespace {

// An engine that makes paragraph formats of distinct identities.
struct formats_engine : BenchGalleyEngine {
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
        auto e = std::make_unique<formats_engine>();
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
    formats_engine e;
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

// Each paragraph of a text of `count` paragraphs gets a format of its own, one call each.
void BM_SetDistinctParagraphFormats(benchmark::State& state)
{
    const int64_t count = state.range(0);
    const std::u16string line = u"A line of dialogue that is said.\r";
    for (auto _ : state) {
        state.PauseTiming();
        auto e = std::make_unique<formats_engine>();
        std::u16string text;
        for (int64_t i = 0; i < count; ++i)
            text += line;
        gal_insert_raw(e->rec, text.data(), int64_t(text.size()), 0, nullptr, gal_insert_data);
        par_info mask;
        gal_fill_par_info(&mask, 0xFF);
        state.ResumeTiming();
        const int64_t length = int64_t(line.size());
        for (int64_t i = 0; i < count; ++i) {
            const par_info par = e->identity(i + 1);
            const gal_select_pair range{i * length, i * length + length - 1};
            gal_set_par_info(e->doc, &range, &par, &mask, gal_draw_none);
        }
        state.PauseTiming();
        if (gal_get_memory_size(e->rec->pars) != count + 1)
            state.SkipWithError("a paragraph format went missing");
        bench_check_document(e->doc);
        e.reset();
        // Every document starts on memory the process has not touched yet, as the first large
        // script of a session does: without this, the allocator keeps a small document's freed
        // memory for the next iteration but hands a large one's back to the system, and the two
        // sizes would be timed on different heaps.
        malloc_trim(0);
        state.ResumeTiming();
    }
    state.SetComplexityN(count);
}
BENCHMARK(BM_SetDistinctParagraphFormats)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond)->Complexity();

// A text built paragraph by paragraph, each with a format of its own.
void BM_AppendParagraphsWithDistinctFormats(benchmark::State& state)
{
    const int64_t count = state.range(0);
    const std::u16string line = u"A line of dialogue that is said.\r";
    for (auto _ : state) {
        state.PauseTiming();
        auto e = std::make_unique<formats_engine>();
        state.ResumeTiming();
        for (int64_t i = 0; i < count; ++i) {
            const par_info par = e->identity(i + 1);
            gal_append_paragraph(e->doc, line.data(), int64_t(line.size()), &par, nullptr);
        }
        state.PauseTiming();
        if (gal_get_memory_size(e->rec->pars) != count + 1)
            state.SkipWithError("a paragraph format went missing");
        bench_check_document(e->doc);
        e.reset();
        state.ResumeTiming();
    }
    state.SetComplexityN(count);
}
BENCHMARK(BM_AppendParagraphsWithDistinctFormats)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond)->Complexity();

} // namespace

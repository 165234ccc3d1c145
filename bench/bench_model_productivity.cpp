// The writing statistics on their real paths (Release):
// - BM_ProductivityPageLengthAndWords120Pages: what the productivity manager measures of the
//   120-page screenplay when it was paginated after a change: the page length of the whole text
//   and its words (target: 1 ms);
// - BM_ProductivityWindowOpen/1 and /5: a new dashboard's Day pages 0 and 1 (the page and its
//   look-ahead) and both streaks, on one and on five years of daily writing (targets: 50 ms and
//   100 ms);
// - BM_ProductivityPageChange/5: the move to the next older Month page, which loads one page of
//   31 days (target: 16 ms); BM_ProductivityAxisChange/5: a change of metric on a Month chart,
//   which loads the page and its look-ahead again (target: 16 ms);
// - BM_ProductivityStreaks/5: the current and the longest streak on five years, after a change of
//   the file (target: 5 ms);
// - BM_ProductivityMonthPageRangeForm/5 against BM_ProductivityMonthPageCalendarForm/5: the 62
//   day sums of a Month page and its look-ahead, as ranges of StartDate over its index and as the
//   calendar comparisons over every row (target: the range form at least 50 times faster).
// The files hold 15 writing sessions and one or two app sessions a day, ending today, written by
// the tests' generator.
#include "model/productivity/SVProductivityClock.h"
#include "model/productivity/SVProductivityDatabaseMgr.h"
#include "model/productivity/tracking/SVBarChartData.h"
#include "model/productivity/tracking/SVProductivityDashboardController.h"
#include "model/productivity/tracking/SVProductivityMgr.h"
#include "model/script/SVScript.h"
#include "model/script/lengths/SVScriptLengths.h"
#include "model/scripttext/SVSPText.h"
#include "support/productivity/ProductivityFixture.h"

#include "BenchScriptScreenplay.h"
#include "BenchProductivityYears.h"
#include "BenchTempFolder.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>

namespace {

using sv::productivity::kSecondsPerDay;

using SeededYears = BenchProductivityYears;

SeededYears& Years(int years) { return BenchYearsOfWriting(years); }

void BM_ProductivityPageLengthAndWords120Pages(benchmark::State& state) {
    bench_script::screenplay bench;
    const SVSPText& text = bench.Text();
    float pages = 0.0f;
    int words = 0;
    for (auto _ : state) {
        pages = SVScriptUtils::CalcPageLengthOfRange({0, text.GetTextSize()}, text);
        words = SVScriptUtils::CountWordsInText(text.GetText(SVDocumentRangeSpec(), 0, 0, 0, 0));
        benchmark::DoNotOptimize(pages);
        benchmark::DoNotOptimize(words);
    }
    if (pages < 100.0f || words < 10000) {
        std::fprintf(stderr, "The screenplay measures %f pages and %d words\n", pages, words);
        std::abort();
    }
    state.counters["pages"] = pages;
    state.counters["words"] = words;
}
BENCHMARK(BM_ProductivityPageLengthAndWords120Pages)->Unit(benchmark::kMillisecond);

void BM_ProductivityWindowOpen(benchmark::State& state) {
    SeededYears& file = Years(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        file.database.Execute("UPDATE app_sessions SET EndDate = EndDate WHERE SessionId = 1");
        state.ResumeTiming();
        sv::productivity::test::QuietDashboard dashboard(*file.manager, file.database);
        benchmark::DoNotOptimize(dashboard.LoadData());
        benchmark::DoNotOptimize(dashboard.GetCurStreak());
        benchmark::DoNotOptimize(dashboard.GetLongestStreak());
    }
}
BENCHMARK(BM_ProductivityWindowOpen)->Arg(1)->Arg(5)->Unit(benchmark::kMillisecond);

void BM_ProductivityPageChange(benchmark::State& state) {
    SeededYears& file = Years(static_cast<int>(state.range(0)));
    sv::productivity::test::QuietDashboard dashboard(*file.manager, file.database);
    dashboard.SetXAxisType(2);
    dashboard.SetYAxisType(1);
    dashboard.SetPageWidth(1000);
    dashboard.LoadData();
    int page = 0;
    for (auto _ : state) {
        page = page >= 50 ? 1 : page + 1;
        if (page == 1) {
            state.PauseTiming();
            dashboard.SetYAxisType(0); // empties the cache: the walk starts again
            dashboard.SetYAxisType(1);
            dashboard.SetScrollOffset(0);
            dashboard.EstimateVisibleDatesFromScrollPos();
            dashboard.LoadData();
            state.ResumeTiming();
        }
        dashboard.SetScrollOffset(page * 1000.0 + 10.0);
        dashboard.EstimateVisibleDatesFromScrollPos();
        benchmark::DoNotOptimize(dashboard.LoadData());
    }
}
BENCHMARK(BM_ProductivityPageChange)->Arg(5)->Unit(benchmark::kMillisecond);

void BM_ProductivityAxisChange(benchmark::State& state) {
    SeededYears& file = Years(static_cast<int>(state.range(0)));
    sv::productivity::test::QuietDashboard dashboard(*file.manager, file.database);
    dashboard.SetXAxisType(2);
    dashboard.EstimateVisibleDatesFromScrollPos();
    int metric = 0;
    for (auto _ : state) {
        metric = 1 - metric;
        dashboard.SetYAxisType(metric);
        benchmark::DoNotOptimize(dashboard.LoadData());
    }
}
BENCHMARK(BM_ProductivityAxisChange)->Arg(5)->Unit(benchmark::kMillisecond);

void BM_ProductivityStreaks(benchmark::State& state) {
    SeededYears& file = Years(static_cast<int>(state.range(0)));
    int longest = 0;
    for (auto _ : state) {
        // A change of the file between the readings, as writing makes it.
        state.PauseTiming();
        file.database.Execute("UPDATE app_sessions SET EndDate = EndDate WHERE SessionId = 1");
        state.ResumeTiming();
        benchmark::DoNotOptimize(file.database.GetCurrentStreak());
        longest = file.database.GetLongestStreak();
        benchmark::DoNotOptimize(longest);
    }
    state.counters["longest"] = longest;
}
BENCHMARK(BM_ProductivityStreaks)->Arg(5)->Unit(benchmark::kMillisecond);

// The 62 day sums of the current Month page and the page before it.
template <class Sum>
void MonthPage(benchmark::State& state, Sum&& sum) {
    const std::int64_t today = SVProductivityClock::GetCurrent().GetLocalNow();
    double total = 0.0;
    for (auto _ : state) {
        total = 0.0;
        for (int day = 0; day < 62; ++day)
            total += sum(today - day * kSecondsPerDay);
        benchmark::DoNotOptimize(total);
    }
    state.counters["pages"] = total;
}

void BM_ProductivityMonthPageRangeForm(benchmark::State& state) {
    SeededYears& file = Years(static_cast<int>(state.range(0)));
    MonthPage(state, [&](std::int64_t day) { return file.database.GetPagesAddedOnDay(day); });
}
BENCHMARK(BM_ProductivityMonthPageRangeForm)->Arg(5)->Unit(benchmark::kMillisecond);

void BM_ProductivityMonthPageCalendarForm(benchmark::State& state) {
    SeededYears& file = Years(static_cast<int>(state.range(0)));
    sv::productivity::test::ReferenceStatistics reference(file.database);
    MonthPage(state, [&](std::int64_t day) {
        return reference.OnDay(sv::productivity::test::ReferenceStatistics::kPages, day);
    });
}
BENCHMARK(BM_ProductivityMonthPageCalendarForm)->Arg(5)->Unit(benchmark::kMillisecond);

} // namespace

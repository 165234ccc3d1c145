/*
 * Drives the dashboard model against a real productivity database and a hand-set clock, and checks
 * the bars, dates, axes, goal lines and totals it gives. Tests store finished sessions or let the
 * manager run a live one, choose a span and a metric, and load a page of bars. A recording
 * subclass stands in for the window, so the order in which the manager shows, refreshes and closes
 * it can be compared. Spans run 0 to 3 for day, week, month and year; metrics 0 to 2 are words,
 * pages and time.
 */
#include "model/productivity/tracking/SVProductivityDashboardController.h"

#include "model/productivity/SVProductivityGoal.h"
#include "model/productivity/SVProductivitySession.h"
#include "model/productivity/tracking/ProductivityTrackingFixture.h"
#include "model/productivity/tracking/SVBarChartData.h"
#include "model/productivity/tracking/SVProductivityCommands.h"
#include "model/productivity/tracking/SVProductivityDashboardFactory.h"
#include "support/recording/SVRecordingDialogFactory.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using producttest::TestScript;
using producttest::TrackingFixture;

namespace {

constexpr std::int64_t kDashDay = 86400;
// 2024-03-14 (a Thursday) 15:20 UTC, the present moment of these tests.
constexpr std::int64_t kNow = 1710429600;

// The window side of a dashboard, recording what it was asked.
class RecordingDashboard : public SVProductivityDashboardController {
public:
    using SVProductivityDashboardController::SVProductivityDashboardController;
    void ShowDashboard() override { calls.push_back("show"); }
    void BringToFront() override { calls.push_back("front"); }
    void CloseDashboard() override { calls.push_back("close"); }
    void ShowSplashPage() override { calls.push_back("splash"); }
    void RefreshGoals() override { calls.push_back("goals"); }
    // One word per call, in order, so a test can compare the whole sequence and notice a call too
    // many as well as one missing.
    std::vector<std::string> calls;
};

class RecordingDashboardFactory : public SVProductivityDashboardFactory {
public:
    // Shows the dashboard before handing it over, so "show" is the first word in its record.
    std::shared_ptr<SVProductivityDashboardController> Create(SVProductivityMgr& manager) override {
        auto made = std::make_shared<RecordingDashboard>(manager, manager.GetDatabase());
        made->ShowDashboard();
        return made;
    }
};

// The clock starts at kNow and the zone is the fixture's default, UTC, so cutting a time down to a
// multiple of kDashDay gives local midnight.
class DashboardTest : public TrackingFixture {
protected:
    DashboardTest() : TrackingFixture(kNow) {}
    // A finished session of the test's figures.
    void Store(std::int64_t start, std::int64_t seconds, float pages, int words = 0) {
        auto session = std::make_shared<SVProductivitySession>(SVUUID::Generate(), 1, start, 0);
        // The row is inserted first because the update needs its id; the figures and the end date
        // reach the database with the update below.
        session->SetSessionId(database.InsertSession(session));
        session->AddPages(pages);
        session->AddWords(words);
        session->SetEndDate(start + seconds);
        // ASSERT_TRUE needs a function returning void and leaves only this helper, so the calling
        // test still runs on after a failure.
        ASSERT_TRUE(database.UpdateSession(session));
    }
    // Built on first use, which also makes the manager if the test has not done so. Later calls
    // return the same dashboard, with the span, metric, offset and cached pages it had.
    RecordingDashboard& Dashboard() {
        if (!dashboard)
            dashboard = std::make_unique<RecordingDashboard>(Manager(), database);
        return *dashboard;
    }
    std::vector<float> Values(const std::shared_ptr<SVBarChartData>& data) const {
        std::vector<float> values;
        for (const SVBarChartEntry& bar : data->GetBars())
            values.push_back(bar.value);
        return values;
    }

    // Belongs to the derived class, so it is destroyed before the fixture's destructor resets the
    // manager it was built on.
    std::unique_ptr<RecordingDashboard> dashboard;
};

} // namespace

TEST_F(DashboardTest, PagesOfEachSpan) {
    const std::int64_t today = kNow - kNow % kDashDay;
    Store(today + 9 * 3600, 90, 1.5f, 200);          // today 09:00
    Store(today - kDashDay + 10 * 3600, 9000, 2.0f); // yesterday, 150 minutes
    // 40 days before 14 March 2024 is 3 February: outside the 31 bars of the month page, but
    // inside the year page.
    Store(today - 40 * kDashDay, 600, 4.0f);         // in February
    RecordingDashboard& chart = Dashboard();

    struct Case {
        int span, metric, bars, unit;
        float last, max;
        int xAxisType;
    };
    const std::vector<Case> cases{
        {0, 1, 24, 2, 0.0f, 1.5f, 0},       // Day of pages: the 09:00 bar holds 1.5
        {0, 2, 24, 3, 0.0f, 2.0f, 0},       // 90 seconds are a 2-minute bar
        {1, 2, 7, 4, 2.0f, 2.5f, 1},        // today's 2 minutes; yesterday's 150 drawn as 2.5 hours
        {2, 1, 31, 2, 1.5f, 2.0f, 2},       // a month of days
        {3, 1, 12, 2, 3.5f, 4.0f, 3},       // a year of months ending with March (1.5 + 2)
        {3, 0, 12, 1, 200.0f, 200.0f, 3},
    };
    // One dashboard serves all cases, so each sets span, metric and offset anew and estimates the
    // visible dates again before it loads.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.span) + "/" + std::to_string(c.metric));
        chart.SetXAxisType(c.span);
        chart.SetYAxisType(c.metric);
        chart.SetScrollOffset(0);
        chart.EstimateVisibleDatesFromScrollPos();
        const auto page = chart.LoadData();
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->GetBars().size(), static_cast<std::size_t>(c.bars));
        EXPECT_EQ(page->GetYUnit(), c.unit);
        EXPECT_EQ(page->GetXAxisType(), c.xAxisType);
        // The largest value follows what is drawn, not the raw minutes: for the week of time it is
        // 2.5 hours, although the bar's own value is 150.
        EXPECT_FLOAT_EQ(page->GetMaxValue(), c.max);
        EXPECT_FLOAT_EQ(page->GetBars().back().value, c.last);
    }
    // Day page: the hour bars of today in order, 09:00 holding the session.
    chart.SetXAxisType(0);
    chart.SetYAxisType(1);
    chart.EstimateVisibleDatesFromScrollPos();
    const auto day = chart.LoadData();
    // The index of an hour bar is its hour of the day, so the session of 09:00 stands in bar 9.
    EXPECT_FLOAT_EQ(day->GetBars()[9].value, 1.5f);
    // Hour bars keep the minutes of the present moment: at 15:20 the remainder is 1200 seconds,
    // and the 09:00 bar is dated 09:20.
    EXPECT_EQ(day->GetBars()[9].date, today + 9 * 3600 + kNow % 3600);
    EXPECT_EQ(day->GetBars()[9].x, 9.0f);
    // Week page of time: yesterday's bar is 150 minutes drawn as 2.5 hours.
    chart.SetXAxisType(1);
    chart.SetYAxisType(2);
    chart.EstimateVisibleDatesFromScrollPos();
    const auto week = chart.LoadData();
    // The last of the seven bars, index 6, is today, so index 5 is yesterday.
    EXPECT_FLOAT_EQ(week->GetBars()[5].value, 150.0f);
    EXPECT_FLOAT_EQ(week->GetBars()[5].displayValue, 2.5f);
    EXPECT_FLOAT_EQ(week->GetMaxValue(), 2.5f);
    // Year page: calendar order ending with the present month, February's 4 pages in place.
    chart.SetXAxisType(3);
    chart.SetYAxisType(1);
    chart.EstimateVisibleDatesFromScrollPos();
    const auto year = chart.LoadData();
    std::vector<float> months;
    for (const SVBarChartEntry& bar : year->GetBars())
        months.push_back(bar.x);
    // The x of a year bar is its month number, so it falls from 12 to 1 at the turn of the year
    // while the dates go on rising.
    EXPECT_EQ(months, (std::vector<float>{4, 5, 6, 7, 8, 9, 10, 11, 12, 1, 2, 3}));
    EXPECT_FLOAT_EQ(year->GetBars()[10].value, 4.0f);
    EXPECT_EQ(year->GetBars()[0].date, 1680307200); // 2023-04-01
}

TEST_F(DashboardTest, PageDatesOfEachSpan) {
    RecordingDashboard& chart = Dashboard();
    EXPECT_EQ(chart.GetPageStartDate(1710429600, 3), 1680307200);   // March 2024: from 1 April 2023
    EXPECT_EQ(chart.GetPageStartDate(1735603200, 3), 1704067200);   // December 2024: from 1 January 2024
    // Both ends count: six days back makes a page of seven days, and 30 days back below makes one
    // of 31.
    EXPECT_EQ(chart.GetPageStartDate(kNow, 1), kNow - 6 * kDashDay);
    EXPECT_EQ(chart.GetPageStartDate(kNow, 2), kNow - 30 * kDashDay);
    chart.SetXAxisType(1);
    chart.SetPageWidth(100);
    chart.SetScrollOffset(250);
    // Offset 250 over a width of 100 is page 2, and two weeks of seven days put its end 14 days
    // back.
    EXPECT_EQ(chart.GetPageEndDate(), kNow - 14 * kDashDay);
}

TEST_F(DashboardTest, CacheKeepsPagesUntilTheMetricChangesAndTrimsFarPages) {
    const std::int64_t today = kNow - kNow % kDashDay;
    Store(today + 3600, 60, 1.0f);
    RecordingDashboard& chart = Dashboard();
    chart.SetYAxisType(1);
    chart.SetPageWidth(100);
    EXPECT_FLOAT_EQ(chart.LoadData()->GetBars()[1].value, 1.0f);
    // A second session in the same hour, stored behind the dashboard's back: the true sum is now 3
    // pages, but the cached page goes on showing 1.
    Store(today + 3600, 60, 2.0f);
    EXPECT_FLOAT_EQ(chart.LoadData()->GetBars()[1].value, 1.0f); // cached
    // Choosing the metric already in use must not drop the cache.
    chart.SetYAxisType(1);
    EXPECT_FLOAT_EQ(chart.LoadData()->GetBars()[1].value, 1.0f);
    // Going to words and back is a real change each time, so the next load reads the database
    // again and finds 1 + 2 = 3.
    chart.SetYAxisType(0);
    chart.SetYAxisType(1);
    EXPECT_FLOAT_EQ(chart.LoadData()->GetBars()[1].value, 3.0f); // loaded again

    // Scrolling within a page changes nothing but the offset.
    chart.SetScrollOffset(99);
    EXPECT_EQ(chart.GetPageIndex(), 0);
    const auto loadPages = [&](int count) {
        for (int page = 0; page < count; ++page) {
            // Ten pixels into a page the next one shows as well, so the load at 710, the last of
            // eight, also brings in page 8.
            chart.SetScrollOffset(page * 100 + 10);
            chart.EstimateVisibleDatesFromScrollPos();
            chart.LoadData();
        }
    };
    loadPages(8); // pages 0 to 8: nine
    // Page 20 is far from all that is cached, yet nine pages are kept: distance alone does not
    // start the trimming.
    chart.SetScrollOffset(2000);
    EXPECT_EQ(chart.GetPageCache().size(), 9u);
    chart.SetScrollOffset(810);
    chart.EstimateVisibleDatesFromScrollPos();
    chart.LoadData(); // pages 0 to 9: ten
    // With ten pages cached, scrolling to page 12 trims. Page 7, five pages away, stays and page
    // 6, six away, goes.
    chart.SetScrollOffset(1250);
    std::vector<int> kept;
    for (const auto& entry : chart.GetPageCache())
        kept.push_back(entry.first);
    EXPECT_EQ(kept, (std::vector<int>{7, 8, 9}));
    // A width of 0 gives no page to divide by, so the index is 0 whatever the offset.
    chart.SetPageWidth(0);
    chart.SetScrollOffset(5000);
    EXPECT_EQ(chart.GetPageIndex(), 0);
}

TEST_F(DashboardTest, ScrollablePagesReachTheDayOfTheFirstSession) {
    struct Case {
        int daysAgo;
        int day, week, month;
    };
    // Today counts as a day: a first session 10 days ago makes 11 day pages, 11 / 7 rounded up to
    // 2 weeks and 11 / 31 rounded up to 1 month. With 31 days ago it is 32, 5 and 2.
    for (const Case& c : {Case{10, 11, 2, 1}, Case{7, 8, 2, 1}, Case{31, 32, 5, 2}, Case{0, 1, 1, 1}}) {
        // Emptied for each case, or an older session of an earlier case would remain the first
        // one.
        database.Reset();
        // An hour before 15:20 is still the same calendar day, so the hour does not shift the day
        // count.
        Store(kNow - c.daysAgo * kDashDay - 3600, 60, 1.0f);
        // The manager has to exist before the message is posted, since a message reaches only
        // those already observing.
        Manager();
        Post("App Session Started");
        RecordingDashboard chart(Manager(), database);
        const std::vector<int> pages{c.day, c.week, c.month};
        for (int span = 0; span < 3; ++span) {
            chart.SetXAxisType(span);
            EXPECT_EQ(chart.GetNumScrollablePages(), pages[span]) << c.daysAgo << " days, span " << span;
        }
        chart.SetXAxisType(3);
        EXPECT_EQ(chart.GetNumScrollablePages(), c.daysAgo > 73 ? 2 : 1);
    }
    database.Reset();
    Post("App Session Started");
    // With no session stored there is still one page to show.
    EXPECT_EQ(RecordingDashboard(Manager(), database).GetNumScrollablePages(), 1);
}

TEST_F(DashboardTest, DefaultYAxisOfEachSpanAndMetric) {
    struct Case {
        int span, metric, step, unit;
    };
    RecordingDashboard& chart = Dashboard();
    // The step grows with the time a bar covers: 100 words for hours, 1000 for months. Time is in
    // minutes (unit 3) on the day chart and in hours (unit 4) on the month chart.
    for (const Case& c : {Case{0, 0, 100, 1}, Case{3, 0, 1000, 1}, Case{1, 1, 1, 2}, Case{3, 1, 5, 2},
                          Case{0, 2, 15, 3}, Case{2, 2, 1, 4}}) {
        chart.SetXAxisType(c.span);
        chart.SetYAxisType(c.metric);
        chart.ResetYAxisToDefault();
        EXPECT_EQ(chart.GetYStep(), c.step) << c.span << "/" << c.metric;
        EXPECT_EQ(chart.GetYUnit(), c.unit) << c.span << "/" << c.metric;
    }
    struct Grid {
        int span;
        float sections;
        int bars;
    };
    // Sections times bars per section cover the page: 4 by 6 is 24 hours, and 4.5 by 7 is 31.5,
    // room for 31 days. Span 7 does not exist and falls back to 1 and 1.
    for (const Grid& g : {Grid{0, 4.0f, 6}, Grid{1, 7.0f, 1}, Grid{2, 4.5f, 7}, Grid{3, 12.0f, 1}, Grid{7, 1.0f, 1}}) {
        chart.SetXAxisType(g.span);
        EXPECT_FLOAT_EQ(chart.GetNumHorizSectionsPerPage(), g.sections);
        EXPECT_EQ(chart.GetNumBarsPerSection(), g.bars);
    }
    // The loop left the unknown span 7 set: it has no data, yet still counts one page.
    EXPECT_EQ(chart.LoadData(), nullptr);
    EXPECT_EQ(chart.GetNumScrollablePages(), 1);
}

TEST_F(DashboardTest, TotalsAveragesAndVisibleDates) {
    const auto page = [](std::vector<float> values, std::int64_t firstDate) {
        auto data = std::make_shared<SVBarChartData>();
        std::vector<SVBarChartEntry> bars;
        for (std::size_t i = 0; i < values.size(); ++i)
            bars.emplace_back(firstDate + static_cast<std::int64_t>(i) * kDashDay, 0.0f, values[i]);
        data->AppendBars(bars);
        return data;
    };
    // Averages and totals come in half steps: 4 / 3 = 1.33 becomes 1.5, and 10.3 becomes 10.5.
    EXPECT_FLOAT_EQ(page({1, 1, 2}, 0)->GetAverage(), 1.5f);
    EXPECT_FLOAT_EQ(page({10.3f}, 0)->GetTotal(), 10.5f);
    EXPECT_FLOAT_EQ(page({}, 0)->GetTotal(), 0.0f);
    EXPECT_FLOAT_EQ(page({}, 0)->GetAverage(), 0.0f);
    EXPECT_EQ(page({}, 0)->GetDateRange(), (std::pair<std::int64_t, std::int64_t>{0, 0}));
    // A first date in the future is pulled back to the present moment, while the last date stays
    // as it is.
    EXPECT_EQ(page({1, 2}, kNow + 5 * kDashDay)->GetDateRange(),
              (std::pair<std::int64_t, std::int64_t>{kNow, kNow + 6 * kDashDay}));

    RecordingDashboard& chart = Dashboard();
    // Before any visible data is set the figure is 0.
    EXPECT_FLOAT_EQ(chart.GetAverageOrTotal(), 0.0f);
    chart.SetVisibleData(page({1, 1, 2}, kNow - 2 * kDashDay));
    EXPECT_EQ(chart.GetVisibleDates(), (std::pair<std::int64_t, std::int64_t>{kNow - 2 * kDashDay, kNow}));
    EXPECT_FLOAT_EQ(chart.GetAverageOrTotal(), 4.0f); // Day charts: the total
    chart.SetXAxisType(1);
    // From the day chart to the week chart the same bars change from their total, 4, to their
    // average, 1.5.
    EXPECT_FLOAT_EQ(chart.GetAverageOrTotal(), 1.5f);
    EXPECT_FLOAT_EQ(chart.GetTotal(), 4.0f);
}

TEST_F(DashboardTest, GoalLineOfTheSpan) {
    // Goals are keyed by metric: 3600 seconds a day under time, 40 pages a month under pages.
    Manager().ReplaceGoals({{2, std::make_shared<SVProductivityGoal>(2, 0, kNow, 0, 4, 3600.0f)},
                            {1, std::make_shared<SVProductivityGoal>(1, 2, kNow, 0, 5, 40.0f)}});
    RecordingDashboard& chart = Dashboard();
    struct Case {
        int span, metric;
        float goal;
    };
    // A goal line shows only where one bar covers the goal's own period. The daily goal fits the
    // day bars of week and month, drawn as 1 hour; the monthly one fits the month bars of the
    // year. Elsewhere the line is 0.
    for (const Case& c : {Case{0, 2, 0.0f}, Case{1, 2, 1.0f}, Case{2, 2, 1.0f}, Case{3, 1, 40.0f}, Case{1, 1, 0.0f},
                          Case{3, 2, 0.0f}}) {
        chart.SetXAxisType(c.span);
        chart.SetYAxisType(c.metric);
        chart.EstimateVisibleDatesFromScrollPos();
        chart.SetVisibleData(chart.LoadData());
        EXPECT_FLOAT_EQ(chart.GetGoalLine(), c.goal) << c.span << "/" << c.metric;
    }
}

TEST_F(DashboardTest, LiveSessionCountsOnceOnThePresentHour) {
    TestScript& script = NewScript(20);
    Show(&script);
    SVProductivityMgr& manager = Manager();
    // Opens the session while the script still has 20 lines, so the growth to 60 counts as pages
    // added.
    Activity();
    script.SetLines(60);
    Paginated();
    // Read before the switch, because afterwards the current session is another one.
    const float first = manager.GetCurrentSession()->GetPagesAdded();
    // A document switch within the run stores the first session; the second is live.
    TestScript& other = NewScript(10);
    Show(&other);
    Post("Active Document Changed");
    other.SetLines(40);
    Paginated();
    const float live = manager.GetCurrentSession()->GetPagesAdded();
    RecordingDashboard& chart = Dashboard();
    chart.SetYAxisType(1);
    // The present hour is 15. The bar adds the stored session to the live one, and a session
    // counted both ways would make it too tall.
    EXPECT_FLOAT_EQ(chart.LoadData()->GetBars()[15].value, first + live);
    chart.SetXAxisType(1);
    chart.EstimateVisibleDatesFromScrollPos();
    EXPECT_FLOAT_EQ(Values(chart.LoadData()).back(), first + live);
}

TEST_F(DashboardTest, PeakFallbacksAreTodayAndThePresentHour) {
    RecordingDashboard& chart = Dashboard();
    struct Case {
        std::int64_t utc;
        const char* times;
        const char* day;
    };
    // With nothing stored the answers follow the clock: 00:30, 11:30 and 23:59 on Thursday, then
    // 00:30 on Friday. The hours around midnight and noon check the am and pm texts.
    for (const Case& c : {Case{1710376200, "12-1am", "Thu"}, Case{1710415800, "11am-12pm", "Thu"},
                          Case{1710460740, "11pm-12am", "Thu"}, Case{1710462600, "12-1am", "Fri"}}) {
        clock.SetUTC(c.utc);
        EXPECT_EQ(chart.GetPeakTimes(), c.times);
        EXPECT_EQ(chart.GetPeakDays(), c.day);
    }
    // One stored session is enough to replace the fallback: three days before Thursday is Monday.
    Store(kNow - 3 * kDashDay, 60, 2.0f);
    EXPECT_EQ(chart.GetPeakDays(), "Mon");
    EXPECT_EQ(chart.GetCurStreak(), 1);
}

TEST_F(DashboardTest, ManagerShowsOneDashboardAndItsFirstUsePageOnce) {
    // Has to be in place before the first Execute, which asks the factory for the dashboard.
    SVProductivityDashboardFactory::GetInstance(std::make_unique<RecordingDashboardFactory>());
    SVAppPrefs::GetInstance()->SetFirstRunWritingStats(true);
    SVProductivityMgr& manager = Manager();
    SVProductivityDashboardShowHideCommand command(manager);
    EXPECT_TRUE(command.Execute());
    auto* shown = dynamic_cast<RecordingDashboard*>(manager.GetDashboardController().get());
    ASSERT_NE(shown, nullptr);
    // The second run finds the dashboard open: it comes to the front, with no new "show" and no
    // second "splash", since the first run cleared the preference.
    EXPECT_TRUE(command.Execute());
    manager.SetGoals({});
    manager.ShowHideDashboard(1);
    // The pointer is a plain one and the manager owns the dashboard, so the record is read before
    // the release below.
    EXPECT_EQ(shown->calls, (std::vector<std::string>{"show", "splash", "front", "goals", "close"}));
    EXPECT_FALSE(SVAppPrefs::GetInstance()->GetFirstRunWritingStats());
    manager.ReleaseDashboard();
    EXPECT_EQ(manager.GetDashboardController(), nullptr);
    SVProductivityDashboardFactory::Reset();
    // Puts a plain factory back, as the factory is shared by the whole program and later tests
    // would otherwise get the recording one.
    SVProductivityDashboardFactory::GetInstance(std::make_unique<SVProductivityDashboardFactory>());
}

TEST_F(DashboardTest, ResetCommandEmptiesTheDatabaseOnlyWhenConfirmed) {
    SVScopedDialogFactory<> alerts;
    TestScript& script = NewScript(20);
    Show(&script);
    SVProductivityMgr& manager = Manager();
    Post("App Session Started");
    manager.SetGoals({{1, std::make_shared<SVProductivityGoal>(1, 0, kNow, 0, -1, 3.0f)}});
    Activity();
    Wait(30);
    // Closes the running session and opens the next, so the file holds a finished session of
    // today. With yesterday's, stored below, the longest streak is 2.
    Post("Active Document Changed");
    Store(kNow - kDashDay, 60, 1.0f);
    SVResetDatabaseCommand reset(manager);

    alerts->answer = kAlertResultCancel;
    EXPECT_FALSE(reset.Execute());
    ASSERT_EQ(alerts->alerts.size(), 1u);
    EXPECT_EQ(alerts->alerts[0].message, "Reset productivity.db file?");
    EXPECT_EQ(alerts->alerts[0].informative, "This will delete all of your productivity stats.");
    EXPECT_EQ(alerts->alerts[0].buttonSet, kAlertOKCancel);
    // Still 2 after Cancel, so neither day was deleted.
    EXPECT_EQ(database.GetLongestStreak(), 2);

    alerts->answer = kAlertResultOK;
    EXPECT_TRUE(reset.Execute());
    // The goal has to go from the database and from the manager's own map, which is checked next.
    EXPECT_EQ(database.GetActiveGoal(1), nullptr);
    EXPECT_TRUE(manager.GetGoals().empty());
    EXPECT_EQ(database.GetPagesAddedSince(0), 0.0f);
    // The run goes on in a new session of the emptied file, in a new app session row.
    ASSERT_NE(manager.GetCurrentSession(), nullptr);
    // Well under the 180-second time-out, so the session is still open when the program ends.
    Wait(20);
    Post("App Session Will End");
    // One row of 20 seconds: the earlier sessions are gone, and the new one starts at the reset,
    // without the time before it.
    EXPECT_EQ(Query("SELECT COUNT(*), MIN(EndDate - StartDate) FROM productivity_sessions"),
              (std::vector<std::vector<std::string>>{{"1", "20"}}));
    EXPECT_EQ(Query("SELECT COUNT(*) FROM app_sessions WHERE EndDate IS NOT NULL"),
              (std::vector<std::vector<std::string>>{{"1"}}));
}

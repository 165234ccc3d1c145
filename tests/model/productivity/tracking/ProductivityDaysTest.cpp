// Days of writing as a writer lives them, checked in the file, the statistics, the report and the
// dashboard model.
#include "model/productivity/SVProductivitySession.h"
#include "model/productivity/tracking/ProductivityTrackingFixture.h"
#include "model/productivity/tracking/SVBarChartData.h"
#include "model/productivity/tracking/SVProductivityDashboardController.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

using producttest::TestScript;

namespace {

// 2024-03-04 (a Monday) 09:00 in Los Angeles, 17:00 UTC.
constexpr std::int64_t kMondayNine = 1709571600;
constexpr std::int64_t kOneDay = 86400;


class ProductivityDaysTest : public producttest::TrackingFixture {
protected:
    ProductivityDaysTest() : TrackingFixture(kMondayNine, "America/Los_Angeles") {}

    struct Day {
        float pages = 0.0f;
        std::int64_t seconds = 0;
        int words = 0;
    };

    // Types lines into the script, one a minute, the text paginated after each; the figures of
    // the day grow by what the text gained.
    void Type(TestScript& script, int& lines, int count, Day& day) {
        for (int i = 0; i < count; ++i) {
            Activity(); // the key press, then the text it changed
            const float pages = script.Pages();
            const int words = script.Words();
            script.SetLines(++lines);
            Paginated();
            day.pages += std::max(0.0f, script.Pages() - pages);
            day.words += script.Words() - words;
            day.seconds += 60;
            Wait(60);
        }
        day.seconds -= 60; // the session ends at the last key
    }
};

} // namespace

TEST_F(ProductivityDaysTest, DaysOfWritingAgreeEverywhere) {
    TestScript& act = NewScript(10);
    TestScript& notes = NewScript(30);
    int actLines = 10;
    int noteLines = 30;
    std::map<int, Day> days;
    for (const int dayIndex : {0, 1, 3}) {
        clock.SetUTC(kMondayNine + dayIndex * kOneDay);
        Day& day = days[dayIndex];
        Show(&act);
        Manager();
        Post("App Session Started");
        Type(act, actLines, 40, day);
        Wait(200); // idle past the time-out
        EXPECT_EQ(Manager().GetCurrentSession(), nullptr);
        Show(&notes);
        Post("Active Document Changed"); // while idle: nothing opens
        Wait(3 * 3600);
        Type(notes, noteLines, 5, day);
        Activity();
        Show(&act);
        Post("Active Document Changed");
        day.seconds += 60;
        Wait(10);
        Activity();
        day.seconds += 10; // the session of the act ends at quit
        Post("App Session Will End");
        TrackingFixture::manager.reset();
        ASSERT_TRUE(database.Initialize());
    }

    // The statistics of each day.
    for (const auto& [index, day] : days) {
        const std::int64_t noon = kMondayNine - 16 * 3600 + index * kOneDay + 12 * 3600; // local noon
        EXPECT_NEAR(database.GetPagesAddedOnDay(noon), day.pages, 1e-3) << index;
        EXPECT_FLOAT_EQ(database.GetWordsAddedOnDay(noon), static_cast<float>(day.words)) << index;
        EXPECT_EQ(database.GetSecondsOnDay(noon), day.seconds) << index;
    }
    EXPECT_FLOAT_EQ(database.GetPagesAddedOnDay(kMondayNine - 16 * 3600 + 2 * kOneDay), 0.0f);
    EXPECT_EQ(database.GetCurrentStreak(), 1);
    EXPECT_EQ(database.GetLongestStreak(), 2);
    EXPECT_EQ(Query("SELECT COUNT(*), COUNT(EndDate) FROM app_sessions"),
              (std::vector<std::vector<std::string>>{{"3", "3"}}));
    EXPECT_EQ(Query("SELECT COUNT(*), COUNT(EndDate), MIN(EndDate - StartDate) >= 0 FROM productivity_sessions"),
              (std::vector<std::vector<std::string>>{{"9", "9", "1"}}));

    // The report: one line per day in order.
    const std::int64_t monday = kMondayNine - 16 * 3600 + 9 * 3600;
    const auto report = database.BuildWritingStatsReport(monday, monday + 3 * kOneDay);
    ASSERT_TRUE(report.has_value());
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (at < report->size()) {
        const std::size_t end = report->find('\n', at);
        lines.push_back(report->substr(at, end - at));
        at = end + 1;
    }
    ASSERT_EQ(lines.size(), 4u);
    const auto duration = [](std::int64_t s) {
        return "\"" + std::to_string(s / 3600) + "h " + std::to_string(s / 60 - 60 * (s / 3600)) + "m\"";
    };
    EXPECT_EQ(lines[1].substr(0, 16), "\"March 4, 2024\",");
    EXPECT_TRUE(lines[1].ends_with("," + duration(days[0].seconds))) << lines[1];
    EXPECT_EQ(lines[3].substr(0, 16), "\"March 7, 2024\",");

    // The dashboard on the last day: a week of pages and of time.
    Manager();
    Post("App Session Started");
    sv::productivity::test::QuietDashboard dashboard(Manager(), database);
    dashboard.SetXAxisType(1);
    dashboard.SetYAxisType(1);
    dashboard.EstimateVisibleDatesFromScrollPos();
    const auto week = dashboard.LoadData();
    ASSERT_EQ(week->GetBars().size(), 7u);
    const std::vector<float> expected{0.0f, 0.0f, 0.0f, days[0].pages, days[1].pages, 0.0f, days[3].pages};
    for (std::size_t i = 0; i < 7; ++i)
        EXPECT_NEAR(week->GetBars()[i].value, expected[i], 1e-3) << i;
    dashboard.SetYAxisType(2);
    const auto time = dashboard.LoadData();
    EXPECT_FLOAT_EQ(time->GetBars()[3].value, std::ceil(days[0].seconds / 60.0f));
    EXPECT_EQ(dashboard.GetNumScrollablePages(), 1);
    dashboard.SetXAxisType(0);
    EXPECT_EQ(dashboard.GetNumScrollablePages(), 4);
}

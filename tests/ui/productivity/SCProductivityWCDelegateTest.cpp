/*
 * Tests the delegate that stands between the statistics window and the dashboard model, without
 * opening a window. The fixture fixes the clock, installs a factory that makes quiet dashboards
 * and has the manager show one, so each delegate works on a real controller and the test database.
 * The tests follow values through both layers: minutes to stored seconds, axis choices to dates
 * and bars, goals to database rows and back. The last one closes the dashboard under the delegate
 * and expects harmless answers from then on.
 */
#include "ui/productivity/SCProductivityWCDelegate.h"

#include "core/services/app/SVAppPrefs.h"
#include "model/productivity/SVProductivityGoal.h"
#include "model/productivity/tracking/ProductivityTrackingFixture.h"
#include "model/productivity/tracking/SVBarChartData.h"
#include "model/productivity/tracking/SVProductivityDashboardController.h"
#include "model/productivity/tracking/SVProductivityDashboardFactory.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

namespace {

// 2024-03-14 15:20 UTC.
constexpr std::int64_t kDelegateNow = 1710429600;

using sv::productivity::test::QuietDashboard;

// Hands the manager a QuietDashboard over its own database. The goals test relies on this type
// when it casts the delegate's controller to read the refresh count.
class QuietDashboardFactory : public SVProductivityDashboardFactory {
public:
    std::shared_ptr<SVProductivityDashboardController> Create(SVProductivityMgr& manager) override {
        return std::make_shared<QuietDashboard>(manager, manager.GetDatabase());
    }
};

class WCDelegateTest : public producttest::TrackingFixture {
protected:
    // The factory has to be in place before ShowHideDashboard(0), because that call brings up the
    // dashboard the delegates are built on.
    WCDelegateTest() : TrackingFixture(kDelegateNow) {
        SVProductivityDashboardFactory::GetInstance(std::make_unique<QuietDashboardFactory>());
        SVAppPrefs::GetInstance()->SetFirstRunWritingStats(false);
        Manager().ShowHideDashboard(0);
    }
    // The factory is shared by the whole process, so the ordinary one is put back for the tests
    // that follow.
    ~WCDelegateTest() override {
        SVProductivityDashboardFactory::GetInstance(std::make_unique<SVProductivityDashboardFactory>());
    }
    // The delegate gets a bare pointer; the shared pointer to the controller stays with the
    // manager. Call it only while a dashboard is up, as the fixture's constructor arranges.
    SCProductivityWCDelegate MakeDelegate() { return {Manager().GetDashboardController().get(), Manager()}; }
};

} // namespace

// The delegate speaks in minutes and the preference is kept in seconds: 10 set here is stored as
// 600 and read back as 10.
TEST_F(WCDelegateTest, TimeOutPreferenceInMinutes) {
    SCProductivityWCDelegate delegate = MakeDelegate();
    EXPECT_EQ(delegate.GetInactivityThresholdOptions(), (std::vector<int>{3, 5, 10, 15, 30, 60}));
    EXPECT_EQ(delegate.GetDefaultInactivityThreshold(), 3);
    EXPECT_EQ(delegate.GetAllowedProductivityTimeOutInterval(), 3);
    delegate.SetAllowedProductivityTimeOutInterval(10);
    EXPECT_EQ(SVAppPrefs::GetInstance()->GetProductivityTimeOutInterval(), 600);
    EXPECT_EQ(delegate.GetAllowedProductivityTimeOutInterval(), 10);
}

TEST_F(WCDelegateTest, SpansMetricsAndDates) {
    SCProductivityWCDelegate delegate = MakeDelegate();
    auto* dashboard = delegate.GetController();
    delegate.EstimateVisibleDatesFromScrollPos();
    EXPECT_EQ(delegate.GetDatesStr(), "Thursday, Mar 14, 2024");
    // Three is out of range for the Y axis but a valid X axis type below. A refused value must
    // leave the dashboard as it was, here at 2.
    EXPECT_THROW(delegate.SetYAxisType(3), std::out_of_range);
    EXPECT_EQ(dashboard->GetYAxisType(), 2);
    EXPECT_THROW(delegate.SetXAxisType(-1), std::out_of_range);
    delegate.SetXAxisType(3);
    EXPECT_EQ(dashboard->GetXAxisType(), 3);
    // The date text follows the visible dates, so they are estimated again after the span changes.
    // The same clock now gives the twelve months ending in March 2024, which matches the 12 bars
    // and 12 sections below.
    delegate.EstimateVisibleDatesFromScrollPos();
    EXPECT_EQ(delegate.GetDatesStr(), "Apr 2023 - Mar 2024");
    delegate.RefreshData();
    EXPECT_EQ(dashboard->GetPageCache().size(), 2u);
    ASSERT_NE(delegate.LoadData(), nullptr);
    EXPECT_EQ(delegate.LoadData()->GetBars().size(), 12u);
    EXPECT_FLOAT_EQ(delegate.GetNumHorizSectionsPerPage(), 12.0f);
    delegate.SetScrollOffset(0);
    EXPECT_EQ(delegate.GetNumScrollablePages(), 1);
    // The fixed clock, 15:20 UTC, falls within this hour.
    EXPECT_EQ(delegate.GetPeakTimes(), "3-4pm");
}

TEST_F(WCDelegateTest, GoalsRoundTripAndNewGoalsStartNow) {
    SCProductivityWCDelegate delegate = MakeDelegate();
    EXPECT_TRUE(delegate.GetProductivityGoals().empty());
    // The goal goes in with -1 in three places. Once stored it must have a real id, the clock's
    // time as its start and an offset of 0.
    delegate.UpdateProductivityGoalsInDB({{1, SVProductivityGoal(1, 0, -1, -1, -1, 3.0f)}});
    auto goals = delegate.GetProductivityGoals();
    ASSERT_EQ(goals.size(), 1u);
    const SVProductivityGoal stored = goals.at(1);
    EXPECT_NE(stored.GetGoalId(), -1);
    EXPECT_EQ(stored.GetStartDate(), kDelegateNow);
    EXPECT_EQ(stored.GetGMTOffset(), 0);
    // Saved unchanged, it keeps its id, start and offset.
    clock.SetUTC(kDelegateNow + 500);
    // The clock has moved on by 500 seconds, so a goal wrongly treated as new would show a later
    // start. The single row counted at the end shows that the second save added none.
    delegate.UpdateProductivityGoalsInDB(goals);
    const SVProductivityGoal again = delegate.GetProductivityGoals().at(1);
    EXPECT_EQ(again.GetGoalId(), stored.GetGoalId());
    EXPECT_EQ(again.GetStartDate(), kDelegateNow);
    EXPECT_EQ(static_cast<QuietDashboard*>(delegate.GetController())->refreshed, 2);
    EXPECT_EQ(Query("SELECT COUNT(*) FROM productivity_goals"), (std::vector<std::vector<std::string>>{{"1"}}));
}

// With the controller gone, counts of pages, sections and streaks answer 1, sums 0, peak texts are
// empty, and the dates and chart data are absent. SetYAxisType(9) no longer throws, although 3
// does while a dashboard is there.
TEST_F(WCDelegateTest, AfterTheWindowClosedEveryAnswerIsNeutral) {
    SCProductivityWCDelegate delegate = MakeDelegate();
    delegate.WindowWillClose();
    EXPECT_EQ(Manager().GetDashboardController(), nullptr);
    EXPECT_EQ(delegate.GetController(), nullptr);
    EXPECT_EQ(delegate.GetNumScrollablePages(), 1);
    EXPECT_EQ(delegate.GetCurStreak(), 1);
    EXPECT_EQ(delegate.GetLongestStreak(), 1);
    EXPECT_FLOAT_EQ(delegate.GetNumHorizSectionsPerPage(), 1.0f);
    EXPECT_EQ(delegate.GetTotal(), 0.0);
    EXPECT_EQ(delegate.GetAverageOrTotal(), 0.0);
    EXPECT_EQ(delegate.GetPeakDays(), "");
    EXPECT_EQ(delegate.GetPeakTimes(), "");
    EXPECT_EQ(delegate.GetDatesStr(), std::nullopt);
    EXPECT_EQ(delegate.LoadData(), nullptr);
    EXPECT_NO_THROW(delegate.SetYAxisType(9));
    EXPECT_NO_THROW(delegate.ExportTable());
}

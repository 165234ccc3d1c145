#pragma once

#include "model/productivity/SVProductivityGoal.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class SVBarChartData;
class SVProductivityDashboardController;
class SVProductivityMgr;

// The bridge between the writing-statistics windows (the statistics window, its first-use page and
// the goals sheet) and the dashboard model, the productivity manager and the time-out preference.
// It holds the dashboard without owning it; once its window has closed (WindowWillClose) every
// call answers a neutral value: 1 page, 1 section, streaks of 1, totals 0, empty texts, no dates.
// Spans and metrics outside 0 to 3 and 0 to 2 are refused with std::out_of_range before the
// dashboard is touched. Goals cross as records keyed by goal type. Main thread only.
class SCProductivityWCDelegate {
public:
    SCProductivityWCDelegate(SVProductivityDashboardController* controller, SVProductivityMgr& manager);

    SVProductivityDashboardController* GetController() const { return mController; }
    // Forgets the dashboard, then tells the manager, which drops it.
    void WindowWillClose();

    // The inactivity time-outs offered, in minutes, ascending; the default 3.
    std::vector<int> GetInactivityThresholdOptions() const;
    int GetDefaultInactivityThreshold() const { return 3; }
    // "Productivity Time Out Interval" in whole minutes.
    int GetAllowedProductivityTimeOutInterval() const;
    void SetAllowedProductivityTimeOutInterval(int minutes);

    void ExportTable();
    void SetXAxisType(int type);
    void SetYAxisType(int type);
    void EstimateVisibleDatesFromScrollPos();
    // Brings the current page into the cache.
    void RefreshData();
    void ResetYAxisToDefault();
    std::shared_ptr<SVBarChartData> LoadData();
    // The visible dates as one day (Day charts), days (Week and Month) or months (Year).
    std::optional<std::string> GetDatesStr() const;
    double GetAverageOrTotal() const;
    double GetTotal() const;
    int GetNumScrollablePages();
    float GetNumHorizSectionsPerPage() const;
    void SetScrollOffset(double offset);
    int GetCurStreak();
    int GetLongestStreak();
    std::string GetPeakDays();
    std::string GetPeakTimes();

    // The goals sheet saves its goals: one without a start date (-1) starts now, with the present
    // offset from UTC; the manager stores new ones and ends what they replace.
    void UpdateProductivityGoalsInDB(const std::map<int, SVProductivityGoal>& goals);
    std::map<int, SVProductivityGoal> GetProductivityGoals() const;
    // Opens the help page on writing statistics (the setting "WritingStatsHelpLink"); nothing when
    // it is empty.
    void HandleLearnMore() const;

private:
    SVProductivityDashboardController* mController;
    SVProductivityMgr& mManager;
};

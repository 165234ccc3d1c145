#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>

class SVBarChartData;
class SVGraphics;
template <class T>
struct SVGenericRect;
class SVProductivityDatabaseMgr;
class SVProductivityMgr;

// The model of the writing-statistics window: pages of bars out of the productivity database's
// hourly, daily and monthly totals, cached by page index with the page before (older) loaded
// together with each page, the Y-axis scale, the dates and total of the visible page, streaks, peak
// days and times, and the goal line of the span. Page 0 ends now; page 1 is the span before it.
//
// Spans (X axis types, also the goal frequencies): 0 Day (24 hourly bars), 1 Week (7 days),
// 2 Month (31 days), 3 Year (12 months). Metrics (Y axis types, also the goal types): 0 words,
// 1 pages, 2 time. Units (Y unit): 1 words, 2 pages, 3 minutes, 4 hours. Dates are local seconds.
//
// The window operations are the platform's. Main thread only.
class SVProductivityDashboardController {
public:
    static constexpr std::int64_t kYearStep = 31556926;

    SVProductivityDashboardController(SVProductivityMgr& manager, SVProductivityDatabaseMgr& database);
    virtual ~SVProductivityDashboardController();
    SVProductivityDashboardController(const SVProductivityDashboardController&) = delete;
    SVProductivityDashboardController& operator=(const SVProductivityDashboardController&) = delete;

    // The window: opens it or brings the open one to the front; orders it front; closes it; shows
    // its first-use page; shows the goals afresh.
    virtual void ShowDashboard() = 0;
    virtual void BringToFront() = 0;
    virtual void CloseDashboard() = 0;
    virtual void ShowSplashPage() = 0;
    virtual void RefreshGoals() = 0;
    // Draws the chart of the cached pages into the rectangle (the chart's visible area). With
    // refresh, a second pass fits the Y axis to the bars in view and the goal, and the visible
    // dates, the Y step and the unit follow those bars.
    virtual void Draw(SVGraphics& graphics, const SVGenericRect<int>& rect, bool refresh);

    // The Y step and unit of the metric and span: words 100 (1000 on Year charts), pages 1 (5), time
    // 15 minutes on Day charts and 1 hour on the others.
    virtual void ResetYAxisToDefault();
    // The pages back to the day of the first writing session (at least 1).
    virtual int GetNumScrollablePages();
    // The grid of a page: 4 sections of 6 hours, 7 of 1 day, 4.5 of 7 days, 12 of 1 month.
    virtual float GetNumHorizSectionsPerPage() const;
    virtual int GetNumBarsPerSection() const;
    virtual int GetCurStreak();
    virtual int GetLongestStreak();
    // The database's, else today's weekday ("Mon") and the present hour ("9-10am").
    virtual std::string GetPeakDays();
    virtual std::string GetPeakTimes();

    // A change of span or metric empties the page cache.
    void SetXAxisType(int type);
    void SetYAxisType(int type);
    int GetXAxisType() const { return mXAxisType; }
    int GetYAxisType() const { return mYAxisType; }
    // Moves to the page under the offset (pixels from the right-hand end); when the cache holds ten
    // pages or more, pages more than five away from the new one are dropped.
    void SetScrollOffset(double offset);
    double GetScrollOffset() const { return mScrollOffset; }
    int GetPageIndex() const { return mPageIndex; }
    void SetPageWidth(int width) { mPageWidth = width; }
    int GetPageWidth() const { return mPageWidth; }
    int GetYStep() const { return mYStep; }
    int GetYUnit() const { return mYUnit; }

    std::pair<std::int64_t, std::int64_t> GetVisibleDates() const { return {mVisibleStart, mVisibleEnd}; }
    // A 0 stands for the present moment.
    void SetVisibleDates(std::int64_t start, std::int64_t end);
    void EstimateVisibleDatesFromScrollPos();
    std::int64_t GetPageEndDate() const;
    std::int64_t GetPageStartDate(std::int64_t end, int xAxisType) const;

    // The current page, from the cache or loaded (with the page before it); empty for a span
    // outside 0 to 3. Page 0 includes the writing session in progress.
    std::shared_ptr<SVBarChartData> LoadData();
    const std::map<int, std::shared_ptr<SVBarChartData>>& GetPageCache() const { return mPageCache; }

    // The chart shows this page: its dates become the visible dates.
    void SetVisibleData(std::shared_ptr<SVBarChartData> data);
    const std::shared_ptr<SVBarChartData>& GetVisibleData() const { return mVisibleData; }
    // The goal of the visible span in the unit drawn: daily goals on Week and Month charts, monthly
    // goals on Year charts, none (0) on Day charts; time goals in minutes, or hours on pages drawn
    // in hours.
    float GetGoalLine() const;
    // The visible page's average per bar on Week, Month and Year charts, its total on Day charts.
    float GetAverageOrTotal() const;
    float GetTotal() const;
    // Writes the report from the first session to the end of the current page.
    bool ExportTable();

private:
    std::shared_ptr<SVBarChartData> LoadHourlyData(std::int64_t date, bool live);
    std::shared_ptr<SVBarChartData> LoadDailyData(std::int64_t start, std::int64_t end, bool live);
    std::shared_ptr<SVBarChartData> LoadMonthlyData(std::int64_t date, bool live);
    float HourValue(int hour, std::int64_t day);
    float DayValue(std::int64_t day);
    float MonthValue(int month, int year);
    float LiveValue() const;
    void FinishPage(SVBarChartData& data) const;

    SVProductivityMgr& mManager;
    SVProductivityDatabaseMgr& mDatabase;
    std::map<int, std::shared_ptr<SVBarChartData>> mPageCache;
    std::shared_ptr<SVBarChartData> mVisibleData;
    int mPageWidth = 0;
    int mYStep = 5;
    int mYUnit = 0;
    int mXAxisType = 0;
    int mYAxisType = 2;
    std::int64_t mVisibleStart = 0;
    std::int64_t mVisibleEnd = 0;
    double mScrollOffset = 0.0;
    int mPageIndex = 0;
};

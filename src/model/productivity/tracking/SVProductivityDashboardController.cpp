/*
 * Turns the productivity database into cached pages of bars and drives an SVBarChartView over
 * them. The span and the metric decide what a bar stands for, and the scroll offset picks the
 * page. LoadData fills that page and the next older one from the visible dates, so those have to
 * be brought in line, as EstimateVisibleDatesFromScrollPos does, after the page or the span
 * changes. Draw loads nothing: it paints what the cache holds and, on a refresh, paints again at a
 * fitted scale and keeps the visible bars, their dates, the step and the unit for later calls.
 */
#include "model/productivity/tracking/SVProductivityDashboardController.h"

#include "core/strings/SVDateTime.h"
#include "model/productivity/SVProductivityClock.h"
#include "model/productivity/SVProductivityDatabaseMgr.h"
#include "model/productivity/SVProductivityGoal.h"
#include "model/productivity/SVProductivitySession.h"
#include "model/productivity/tracking/SVBarChartData.h"
#include "model/productivity/tracking/SVBarChartView.h"
#include "model/productivity/tracking/SVProductivityMgr.h"

#include <algorithm>
#include <array>
#include <cmath>

using sv::productivity::DayStart;
using sv::productivity::FloorDiv;
using sv::productivity::kSecondsPerDay;
using sv::productivity::kSecondsPerHour;

namespace {

// LabelOf in the chart view switches on the same numbers, and GetGoalLine passes kDay and kMonth
// on as goal frequencies.
enum Span : int { kDay = 0, kWeek = 1, kMonth = 2, kYear = 3 };
// FinishPage turns a metric into its unit by adding 1, so the order has to match the first three
// units below.
enum Metric : int { kWords = 0, kPages = 1, kTime = 2 };
// UnitWord and the minute and hour checks in SVBarChartView use these numbers directly.
enum Unit : int { kWordUnit = 1, kPageUnit = 2, kMinuteUnit = 3, kHourUnit = 4 };

// The breaking page of the cache: at this size a page change trims it to five pages either side.
constexpr std::size_t kCacheTrimSize = 10;
constexpr int kCacheKeep = 5;

std::int64_t LocalNow() { return SVProductivityClock::GetCurrent().GetLocalNow(); }

// A started minute counts in full: 61 seconds give 2.
float Minutes(std::int64_t seconds) { return static_cast<float>(std::ceil(static_cast<double>(seconds) / 60.0)); }

// The value of a bar by the metric: the words or the pages, or the seconds as whole minutes
// (rounded up).
template <class Words, class Pages, class Seconds>
float ByMetric(int metric, Words&& words, Pages&& pages, Seconds&& seconds) {
    // Only the chosen callable runs, so loading a bar costs one query and not three.
    switch (metric) {
    case kWords:
        return words();
    case kPages:
        return pages();
    case kTime:
        return Minutes(seconds());
    default:
        return 0.0f;
    }
}

// The 1-based month and the year of a local time.
std::pair<int, int> MonthOf(std::int64_t local) {
    const std::tm fields = sv::BreakDownTime(local);
    return {fields.tm_mon + 1, fields.tm_year + 1900};
}

} // namespace

SVProductivityDashboardController::SVProductivityDashboardController(SVProductivityMgr& manager,
                                                                     SVProductivityDatabaseMgr& database)
    : mManager(manager), mDatabase(database) {
    // Gives LoadData a date range before any scrolling has set one.
    EstimateVisibleDatesFromScrollPos();
}

SVProductivityDashboardController::~SVProductivityDashboardController() = default;

// The cache is keyed by page number alone, so pages of the old span would pass for those of the
// new one. The page index and the visible dates stay as they are.
void SVProductivityDashboardController::SetXAxisType(int type) {
    if (type == mXAxisType)
        return;
    mXAxisType = type;
    mPageCache.clear();
}

// Cached bars hold values of the old metric, so they have to be loaded again.
void SVProductivityDashboardController::SetYAxisType(int type) {
    if (type == mYAxisType)
        return;
    mYAxisType = type;
    mPageCache.clear();
}

void SVProductivityDashboardController::SetScrollOffset(double offset) {
    mScrollOffset = offset;
    // Draw sets mPageWidth, so before the first paint this is page 0. With pages of 396 pixels an
    // offset of 900 is page 2.
    const int index = mPageWidth > 0 ? static_cast<int>(offset / mPageWidth) : 0;
    if (index == mPageIndex)
        return;
    // Trims around the new page, not the old one: moving to page 12 keeps pages 7 to 17.
    if (mPageCache.size() >= kCacheTrimSize) {
        std::erase_if(mPageCache, [index](const auto& entry) { return std::abs(entry.first - index) > kCacheKeep; });
    }
    mPageIndex = index;
}

void SVProductivityDashboardController::SetVisibleDates(std::int64_t start, std::int64_t end) {
    const std::int64_t now = LocalNow();
    // 0 stands for the present moment.
    mVisibleStart = start == 0 ? now : start;
    mVisibleEnd = end == 0 ? now : end;
}

void SVProductivityDashboardController::EstimateVisibleDatesFromScrollPos() {
    const std::int64_t end = GetPageEndDate();
    SetVisibleDates(GetPageStartDate(end, mXAxisType), end);
}

// The steps match the page lengths: page 0 of a month covers today and the 30 days before, so page
// 1 ends 31 days back, with no gap or overlap.
std::int64_t SVProductivityDashboardController::GetPageEndDate() const {
    const std::int64_t now = LocalNow();
    switch (mXAxisType) {
    case kDay:
        return now - mPageIndex * kSecondsPerDay;
    case kWeek:
        return now - mPageIndex * 7 * kSecondsPerDay;
    case kMonth:
        return now - mPageIndex * 31 * kSecondsPerDay;
    case kYear:
        return now - mPageIndex * kYearStep;
    default:
        return now;
    }
}

std::int64_t SVProductivityDashboardController::GetPageStartDate(std::int64_t end, int xAxisType) const {
    switch (xAxisType) {
    case kDay:
        return end;
    case kWeek:
        return end - 6 * kSecondsPerDay;
    case kMonth:
        return end - 30 * kSecondsPerDay;
    // An end in March gives April of the year before, and one in December gives January of the
    // same year, so both ranges hold twelve months.
    case kYear: {
        // The first of the month after the end's month, one year earlier.
        const auto [month, year] = MonthOf(end);
        return month == 12 ? sv::productivity::MonthStart(1, year) : sv::productivity::MonthStart(month + 1, year - 1);
    }
    default:
        return end;
    }
}

// A page is queried once and then served from the cache. Its older neighbour is loaded with it
// because a partly scrolled chart shows bars of both.
std::shared_ptr<SVBarChartData> SVProductivityDashboardController::LoadData() {
    const int page = mPageIndex;
    const bool hasPage = mPageCache.count(page) != 0;
    const bool hasOlder = mPageCache.count(page + 1) != 0;
    if (hasPage && hasOlder)
        return mPageCache[page];
    const auto session = mManager.GetCurrentSession();
    // A session that began after the visible range has no part in this page. The older page is
    // loaded without live figures in all cases.
    const bool live = session && session->GetStartDate() <= mVisibleEnd;
    // The older range ends a day before this one starts. A year starts on the first of a month, so
    // that day falls in the month before.
    const std::int64_t olderEnd = mVisibleStart - kSecondsPerDay;
    const std::int64_t olderStart = GetPageStartDate(olderEnd, mXAxisType);
    std::shared_ptr<SVBarChartData> current;
    std::shared_ptr<SVBarChartData> older;
    switch (mXAxisType) {
    case kDay:
        if (!hasPage)
            current = LoadHourlyData(mVisibleStart, live);
        if (!hasOlder)
            older = LoadHourlyData(olderStart, false);
        break;
    case kWeek:
    case kMonth:
        if (!hasPage)
            current = LoadDailyData(mVisibleStart, mVisibleEnd, live);
        if (!hasOlder)
            older = LoadDailyData(olderStart, olderEnd, false);
        break;
    case kYear:
        if (!hasPage)
            current = LoadMonthlyData(mVisibleEnd, live);
        if (!hasOlder)
            older = LoadMonthlyData(olderEnd, false);
        break;
    default:
        break;
    }
    // An unknown span stores a null page, so readers of the cache have to test the pointer.
    if (!hasPage)
        mPageCache[page] = current;
    if (!hasOlder)
        mPageCache[page + 1] = older;
    return mPageCache[page];
}

float SVProductivityDashboardController::HourValue(int hour, std::int64_t day) {
    return ByMetric(
        mYAxisType, [&] { return mDatabase.GetWordsAddedInHour(hour, day); },
        [&] { return mDatabase.GetPagesAddedInHour(hour, day); }, [&] { return mDatabase.GetSecondsInHour(hour, day); });
}

float SVProductivityDashboardController::DayValue(std::int64_t day) {
    return ByMetric(
        mYAxisType, [&] { return mDatabase.GetWordsAddedOnDay(day); }, [&] { return mDatabase.GetPagesAddedOnDay(day); },
        [&] { return mDatabase.GetSecondsOnDay(day); });
}

float SVProductivityDashboardController::MonthValue(int month, int year) {
    return ByMetric(
        mYAxisType, [&] { return mDatabase.GetWordsAddedInMonth(month, year); },
        [&] { return mDatabase.GetPagesAddedInMonth(month, year); },
        [&] { return mDatabase.GetSecondsInMonth(month, year); });
}

// The figures of the session in progress alone: the database already holds the run's ended
// sessions, and the live session's own row adds nothing until it ends.
float SVProductivityDashboardController::LiveValue() const {
    const auto session = mManager.GetCurrentSession();
    if (!session)
        return 0.0f;
    return ByMetric(
        mYAxisType, [&] { return static_cast<float>(session->GetWordsAdded()); },
        [&] { return session->GetPagesAdded(); }, [&] { return session->GetDuration(); });
}

// Needs the bars and the X axis type in place, since it branches on that type. LoadHourlyData sets
// none and depends on the type a new SVBarChartData starts with.
void SVProductivityDashboardController::FinishPage(SVBarChartData& data) const {
    float maximum = 0.0f;
    for (SVBarChartEntry& bar : data.GetBars()) {
        // Negative figures count as 0, so no bar gets a negative height.
        bar.value = std::max(bar.value, 0.0f);
        maximum = std::max(maximum, bar.value);
    }
    data.SetMaxValue(maximum);
    if (data.GetXAxisType() == kDay) {
        data.SetYUnit(mYAxisType + 1);
        return;
    }
    // Hours go into displayValue and the maximum, while value stays in minutes: 90 minutes show as
    // 1.5.
    if (mYAxisType == kTime) {
        data.SetYUnit(kHourUnit);
        for (SVBarChartEntry& bar : data.GetBars())
            bar.displayValue = bar.value / 60.0f;
        data.SetMaxValue(maximum / 60.0f);
    } else {
        data.SetYUnit(mYAxisType == kWords ? kWordUnit : kPageUnit);
    }
}

std::shared_ptr<SVBarChartData> SVProductivityDashboardController::LoadHourlyData(std::int64_t date, bool live) {
    auto data = std::make_shared<SVBarChartData>();
    const std::int64_t midnight = DayStart(date);
    const std::int64_t now = LocalNow();
    // -1 matches no hour, so a page for another day gets no live figures. At 15:20 on the day
    // itself, 55200 / 3600 gives 15.
    const int presentHour = DayStart(now) == midnight ? static_cast<int>((now - midnight) / kSecondsPerHour) : -1;
    const float liveValue = live ? LiveValue() : 0.0f;
    std::vector<SVBarChartEntry> bars;
    bars.reserve(24);
    for (int hour = 0; hour < 24; ++hour) {
        float value = HourValue(hour, date);
        if (live && hour == presentHour)
            value += liveValue;
        // Each bar keeps the minutes and seconds of date: for 15:20 the bars lie at 0:20, 1:20 and
        // so on.
        bars.emplace_back(midnight + hour * kSecondsPerHour + (date - midnight) % kSecondsPerHour,
                          static_cast<float>(hour), value);
    }
    data->AppendBars(bars);
    FinishPage(*data);
    return data;
}

std::shared_ptr<SVBarChartData> SVProductivityDashboardController::LoadDailyData(std::int64_t start, std::int64_t end,
                                                                                   bool live) {
    auto data = std::make_shared<SVBarChartData>();
    const auto session = mManager.GetCurrentSession();
    const std::int64_t sessionStart = session ? session->GetStartDate() : 0;
    const float liveValue = live ? LiveValue() : 0.0f;
    std::vector<SVBarChartEntry> bars;
    // Both ends are included, and each day keeps the time of day of start.
    for (std::int64_t day = start; day <= end; day += kSecondsPerDay) {
        float value = DayValue(day);
        // In a range that ends now, today's bar is not before the session's start, while
        // yesterday's is, as long as the session is less than a day old.
        if (live && day >= sessionStart)
            value += liveValue;
        // A float cannot hold present-day seconds exactly, so x is only approximate here and
        // labels are made from the date.
        bars.emplace_back(day, static_cast<float>(day), value);
    }
    data->AppendBars(bars);
    data->SetXAxisType(mXAxisType);
    FinishPage(*data);
    return data;
}

std::shared_ptr<SVBarChartData> SVProductivityDashboardController::LoadMonthlyData(std::int64_t date, bool live) {
    auto data = std::make_shared<SVBarChartData>();
    auto [month, year] = MonthOf(date);
    const float liveValue = live ? LiveValue() : 0.0f;
    std::vector<SVBarChartEntry> bars;
    // Walks back from the month of date, so the first step is the newest month and the one that
    // gets the live figures.
    for (int i = 0; i < 12; ++i) {
        float value = MonthValue(month, year);
        if (live && i == 0)
            value += liveValue;
        bars.emplace_back(sv::productivity::MonthStart(month, year), static_cast<float>(month), value);
        if (--month == 0) {
            month = 12;
            --year;
        }
    }
    // SVBarChartView takes the last bar of a page as the newest.
    std::reverse(bars.begin(), bars.end());
    data->AppendBars(bars);
    data->SetXAxisType(kYear);
    FinishPage(*data);
    return data;
}

// Sets a step and unit that hold until Draw fits them to data. An unknown metric gets step 5 and
// keeps its unit.
void SVProductivityDashboardController::ResetYAxisToDefault() {
    mYStep = 5;
    switch (mYAxisType) {
    case kWords:
        mYUnit = kWordUnit;
        mYStep = mXAxisType == kYear ? 1000 : 100;
        break;
    case kPages:
        mYUnit = kPageUnit;
        mYStep = mXAxisType == kYear ? 5 : 1;
        break;
    case kTime:
        mYUnit = mXAxisType == kDay ? kMinuteUnit : kHourUnit;
        mYStep = mXAxisType == kDay ? 15 : 1;
        break;
    default:
        break;
    }
}

int SVProductivityDashboardController::GetNumScrollablePages() {
    const std::int64_t first = mManager.GetFirstSessionDate();
    if (first == 0)
        return 1;
    const std::int64_t now = LocalNow();
    // Calendar days from the first session's day to today: that day is the last page.
    const std::int64_t days = std::max<std::int64_t>(0, FloorDiv(now, kSecondsPerDay) - FloorDiv(first, kSecondsPerDay));
    std::int64_t pages = 1;
    switch (mXAxisType) {
    case kDay:
        pages = days + 1;
        break;
    case kWeek:
        // A first session 13 days ago gives 13 / 7 + 1 = 2 pages, and one 14 days ago gives 3.
        pages = days / 7 + 1;
        break;
    case kMonth:
        pages = days / 31 + 1;
        break;
    case kYear:
        // Counts the calendar years touched: from November to the following February is 2.
        pages = MonthOf(now).second - MonthOf(first).second + 1;
        break;
    default:
        break;
    }
    return static_cast<int>(std::clamp<std::int64_t>(pages, 1, INT32_MAX));
}

// Multiplied by GetNumBarsPerSection this gives the bars of a page: 4 * 6 = 24 hours, 7 days or 12
// months, and for a month 4.5 * 7 = 31.5, which the view cuts to 31 days.
float SVProductivityDashboardController::GetNumHorizSectionsPerPage() const {
    switch (mXAxisType) {
    case kDay:
        return 4.0f;
    case kWeek:
        return 7.0f;
    case kMonth:
        return 4.5f;
    case kYear:
        return 12.0f;
    default:
        return 1.0f;
    }
}

int SVProductivityDashboardController::GetNumBarsPerSection() const {
    switch (mXAxisType) {
    case kDay:
        return 6;
    case kMonth:
        return 7;
    default:
        return 1;
    }
}

int SVProductivityDashboardController::GetCurStreak() { return mDatabase.GetCurrentStreak(); }
int SVProductivityDashboardController::GetLongestStreak() { return mDatabase.GetLongestStreak(); }

std::string SVProductivityDashboardController::GetPeakDays() {
    std::string days = mDatabase.GetPeakDays();
    // With no peak recorded, today's weekday stands in; GetPeakTimes falls back on the present
    // hour in the same way.
    if (!days.empty())
        return days;
    static const std::array<const char*, 7> weekdays{"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    return weekdays[static_cast<std::size_t>(sv::BreakDownTime(LocalNow()).tm_wday % 7)];
}

std::string SVProductivityDashboardController::GetPeakTimes() {
    std::string times = mDatabase.GetPeakTimes();
    if (!times.empty())
        return times;
    return SVProductivityDatabaseMgr::GetHourRangeLabel(sv::BreakDownTime(LocalNow()).tm_hour);
}

void SVProductivityDashboardController::SetVisibleData(std::shared_ptr<SVBarChartData> data) {
    mVisibleData = std::move(data);
    // Empty data leaves the former dates in place, so LoadData still has a range to work from.
    if (mVisibleData && !mVisibleData->GetBars().empty()) {
        const auto [start, end] = mVisibleData->GetDateRange();
        SetVisibleDates(start, end);
    }
}

float SVProductivityDashboardController::GetGoalLine() const {
    int frequency = -1;
    // Weeks and months show daily bars and take the daily goal; a year shows monthly bars and
    // takes the monthly one. The day span has no goal line, which 0 tells the view.
    if (mXAxisType == kWeek || mXAxisType == kMonth)
        frequency = kDay;
    else if (mXAxisType == kYear)
        frequency = kMonth;
    if (frequency < 0)
        return 0.0f;
    const auto goal = mManager.GetGoal(frequency, mYAxisType);
    if (!goal)
        return 0.0f;
    float value = goal->GetGoalValue();
    // Time goals come in seconds: 7200 becomes 120 minutes, and then 2 if the visible bars are in
    // hours.
    if (mYAxisType == kTime) {
        value /= 60.0f;
        if (mVisibleData && mVisibleData->GetYUnit() == kHourUnit)
            value /= 60.0f;
    }
    return value;
}

float SVProductivityDashboardController::GetAverageOrTotal() const {
    if (!mVisibleData || mVisibleData->GetBars().empty())
        return 0.0f;
    // A day adds up its hours, while the longer spans give the average of their bars.
    switch (mXAxisType) {
    case kDay:
        return mVisibleData->GetTotal();
    case kWeek:
    case kMonth:
    case kYear:
        return mVisibleData->GetAverage();
    default:
        return 0.0f;
    }
}

float SVProductivityDashboardController::GetTotal() const {
    return mVisibleData && !mVisibleData->GetBars().empty() ? mVisibleData->GetTotal() : 0.0f;
}

bool SVProductivityDashboardController::ExportTable() {
    // The range ends with the current page, so exporting while scrolled back leaves out the later
    // days.
    const std::int64_t end = GetPageEndDate();
    const std::int64_t start = mDatabase.GetFirstSessionStart();
    return mDatabase.ExportWritingStats(start, end, sv::FormatDateRange(start, end, 1));
}

void SVProductivityDashboardController::Draw(SVGraphics& graphics, const SVGenericRect<int>& rect, bool refresh) {
    const float sections = GetNumHorizSectionsPerPage();
    const int barsPerSection = GetNumBarsPerSection();
    GetNumScrollablePages();
    SVBarChartView view;
    view.SetScrollOffset(mScrollOffset);
    view.SetChartData(mPageCache);
    view.SetChartRect(rect, barsPerSection, sections);
    const auto newest = mPageCache.find(0);
    // At the newest end a plain repaint fits the step to the whole newest page. Scrolled back, it
    // keeps the step of the last refresh.
    if (mScrollOffset == 0.0 && !refresh && newest != mPageCache.end() && newest->second) {
        if (mXAxisType == kDay && mYAxisType == kTime) {
            mYStep = 15;
        } else {
            const float largest = std::ceil(newest->second->GetMaxValue());
            if (largest != 0.0f)
                mYStep = view.ComputeYAxisStep(largest);
        }
    }
    view.SetYAxisScale(mYStep, mYUnit);
    // SetScrollOffset divides by this width to find the page, so it relies on a paint having run.
    mPageWidth = view.GetPageWidth();
    // Every paint draws the goal line: a repaint without the refresh (an expose, a scroll) would
    // otherwise wipe it.
    view.Draw(graphics, rect, false, 0.0f, GetGoalLine());
    if (!refresh)
        return;
    // Has to come before the goal is worked out again, since GetGoalLine chooses minutes or hours
    // by the unit of this data.
    SetVisibleData(view.GetVisibleData());
    const float maximum = mVisibleData ? mVisibleData->GetMaxValue() : 0.0f;
    const float goal = GetGoalLine();
    // The larger of the highest bar and the goal sets the axis, so the goal line has room on it.
    // The same view is used again because this pass reads the bars the first one collected.
    view.Draw(graphics, rect, true, std::max(maximum, goal), goal);
    // The fitted step is kept for later repaints, but the unit only if there are bars to take it
    // from.
    int unit = mYUnit;
    mYStep = view.GetYAxisScale(unit);
    if (mVisibleData && !mVisibleData->GetBars().empty())
        mYUnit = unit;
}

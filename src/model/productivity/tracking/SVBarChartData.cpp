/*
 * Sums up the bars of one chart page as a total, an average and a date range. The figures use each
 * bar's value, not the displayValue that may be drawn instead.
 */
#include "model/productivity/tracking/SVBarChartData.h"

#include "core/strings/SVNumberFormat.h"
#include "model/productivity/SVProductivityClock.h"

#include <algorithm>

float SVBarChartData::GetTotal() const {
    double sum = 0.0;
    for (const SVBarChartEntry& bar : mBars)
        sum += bar.value;
    return mBars.empty() ? 0.0f : static_cast<float>(sv::RoundToHalf(sum));
}

float SVBarChartData::GetAverage() const {
    if (mBars.empty())
        return 0.0f;
    // Starts from the total already rounded: bars of 1, 2 and 2.2 total 5.0, and a third of that,
    // 1.67, gives 1.5.
    return static_cast<float>(sv::RoundToHalf(static_cast<double>(GetTotal()) / static_cast<double>(mBars.size())));
}

std::pair<std::int64_t, std::int64_t> SVBarChartData::GetDateRange() const {
    if (mBars.empty())
        return {0, 0};
    // The bars need not be sorted for this, but there must be at least one, since both iterators
    // are dereferenced below.
    const auto [earliest, latest] = std::minmax_element(
        mBars.begin(), mBars.end(), [](const SVBarChartEntry& a, const SVBarChartEntry& b) { return a.date < b.date; });
    return {std::min(earliest->date, SVProductivityClock::GetCurrent().GetLocalNow()),
            std::max<std::int64_t>(latest->date, -1)};
}

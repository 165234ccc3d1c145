#pragma once

#include <cstdint>
#include <utility>
#include <vector>

// One bar of a productivity chart: its place on the X axis (the hour on a Day page, the date on
// Week and Month pages, the month on a Year page), its value (words, pages or minutes, never
// negative), the local seconds of its bucket (the hour, the day, the first of the month), and the
// value drawn in its place (-1: the value itself; hours on time charts of longer spans).
struct SVBarChartEntry {
    SVBarChartEntry(std::int64_t bucketDate, float position, float amount)
        : x(position), value(amount), date(bucketDate) {}

    float x;
    float value;
    std::int64_t date;
    float displayValue = -1.0f;
};

// One page of a productivity chart: its bars oldest first, the largest bar in the unit drawn, the
// span of the page (X axis type 0 Day, 1 Week, 2 Month, 3 Year) and the unit of its labels
// (1 words, 2 pages, 3 minutes, 4 hours).
class SVBarChartData {
public:
    virtual ~SVBarChartData() = default;

    const std::vector<SVBarChartEntry>& GetBars() const { return mBars; }
    std::vector<SVBarChartEntry>& GetBars() { return mBars; }
    void AppendBars(const std::vector<SVBarChartEntry>& bars) { mBars.insert(mBars.end(), bars.begin(), bars.end()); }
    void SetMaxValue(float value) { mMaxValue = value; }
    float GetMaxValue() const { return mMaxValue; }
    void SetXAxisType(int type) { mXAxisType = type; }
    int GetXAxisType() const { return mXAxisType; }
    void SetYUnit(int unit) { mYUnit = unit; }
    int GetYUnit() const { return mYUnit; }

    // The sum of the values rounded to the nearest half; 0 without bars.
    float GetTotal() const;
    // The total over the number of bars, rounded to the nearest half; 0 without bars.
    float GetAverage() const;
    // The earliest bar date (never later than the present moment) and the latest (never below
    // -1); (0, 0) without bars.
    std::pair<std::int64_t, std::int64_t> GetDateRange() const;

private:
    std::vector<SVBarChartEntry> mBars;
    float mMaxValue = 0.0f;
    int mXAxisType = 0;
    int mYUnit = 0;
};

#pragma once

#include <cstdint>

// The times every productivity row carries: start and end as local wall-clock seconds (the local
// date and time counted as if they were UTC) and the local offset from UTC in seconds at the start.
// All 64-bit.
class SVDBTimeStampedColumn {
public:
    // Starts now (local time and offset); not ended (-1).
    SVDBTimeStampedColumn();
    SVDBTimeStampedColumn(std::int64_t startDate, std::int64_t gmtOffset, std::int64_t endDate);
    virtual ~SVDBTimeStampedColumn() = default;

    std::int64_t GetStartDate() const { return mStartDate; }
    std::int64_t GetEndDate() const { return mEndDate; }
    std::int64_t GetGMTOffset() const { return mGMTOffset; }
    void SetEndDate(const std::int64_t& endDate) { mEndDate = endDate; }

private:
    std::int64_t mStartDate = 0;
    std::int64_t mEndDate = -1;
    std::int64_t mGMTOffset = 0;
};

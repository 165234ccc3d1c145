#pragma once

#include "core/db/SVDBTimeStampedColumn.h"

#include <cstdint>

// One writing sprint, a row of "writing_sprints": its row id (-1 until stored), the planned length
// in seconds (-1 for none) and the seconds actually written (-1 until it ends).
class SVDBWritingSprint : public SVDBTimeStampedColumn {
public:
    SVDBWritingSprint() = default;
    SVDBWritingSprint(std::int64_t startDate, std::int64_t gmtOffset, std::int64_t endDate, std::int64_t sessionId)
        : SVDBTimeStampedColumn(startDate, gmtOffset, endDate), mSessionId(sessionId) {}

    void SetSessionId(const std::int64_t& sessionId) { mSessionId = sessionId; }
    void SetSecondsGoal(int seconds) { mSecondsGoal = seconds; }
    void SetActualSeconds(int seconds) { mActualSeconds = seconds; }
    std::int64_t GetSessionId() const { return mSessionId; }
    int GetSecondsGoal() const { return mSecondsGoal; }
    int GetActualSeconds() const { return mActualSeconds; }

private:
    std::int64_t mSessionId = -1;
    int mSecondsGoal = -1;
    int mActualSeconds = -1;
};

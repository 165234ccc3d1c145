#pragma once

#include "core/db/SVDBTimeStampedColumn.h"

#include <cstdint>

// One run of the application, a row of "app_sessions". The session id is its row id, -1 until
// stored.
class SVDBAppSession : public SVDBTimeStampedColumn {
public:
    SVDBAppSession() = default;
    SVDBAppSession(std::int64_t startDate, std::int64_t gmtOffset, std::int64_t endDate, std::int64_t sessionId)
        : SVDBTimeStampedColumn(startDate, gmtOffset, endDate), mSessionId(sessionId) {}

    std::int64_t GetSessionId() const { return mSessionId; }

private:
    std::int64_t mSessionId = -1;
};

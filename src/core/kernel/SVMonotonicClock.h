#pragma once

#include "core/kernel/SVAbstractSingleton.h"

#include <chrono>
#include <cstdint>

// The one clock of event stamps, the typing test, timers and delayed events: monotonic,
// never the processor-time clock. Tests replace the instance with a clock they move by hand.
class SVMonotonicClock : public SVAbstractSingleton<SVMonotonicClock> {
public:
    using Clock = std::chrono::steady_clock;
    using TimePoint = Clock::time_point;

    virtual TimePoint Now() const;

    // The current instance's time (the steady clock's once the instance has been reset).
    static TimePoint GetNow();
    static std::int64_t GetNowMilliseconds();
};

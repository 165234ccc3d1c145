/*
 * Reads time through the replaceable instance, falling back to the steady clock without one;
 * milliseconds are truncated from the same reading, so 1999 microseconds give 1.
 */
#include "core/kernel/SVMonotonicClock.h"

SVMonotonicClock::TimePoint SVMonotonicClock::Now() const { return Clock::now(); }

SVMonotonicClock::TimePoint SVMonotonicClock::GetNow() {
    const Holder& clock = GetInstance();
    return clock ? clock->Now() : Clock::now();
}

std::int64_t SVMonotonicClock::GetNowMilliseconds() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(GetNow().time_since_epoch()).count();
}

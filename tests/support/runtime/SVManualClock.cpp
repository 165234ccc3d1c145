/*
 * Swaps the process-wide clock for a manual one, whose raw pointer it keeps, and later for a fresh
 * SVMonotonicClock.
 */
#include "support/runtime/SVManualClock.h"

#include <memory>

SVScopedManualClock::SVScopedManualClock() {
    auto clock = std::make_unique<SVManualClock>();
    mClock = clock.get();
    SVMonotonicClock::GetInstance(std::move(clock));
}

SVScopedManualClock::~SVScopedManualClock() { SVMonotonicClock::GetInstance(std::make_unique<SVMonotonicClock>()); }

#pragma once

#include "core/kernel/SVMonotonicClock.h"

#include <chrono>

// A monotonic clock that tests move by hand. Install() makes it the process clock until the
// returned guard goes away.
class SVManualClock : public SVMonotonicClock {
public:
    TimePoint Now() const override { return mNow; }
    void Advance(std::chrono::milliseconds by) { mNow += by; }
    void Set(TimePoint now) { mNow = now; }

private:
    TimePoint mNow{std::chrono::hours(1)};
};

// Installs a manual clock for the lifetime of the object and restores the real one after.
class SVScopedManualClock {
public:
    SVScopedManualClock();
    ~SVScopedManualClock();
    SVScopedManualClock(const SVScopedManualClock&) = delete;
    SVScopedManualClock& operator=(const SVScopedManualClock&) = delete;

    SVManualClock& operator*() const { return *mClock; }
    SVManualClock* operator->() const { return mClock; }
    void Advance(std::chrono::milliseconds by) { mClock->Advance(by); }

private:
    SVManualClock* mClock;
};

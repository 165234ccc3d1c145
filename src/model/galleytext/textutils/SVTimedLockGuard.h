#pragma once

#include <mutex>

// Takes a recursive timed mutex if it can within a number of tries, each waiting up to the
// timeout; releases it at its end when it took it. Tries -1: no limit. Timeout -1: one immediate
// try instead.
class SVTimedLockGuard {
public:
    SVTimedLockGuard(std::recursive_timed_mutex& mutex, int timeoutMs, int tries);
    SVTimedLockGuard(const SVTimedLockGuard&) = delete;
    SVTimedLockGuard& operator=(const SVTimedLockGuard&) = delete;
    ~SVTimedLockGuard();

    bool IsLocked() const { return mLocked; }

private:
    std::recursive_timed_mutex& mMutex;
    bool mLocked = false;
};

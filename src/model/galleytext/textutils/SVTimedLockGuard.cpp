/*
 * Acquires a recursive timed mutex for a scope, with a fresh deadline for each try: 50 ms and 3
 * tries give up after about 150 ms.
 */
#include "model/galleytext/textutils/SVTimedLockGuard.h"

#include <chrono>

SVTimedLockGuard::SVTimedLockGuard(std::recursive_timed_mutex& mutex, int timeoutMs, int tries) : mMutex(mutex)
{
    if (timeoutMs < 0) {
        mLocked = mMutex.try_lock();
        return;
    }
    for (int attempt = 0; !mLocked && (tries < 0 || attempt < tries); ++attempt) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        mLocked = mMutex.try_lock_until(deadline);
    }
}

SVTimedLockGuard::~SVTimedLockGuard()
{
    // Unlocking a mutex this thread does not hold is undefined.
    if (mLocked)
        mMutex.unlock();
}

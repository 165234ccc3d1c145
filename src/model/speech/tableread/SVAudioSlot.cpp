/*
 * Passes one result from a worker to a taker: Deliver, Fail and Cancel all end in Store, where the
 * first caller wins under the mutex. Take does not block, so learn of the delivery first, through
 * Wait, IsDelivered or the handler.
 */
#include "model/speech/tableread/SVAudioSlot.h"

#include "core/services/loop/SVMainThread.h"

#include <utility>

void SVAudioSlot::Deliver(sv::fs::TemporaryFileSpec file)
{
    Store(std::move(file), nullptr);
}

void SVAudioSlot::Fail(std::exception_ptr failure)
{
    Store(nullptr, std::move(failure));
}

void SVAudioSlot::Store(sv::fs::TemporaryFileSpec file, std::exception_ptr failure)
{
    // Copied out so that it is queued after the mutex is released, which Take and IsDelivered also
    // lock.
    std::function<void()> handler;
    {
        std::lock_guard<std::mutex> lock(mMutex);
        if (mDone)
            return;
        mDone = true;
        mFile = std::move(file);
        mFailure = std::move(failure);
        handler = mHandler;
    }
    mDelivered.notify_all();
    if (handler) {
        try {
            RunOnMainThreadAsync(handler);
        } catch (...) {
            // No main-thread queue (a host without one): nobody is waiting there.
        }
    }
}

bool SVAudioSlot::IsDelivered() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mDone;
}

sv::fs::TemporaryFileSpec SVAudioSlot::Take()
{
    std::lock_guard<std::mutex> lock(mMutex);
    if (mFailure) {
        // Clearing the failure makes it throw once; a second Take returns the null file.
        std::exception_ptr failure = std::exchange(mFailure, nullptr);
        std::rethrow_exception(failure);
    }
    return std::move(mFile);
}

void SVAudioSlot::Wait() const
{
    std::unique_lock<std::mutex> lock(mMutex);
    // The predicate covers a delivery made before the wait began, and spurious wakeups.
    mDelivered.wait(lock, [this] { return mDone; });
}

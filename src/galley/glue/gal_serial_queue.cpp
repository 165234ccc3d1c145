#include "galley/glue/gal_serial_queue.h"

#include <utility>

gal_serial_queue::gal_serial_queue(std::string label) : mQueue(std::move(label)) { mQueue.Start(); }

gal_serial_queue::~gal_serial_queue()
{
    {
        std::lock_guard<std::mutex> lock(mMutex);
        mReleased = true;
    }
    mWake.notify_all();
}

void gal_serial_queue::async(std::function<void()> task)
{
    if (released())
        return;
    // A task still queued when the queue is released must not run: the worker may reach it
    // before the queue below stops, so each task looks at the flag first.
    mQueue.Push([this, task = std::move(task)] {
        if (!released())
            task();
    });
}

bool gal_serial_queue::pause(std::chrono::nanoseconds duration)
{
    std::unique_lock<std::mutex> lock(mMutex);
    return !mWake.wait_for(lock, duration, [this] { return mReleased; });
}

bool gal_serial_queue::released() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mReleased;
}

void gal_run_once(std::once_flag& flag, const std::function<void()>& action) { std::call_once(flag, action); }

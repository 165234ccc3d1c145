/*
 * Passes tasks from pushing threads to workers, with the mutex guarding both the deque and the
 * running flag. Workers call Take in a loop, and Stop makes them leave it while the remaining
 * tasks stay queued until Clear or destruction.
 */
#include "core/services/loop/TaskQueue.h"

#include "core/kernel/SVException.h"

#include <string>
#include <utility>

namespace sv::async {

bool TaskQueue::Push(std::function<void()> task) {
    {
        std::lock_guard<std::mutex> lock(mMutex);
        if (!mRunning)
            return false;
        mTasks.push_back(std::move(task));
    }
    // Notifying after the unlock lets the woken worker take the mutex at once.
    mWake.notify_one();
    return true;
}

TaskQueue::Taken TaskQueue::Take(std::function<void()>& task) {
    std::unique_lock<std::mutex> lock(mMutex);
    // The test and the wait share the lock, so no push slips in between unseen. It waits once, not
    // in a loop, so a spurious wake-up yields kNothing and the caller must call again.
    if (mRunning && mTasks.empty())
        mWake.wait(lock);
    if (!mRunning)
        return Taken::kStop;
    if (mTasks.empty())
        return Taken::kNothing;
    task = std::move(mTasks.front());
    mTasks.pop_front();
    return Taken::kTask;
}

void TaskQueue::Start() {
    {
        std::lock_guard<std::mutex> lock(mMutex);
        mRunning = true;
    }
    mWake.notify_all();
}

void TaskQueue::Stop() {
    {
        // Set under the mutex, so that a worker about to wait cannot miss it.
        std::lock_guard<std::mutex> lock(mMutex);
        mRunning = false;
    }
    mWake.notify_all();
}

void TaskQueue::Clear() {
    // Destroying a task can run foreign destructors; one that pushed to this queue under the lock
    // would deadlock.
    std::deque<std::function<void()>> dropped;
    {
        std::lock_guard<std::mutex> lock(mMutex);
        dropped.swap(mTasks);
    }
}

bool TaskQueue::IsRunning() const {
    std::lock_guard<std::mutex> lock(mMutex);
    return mRunning;
}

void RunTask(const std::function<void()>& task, const std::string& queueName) {
    try {
        task();
    } catch (...) {
        ReportCurrentException("Task of the queue \"" + queueName + "\"");
    }
}

} // namespace sv::async

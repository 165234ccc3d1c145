#include "support/runtime/ManualMainThreadQueue.h"

#include <memory>
#include <utility>

void ManualMainThreadQueue::Post(std::function<void()> task) {
    std::lock_guard<std::mutex> lock(mMutex);
    mTasks.push_back(std::move(task));
}

std::size_t ManualMainThreadQueue::RunPending() {
    // The tasks due now, taken one at a time: a task that pumps the queue itself (a question
    // waiting for an answer) runs the tasks queued behind it rather than finding them taken.
    std::size_t due = 0;
    {
        std::lock_guard<std::mutex> lock(mMutex);
        due = mTasks.size();
    }
    std::size_t ran = 0;
    while (ran < due) {
        std::function<void()> task;
        {
            std::lock_guard<std::mutex> lock(mMutex);
            if (mTasks.empty())
                break;
            task = std::move(mTasks.front());
            mTasks.pop_front();
        }
        task();
        ++ran;
    }
    return ran;
}

std::size_t ManualMainThreadQueue::GetPendingCount() const {
    std::lock_guard<std::mutex> lock(mMutex);
    return mTasks.size();
}

void ManualMainThreadQueue::Clear() {
    std::deque<std::function<void()>> dropped;
    std::lock_guard<std::mutex> lock(mMutex);
    dropped.swap(mTasks);
}

ScopedManualMainThreadQueue::ScopedManualMainThreadQueue() {
    sv::SetMainThread();
    auto queue = std::make_unique<ManualMainThreadQueue>();
    mQueue = queue.get();
    SVMainThreadQueue::GetInstance(std::move(queue));
}

ScopedManualMainThreadQueue::~ScopedManualMainThreadQueue() { SVMainThreadQueue::Reset(); }

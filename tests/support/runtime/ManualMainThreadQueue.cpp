#include "support/runtime/ManualMainThreadQueue.h"

#include <memory>
#include <utility>

void ManualMainThreadQueue::Post(std::function<void()> task) {
    std::lock_guard<std::mutex> lock(mMutex);
    mTasks.push_back(std::move(task));
}

std::size_t ManualMainThreadQueue::RunPending() {
    std::deque<std::function<void()>> batch;
    {
        std::lock_guard<std::mutex> lock(mMutex);
        batch.swap(mTasks);
    }
    std::size_t ran = 0;
    while (!batch.empty()) {
        std::function<void()> task = std::move(batch.front());
        batch.pop_front();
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

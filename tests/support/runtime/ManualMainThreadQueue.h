#pragma once

#include "core/services/loop/SVMainThread.h"

#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>

// A main-thread queue for tests without an event loop: posted tasks wait until the test runs
// them on its own thread with RunPending. Post may be called from any thread.
class ManualMainThreadQueue : public SVMainThreadQueue {
public:
    void Post(std::function<void()> task) override;

    // Runs as many tasks as were queued when the call began, in order; tasks they post wait for
    // the next call, unless a task itself runs the queue, which then runs those behind it first.
    // Answers how many ran.
    std::size_t RunPending();
    std::size_t GetPendingCount() const;
    // Drops the queued tasks unrun.
    void Clear();

private:
    mutable std::mutex mMutex;
    std::deque<std::function<void()>> mTasks;
};

// Records the calling thread as the main thread and installs a manual queue for the lifetime
// of the object; afterwards the queue singleton is reset (empty).
class ScopedManualMainThreadQueue {
public:
    ScopedManualMainThreadQueue();
    ~ScopedManualMainThreadQueue();
    ScopedManualMainThreadQueue(const ScopedManualMainThreadQueue&) = delete;
    ScopedManualMainThreadQueue& operator=(const ScopedManualMainThreadQueue&) = delete;

    ManualMainThreadQueue& operator*() const { return *mQueue; }
    ManualMainThreadQueue* operator->() const { return mQueue; }

private:
    ManualMainThreadQueue* mQueue;
};

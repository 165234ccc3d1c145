#pragma once

#include "core/kernel/SVAbstractSingleton.h"

#include <functional>

// Carries tasks to the main thread's event loop; the platform installs its queue at start-up.
class SVMainThreadQueue : public SVAbstractSingleton<SVMainThreadQueue> {
public:
    // Queues the task to run on the main thread after the current event, in the order of
    // posting; never runs it inside the call. May be called from any thread.
    virtual void Post(std::function<void()> task) = 0;
};

namespace sv {
// Records the calling thread as the main thread: the first step of the program's entry,
// before any other thread starts. Only the first call counts.
void SetMainThread();
bool HasMainThread();
// False until the main thread is recorded.
bool IsMainThread();
} // namespace sv

// Runs the task on the main thread and returns when it has run: at once on the main thread,
// otherwise through the main-thread queue while the caller waits. An exception thrown by the
// task reaches the caller. Throws std::bad_function_call for an empty task, SVAssert before the
// main thread is recorded, and SVException when no queue is installed or the queue dropped the
// task unrun.
void RunOnMainThread(const std::function<void()>& task);

// Queues the task on the main thread and returns at once, even on the main thread. An exception
// thrown by the task is written to standard error. Throws std::bad_function_call for an empty
// task and SVException when no queue is installed.
void RunOnMainThreadAsync(const std::function<void()>& task);

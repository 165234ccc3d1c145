#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>

namespace sv::async {

// The task queue behind the serial queues and the worker pools: tasks in the order given,
// guarded by a mutex, with a condition variable that wakes the worker. A stopped queue drops
// what it is given.
class TaskQueue {
public:
    enum class Taken { kTask, kNothing, kStop };

    // Appends the task and wakes one waiter; a stopped queue drops it and answers false.
    bool Push(std::function<void()> task);
    // Waits once for a task while the queue runs and is empty. Answers kStop when the queue is
    // stopped (even with tasks left), kNothing after a wake-up without work, and otherwise
    // moves the first task into the argument.
    Taken Take(std::function<void()>& task);
    // Marks the queue running or stopped and wakes every waiter.
    void Start();
    void Stop();
    // Drops every queued task without running it (the tasks are destroyed outside the lock).
    void Clear();
    bool IsRunning() const;

private:
    mutable std::mutex mMutex;
    std::condition_variable mWake;
    std::deque<std::function<void()>> mTasks;
    bool mRunning = true;
};

// Runs a task of a worker thread; an exception that escapes it is written to standard error
// with the name of the queue, so that it never ends the process.
void RunTask(const std::function<void()>& task, const std::string& queueName);

} // namespace sv::async

#pragma once

#include "core/services/loop/TaskQueue.h"

#include <functional>
#include <string>
#include <thread>

namespace sv::async {

// A worker thread that runs the tasks given to it one after the other, in the order given.
// Named queues are made on first use and kept until the process ends.
class SerialDispatchQueue {
public:
    explicit SerialDispatchQueue(std::string name);
    // Stops the queue and waits for the worker: a running task is finished first, queued ones
    // are destroyed unrun.
    virtual ~SerialDispatchQueue();
    SerialDispatchQueue(const SerialDispatchQueue&) = delete;
    SerialDispatchQueue& operator=(const SerialDispatchQueue&) = delete;

    // Appends a task; a stopped queue drops it. Any thread may call it.
    void Push(std::function<void()> task);
    // Marks the queue running and starts its worker; throws std::system_error when the thread
    // cannot be started. Called once, when the queue is made.
    void Start();

    const std::string& GetName() const { return mName; }

private:
    void Work();

    std::string mName;
    std::thread mWorker;
    TaskQueue mTasks;
};

// The queue of that name, made, registered and started on first use; valid until process exit.
// Throws std::system_error when a new queue's worker cannot be started (the queue is then not
// registered, and a later call tries again).
SerialDispatchQueue* GetSerialDispatchQueue(const std::string& name);

// Appends the task to the named queue (made on first use) and returns at once. An exception
// that escapes the task is written to standard error; the queue goes on with the next task.
void AsyncInQueue(const std::string& name, std::function<void()> task);

} // namespace sv::async

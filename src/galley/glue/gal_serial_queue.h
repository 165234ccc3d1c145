#pragma once

#include "core/services/loop/SerialDispatchQueue.h"

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>

// A serial queue of the platform: one worker thread that runs the tasks given to it one after the
// other, in the order given. Releasing the queue (destroying it) wakes a task that pauses, lets
// the running task finish, drops the queued ones unrun and waits for the worker; a task given
// after that is dropped. An exception that escapes a task is written to standard error and the
// queue goes on with the next one.
class gal_serial_queue {
public:
    // Starts the worker; throws std::system_error when the thread cannot be started.
    explicit gal_serial_queue(std::string label);
    ~gal_serial_queue();
    gal_serial_queue(const gal_serial_queue&) = delete;
    gal_serial_queue& operator=(const gal_serial_queue&) = delete;

    const std::string& label() const { return mQueue.GetName(); }

    // Appends a task and returns at once. Any thread may call it.
    void async(std::function<void()> task);
    // For a task of the queue: waits for the duration, answering true; answers false, at once or
    // as soon as it happens, when the queue is being released.
    bool pause(std::chrono::nanoseconds duration);
    bool released() const;

private:
    mutable std::mutex mMutex;
    std::condition_variable mWake;
    bool mReleased = false;
    sv::async::SerialDispatchQueue mQueue; // last: stopped and joined before the members above go
};

// Runs the action the first time the flag is passed (once per process for a static flag); later
// calls, from any thread, return once that first run has finished.
void gal_run_once(std::once_flag& flag, const std::function<void()>& action);

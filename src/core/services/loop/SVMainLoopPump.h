#pragma once

#include "core/kernel/SVAbstractSingleton.h"

#include <atomic>
#include <functional>

// Turns the calling thread's event loop while a worker does the work that the thread waits
// for, so that the interface stays alive. The platform installs its pump at start-up.
class SVMainLoopPump : public SVAbstractSingleton<SVMainLoopPump> {
public:
    // Turns the calling thread's event loop until done answers true; done is tested before the
    // first turn and after every one. A turn never waits for events, except that with allowIdle
    // the loop may sleep briefly between turns.
    virtual void RunUntil(const std::function<bool()>& done, bool allowIdle) = 0;
};

namespace sv::async {

// Runs the work on a new thread and turns the calling thread's event loop until the work has
// set the flag (or has ended, also by an exception), then waits until the work has returned.
// An exception that escapes the work is written to standard error; it does not reach the
// caller. Throws std::system_error when the thread cannot be started. Without a pump the
// calling thread only waits.
void RunMainLoopWhile(std::function<void(std::atomic<bool>&)> work);

// The same, letting the thread sleep briefly between two turns of the loop.
void RunMainLoopWhileAllowingIdle(std::function<void(std::atomic<bool>&)> work);

} // namespace sv::async

#pragma once

#include <chrono>
#include <memory>

// A one-shot wait that another thread can end early: an asynchronous wait on a timer of a private
// I/O context, run by the waiting thread. Cancel may come before, during or after the wait; a
// cancel that came first ends the wait at once. Shared by the waiter and the canceller, so
// neither destroys it while the other uses it.
class SVCollabTimer {
public:
    SVCollabTimer();
    ~SVCollabTimer();
    SVCollabTimer(const SVCollabTimer&) = delete;
    SVCollabTimer& operator=(const SVCollabTimer&) = delete;

    // Waits until the duration has passed (false) or the timer was cancelled (true).
    bool Wait(std::chrono::milliseconds duration);
    void Cancel();
    bool IsCancelled() const;

private:
    struct Parts;
    std::unique_ptr<Parts> mParts;
};

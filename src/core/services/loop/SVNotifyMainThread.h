#pragma once

#include "core/kernel/SVAbstractSingleton.h"

#include <memory>

class SVObserver;

// Makes an observer's Notify run on the main thread, later and without waiting: a wake-up
// call with an empty notification; the observer finds the work in its own state. Signal may
// be called from any thread; each Signal queues one delivery, never run inside Signal.
// Destroying the hand-off drops the deliveries it has queued.
class SVNotifyMainThread {
public:
    explicit SVNotifyMainThread(SVObserver* target) : mTarget(target) {}
    SVNotifyMainThread(const SVNotifyMainThread&) = delete;
    SVNotifyMainThread& operator=(const SVNotifyMainThread&) = delete;
    virtual ~SVNotifyMainThread() = default;

    virtual void Signal() = 0;

    SVObserver* GetTarget() const { return mTarget; }

private:
    SVObserver* mTarget;
};

// Makes the platform's hand-offs; the platform installs its factory at start-up.
class SVNotifyMainThreadFactory : public SVAbstractSingleton<SVNotifyMainThreadFactory> {
public:
    // A new hand-off for the observer (not owned), owned by the caller.
    virtual std::unique_ptr<SVNotifyMainThread> Create(SVObserver* target) = 0;
};

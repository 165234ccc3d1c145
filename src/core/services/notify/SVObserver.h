#pragma once

class SVNotification;

// Receives the notifications it is registered for without a handler of its own. An observer
// removes its registrations from the notification centre before it is destroyed.
class SVObserver {
public:
    SVObserver() = default;
    SVObserver(const SVObserver&) = default;
    SVObserver& operator=(const SVObserver&) = default;
    virtual ~SVObserver() = default;

    virtual void Notify(const SVNotification& notification) = 0;
};

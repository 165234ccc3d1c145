#pragma once

class SVNotification;

// Receives notifications through Notify when registered without a handler function.
class SVObserver {
public:
    virtual ~SVObserver() = default;
    virtual void Notify(const SVNotification& notification) = 0;
};

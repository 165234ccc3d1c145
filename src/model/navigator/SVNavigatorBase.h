#pragma once

class SVNotification;

// What the tabbed navigator and the older navigator object share: they take the notifications
// they are registered for.
class SVNavigatorBase {
public:
    SVNavigatorBase() = default;
    SVNavigatorBase(const SVNavigatorBase&) = delete;
    SVNavigatorBase& operator=(const SVNavigatorBase&) = delete;
    virtual ~SVNavigatorBase() = default;

    virtual void Notify(const SVNotification& notification) = 0;
};

#pragma once

#include "core/kernel/SVAbstractSingleton.h"

class SVNotification;

// Where the notification centre mirrors every notification it dispatches, so that platform views
// can listen to core notifications. The platform installs its bridge at start-up; without one
// nothing is mirrored.
class SVPlatformNotificationBridge : public SVAbstractSingleton<SVPlatformNotificationBridge> {
public:
    // Posts a platform notification named after the message, whose object wraps the sender.
    // Called on the main thread, synchronously, for every dispatched notification.
    virtual void PostPlatformNotification(const SVNotification& notification) = 0;
};

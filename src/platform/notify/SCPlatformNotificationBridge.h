#pragma once

#include "core/services/notify/SVPlatformNotificationBridge.h"

#include <memory>

class SCNotificationHub;

// Mirrors the core's notifications into a SCNotificationHub that it owns.
class SCPlatformNotificationBridge : public SVPlatformNotificationBridge {
public:
    SCPlatformNotificationBridge();
    ~SCPlatformNotificationBridge() override;

    void PostPlatformNotification(const SVNotification& notification) override;

    SCNotificationHub* GetHub() const { return mHub.get(); }

private:
    std::unique_ptr<SCNotificationHub> mHub;
};

// Installs the Qt bridge as the process-wide one. Called at start-up on the main thread, once the
// application object exists; the hub lives in that thread.
void InstallQtNotificationBridge();

// The hub of the installed Qt bridge; null while none is installed.
SCNotificationHub* GetQtNotificationHub();

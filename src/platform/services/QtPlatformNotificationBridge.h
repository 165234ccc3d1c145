#pragma once

#include "core/services/SVPlatformNotificationBridge.h"

#include <memory>

class QtNotificationHub;

// Mirrors the core's notifications into a QtNotificationHub that it owns.
class QtPlatformNotificationBridge : public SVPlatformNotificationBridge {
public:
    QtPlatformNotificationBridge();
    ~QtPlatformNotificationBridge() override;

    void PostPlatformNotification(const SVNotification& notification) override;

    QtNotificationHub* GetHub() const { return mHub.get(); }

private:
    std::unique_ptr<QtNotificationHub> mHub;
};

// Installs the Qt bridge as the process-wide one. Called at start-up on the main thread, once the
// application object exists; the hub lives in that thread.
void InstallQtNotificationBridge();

// The hub of the installed Qt bridge; null while none is installed.
QtNotificationHub* GetQtNotificationHub();

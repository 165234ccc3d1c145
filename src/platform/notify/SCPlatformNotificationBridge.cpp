/*
 * Forwards core notifications to the hub's signal, converting name and sender only when something
 * listens.
 */
#include "platform/notify/SCPlatformNotificationBridge.h"

#include "core/services/notify/SVNotification.h"
#include "platform/notify/SCNotificationHub.h"

SCPlatformNotificationBridge::SCPlatformNotificationBridge() : mHub(std::make_unique<SCNotificationHub>()) {}

SCPlatformNotificationBridge::~SCPlatformNotificationBridge() = default;

void SCPlatformNotificationBridge::PostPlatformNotification(const SVNotification& notification) {
    // Checked first, so that an unheard notification costs no string conversion.
    if (!mHub->HasListeners())
        return;
    // Every sender is wrapped as it is: the core has no subject that carries a platform object.
    mHub->Post(QString::fromStdString(notification.GetName()), SVSubjectWrapper(notification.GetSender()));
}

void InstallQtNotificationBridge() {
    SVPlatformNotificationBridge::GetInstance(std::make_unique<SCPlatformNotificationBridge>());
}

SCNotificationHub* GetQtNotificationHub() {
    // The cast gives null both when no bridge is installed and when the installed one is of
    // another class, so callers must test the result.
    auto* bridge = dynamic_cast<SCPlatformNotificationBridge*>(SVPlatformNotificationBridge::GetInstance().get());
    return bridge ? bridge->GetHub() : nullptr;
}

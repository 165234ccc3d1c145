/*
 * Turns a core notification into a post on the Qt hub, with the name converted and the sender
 * wrapped. The installed bridge is found again through the singleton it was placed in.
 */
#include "platform/services/QtPlatformNotificationBridge.h"

#include "core/services/SVNotification.h"
#include "platform/services/QtNotificationHub.h"

QtPlatformNotificationBridge::QtPlatformNotificationBridge() : mHub(std::make_unique<QtNotificationHub>()) {}

QtPlatformNotificationBridge::~QtPlatformNotificationBridge() = default;

void QtPlatformNotificationBridge::PostPlatformNotification(const SVNotification& notification) {
    // Spares the conversion and the wrapping when no slot is connected.
    if (!mHub->HasListeners())
        return;
    // Every sender is wrapped as it is: the core has no subject that carries a platform object.
    mHub->Post(QString::fromStdString(notification.GetName()), SVSubjectWrapper(notification.GetSender()));
}

void InstallQtNotificationBridge() {
    SVPlatformNotificationBridge::GetInstance(std::make_unique<QtPlatformNotificationBridge>());
}

QtNotificationHub* GetQtNotificationHub() {
    // The singleton may hold no bridge or one of another kind; the cast then gives null, and so
    // does this function.
    auto* bridge = dynamic_cast<QtPlatformNotificationBridge*>(SVPlatformNotificationBridge::GetInstance().get());
    return bridge ? bridge->GetHub() : nullptr;
}

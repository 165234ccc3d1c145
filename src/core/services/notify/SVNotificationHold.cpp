/*
 * Ties a hold on the process-wide centre to an object's lifetime.
 */
#include "core/services/notify/SVNotificationHold.h"

SVNotificationHold::SVNotificationHold(const SVNotificationCenter::NameSet& allowed) {
    SVNotificationCenter::GetInstance().HoldNotifications(allowed);
}

SVNotificationHold::~SVNotificationHold() {
    if (mHolding)
        SVNotificationCenter::GetInstance().DiscardHeldNotifications();
}

void SVNotificationHold::End() {
    if (!mHolding)
        return;
    // Cleared before posting, so a throw from a held post does not make the destructor discard as
    // well.
    mHolding = false;
    SVNotificationCenter::GetInstance().ReleaseHeldNotifications();
}

/*
 * Carries a value's change from NotifyDelegate through its delegate to the centre, where handlers
 * registered for that value or for any sender receive it.
 */
#include "core/services/notify/SVValueBase.h"

#include "core/services/notify/SVNotificationCenter.h"


void SVValueBaseDelegate::ValueChanged(SVValueBase* value) {
    SVNotificationCenter::GetInstance().PostNotification(kAttributeValueChangeNotification, value);
}

SVValueBase::~SVValueBase() = default;

std::weak_ptr<SVValueBaseDelegate> SVValueBase::GetDefaultDelegate() {
    // Made once under the static-initialisation guard; released at exit.
    static const std::shared_ptr<SVValueBaseDelegate> delegate = std::make_shared<SVValueBaseDelegate>();
    return delegate;
}

void SVValueBase::NotifyDelegate() {
    // The locked pointer keeps the delegate alive until ValueChanged returns, even if an observer
    // drops its last other owner.
    if (const std::shared_ptr<SVValueBaseDelegate> delegate = mDelegate.lock())
        delegate->ValueChanged(this);
}

void SVAttributeValueChangeNotificationHandlerBase::Register(SVSubject* sender) {
    SVNotificationCenter::GetInstance().AddObserver(this, kAttributeValueChangeNotification, sender);
}

void SVAttributeValueChangeNotificationHandlerBase::Unregister() {
    // The empty name also removes registrations made outside Register.
    SVNotificationCenter::GetInstance().RemoveObserver(this, std::string());
}

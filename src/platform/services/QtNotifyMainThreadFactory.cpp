/*
 * Gives each observer a new QtNotifyMainThread, owned by the caller, through a factory placed in
 * the shared singleton.
 */
#include "platform/services/QtNotifyMainThreadFactory.h"

#include "platform/services/QtNotifyMainThread.h"

std::unique_ptr<SVNotifyMainThread> QtNotifyMainThreadFactory::Create(SVObserver* target) {
    return std::make_unique<QtNotifyMainThread>(target);
}

void sv::platform::InstallNotifyMainThreadFactory() {
    SVNotifyMainThreadFactory::GetInstance(std::make_unique<QtNotifyMainThreadFactory>());
}

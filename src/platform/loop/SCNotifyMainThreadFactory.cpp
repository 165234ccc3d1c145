/*
 * Lets code that knows only the abstract factory obtain the Qt hand-off, a new one for every
 * Create call.
 */
#include "platform/loop/SCNotifyMainThreadFactory.h"

#include "platform/loop/SCNotifyMainThread.h"

std::unique_ptr<SVNotifyMainThread> SCNotifyMainThreadFactory::Create(SVObserver* target) {
    return std::make_unique<SCNotifyMainThread>(target);
}

void sv::platform::InstallNotifyMainThreadFactory() {
    SVNotifyMainThreadFactory::GetInstance(std::make_unique<SCNotifyMainThreadFactory>());
}

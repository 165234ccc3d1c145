#pragma once

#include "core/services/SVNotifyMainThread.h"

// Makes QtNotifyMainThread hand-offs.
class QtNotifyMainThreadFactory : public SVNotifyMainThreadFactory {
public:
    std::unique_ptr<SVNotifyMainThread> Create(SVObserver* target) override;
};

namespace sv::platform {
// Installs the Qt factory in the hand-off singleton; called by the application's start-up.
void InstallNotifyMainThreadFactory();
} // namespace sv::platform

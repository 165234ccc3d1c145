#pragma once

#include "core/services/loop/SVNotifyMainThread.h"

// Makes SCNotifyMainThread hand-offs.
class SCNotifyMainThreadFactory : public SVNotifyMainThreadFactory {
public:
    std::unique_ptr<SVNotifyMainThread> Create(SVObserver* target) override;
};

namespace sv::platform {
// Installs the Qt factory in the hand-off singleton; called by the application's start-up.
void InstallNotifyMainThreadFactory();
} // namespace sv::platform

#pragma once

#include "core/services/events/SVMouseSettings.h"

// The mouse settings of the running QGuiApplication (its style hints); the core's default
// without one.
class SCMouseSettings : public SVMouseSettings {
public:
    std::chrono::milliseconds GetDoubleClickInterval() const override;
};

namespace sv::platform {
// Installs SCMouseSettings in the mouse-settings singleton.
void InstallMouseSettings();
} // namespace sv::platform

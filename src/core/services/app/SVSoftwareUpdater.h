#pragma once

#include "core/kernel/SVAbstractSingleton.h"

// The software-update layer's setting of automatic update checks, as the application preferences
// see it. The update layer installs its implementation; while none is installed the preference
// "Automatically check for updates" alone holds the setting (see SVAppPrefs::GetAutoUpdateCheck).
class SVSoftwareUpdater : public SVAbstractSingleton<SVSoftwareUpdater> {
public:
    virtual bool GetAutomaticallyChecksForUpdates() const = 0;
    virtual void SetAutomaticallyChecksForUpdates(bool on) = 0;
};

#pragma once

#include "core/kernel/SVAbstractSingleton.h"

// The software-update layer's setting of automatic update checks, as the application preferences
// see it. The update layer installs its implementation; while none is installed the preference
// "Automatically check for updates" alone holds the setting (see SVAppPrefs::GetAutoUpdateCheck).
class SVSoftwareUpdater : public SVAbstractSingleton<SVSoftwareUpdater> {
public:
    virtual bool GetAutomaticallyChecksForUpdates() const = 0;
    virtual void SetAutomaticallyChecksForUpdates(bool on) = 0;
    // Checks for a newer version now and tells the writer what it found (at most it opens the
    // download page); it never downloads or runs anything. False when this updater cannot check
    // on request.
    virtual bool CheckForUpdatesNow() { return false; }
};

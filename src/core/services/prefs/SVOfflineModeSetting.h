#pragma once

#include "core/kernel/SVAbstractSingleton.h"

#include <memory>

// Whether the writer has turned on the preference "Offline Mode": then no request makes a
// connection. The instance made on first use reads the preference through SVPreferences at each
// call; tests may install another reader. After a reset, while none is installed, the mode is
// off, as for an absent preference. Requests read it from worker threads, so readers must be
// thread-safe.
class SVOfflineModeSetting : public SVAbstractSingleton<SVOfflineModeSetting> {
public:
    static constexpr const char* kPreferenceName = "Offline Mode";

    virtual bool IsOn() const = 0;

    // The installed reader's answer; false when none is installed.
    static bool IsOfflineMode();

    // The reader of the preference.
    static std::unique_ptr<SVOfflineModeSetting> CreateInstance();
};

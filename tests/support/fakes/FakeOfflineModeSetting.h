#pragma once

#include "core/services/prefs/SVOfflineModeSetting.h"

#include <atomic>

// Stands in for the "Offline Mode" preference: installed for the lifetime of the object (off
// at first); the reader of the real preference is installed again after.
class FakeOfflineModeSetting : public SVOfflineModeSetting {
public:
    bool IsOn() const override { return mOn.load(); }
    void Set(bool on) { mOn = on; }

private:
    std::atomic<bool> mOn{false};
};

class ScopedOfflineMode {
public:
    ScopedOfflineMode();
    ~ScopedOfflineMode();
    ScopedOfflineMode(const ScopedOfflineMode&) = delete;
    ScopedOfflineMode& operator=(const ScopedOfflineMode&) = delete;

    FakeOfflineModeSetting* operator->() const { return mSetting; }

private:
    FakeOfflineModeSetting* mSetting;
};

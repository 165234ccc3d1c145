/*
 * Swaps the process's offline-mode setting for a fake during a scope, then installs one from
 * CreateInstance; mSetting only borrows the fake.
 */
#include "support/fakes/FakeOfflineModeSetting.h"

#include <memory>

ScopedOfflineMode::ScopedOfflineMode() {
    auto setting = std::make_unique<FakeOfflineModeSetting>();
    mSetting = setting.get();
    SVOfflineModeSetting::GetInstance(std::move(setting));
}

ScopedOfflineMode::~ScopedOfflineMode() { SVOfflineModeSetting::GetInstance(SVOfflineModeSetting::CreateInstance()); }

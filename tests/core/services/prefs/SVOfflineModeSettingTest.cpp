#include "core/services/prefs/SVOfflineModeSetting.h"
#include "core/services/prefs/SVPreferences.h"
#include "support/fakes/FakeOfflineModeSetting.h"
#include "support/scoped/SVScopedPreferences.h"

#include <gtest/gtest.h>

namespace {

TEST(SVOfflineModeSettingTest, ReadsThePreferenceAtEachCall) {
    SVScopedPreferences scoped;
    SVOfflineModeSetting::GetInstance(SVOfflineModeSetting::CreateInstance());
    EXPECT_FALSE(SVOfflineModeSetting::IsOfflineMode()); // absent
    SVPreferences().SetBool("Offline Mode", true);
    EXPECT_TRUE(SVOfflineModeSetting::IsOfflineMode());
    SVPreferences().SetBool("Offline Mode", false);
    EXPECT_FALSE(SVOfflineModeSetting::IsOfflineMode());
}

TEST(SVOfflineModeSettingTest, AFakeStandsInAndThePreferenceReturns) {
    SVScopedPreferences scoped;
    SVPreferences().SetBool("Offline Mode", true);
    {
        ScopedOfflineMode fake;
        EXPECT_FALSE(SVOfflineModeSetting::IsOfflineMode());
    }
    EXPECT_TRUE(SVOfflineModeSetting::IsOfflineMode());
    SVOfflineModeSetting::Reset();
    EXPECT_FALSE(SVOfflineModeSetting::IsOfflineMode());
    SVOfflineModeSetting::GetInstance(SVOfflineModeSetting::CreateInstance());
}

} // namespace

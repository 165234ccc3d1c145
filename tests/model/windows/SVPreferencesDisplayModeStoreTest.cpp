/*
 * Checks that a display mode left in the preferences can be read through the store, and that once
 * a mode manager has consumed it the key is gone.
 */
#include "core/services/display/SVDisplayModeMgr.h"
#include "core/services/prefs/SVPreferences.h"
#include "model/windows/SVPreferencesDisplayModeStore.h"
#include "support/scoped/SVScopedPreferences.h"

#include <gtest/gtest.h>

#include <vector>

TEST(SVPreferencesDisplayModeStoreTest, AModeStoredByAnEarlierRunIsGoneOnceAWindowHasLoaded) {
    SVScopedPreferences preferences;
    SVPreferences().SetDictionary(SVPreferencesDisplayModeStore::kDisplayModeKey, {{"Name", "Distraction Free"}});
    SVPreferencesDisplayModeStore store;
    EXPECT_EQ(store.ReadStoredMode().at("Name"), "Distraction Free");

    SVDisplayModeMgr manager;
    manager.ConsumeStoredDisplayMode(store);
    EXPECT_FALSE(SVPreferences().HasKey(SVPreferencesDisplayModeStore::kDisplayModeKey));
    EXPECT_TRUE(store.ReadStoredMode().empty());
    // The stored name does not turn into an active mode: the list holds just 0.
    EXPECT_EQ(manager.GetActiveModes(nullptr), std::vector<int>{0});
}

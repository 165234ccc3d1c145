#include "core/services/prefs/SVExperimentalPreferences.h"
#include "core/services/prefs/SVPreferences.h"
#include "support/scoped/SVScopedPreferences.h"

#include <gtest/gtest.h>

#include <string>

// The first reset of a key in a run removes its stored experimental preference and answers the
// built-in value; a later reset of that key answers the same and leaves a stored value alone.
TEST(SVExperimentalPreferencesTest, TheFirstResetOfAKeyRemovesItsStoredExperimentOnly)
{
    const SVScopedPreferences scoped;
    SVPreferences prefs;
    const std::string key = "test.reset.once";
    prefs.SetString("experimental." + key, "7");
    prefs.SetString(key, "8");
    EXPECT_EQ(ResetPreferenceOnce(key, "14249183618608968356"), "14249183618608968356");
    EXPECT_FALSE(prefs.HasKey("experimental." + key));
    EXPECT_TRUE(prefs.HasKey(key));

    prefs.SetString("experimental." + key, "7");
    EXPECT_EQ(ResetPreferenceOnce(key, "3"), "3");
    EXPECT_TRUE(prefs.HasKey("experimental." + key));

    // A removal of a key never stored reports nothing.
    RemoveExperimentalPreference("test.never.stored");
    EXPECT_FALSE(prefs.HasKey("experimental.test.never.stored"));
}

#include "core/services/prefs/SVPreferences.h"
#include "core/services/prefs/SVThemePreferencesAdapter.h"
#include "core/text/colors/SVThemes.h"
#include "support/SVScopedPreferences.h"

#include <gtest/gtest.h>

namespace {

using namespace sv::themes;

// The table made on first use reads the program's preferences, and its save lands there in the
// form it reads back: "Current Theme" and the "Themes" group of "name+role" colour entries.
TEST(SVThemePreferencesAdapter, TableReadsAndSavesThePreferences) {
    SVScopedPreferences scoped;
    SVPreferences prefs;
    prefs.SetString(kCurrentThemeKey, kNightMode);
    prefs.SetDictionary(kThemesKey, {{"Sepia+PageColor", "#F0F0E0E0C0C0"}});

    const std::unique_ptr<SVThemes> themes = SVThemePreferencesAdapter::MakeThemes();
    EXPECT_EQ(themes->GetCurrentThemeName(), kNightMode);
    EXPECT_EQ(themes->GetThemeColor("Sepia", kPageColor), SVColor(0xF0F0, 0xE0E0, 0xC0C0));

    themes->SetThemeColor(nullptr, "Sepia", kTextColor, SVColor(1, 2, 3));
    themes->SetCurrentTheme("Sepia");
    SVThemePreferencesAdapter adapter;
    themes->Save(adapter);

    std::string current;
    prefs.GetString(kCurrentThemeKey, current);
    EXPECT_EQ(current, "Sepia");
    SVPreferences::Dictionary stored;
    prefs.GetDictionary(kThemesKey, stored);
    EXPECT_EQ(stored["Sepia+TextColor"], "#000100020003");
    EXPECT_EQ(stored["Sepia+PageColor"], "#F0F0E0E0C0C0");

    const std::unique_ptr<SVThemes> again = SVThemePreferencesAdapter::MakeThemes();
    EXPECT_EQ(again->GetCurrentThemeName(), "Sepia");
    EXPECT_EQ(again->GetThemeColor("Sepia", kTextColor), SVColor(1, 2, 3));
}

} // namespace

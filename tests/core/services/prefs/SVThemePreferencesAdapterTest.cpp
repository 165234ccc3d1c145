#include "core/services/prefs/SVPreferences.h"
#include "core/services/prefs/SVThemePreferencesAdapter.h"
#include "core/text/colors/SVThemes.h"
#include "support/scoped/SVScopedPreferences.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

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

// The preferences store a theme's colours under "Themes:" name "+" role, so a name holding ":" or
// "+" could not be read back as it was written: such names are refused where themes are named,
// and stored entries with ":" are left to themselves.
TEST(SVThemePreferencesAdapter, ThemeNamesCannotHoldTheKeySeparators) {
    const SVScopedPreferences scoped;
    const SVPreferences::Dictionary stored = {{"Odd:Name+PageColor", "#111111111111"},
                                              {"Sepia+PageColor", "#F0F0E0E0C0C0"}};
    SVPreferences().SetDictionary(kThemesKey, stored);
    SVThemePreferencesAdapter preferences;
    SVThemes themes(preferences);
    EXPECT_EQ(themes.GetThemeNames(), std::vector<std::string>({kDayMode, kNightMode, kMidnightMode, "Sepia"}));

    for (const char* name : {"Act:One", "Act+One", ":", "+"}) {
        try {
            themes.FindOrAddTheme(name);
            ADD_FAILURE() << "a theme was named " << name;
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find("cannot contain"), std::string::npos) << e.what();
        }
    }
    EXPECT_EQ(themes.GetThemeNames(), std::vector<std::string>({kDayMode, kNightMode, kMidnightMode, "Sepia"}));

    themes.Save(preferences);
    SVPreferences::Dictionary saved;
    SVPreferences().GetDictionary(kThemesKey, saved);
    EXPECT_EQ(saved.size(), 48u + 16u + 1u); // the built-in themes, Sepia, and the entry left alone
    EXPECT_EQ(saved.at("Odd:Name+PageColor"), "#111111111111");
    EXPECT_EQ(saved.count("Odd"), 0u);
    EXPECT_EQ(saved.at("Sepia+PageColor"), "#F0F0E0E0C0C0");
}

} // namespace

/*
 * Passes the theme table's preference calls on unchanged to the SVPreferences it holds, so that
 * the table needs only the SVThemePreferences interface.
 */
#include "core/services/prefs/SVThemePreferencesAdapter.h"

#include "core/text/colors/SVThemes.h"

void SVThemePreferencesAdapter::GetString(const std::string& key, std::string& value) const {
    mPreferences.GetString(key, value);
}

void SVThemePreferencesAdapter::SetString(const std::string& key, const std::string& value) {
    mPreferences.SetString(key, value);
}

void SVThemePreferencesAdapter::GetDictionary(const std::string& key,
                                              std::map<std::string, std::string>& entries) const {
    mPreferences.GetDictionary(key, entries);
}

void SVThemePreferencesAdapter::SetColor(const std::string& key, const SVColor& color) {
    mPreferences.SetColor(key, color);
}

std::unique_ptr<SVThemes> SVThemePreferencesAdapter::MakeThemes() {
    // Being const, it offers the table only the two getters, so building the table cannot write a
    // preference through it. It ends with this call.
    const SVThemePreferencesAdapter preferences;
    return std::make_unique<SVThemes>(preferences);
}

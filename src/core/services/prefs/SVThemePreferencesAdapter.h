#pragma once

#include "core/services/prefs/SVPreferences.h"
#include "core/text/colors/SVThemePreferences.h"

#include <memory>

class SVThemes;

// The theme table's preference operations over the program's preferences: what the table is
// built from on first use and what the shut-down step hands to SVThemes::Save.
class SVThemePreferencesAdapter : public SVThemePreferences {
public:
    SVThemePreferencesAdapter() = default;
    explicit SVThemePreferencesAdapter(SVPreferences preferences) : mPreferences(std::move(preferences)) {}

    void GetString(const std::string& key, std::string& value) const override;
    void SetString(const std::string& key, const std::string& value) override;
    void GetDictionary(const std::string& key, std::map<std::string, std::string>& entries) const override;
    void SetColor(const std::string& key, const SVColor& color) override;

    // The theme table built from the program's preferences: the creation function the
    // application installs for the process-wide table.
    static std::unique_ptr<SVThemes> MakeThemes();

private:
    SVPreferences mPreferences;
};

#pragma once

#include "core/services/prefs/SVPreferencesFactory.h"

#include <string>

// The preferences factory over the user's settings file: "Scrivora/Scrivora 13.conf" in the XDG
// config folder ($XDG_CONFIG_HOME, else ~/.config), in INI form. The domain is the file's path.
class SCPreferencesFactory : public SVPreferencesFactory {
public:
    SCPreferencesFactory(); // over GetDefaultSettingsPath()
    explicit SCPreferencesFactory(std::string settingsPath);

    std::unique_ptr<SVPreferenceImp> CreatePreference() const override;
    std::string GetDomain() const override { return mPath; }
    std::string GetUserFullName() const override;

    // Read from the environment at each call.
    static std::string GetDefaultSettingsPath();

private:
    std::string mPath;
};

namespace sv::platform {
// Installs the preferences over the settings file (by default the user's) in the preferences
// factory and the preference data store; the start-up does it before anything reads a
// preference or builds the theme table.
void InstallPreferences(const std::string& settingsPath = SCPreferencesFactory::GetDefaultSettingsPath());
} // namespace sv::platform

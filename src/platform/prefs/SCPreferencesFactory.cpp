/*
 * Settles which settings file the preferences use and hands its path to the objects that read and
 * write it. Each preference created gets its own SCPreference, with its own lock, over that same
 * path.
 */
#include "platform/prefs/SCPreferencesFactory.h"

#include "core/services/prefs/SVPrefsDataStore.h"
#include "platform/prefs/SCPreference.h"
#include "platform/prefs/SCPrefsDataStore.h"

#include <QDir>

#include <cstdlib>

SCPreferencesFactory::SCPreferencesFactory() : SCPreferencesFactory(GetDefaultSettingsPath()) {}

SCPreferencesFactory::SCPreferencesFactory(std::string settingsPath) : mPath(std::move(settingsPath)) {}

std::unique_ptr<SVPreferenceImp> SCPreferencesFactory::CreatePreference() const {
    return std::make_unique<SCPreference>(mPath);
}

std::string SCPreferencesFactory::GetUserFullName() const { return GetAccountFullName(); }

std::string SCPreferencesFactory::GetDefaultSettingsPath() {
    std::string folder;
    // Only an absolute path is taken from the variable. Unset, empty or relative values such as
    // "conf" fall back to the home folder.
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && config[0] == '/')
        folder = config;
    else
        folder = QDir::homePath().toStdString() + "/.config";
    return folder + "/Scrivora/Scrivora 13.conf";
}

namespace sv::platform {

void InstallPreferences(const std::string& settingsPath) {
    // Both must get the same path, so that plain values and stream objects end up in one file.
    SVPreferencesFactory::GetInstance(std::make_unique<SCPreferencesFactory>(settingsPath));
    SVPrefsDataStore::GetInstance(std::make_unique<SCPrefsDataStore>(settingsPath));
}

} // namespace sv::platform

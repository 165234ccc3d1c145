#pragma once

#include "platform/prefs/SCPreference.h"

#include <filesystem>
#include <string>

// The settings file of a writer's configuration folder (XDG_CONFIG_HOME).
inline std::string SettingsFileOf(const std::string& configHome) {
    return (std::filesystem::path(configHome) / "Scrivora" / "Scrivora 13.conf").string();
}

// Writes whether the writer has agreed to the agreement and whether the next launch is their
// first ("First Run", in the account store and in this machine's copy).
inline void SetFirstRunSettings(const std::string& configHome, bool agreed, bool firstRun) {
    const std::string file = SettingsFileOf(configHome);
    std::filesystem::create_directories(std::filesystem::path(file).parent_path());
    SCPreference settings(file);
    settings.SetBool("DisableEULADlg", agreed);
    for (const char* group : {"Account Preferences", "Online Preferences"}) {
        SVPreferenceImp::Dictionary values;
        settings.GetDictionary(group, values);
        values["First Run"] = firstRun ? "YES" : "NO";
        settings.SetDictionary(group, values);
    }
}

// Readies the folder as after a first launch: the agreement accepted and "First Run" over, so
// that a launch goes straight to its windows.
inline void SeedAgreedHome(const std::string& configHome) { SetFirstRunSettings(configHome, true, false); }

#pragma once

#include "platform/prefs/SCPreference.h"

#include <filesystem>
#include <string>

// Readies the settings of a writer's configuration folder (XDG_CONFIG_HOME) as after a first
// launch: the agreement accepted and "First Run" over (in the account store and this machine's
// copy), so that a launch goes straight to its windows.
inline void SeedAgreedHome(const std::string& configHome) {
    const std::filesystem::path file = std::filesystem::path(configHome) / "Scrivora" / "Scrivora 13.conf";
    std::filesystem::create_directories(file.parent_path());
    SCPreference settings(file.string());
    settings.SetBool("DisableEULADlg", true);
    for (const char* group : {"Account Preferences", "Online Preferences"}) {
        SVPreferenceImp::Dictionary values;
        settings.GetDictionary(group, values);
        values["First Run"] = "NO";
        settings.SetDictionary(group, values);
    }
}

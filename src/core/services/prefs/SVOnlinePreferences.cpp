#include "core/services/prefs/SVOnlinePreferences.h"

bool GetOnlinePreferenceBool(const std::string& key, bool& value) {
    const auto& imp = SVOnlinePreferenceImp::GetInstance();
    return imp && imp->GetBool(key, value);
}

void SetOnlinePreferenceBool(const std::string& key, bool value) {
    if (const auto& imp = SVOnlinePreferenceImp::GetInstance())
        imp->SetBool(key, value);
}

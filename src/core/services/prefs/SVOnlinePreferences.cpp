/*
 * Converts integers and booleans to and from the text an account stores, and forwards the free
 * functions to the installed implementation. With none installed, reads answer false and writes do
 * nothing.
 */
#include "core/services/prefs/SVOnlinePreferences.h"

#include <charconv>

bool SVOnlinePreferenceImp::GetInt(const std::string& key, std::int32_t& value) {
    std::string text;
    return GetString(key, text) && ParseInt(text, value);
}

void SVOnlinePreferenceImp::SetInt(const std::string& key, std::int32_t value) {
    SetString(key, std::to_string(value));
}

bool SVOnlinePreferenceImp::ParseBool(const std::string& text, bool& value) {
    if (text != "YES" && text != "NO")
        return false;
    value = text == "YES";
    return true;
}

bool SVOnlinePreferenceImp::ParseInt(const std::string& text, std::int32_t& value) {
    std::int32_t parsed = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, parsed);
    // The whole text must be consumed: "12" gives 12, while "12a" stops early, " 12" and "+12" do
    // not start with a digit or minus, and "2147483648" is out of range. Parsing into a local
    // leaves value untouched on failure.
    if (text.empty() || error != std::errc() || stop != end)
        return false;
    value = parsed;
    return true;
}

bool GetOnlinePreferenceBool(const std::string& key, bool& value) {
    const auto& imp = SVOnlinePreferenceImp::GetInstance();
    return imp && imp->GetBool(key, value);
}

void SetOnlinePreferenceBool(const std::string& key, bool value) {
    if (const auto& imp = SVOnlinePreferenceImp::GetInstance())
        imp->SetBool(key, value);
}

bool GetOnlinePreferenceInt(const std::string& key, std::int32_t& value) {
    const auto& imp = SVOnlinePreferenceImp::GetInstance();
    return imp && imp->GetInt(key, value);
}

void SetOnlinePreferenceInt(const std::string& key, std::int32_t value) {
    if (const auto& imp = SVOnlinePreferenceImp::GetInstance())
        imp->SetInt(key, value);
}

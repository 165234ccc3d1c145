#pragma once

#include "core/kernel/SVAbstractSingleton.h"

#include <cstdint>
#include <string>

// Preferences kept with the writer's account rather than only on this machine, such as the
// first-run flag and the onboarding answers. The account layer installs its implementation;
// while none is installed no online value is known and writes keep nothing.
//
// Every value travels as text: integers as their decimal digits, booleans as "YES" or "NO".
// The typed accessors below convert; implementations store and answer the text.
class SVOnlinePreferenceImp : public SVAbstractSingleton<SVOnlinePreferenceImp> {
public:
    // Sets value and answers true when the account knows the key.
    virtual bool GetBool(const std::string& key, bool& value) = 0;
    virtual void SetBool(const std::string& key, bool value) = 0;
    virtual bool GetString(const std::string& key, std::string& value) = 0;
    virtual void SetString(const std::string& key, const std::string& value) = 0;

    // Through the text forms; a text that is not a whole 32-bit number counts as unknown.
    bool GetInt(const std::string& key, std::int32_t& value);
    void SetInt(const std::string& key, std::int32_t value);

    static std::string BoolText(bool value) { return value ? "YES" : "NO"; }
    // False for a text that is neither "YES" nor "NO".
    static bool ParseBool(const std::string& text, bool& value);
    static bool ParseInt(const std::string& text, std::int32_t& value);
};

// The installed implementation's answer; value is left as it is when none is known.
bool GetOnlinePreferenceBool(const std::string& key, bool& value);
void SetOnlinePreferenceBool(const std::string& key, bool value);
bool GetOnlinePreferenceInt(const std::string& key, std::int32_t& value);
void SetOnlinePreferenceInt(const std::string& key, std::int32_t value);

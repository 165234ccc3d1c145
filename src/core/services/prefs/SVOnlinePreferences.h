#pragma once

#include "core/kernel/SVAbstractSingleton.h"

#include <string>

// Preferences kept with the writer's account rather than only on this machine, such as the
// first-run flag. The account layer installs its implementation; while none is installed no
// online value is known and writes keep nothing.
class SVOnlinePreferenceImp : public SVAbstractSingleton<SVOnlinePreferenceImp> {
public:
    // Sets value and answers true when the account knows the key.
    virtual bool GetBool(const std::string& key, bool& value) = 0;
    virtual void SetBool(const std::string& key, bool value) = 0;
};

// The installed implementation's answer; value is left as it is when none is known.
bool GetOnlinePreferenceBool(const std::string& key, bool& value);
void SetOnlinePreferenceBool(const std::string& key, bool value);

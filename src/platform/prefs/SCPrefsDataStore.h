#pragma once

#include "core/services/prefs/SVPrefsDataStore.h"

#include <string>

// The preference data store over the settings file: each stream object is one data value under
// its key (SCCFPreferencesStreamIMP) holding the object's binary stream form.
class SCPrefsDataStore : public SVPrefsDataStore {
public:
    explicit SCPrefsDataStore(std::string settingsPath);

    bool Read(SVStreamObject& object, const std::string& key) override;
    void Write(const SVStreamObject& object, const std::string& key) override;

private:
    std::string mPath;
};

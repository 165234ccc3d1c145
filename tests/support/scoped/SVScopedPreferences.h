#pragma once

#include "core/services/prefs/SVPrefsDataStore.h"
#include "core/streams/objects/SVMemObject.h"

#include <map>
#include <string>

class SVMemoryPreferencesFactory;

// Preference records kept in memory: each record's binary stream form, by key.
class SVMemoryPrefsDataStore : public SVPrefsDataStore {
public:
    bool Read(SVStreamObject& object, const std::string& key) override;
    void Write(const SVStreamObject& object, const std::string& key) override;

    // The stored bytes of a record (empty when none), and a way to plant damaged ones.
    std::string GetBytes(const std::string& key) const;
    void SetBytes(const std::string& key, const std::string& bytes);

    std::map<std::string, SVMemObject> records;
    int writes = 0;
};

// A fresh in-memory preference store and record store for one test. When it ends both are
// replaced (the preferences by another fresh store, the records by none), so that no test sees
// another's preferences.
class SVScopedPreferences {
public:
    SVScopedPreferences();
    ~SVScopedPreferences();
    SVScopedPreferences(const SVScopedPreferences&) = delete;
    SVScopedPreferences& operator=(const SVScopedPreferences&) = delete;

    SVMemoryPrefsDataStore& GetDataStore() const { return *mDataStore; }

private:
    SVMemoryPrefsDataStore* mDataStore;
};

#include "model/app/SVPreferenceRecord.h"

#include "core/services/logs/SVErrorHandler.h"
#include "core/services/prefs/SVPreferences.h"
#include "core/services/prefs/SVPrefsDataStore.h"
#include "core/streams/objects/SVStreamObject.h"

#include <iostream>
#include <set>

namespace {

// The keys whose damaged record was reported in this process.
std::set<std::string>& ReportedKeys() {
    static std::set<std::string> keys;
    return keys;
}

void ReportDamagedRecord(const std::string& key, const std::string& reason) {
    if (!ReportedKeys().insert(key).second)
        return;
    const std::string text = "The record \"" + key + "\" could not be read (" + reason + "); the default settings are used.";
    std::cerr << "Preferences: " << text << std::endl;
    try {
        SVErrorHandler().LogError("Preferences", text);
    } catch (...) {
        // The log is a courtesy: the defaults are in place either way.
    }
}

} // namespace

namespace sv::prefrecords {

std::int32_t GetNavTagsDefListType(std::int32_t defaultValue) {
    std::int32_t value = defaultValue;
    SVPreferences().GetInt(kNavTagsDefListType, value);
    return value >= 0 && value <= 3 ? value : defaultValue;
}

void SetNavTagsDefListType(std::int32_t value) { SVPreferences().SetIntAsData(kNavTagsDefListType, value); }

} // namespace sv::prefrecords

bool SVPreferenceRecord::Load(SVStreamObject& record, const std::string& key, const std::function<void()>& resetToDefaults) {
    const auto& store = SVPrefsDataStore::GetInstance();
    if (!store)
        return false;
    try {
        return store->Read(record, key);
    } catch (const std::exception& e) {
        // A damaged record must not stop every launch: the defaults stand until the next save
        // replaces it.
        if (resetToDefaults)
            resetToDefaults();
        ReportDamagedRecord(key, e.what());
        return false;
    }
}

bool SVPreferenceRecord::Save(const SVStreamObject& record, const std::string& key) {
    const auto& store = SVPrefsDataStore::GetInstance();
    if (!store)
        return false;
    store->Write(record, key);
    return true;
}

/*
 * Forwards font-mapping records to the preference data store, which is looked up anew on each
 * call.
 */
#include "core/services/prefs/SVFontMappingPreferencesAdapter.h"

#include "core/services/prefs/SVPrefsDataStore.h"

bool SVFontMappingPreferencesAdapter::Read(SVStreamObject& record, const std::string& key) {
    const SVPrefsDataStore::Holder& store = SVPrefsDataStore::GetInstance();
    // Without a store this answers false and leaves the record untouched.
    return store && store->Read(record, key);
}

// Without a store the record is dropped and the caller is not told.
void SVFontMappingPreferencesAdapter::Write(const SVStreamObject& record, const std::string& key) {
    if (const SVPrefsDataStore::Holder& store = SVPrefsDataStore::GetInstance())
        store->Write(record, key);
}

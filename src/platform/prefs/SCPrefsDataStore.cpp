/*
 * Moves whole stream objects in and out of the settings file, with a fresh storage for each call
 * and no state but the path.
 */
#include "platform/prefs/SCPrefsDataStore.h"

#include "core/streams/SVIStream.h"
#include "core/streams/SVOStream.h"
#include "platform/prefs/SCCFPreferencesStreamIMP.h"

SCPrefsDataStore::SCPrefsDataStore(std::string settingsPath) : mPath(std::move(settingsPath)) {}

bool SCPrefsDataStore::Read(SVStreamObject& object, const std::string& key) {
    SCCFPreferencesStreamIMP storage(mPath, key, SCCFPreferencesStreamIMP::Mode::Read);
    // Absent, non-data and empty values all end here, with object untouched.
    if (storage.GetSize() == 0)
        return false;
    SVIStream stream(&storage);
    stream.ReadObject(object);
    return true;
}

void SCPrefsDataStore::Write(const SVStreamObject& object, const std::string& key) {
    SCCFPreferencesStreamIMP storage(mPath, key, SCCFPreferencesStreamIMP::Mode::Write);
    {
        SVOStream stream(&storage);
        stream.WriteObject(object);
    }
    // Called outright so that a failed store throws to the caller; the storage's destructor would
    // only print it. The stream's scope has ended by then, so the block is complete.
    storage.Save();
}

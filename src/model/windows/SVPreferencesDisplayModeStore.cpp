/*
 * Reads and removes the stored display mode through temporary preferences objects, with the same
 * key for both operations.
 */
#include "model/windows/SVPreferencesDisplayModeStore.h"

#include "core/services/prefs/SVPreferences.h"

SVDisplayModeStore::Description SVPreferencesDisplayModeStore::ReadStoredMode() const {
    Description stored;
    SVPreferences().GetDictionary(kDisplayModeKey, stored);
    return stored;
}

void SVPreferencesDisplayModeStore::RemoveStoredMode() { SVPreferences().Remove(kDisplayModeKey); }

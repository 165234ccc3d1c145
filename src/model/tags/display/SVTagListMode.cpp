/*
 * Keeps the list mode in the preferences and checks its range both when storing and when reading.
 */
#include "model/tags/display/SVTagListMode.h"

#include "core/services/prefs/SVPreferences.h"

#include <cstdint>

namespace sv::tags {

int GetTagListMode(int defaultMode)
{
    const SVPreferences preferences;
    if (!preferences.HasKey(kTagListModeKey))
        return defaultMode;
    // Starts out of range, so a read that leaves it unwritten ends in the default.
    std::int32_t stored = -1;
    preferences.GetIntFromData(kTagListModeKey, stored);
    return IsValidTagListMode(stored) ? stored : defaultMode;
}

bool StoreTagListMode(int mode)
{
    if (!IsValidTagListMode(mode))
        return false;
    SVPreferences().SetIntAsData(kTagListModeKey, mode);
    return true;
}

void ClearTagListMode() { SVPreferences().Remove(kTagListModeKey); }

} // namespace sv::tags

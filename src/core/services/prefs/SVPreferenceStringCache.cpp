/*
 * A string map guarded by one mutex, which each operation holds for its whole length. A Contains
 * followed by Find takes the lock twice, so another thread may change the key in between.
 */
#include "core/services/prefs/SVPreferenceStringCache.h"

bool SVPreferenceStringCache::Find(const std::string& key, std::string& value) const {
    std::lock_guard<std::mutex> lock(mMutex);
    const auto found = mValues.find(key);
    if (found == mValues.end())
        return false;
    // Copied under the lock, so no reference into the map escapes.
    value = found->second;
    return true;
}

bool SVPreferenceStringCache::Contains(const std::string& key) const {
    std::lock_guard<std::mutex> lock(mMutex);
    return mValues.count(key) != 0;
}

void SVPreferenceStringCache::Set(const std::string& key, const std::string& value) {
    std::lock_guard<std::mutex> lock(mMutex);
    mValues[key] = value;
}

void SVPreferenceStringCache::Erase(const std::string& key) {
    std::lock_guard<std::mutex> lock(mMutex);
    mValues.erase(key);
}

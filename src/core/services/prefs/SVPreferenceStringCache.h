#pragma once

#include <mutex>
#include <string>
#include <unordered_map>

// The cache of string preferences that every SVPreferences over one store shares. Workers read
// preferences too, so each operation takes the cache's lock.
class SVPreferenceStringCache {
public:
    // Copies the cached value into value and answers true when the key is cached.
    bool Find(const std::string& key, std::string& value) const;
    bool Contains(const std::string& key) const;
    void Set(const std::string& key, const std::string& value);
    void Erase(const std::string& key);

private:
    mutable std::mutex mMutex;
    std::unordered_map<std::string, std::string> mValues;
};

#pragma once

#include "core/services/prefs/SVPreferenceImp.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class SVColor;
class SVDirectorySpec;
class SVFileSpec;
class SVPreferenceStringCache;

// The accessor through which the program reads and writes its preferences: make one on the
// stack where it is needed. It holds one handle on the store (copies share it) and forwards
// typed reads and writes to it, adding two things of its own:
//
// - Compound keys: a key that splits at ":" (empty parts skipped) into at least two parts names
//   an entry (the second part) of the dictionary stored under the group (the first part).
//   Booleans ("1" or "0") and colours (their hex text) can live there.
// - A cache of string preferences shared by every accessor of the store (GetStringCached).
//
// Getters leave the caller's value as it is when the key is absent. Construction throws
// std::logic_error when the preferences factory has been reset.
class SVPreferences {
public:
    using Dictionary = SVPreferenceImp::Dictionary;
    using Rect = SVPreferenceImp::Rect;

    SVPreferences();

    // Compound or plain. A compound key answers true whether or not the entry exists; a plain
    // key answers the store's answer (whether the key held a boolean). An entry is true when its
    // text is not the number 0 (so a text without a number counts as true).
    bool GetBool(const std::string& key, bool& value) const;
    void GetColor(const std::string& key, SVColor& value) const;
    // A compound key that names no entry is asked of the store as a whole key.
    bool HasKey(const std::string& key) const;
    // A compound key rewrites the group's whole dictionary with the entry set.
    void SetBool(const std::string& key, bool value);
    void SetColor(const std::string& key, const SVColor& value);

    // Stores the text and caches it. Compound keys are not split here.
    void SetString(const std::string& key, const std::string& value);
    void SetString(const std::string& key, const char* value); // null stores the empty text
    // The cached value when the key is cached; otherwise the stored one (or the caller's
    // default, when the key is absent), which is then cached.
    void GetStringCached(const std::string& key, std::string& value) const;
    void CacheString(const std::string& key, const std::string& value); // the store is not written
    bool IsCached(const std::string& key) const;
    // Removes the key from the store and from the cache.
    void Remove(const std::string& key);
    // Every key of the store (compound groups as their group key).
    std::vector<std::string> GetKeys() const { return mImp->GetKeys(); }

    // Plain forwards to the store.
    void GetString(const std::string& key, std::string& value) const; // uncached
    void GetInt(const std::string& key, std::int32_t& value) const;
    void GetLongAsData(const std::string& key, std::int64_t& value) const;
    void GetIntFromData(const std::string& key, std::int32_t& value) const;
    void GetDirectory(const std::string& key, SVDirectorySpec& value) const;
    void GetFileSpec(const std::string& key, SVFileSpec& value) const;
    void GetRect(const std::string& key, Rect& value) const;
    void GetDictionary(const std::string& key, Dictionary& value) const;
    void GetWindowFrame(const std::string& key, Rect& value) const;
    void SetIntAsData(const std::string& key, std::int32_t value);
    void SetLongAsData(const std::string& key, std::int64_t value);
    void SetDirectory(const std::string& key, const SVDirectorySpec& value);
    void SetFileSpec(const std::string& key, const SVFileSpec& value);
    void SetRect(const std::string& key, const Rect& value);
    void SetDictionary(const std::string& key, const Dictionary& value);
    void SetWindowFrame(const std::string& key, const Rect& value);

    SVPreferenceImp& GetImp() const { return *mImp; }

private:
    struct Compound {
        std::string group;
        std::string entry;
        Dictionary dictionary;
    };
    // The group, entry and the group's stored dictionary of a compound key; false for a plain key.
    bool ReadCompound(const std::string& key, Compound& compound) const;

    std::shared_ptr<SVPreferenceImp> mImp;
    std::shared_ptr<SVPreferenceStringCache> mCache;
};

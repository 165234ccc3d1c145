#pragma once

#include "core/geometry/SVGenericRect.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class SVColor;
class SVDirectorySpec;
class SVFileSpec;

// One handle on the user's preference store, made by the preferences factory. Values are kept
// under text keys; the store sees whole keys only (SVPreferences resolves "group:entry" keys
// through the group's dictionary).
//
// Getters take the key and a reference that holds the caller's default: it is left as it is
// when the key is absent or holds a value of another kind. Setters store at once: the value is
// durable when the call returns, and a store that cannot save it throws SVException.
class SVPreferenceImp {
public:
    using Dictionary = std::map<std::string, std::string>;
    using Rect = SVGenericRect<int>;

    SVPreferenceImp() = default;
    SVPreferenceImp(const SVPreferenceImp&) = delete;
    SVPreferenceImp& operator=(const SVPreferenceImp&) = delete;
    virtual ~SVPreferenceImp();

    virtual void GetDirectory(const std::string& key, SVDirectorySpec& value) const = 0;
    virtual void GetFileSpec(const std::string& key, SVFileSpec& value) const = 0;
    // Answers whether the key held a boolean (and value was set).
    virtual bool GetBool(const std::string& key, bool& value) const = 0;
    // Red, green and blue; the alpha stays as it was.
    virtual void GetColor(const std::string& key, SVColor& value) const = 0;
    virtual void GetRect(const std::string& key, Rect& value) const = 0;
    // A 32-bit integer kept as four bytes of data.
    virtual void GetInt(const std::string& key, std::int32_t& value) const = 0;
    virtual void GetString(const std::string& key, std::string& value) const = 0;
    // Adds every entry of the dictionary stored under the key; keys already in value keep theirs.
    virtual void GetDictionary(const std::string& key, Dictionary& value) const = 0;
    // A 64-bit value kept as eight bytes of data.
    virtual void GetLongAsData(const std::string& key, std::int64_t& value) const = 0;
    // A value stored by SetIntAsData: exactly 4 bytes; anything else leaves the value.
    virtual void GetIntFromData(const std::string& key, std::int32_t& value) const = 0;
    // Whether a value of any kind is stored under the key.
    virtual bool HasKey(const std::string& key) const = 0;

    virtual void SetString(const std::string& key, const std::string& value) = 0;
    // Stored as the folder's path.
    virtual void SetDirectory(const std::string& key, const SVDirectorySpec& value) = 0;
    // Stored as the file's path, and only when the file exists.
    virtual void SetFileSpec(const std::string& key, const SVFileSpec& value) = 0;
    virtual void SetBool(const std::string& key, bool value) = 0;
    virtual void SetColor(const std::string& key, const SVColor& value) = 0;
    virtual void SetRect(const std::string& key, const Rect& value) = 0;
    virtual void SetIntAsData(const std::string& key, std::int32_t value) = 0;
    virtual void SetDictionary(const std::string& key, const Dictionary& value) = 0;
    virtual void SetLongAsData(const std::string& key, std::int64_t value) = 0;

    // A window frame; a store that keeps frames in a form of its own replaces both. These
    // forward to GetRect and SetRect.
    virtual void GetWindowFrame(const std::string& key, Rect& value) const;
    virtual void SetWindowFrame(const std::string& key, const Rect& value);

    // Removing an absent key does nothing.
    virtual void Remove(const std::string& key) = 0;
    // Every key of the store, in no promised order.
    virtual std::vector<std::string> GetKeys() const = 0;

protected:
    // A colour stored as its hex text: a valid one sets the value's red, green and blue and keeps
    // its alpha; anything else leaves the value as it was.
    static void ApplyStoredColor(const std::string& text, SVColor& value);
};

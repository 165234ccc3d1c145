#pragma once

#include <map>
#include <string>

class SVColor;

// The preference operations the colour themes read and write through. The application hands the
// theme table an implementation over its preference accessor: at start-up to build the table,
// and in its shut-down step to save it.
class SVThemePreferences {
public:
    virtual ~SVThemePreferences() = default;

    // Sets value only when the key exists.
    virtual void GetString(const std::string& key, std::string& value) const = 0;
    virtual void SetString(const std::string& key, const std::string& value) = 0;
    // Adds the entries of the dictionary stored under the key; keys already in entries keep their
    // values.
    virtual void GetDictionary(const std::string& key, std::map<std::string, std::string>& entries) const = 0;
    // A key "group:entry" sets that entry of the group's dictionary to the colour's hex text.
    virtual void SetColor(const std::string& key, const SVColor& color) = 0;
};

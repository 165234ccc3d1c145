#pragma once

#include "core/text/colors/SVThemePreferences.h"

#include <map>
#include <string>

// Preferences in memory for the theme tests. Keys "group:entry" (split at ":", empty parts
// skipped) address an entry of the group's dictionary, as the program's preference accessor does.
class SVTestThemePreferences : public SVThemePreferences {
public:
    using Dictionary = std::map<std::string, std::string>;

    void GetString(const std::string& key, std::string& value) const override;
    void SetString(const std::string& key, const std::string& value) override;
    void GetDictionary(const std::string& key, Dictionary& entries) const override;
    void SetColor(const std::string& key, const SVColor& color) override;

    std::map<std::string, std::string> strings;
    std::map<std::string, Dictionary> dictionaries;
    std::map<std::string, std::string> plainColors; // hex text of colours stored under plain keys
    int writes = 0;
};

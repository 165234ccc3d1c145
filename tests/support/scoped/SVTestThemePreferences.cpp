/*
 * Holds theme settings in maps that a test can fill and inspect directly. A read of a missing key
 * leaves the caller's value or entries as they were, and both setters count their write.
 */
#include "support/scoped/SVTestThemePreferences.h"

#include "core/text/colors/SVColor.h"

#include <vector>

namespace {

// "a::b:" gives "a" and "b"; a key of colons alone gives no parts.
std::vector<std::string> Parts(const std::string& key) {
    std::vector<std::string> parts;
    std::string part;
    for (char c : key) {
        if (c == ':') {
            if (!part.empty())
                parts.push_back(part);
            part.clear();
        } else {
            part.push_back(c);
        }
    }
    if (!part.empty())
        parts.push_back(part);
    return parts;
}

} // namespace

void SVTestThemePreferences::GetString(const std::string& key, std::string& value) const {
    if (const auto found = strings.find(key); found != strings.end())
        value = found->second;
}

void SVTestThemePreferences::SetString(const std::string& key, const std::string& value) {
    ++writes;
    strings[key] = value;
}

void SVTestThemePreferences::GetDictionary(const std::string& key, Dictionary& entries) const {
    // insert keeps an entry the caller already has under the same name.
    if (const auto found = dictionaries.find(key); found != dictionaries.end())
        entries.insert(found->second.begin(), found->second.end());
}

void SVTestThemePreferences::SetColor(const std::string& key, const SVColor& color) {
    ++writes;
    const std::vector<std::string> parts = Parts(key);
    // "a:b:c" sets entry b of group a and ignores c, while "a:" has one part and is stored as a
    // plain colour under "a:".
    if (parts.size() >= 2)
        dictionaries[parts[0]][parts[1]] = color.ToHexString();
    else
        plainColors[key] = color.ToHexString();
}

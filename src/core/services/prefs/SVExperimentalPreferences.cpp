#include "core/services/prefs/SVExperimentalPreferences.h"

#include "core/services/prefs/SVPreferences.h"

#include <stdexcept>
#include <unordered_set>

namespace {

constexpr char kExperimentalPrefix[] = "experimental.";

} // namespace

void RemoveExperimentalPreference(const std::string& key)
{
    // An accessor per removal reaches the store installed now (the platform may replace it);
    // without a store there is nothing to remove.
    try {
        SVPreferences().Remove(kExperimentalPrefix + key);
    } catch (const std::logic_error&) {
    }
}

std::string ResetPreferenceOnce(const std::string& key, const std::string& builtInValue)
{
    static std::unordered_set<std::string> resetKeys = [] {
        std::unordered_set<std::string> keys;
        keys.max_load_factor(1.0f);
        return keys;
    }();
    if (!resetKeys.contains(key)) {
        RemoveExperimentalPreference(key);
        resetKeys.insert(key);
    }
    return builtInValue;
}

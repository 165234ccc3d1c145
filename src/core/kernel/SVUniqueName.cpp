/*
 * Puts the names in a set, so each candidate costs one lookup: with "A" and "A 2" taken, base "A"
 * gives "A 3".
 */
#include "core/kernel/SVUniqueName.h"

#include <unordered_set>

std::string MakeUniqueName(const std::vector<std::string>& existingNames, const std::string& baseName) {
    const std::unordered_set<std::string> taken(existingNames.begin(), existingNames.end());
    if (!taken.contains(baseName))
        return baseName;
    for (unsigned long n = 2;; ++n) {
        std::string candidate = baseName + " " + std::to_string(n);
        if (!taken.contains(candidate))
            return candidate;
    }
}

#include "core/strings/SVNameUtils.h"

#include "core/strings/SVNumberFormat.h"
#include "core/strings/SVTextUtilities.h"

#include <algorithm>
#include <string_view>

namespace sv {

namespace {

// Reads the next "."-separated component of a version string as a decimal number (leading white
// space and a sign accepted, reading stops at the first non-digit, no digits count as 0). A
// trailing "." adds no component. Answers false when no component is left.
bool NextComponent(std::string_view text, std::size_t& pos, long long& value) {
    if (pos >= text.size())
        return false;
    const std::size_t dot = text.find('.', pos);
    const std::size_t end = dot == std::string_view::npos ? text.size() : dot;
    value = ParseLongLong(text.substr(pos, end - pos));
    pos = dot == std::string_view::npos ? text.size() : dot + 1;
    return true;
}

} // namespace

std::string CleanName(const std::string& name) {
    std::string clean = name;
    TrimLeft(clean, kTrimSet);
    const std::size_t paren = clean.find('(');
    if (paren != std::string::npos)
        clean.erase(paren);
    TrimRight(clean, kTrimSet);
    return clean;
}

std::string NameExtension(const std::string& name) {
    const std::size_t paren = name.rfind('(');
    if (paren == std::string::npos)
        return std::string();
    std::string extension = name.substr(paren);
    Trim(extension, kTrimSet);
    return extension;
}

bool VersionLess(const std::string& a, const std::string& b) {
    std::size_t posA = 0;
    std::size_t posB = 0;
    for (;;) {
        long long componentA = 0;
        long long componentB = 0;
        const bool hasA = NextComponent(a, posA, componentA);
        const bool hasB = NextComponent(b, posB, componentB);
        if (!hasA && !hasB)
            return false;
        if (componentA != componentB)
            return componentA < componentB;
    }
}

std::string LatestVersionBefore(std::vector<std::string>& versions, const std::string& version) {
    std::stable_sort(versions.begin(), versions.end(), VersionLess);
    for (auto it = versions.rbegin(); it != versions.rend(); ++it)
        if (VersionLess(*it, version))
            return *it;
    return std::string();
}

} // namespace sv

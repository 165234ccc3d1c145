#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

// Environment variables set or unset for the lifetime of the object: every variable it changes
// gets its former value (or its absence) back on destruction, in reverse order.
class SVScopedEnvironment {
public:
    SVScopedEnvironment() = default;
    ~SVScopedEnvironment();
    SVScopedEnvironment(const SVScopedEnvironment&) = delete;
    SVScopedEnvironment& operator=(const SVScopedEnvironment&) = delete;

    void Set(const std::string& name, const std::string& value);
    void Unset(const std::string& name);

private:
    void Keep(const std::string& name);

    std::vector<std::pair<std::string, std::optional<std::string>>> mKept;
};

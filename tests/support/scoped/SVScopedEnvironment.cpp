/*
 * Records a variable's value before each change and replays the records backwards at the end.
 * Setting A from "x" to "1" and then "2" records "x" and "1"; going backwards, "x" is restored
 * last.
 */
#include "support/scoped/SVScopedEnvironment.h"

#include <cstdlib>

SVScopedEnvironment::~SVScopedEnvironment()
{
    for (auto it = mKept.rbegin(); it != mKept.rend(); ++it) {
        if (it->second)
            ::setenv(it->first.c_str(), it->second->c_str(), 1);
        else
            ::unsetenv(it->first.c_str());
    }
}

void SVScopedEnvironment::Keep(const std::string& name)
{
    const char* value = std::getenv(name.c_str());
    mKept.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
}

void SVScopedEnvironment::Set(const std::string& name, const std::string& value)
{
    Keep(name);
    ::setenv(name.c_str(), value.c_str(), 1);
}

void SVScopedEnvironment::Unset(const std::string& name)
{
    Keep(name);
    ::unsetenv(name.c_str());
}

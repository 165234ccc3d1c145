#pragma once

#include <optional>
#include <string>

// Sets TZ (and calls tzset) for the lifetime of the object; restores the previous TZ after.
class SVScopedTimeZone {
public:
    explicit SVScopedTimeZone(const char* zone);
    ~SVScopedTimeZone();
    SVScopedTimeZone(const SVScopedTimeZone&) = delete;
    SVScopedTimeZone& operator=(const SVScopedTimeZone&) = delete;

private:
    std::optional<std::string> mPrevious;
};

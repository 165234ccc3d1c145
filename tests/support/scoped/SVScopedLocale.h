#pragma once

#include <string>

// Sets the process locale (all categories) for the lifetime of the object and restores the
// previous one after. IsSet tells whether the locale exists on this machine.
class SVScopedLocale {
public:
    explicit SVScopedLocale(const char* name);
    ~SVScopedLocale();
    SVScopedLocale(const SVScopedLocale&) = delete;
    SVScopedLocale& operator=(const SVScopedLocale&) = delete;

    bool IsSet() const { return mSet; }

private:
    std::string mPrevious;
    bool mSet = false;
};

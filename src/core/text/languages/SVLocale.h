#pragma once

#include "core/kernel/SVAbstractSingleton.h"

#include <string>

// Turns language codes into names that can be shown to the writer, in the language of the
// current locale, and a few such names back into codes. The platform installs its locale.
class SVLocale : public SVAbstractSingleton<SVLocale> {
public:
    // The display name of a language or locale code such as "en" or "en_GB"; "English" alone
    // becomes "English (United States)". Never fails: a code the platform cannot name gives
    // what the platform makes of it.
    virtual std::string GetDisplayNameForCountryCode(const std::string& code) = 0;
    // The code of a display name: "English" and "English (United States)" give "en", "French"
    // gives "french", and so do the names that GetDisplayNameForCountryCode gives for "en" and
    // "fr" in the current locale. Any other name throws std::domain_error.
    virtual std::string GetCountryCodeForDisplayName(const std::string& name) = 0;
};

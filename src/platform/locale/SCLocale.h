#pragma once

#include "core/text/languages/SVLocale.h"

// Names languages in the language of the application's current locale (QLocale's default),
// through ICU's display names: QLocale names a locale only in its own language or in English.
class SCLocale : public SVLocale {
public:
    std::string GetDisplayNameForCountryCode(const std::string& code) override;
    std::string GetCountryCodeForDisplayName(const std::string& name) override;
};

namespace sv::platform {
// Makes SCLocale the locale the singleton creates on first use.
void InstallLocale();
} // namespace sv::platform

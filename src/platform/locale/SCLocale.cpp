/*
 * Turns language codes into display names in the current Qt locale's language through ICU, and
 * turns the names of English and French back into codes. The second direction calls the first to
 * recognise localized names.
 */
#include "platform/locale/SCLocale.h"

#include <QLocale>
#include <QString>

#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <memory>
#include <stdexcept>

namespace {

const std::string kEnglish = "English";
const std::string kEnglishUnitedStates = "English (United States)";

} // namespace

std::string SCLocale::GetDisplayNameForCountryCode(const std::string& code) {
    const icu::Locale language = icu::Locale::createCanonical(code.c_str());
    const icu::Locale current(QLocale().name().toStdString().c_str());
    icu::UnicodeString displayName;
    language.getDisplayName(current, displayName);
    std::string name;
    displayName.toUTF8String(name);
    // Only the exact English word is widened; under a German locale "Englisch" passes unchanged.
    return name == kEnglish ? kEnglishUnitedStates : name;
}

std::string SCLocale::GetCountryCodeForDisplayName(const std::string& name) {
    // These fixed names match under any current locale, before ICU is asked.
    if (name == kEnglish || name == kEnglishUnitedStates)
        return "en";
    if (name == "French")
        return "french";
    // The names this locale itself gives, so that a name picked from a list it made always
    // comes back, whatever the current language.
    if (name == GetDisplayNameForCountryCode("en"))
        return "en";
    if (name == GetDisplayNameForCountryCode("fr"))
        return "french";
    // Every other name, the empty one included, ends here, so callers must be ready for the
    // exception.
    throw std::domain_error("language \"" + name +
                            "\" is not supported. Add it to SVLocale::GetCountryCodeForDisplayName");
}

void sv::platform::InstallLocale() {
    SVLocale::SetCreator([] { return std::make_unique<SCLocale>(); });
}

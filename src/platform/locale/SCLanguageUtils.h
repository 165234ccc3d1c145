#pragma once

#include "core/text/languages/SVLanguageUtils.h"

#include <QHash>
#include <QLocale>
#include <QRawFont>
#include <QString>

#include <cstdint>
#include <functional>

// The language utilities over the platform: the keyboard's language is that of the input
// method's locale (asked again at every call), and a font's characters are those of the
// installed font of that family.
class SCLanguageUtils : public SVLanguageUtils {
public:
    using LocaleSource = std::function<QLocale()>;

    // Asks QGuiApplication's input method.
    SCLanguageUtils();
    explicit SCLanguageUtils(LocaleSource source);

    // The Windows primary language identifier of the keyboard's locale; English when the
    // locale names no language.
    int GetKeyboardLanguage() override;
    // Whether the installed font of that family has the code point; false when no font of the
    // family is installed (the font system's substitute does not count).
    virtual bool FontHasCharacter(const std::string& fontName, std::uint32_t codePoint);

private:
    LocaleSource mSource;
    QHash<QString, QRawFont> mFonts; // by family, filled as asked
};

namespace sv::platform {
// Makes SCLanguageUtils the language utilities the singleton creates on first use.
void InstallLanguageUtils();
} // namespace sv::platform

/*
 * Answers the keyboard language from a replaceable locale source, and character coverage from raw
 * fonts looked up once per family and then kept in the object.
 */
#include "platform/locale/SCLanguageUtils.h"

#include <QFont>
#include <QGuiApplication>
#include <QInputMethod>

#include <unicode/uloc.h>

#include <memory>
#include <utility>

namespace {

QLocale InputMethodLocale() {
    if (QGuiApplication::instance())
        if (QInputMethod* input = QGuiApplication::inputMethod())
            return input->locale();
    return QLocale::system();
}

} // namespace

SCLanguageUtils::SCLanguageUtils() : SCLanguageUtils(InputMethodLocale) {}

SCLanguageUtils::SCLanguageUtils(LocaleSource source) : mSource(std::move(source)) {}

int SCLanguageUtils::GetKeyboardLanguage() {
    // An empty source function falls back to the system locale, since calling it would throw.
    const QLocale locale = mSource ? mSource() : QLocale::system();
    if (locale.language() == QLocale::C || locale.language() == QLocale::AnyLanguage)
        return kEnglish;
    // Only the language counts, as the first two letters of the input source's language do.
    const QByteArray language = QLocale::languageToCode(locale.language()).toLatin1();
    // The low byte holds the language and higher bits the region: 0x0407 gives 7. ICU answers 0
    // for a locale it cannot map, which counts as English.
    const std::uint32_t code = uloc_getLCID(language.constData());
    return code == 0 ? kEnglish : static_cast<int>(code & 0xFF);
}

bool SCLanguageUtils::FontHasCharacter(const std::string& fontName, std::uint32_t codePoint) {
    const QString family = QString::fromStdString(fontName);
    auto found = mFonts.find(family);
    if (found == mFonts.end()) {
        QFont font(family, 12);
        // Keeps Qt from filling gaps with glyphs of other fonts.
        font.setStyleStrategy(QFont::NoFontMerging);
        QRawFont raw = QRawFont::fromFont(font);
        if (raw.familyName().compare(family, Qt::CaseInsensitive) != 0)
            raw = QRawFont(); // a substitute of another family
        // Invalid fonts are kept too, so a family found missing stays missing for this object's
        // lifetime.
        found = mFonts.insert(family, raw);
    }
    return found->isValid() && found->supportsCharacter(static_cast<uint>(codePoint));
}

void sv::platform::InstallLanguageUtils() {
    SVLanguageUtils::SetCreator([] { return std::make_unique<SCLanguageUtils>(); });
}

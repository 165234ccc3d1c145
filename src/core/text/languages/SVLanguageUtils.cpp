/*
 * Chooses fonts by language and switches the selection's font while typing. The two lookups read
 * tables built once, while AdjustFontForTypedText takes one of two paths: characters missing from
 * the current font go to the installed SVScriptFontDetector, covered ones are judged by keyboard
 * language and current font. The script and text variants only fix some of its arguments, and a
 * switch on either path ends in Apply.
 */
#include "core/text/languages/SVLanguageUtils.h"

#include "core/text/formats/SVFontDesc.h"
#include "core/text/interface/SVTextInterface.h"
#include "core/text/languages/SVScriptFontDetector.h"
#include "core/text/ranges/SVRangeConstants.h"

#include <map>

namespace {

struct LanguageFonts {
    std::map<int, std::string> language; // any text
    std::map<int, std::string> script;   // script text, where the script font does not serve
};

// Filled once; never changed afterwards.
const LanguageFonts& GetLanguageFonts() {
    static const LanguageFonts fonts = [] {
        LanguageFonts made;
        // The script table gets no entry for these, so GetElementFontNameForLanguage falls through
        // to the element's font.
        for (const int latin : {5, 9, 21, 22, 31})
            made.language[latin] = SVLanguageUtils::kArialFontName;
        for (const int cjk : {SVLanguageUtils::kChinese, SVLanguageUtils::kRussian}) {
            made.language[cjk] = SVLanguageUtils::kCJKFontName;
            made.script[cjk] = SVLanguageUtils::kCJKFontName;
        }
        for (const int devanagari : {SVLanguageUtils::kHindi, 73}) {
            made.language[devanagari] = SVLanguageUtils::kDevanagariFontName;
            made.script[devanagari] = SVLanguageUtils::kDevanagariFontName;
        }
        return made;
    }();
    return fonts;
}

bool IsLatinKeyboard(int language) {
    return language == 5 || language == 9 || language == 21 || language == 22 || language == 31;
}

} // namespace

// Builds the tables at construction, so that later lookups only read them.
SVLanguageUtils::SVLanguageUtils() { GetLanguageFonts(); }

int SVLanguageUtils::GetKeyboardLanguage() { return kEnglish; }

std::string SVLanguageUtils::GetFontNameForLanguage(int language) {
    const auto& table = GetLanguageFonts().language;
    const auto found = table.find(language);
    return found == table.end() ? kArialFontName : found->second;
}

std::string SVLanguageUtils::GetElementFontNameForLanguage(int language, const SVFontSpec* elementFont) {
    const auto& table = GetLanguageFonts().script;
    if (const auto found = table.find(language); found != table.end())
        return found->second;
    return elementFont ? elementFont->GetName() : SVFontSpec::kScriptFontName;
}

bool SVLanguageUtils::AdjustFontForTypedText(const std::string& typed, bool scriptText, SVFontDesc& desc, bool covered,
                                             SVTextInterface& text, const std::string& currentFont,
                                             const SVFontSpec* elementFont) {
    if (!covered) {
        const SVScriptFontDetector* detector = SVScriptFontDetector::GetInstance().get();
        if (!detector)
            return false;
        // A script text never falls back to "Arial", any other text never to the script font.
        const std::uint32_t mask = scriptText ? ~SVScriptFontDetector::kArialClass
                                              : ~SVScriptFontDetector::kScriptFontClass;
        // The detector's answer replaces desc whole and is applied even when it names no font.
        // With SVCharsetFontDetector installed, a typed U+0416 in script text (mask ~2) falls in
        // group 16 and gives the CJK font.
        desc = detector->GetFirstRunFont(typed, mask);
        Apply(desc, text);
        return true;
    }
    const int language = GetKeyboardLanguage();
    // Language 73 has table entries but stops here, so a Tamil keyboard switches nothing when the
    // characters are covered.
    if (language > kHindi)
        return false;
    if (IsLatinKeyboard(language)) {
        // A Latin keyboard only leads back from the two companion fonts; any other current font is
        // left as it is.
        if (currentFont != kCJKFontName && currentFont != kDevanagariFontName)
            return false;
        if (scriptText)
            desc.SetName(elementFont ? elementFont->GetName() : SVFontSpec::kScriptFontName);
        else
            desc.SetName(kArialFontName);
        Apply(desc, text);
        return true;
    }
    // The base GetKeyboardLanguage answers English and does not reach this branch; an override
    // answering 25 while "Arial" is current gets the CJK font.
    if (language == kChinese || language == kRussian || language == kHindi) {
        if (currentFont != kArialFontName)
            return false;
        desc.SetName(GetKeyboardLanguage() == kHindi ? kDevanagariFontName : kCJKFontName);
        Apply(desc, text);
        return true;
    }
    return false;
}

bool SVLanguageUtils::AdjustScriptFontForTypedText(const std::string& typed, SVFontDesc& desc, bool covered,
                                                   SVTextInterface& text, const std::string& currentFont,
                                                   const SVFontSpec* elementFont) {
    return AdjustFontForTypedText(typed, true, desc, covered, text, currentFont, elementFont);
}

bool SVLanguageUtils::AdjustTextFontForTypedText(const std::string& typed, SVFontDesc& desc, bool covered,
                                                 SVTextInterface& text, const std::string& currentFont) {
    // The null element font is not read on this path, because scriptText is false.
    return AdjustFontForTypedText(typed, false, desc, covered, text, currentFont, nullptr);
}

void SVLanguageUtils::Apply(const SVFontDesc& desc, SVTextInterface& text) {
    // The font change has to stay between the paired begin and end calls.
    text.BeginUpdate();
    text.SetFontDesc(desc, sv::textinterface::range::SELECTION, true);
    text.EndUpdate(1);
}

#pragma once

#include "core/kernel/SVAbstractSingleton.h"

#include <string>

class SVFontDesc;
class SVFontSpec;
class SVTextInterface;

// Tells the text editors in which language the writer types, which font suits a language, and
// switches the typing font when the typed characters need another one. Languages are Windows
// primary language identifiers (4 Chinese, 5 Czech, 9 English, 21 Polish, 22 Portuguese,
// 25 Russian, 31 Turkish, 57 Hindi, 73 Tamil). The platform installs its subclass, which asks
// the system for the keyboard's language and whether a font has a character.
class SVLanguageUtils : public SVAbstractSingleton<SVLanguageUtils> {
public:
    static constexpr int kChinese = 4;
    static constexpr int kEnglish = 9;
    static constexpr int kRussian = 25;
    static constexpr int kHindi = 57;

    static constexpr const char* kArialFontName = "Arial";
    static constexpr const char* kCJKFontName = "Sans Mono CJK Scrivora";
    static constexpr const char* kDevanagariFontName = "Sans Devanagari Scrivora";

    SVLanguageUtils();

    // The language of the keyboard; always English here.
    virtual int GetKeyboardLanguage();
    // The font for text in a language: "Arial" for a language not in the table.
    virtual std::string GetFontNameForLanguage(int language);
    // The font for script text in a language: the element's font (elementFont is the font spec
    // of the paragraph's element, null when there is none: then the script font) for a language
    // whose script the script font covers.
    virtual std::string GetElementFontNameForLanguage(int language, const SVFontSpec* elementFont);

    // Switches the font of the text's selection for the typed text when it needs another: when
    // the current font lacks a typed character (covered false), to the font of the characters'
    // script class; when it has them all, between the Latin and the companion fonts as the
    // keyboard's language asks. Answers true when it applied a font.
    virtual bool AdjustFontForTypedText(const std::string& typed, bool scriptText, SVFontDesc& desc, bool covered,
                                        SVTextInterface& text, const std::string& currentFont,
                                        const SVFontSpec* elementFont);
    // The same for script text, and for other text (no element).
    virtual bool AdjustScriptFontForTypedText(const std::string& typed, SVFontDesc& desc, bool covered,
                                              SVTextInterface& text, const std::string& currentFont,
                                              const SVFontSpec* elementFont);
    virtual bool AdjustTextFontForTypedText(const std::string& typed, SVFontDesc& desc, bool covered,
                                            SVTextInterface& text, const std::string& currentFont);

private:
    static void Apply(const SVFontDesc& desc, SVTextInterface& text);
};

#pragma once

#include "core/kernel/SVAbstractSingleton.h"
#include "core/text/formats/SVAttributedString.h"
#include "core/text/formats/SVFontDesc.h"

#include <cstdint>
#include <string>

// What the typing-font switch needs of the character-set detector: the font of the script
// class of a text's first characters. The detector's classes by bit: 1 the script font,
// 2 "Arial", 4 the CJK font, 8 the Devanagari font, and more; only the classes in the mask take
// part (the reports convert their text into runs of these fonts). The import layer installs the detector; without one nothing is switched for characters
// the current font lacks.
class SVScriptFontDetector : public SVAbstractSingleton<SVScriptFontDetector> {
public:
    static constexpr std::uint32_t kScriptFontClass = 1;
    static constexpr std::uint32_t kArialClass = 2;

    // The descriptor of the text's first run: only the font name of the run's class defined,
    // or nothing defined when the characters belong to no class of the mask.
    virtual SVFontDesc GetFirstRunFont(const std::string& text, std::uint32_t classMask) const = 0;
    // The text with one run (UTF-16 offsets) over each stretch of one class of the mask, whose
    // descriptor defines only that class's font name; stretches of no class carry no run. This
    // base gives the whole text the first run's font, and no run when that defines nothing.
    virtual SVAttributedString GetFontRuns(const std::string& text, std::uint32_t classMask) const;
};

#pragma once

#include "core/text/formats/SVAttributedString.h"

#include <cstdint>
#include <string>
#include <vector>

// An inclusive range of code points of one character-set group; the flag is always 0.
struct SVCharsetRange {
    std::uint32_t low;
    std::uint32_t high;
    std::uint8_t flag = 0;
};

// A group of writing systems: its bit, the font the program uses for it, and its code points.
struct SVCharsetGroup {
    std::int32_t bit = 0;
    std::string font;
    std::vector<SVCharsetRange> ranges;
};

// The chosen groups in ascending order of their bits: the first group holding a code point wins.
using SVCharsetGroupMap = std::vector<SVCharsetGroup>;

// Splits a Unicode text into runs by writing system (not by byte encoding): each run carries the
// font of its group, and text of no chosen group carries a run whose descriptor defines nothing.
// Spaces, punctuation, symbols and controls stay in the run before them, except the symbols and
// emoji of group 64, which always count. Runs count UTF-16 units.
class SVCharsetDetector {
public:
    // The masks in use: every group, all but the script font, all but "Arial", the writing
    // systems other than Latin, symbols only, symbols and Devanagari.
    static constexpr std::int32_t kAllGroups = -1;
    static constexpr std::int32_t kAllButScriptFont = -2;
    static constexpr std::int32_t kAllButArial = -3;
    static constexpr std::int32_t kOtherScripts = -4;
    static constexpr std::int32_t kSymbols = 64;
    static constexpr std::int32_t kSymbolsAndDevanagari = 72;

    SVCharsetDetector();
    explicit SVCharsetDetector(std::int32_t mask);
    explicit SVCharsetDetector(std::string text);
    SVCharsetDetector(std::string text, std::int32_t mask);
    // Takes a copy of groups prepared once instead of choosing them from the table.
    SVCharsetDetector(std::string text, const SVCharsetGroupMap& prepared);
    SVCharsetDetector(const SVCharsetDetector&) = default;
    SVCharsetDetector& operator=(const SVCharsetDetector&) = default;
    virtual ~SVCharsetDetector();

    // Detects again over the new text and answers the result.
    const SVAttributedString& SetText(std::string text);
    const SVAttributedString& GetAttributedString() const { return mResult; }
    // Whether a character of the symbols group was met.
    bool HasSymbols() const { return mSymbolsFound; }

    // The groups of the mask, taken from the shared table in ascending order of their bits.
    static SVCharsetGroupMap GroupsOf(std::int32_t mask);
    // The process-wide groups of every group but "Arial", made once on first request.
    static const SVCharsetGroupMap& PreparedGroups();
    // The group of the code point among the groups (0: none), and whether it decides a run: a
    // letter, mark or number, or any character of the symbols group.
    static const SVCharsetGroup* GroupOf(char32_t codePoint, const SVCharsetGroupMap& groups);
    static bool Counts(char32_t codePoint, const SVCharsetGroup* group);

private:
    void Detect();

    std::string mText;
    SVAttributedString mResult;
    SVCharsetGroupMap mGroups;
    bool mSymbolsFound = false;
};

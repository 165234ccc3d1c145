#pragma once

#include <string>
#include <vector>

// A text with its accents stripped (the combining marks of every character dropped, typographic
// quotes made straight) and, for every UTF-16 unit of the stripped text, the unit of the original
// it came from, so that findings on the stripped text land on the original's characters however
// the lengths differ (a decomposed "e\u0301" is one unit shorter, an em dash stays as it is).
class SVStrippedText {
public:
    explicit SVStrippedText(const std::u16string& original);

    const std::u16string& GetUnits() const { return mUnits; }
    std::string GetUTF8() const;
    int GetLength() const { return static_cast<int>(mUnits.size()); }

    // The original unit of a stripped offset; the offset just past the stripped text maps to just
    // past the original.
    int ToOriginal(int offset) const;
    // The original range of the stripped [start, end): from the first unit's start to the end of
    // the last unit's original character.
    int ToOriginalEnd(int end) const;

private:
    std::u16string mUnits;
    std::vector<int> mStarts; // per stripped unit: the start of its original character
    std::vector<int> mEnds;   // per stripped unit: the end of its original character (marks included)
    int mOriginalLength = 0;
};

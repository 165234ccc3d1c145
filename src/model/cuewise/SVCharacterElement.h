#pragma once

#include "model/cuewise/SVTextElement.h"

#include <string>

class SVCuewiseLists;

// The parser of a Character cue: the name, the extension after it (parentheses included when the
// text has them) and where the script's character-continued marker stands. The text keeps its
// case; the name and the extension are given upper-cased.
class SVCharacterElement : public SVTextElement {
public:
    // The paragraph of the selection, with the text's lists and its script's continued marker.
    explicit SVCharacterElement(const SVSPText& text);
    SVCharacterElement(const SVSPText& text, std::u16string cue);
    SVCharacterElement(const SVCuewiseLists& lists, std::u16string cue, std::u16string continued);

    bool IsAtCompletionPoint(int offset) const override;
    SVCuewiseListIndex GetPartAt(int offset) const override;
    int GetPartEnd(int offset, bool keepTrailingSpaces) const override;
    SVCuewiseListIndex GetListPartAt(int offset) const override;

    // The text before the extension, trimmed of "\t\r " on both sides, upper-cased.
    std::string GetName() const;
    // The extension's text without trailing "\t\r ", upper-cased.
    std::string GetExtension() const;

    const SVGenericRange<int>& GetExtensionSpan() const { return mExtension; }
    const SVGenericRange<int>& GetContinuedSpan() const { return mContinued; }

    // The continued marker of the text's script ("(CONT'D)" by default; empty without a script).
    static std::u16string ContinuedMarkerOf(const SVSPText& text);

private:
    void Split(const SVCuewiseLists& lists, const std::u16string& continued);

    SVGenericRange<int> mExtension;
    SVGenericRange<int> mContinued;
};

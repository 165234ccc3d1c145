#pragma once

#include "core/geometry/SVGenericRange.h"

class SVRangeSpec;
class SVTextInterface;

// A resolved range of a text and the text it came from, with the questions the clipboard asks
// about how far a copy or a paste reaches: whole paragraphs, a paragraph break at either end, the
// last paragraph. The text is not owned and must outlive the snapshot; the range is taken once
// and does not follow later edits.
class SVTextRangeSnapshot {
public:
    // The text's current selection.
    explicit SVTextRangeSnapshot(SVTextInterface& text);
    SVTextRangeSnapshot(SVTextInterface& text, const SVRangeSpec& spec);

    const SVGenericRange<int>& GetRange() const { return mRange; }
    SVTextInterface& GetText() const { return *mText; }

    // The paragraphs that hold the start and the end, end marks included.
    SVGenericRange<int> GetStartParagraph() const;
    SVGenericRange<int> GetEndParagraph() const;
    int GetLength() const { return mRange.end - mRange.start; }
    bool StartsAtTextStart() const { return mRange.start == 0; }
    bool EndsAtTextEnd() const;
    // The end's paragraph ends where the text ends.
    bool EndParagraphIsLast() const;
    // False for an empty range; else whether the unit before the end is a paragraph mark.
    bool EndsWithParagraphBreak() const;
    // False for an empty range; else whether the unit at the start is a paragraph mark.
    bool StartsWithParagraphBreak() const;

private:
    SVGenericRange<int> ParagraphAt(int offset) const;
    bool IsParagraphMarkAt(int offset) const;

    SVGenericRange<int> mRange;
    SVTextInterface* mText;
};

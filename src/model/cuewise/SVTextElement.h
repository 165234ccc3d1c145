#pragma once

#include "core/geometry/SVGenericRange.h"
#include "model/cuewise/base/SVCuewiseListKinds.h"

#include <string>

class SVCuewiseLists;
class SVSPText;

// The parser of one paragraph for Cuewise: it splits the paragraph's text into parts once, when
// it is made, and then answers for caret offsets (UTF-16 units from the paragraph's start) which
// part holds the offset, where that part ends and which list is to be offered next. It never
// follows later edits. The base class is the parser of an element without parts: the whole
// paragraph is one part that no list completes (kNoList).
class SVTextElement {
public:
    // The text of the paragraph of the selection, without its end mark.
    explicit SVTextElement(const SVSPText& text);
    // A given paragraph text.
    explicit SVTextElement(std::u16string text);
    SVTextElement(const SVTextElement&) = default;
    SVTextElement& operator=(const SVTextElement&) = default;
    virtual ~SVTextElement();

    virtual bool IsAtCompletionPoint(int offset) const;
    virtual SVCuewiseListIndex GetPartAt(int offset) const;
    // With keepTrailingSpaces false the end moves back over the spaces before it.
    virtual int GetPartEnd(int offset, bool keepTrailingSpaces) const;
    virtual SVCuewiseListIndex GetListPartAt(int offset) const;

    bool IsEmpty() const { return mText.empty(); }
    // The text the parts are offsets into: typographic quotes straightened (and, for the parsers
    // that upper-case, upper-cased with its length kept).
    const std::u16string& GetText() const { return mText; }
    int GetLength() const { return static_cast<int>(mText.size()); }

    // The paragraph text of the selection without its end mark, as the parsers read it.
    static std::u16string CaretParagraphText(const SVSPText& text);

protected:
    // The end moved back over the U+0020 spaces before it (down to 0).
    int BackOverSpaces(int end) const;
    // The UTF-8 text of a span, clamped to the text.
    std::string SpanText(const SVGenericRange<int>& span) const;

    std::u16string mText;
};

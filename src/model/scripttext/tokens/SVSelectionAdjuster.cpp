/*
 * Works out which part of the selection typed text may replace. Compute first clamps the selection
 * into the text, then narrows it in steps against the bounds of the paragraph it starts in, and
 * returns early as soon as a case needs no trimming. It only reads the text and changes no
 * selection itself.
 */
#include "model/scripttext/tokens/SVSelectionAdjuster.h"

#include "core/text/ranges/SVRangeSpec.h"
#include "model/elements/SVElement.h"
#include "model/scripttext/SVSPText.h"

#include <algorithm>

SVGenericRange<int> SVSelectionAdjuster::Compute() const {
    const SVGenericRange<int> selection = mText.GetSelectionRange();
    const int size = mText.GetTextSize();
    SVGenericRange<int> range(std::clamp(selection.start, 0, size), std::clamp(selection.end, 0, size),
                              selection.flag);
    if (range.IsEmpty())
        return range;
    const int type = mText.GetEffectiveElementTypeAt(SVRangeSpec(range.start));
    if (type != SVElement::kDialogue && type != SVElement::kParenthetical)
        return range;
    const SVGenericRange<int> paragraph = mText.GetParagraphRange(range.start);
    // An empty paragraph has no last character to look at, hence the length test first.
    const bool hasMark = paragraph.end > paragraph.start && mText.GetCharacterAt(paragraph.end - 1) == u'\r';
    const int textEnd = hasMark ? paragraph.end - 1 : paragraph.end;
    if (range.end > paragraph.end)
        return range; // reaches into another paragraph
    range.end = std::min(range.end, textEnd);
    // For "(beat)" and its mark at 10 to 17, textEnd is 16, so a selection of 10 to 17 becomes 11
    // to 15. A selection of the "(" alone stays.
    if (type == SVElement::kParenthetical && textEnd - paragraph.start >= 2) {
        if (range.start == paragraph.start && mText.GetCharacterAt(paragraph.start) == u'(' &&
            range.end > paragraph.start + 1)
            range.start = paragraph.start + 1;
        if (range.end == textEnd && mText.GetCharacterAt(textEnd - 1) == u')' && range.start < textEnd - 1)
            range.end = textEnd - 1;
    }
    return range;
}

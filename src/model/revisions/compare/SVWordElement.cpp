#include "model/revisions/compare/SVWordElement.h"

#include "core/text/ranges/SVRangeSpec.h"
#include "core/text/ranges/SVWordRangeSpec.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"

namespace sv::compare {

SVWordElement::SVWordElement(SVScript* script, int offset, int side) : SVSequenceElement(script, side)
{
    const SVSPText& text = *script->GetText();
    SVGenericRange<int> word = text.GetRange(SVWordRangeSpec(SVRangeSpec(offset)));
    if (word.end == offset)
        word = text.GetRange(SVWordRangeSpec(SVRangeSpec(offset + 1)));
    SVGenericRange<int> range = word.start > offset ? SVGenericRange<int>(offset, word.start) : word;
    // The word finder promises a range that holds the offset or starts after it; one that does
    // neither would stall the cutting, so it becomes the single character at the offset.
    if (range.end <= offset)
        range = SVGenericRange<int>(offset, offset + 1);
    const int size = text.GetTextSize();
    while (range.end < size && text.GetCharacterAt(range.end) == u' ')
        ++range.end;
    SetRange(range);
    TakeTextOfRange();
}

} // namespace sv::compare

/*
 * Builds an element from the paragraph around an offset, with one range for its extent and a
 * shorter one for its text.
 */
#include "model/revisions/compare/SVParagraphElement.h"

#include "core/text/ranges/SVParagraphRangeSpec.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"

namespace sv::compare {

SVParagraphElement::SVParagraphElement(SVScript* script, int offset, int side) : SVSequenceElement(script, side)
{
    const SVSPText& text = *script->GetText();
    const SVGenericRange<int> whole = SVParagraphRangeSpec::ParagraphAt(&text, offset, 0);
    const SVGenericRange<int> withoutMark = SVParagraphRangeSpec::ApplyMode(&text, whole, 1);
    SetRange(whole);
    // TakeTextOfRange would not do here, since it reads the whole range and so would take in the
    // end mark.
    SetText(text.GetText(SVRangeSpec(withoutMark.start, withoutMark.end), 0, 1, 0, 0));
}

} // namespace sv::compare

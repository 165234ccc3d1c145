/*
 * Fills an element's text from its script; the script and the range must be set before the call.
 */
#include "model/revisions/compare/SVSequenceElement.h"

#include "core/text/ranges/SVRangeSpec.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"

namespace sv::compare {

void SVSequenceElement::TakeTextOfRange()
{
    mText = mScript->GetText()->GetText(SVRangeSpec(mRange.start, mRange.end), 0, 1, 0, 0);
}

} // namespace sv::compare

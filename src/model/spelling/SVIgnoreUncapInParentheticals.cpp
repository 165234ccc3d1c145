/*
 * Looks up the element at the finding's start and exempts by its class type; a null text exempts
 * nothing.
 */
#include "model/spelling/SVIgnoreUncapInParentheticals.h"

#include "core/text/ranges/SVRangeSpec.h"
#include "model/elements/SVElement.h"
#include "model/scripttext/SVSPText.h"

bool SVIgnoreUncapInParentheticals::IsExempt(const int& start) {
    return mText && mText->GetElementAt(SVRangeSpec(start)).GetClassType() == SVElement::kParenthetical;
}

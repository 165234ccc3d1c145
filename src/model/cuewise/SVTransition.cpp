/*
 * Upper-cases the paragraph after the base constructor has straightened its quotes, and answers
 * with the Transitions list whatever the offset, even for an empty paragraph.
 */
#include "model/cuewise/SVTransition.h"

#include "model/cuewise/base/SVCuewiseCase.h"

SVTransition::SVTransition(const SVSPText& text) : SVTransition(CaretParagraphText(text)) {}

SVTransition::SVTransition(std::u16string transition) : SVTextElement(std::move(transition)) {
    sv::cuewise::UpperCaseKeepingLength(mText);
}

SVCuewiseListIndex SVTransition::GetPartAt(int) const { return SVCuewiseListIndex::kTransitions; }

SVCuewiseListIndex SVTransition::GetListPartAt(int) const { return SVCuewiseListIndex::kTransitions; }

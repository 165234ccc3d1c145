#pragma once

#include "model/cuewise/SVTextElement.h"

#include <string>

// The parser of a Transition paragraph: one upper-cased part that the Transitions list completes.
// The transition session works with the plain base parser, so nothing in the program makes one;
// it is kept for callers that want a transition's list at an offset.
class SVTransition : public SVTextElement {
public:
    explicit SVTransition(const SVSPText& text);
    explicit SVTransition(std::u16string transition);

    SVCuewiseListIndex GetPartAt(int offset) const override;
    SVCuewiseListIndex GetListPartAt(int offset) const override;
};

#pragma once

#include "model/cuewise/manager/SVCuewiseSession.h"

// The session of Transition paragraphs: the whole paragraph completes from the Transitions list.
class SVTransitionCuewiseSession : public SVCuewiseSession {
public:
    using SVCuewiseSession::SVCuewiseSession;

    int GetListIndexAtCaret() override { return static_cast<int>(SVCuewiseListIndex::kTransitions); }
    SVCuewiseListIndex GetListKind(int) const override { return SVCuewiseListIndex::kTransitions; }
    bool ShouldStartMatching() override { return IsCaretAtParagraphEnd(); }
};

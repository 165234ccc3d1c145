#pragma once

#include "core/services/loop/SVIncrementalActionTaker.h"
#include "model/formatassistant/SVProofreader.h"

class SVTextDisplay;

// The whole Format Assistant check as steps: each step finds the next problem and counts it,
// until the search comes back to the first problem or finds none.
class SVProofreaderIncrementalActionTaker : public SVIncrementalActionTaker {
public:
    // Checks the given display's text (none: nothing is checked).
    explicit SVProofreaderIncrementalActionTaker(SVTextDisplay* display);

    bool DoStep(int& progress) override;
    int GetTotal() override { return mProofreader.GetTextSize(); }
    void End() override {}
    int GetProblemCount() const { return mProblems; }

private:
    SVProofreader mProofreader;
    int mProblems = 0;
    int mFirstProblemEnd = -1;
};

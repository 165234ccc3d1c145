#pragma once

#include "core/services/loop/SVIncrementalActionTaker.h"

#include <string>

// Stands for a taker in a run and ends the run when one of its steps answers true but leaves
// the position where it was (a report whose source lost its owner, a last paragraph without a
// return): such a step would answer true for ever. The end is logged.
class SVStepGuard : public SVIncrementalActionTaker {
public:
    SVStepGuard(SVIncrementalActionTaker& taker, std::string name) : mTaker(taker), mName(std::move(name)) {}

    void Begin() override { mTaker.Begin(); }
    bool DoStep(int& progress) override;
    int GetTotal() override { return mTaker.GetTotalSteps(); }
    void End() override { mTaker.End(); }

    // Whether the run was ended for a step that did not move.
    bool Stalled() const { return mStalled; }

private:
    SVIncrementalActionTaker& mTaker;
    std::string mName;
    bool mStalled = false;
};

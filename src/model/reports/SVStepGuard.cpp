/*
 * Forwards a step to the wrapped taker and compares the position before and after, so that a step
 * without progress is reported and ends the run.
 */
#include "model/reports/SVStepGuard.h"

#include "core/services/logs/SVErrorHandler.h"

#include <iostream>

bool SVStepGuard::DoStep(int& progress) {
    const int before = progress;
    // A false answer is a normal end, even with the position unchanged, so mStalled stays false.
    if (!mTaker.DoStepGuarded(progress))
        return false;
    if (progress != before)
        return true;
    mStalled = true;
    const std::string text = mName + ": a step did not move past position " + std::to_string(before) + "; the run ends.";
    std::cerr << "Reports: " << text << std::endl;
    try {
        SVErrorHandler().LogError("Reports", text);
    } catch (...) {
        // The run ends either way.
    }
    return false;
}

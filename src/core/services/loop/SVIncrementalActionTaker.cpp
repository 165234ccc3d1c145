/*
 * Guards the steps of long work against cancellation and re-entry.
 */
#include "core/services/loop/SVIncrementalActionTaker.h"

bool SVIncrementalActionTaker::DoStepGuarded(int& progress) {
    if (mCancelled)
        return false;
    if (mStepDepth > 0)
        return true;
    ++mStepDepth;
    // The destructor lowers the depth even when DoStep throws; otherwise every later call would
    // answer true without stepping.
    struct StepScope {
        unsigned& depth;
        ~StepScope() { --depth; }
    } scope{mStepDepth};
    return DoStep(progress);
}

void SVIncrementalActionTaker::SetCancelled(bool cancelled) {
    mCancelled = cancelled;
    if (cancelled)
        End();
}

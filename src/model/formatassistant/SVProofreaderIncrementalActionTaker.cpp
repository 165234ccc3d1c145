/*
 * Counts a text's formatting problems one search at a time, remembering where the first one ended.
 */
#include "model/formatassistant/SVProofreaderIncrementalActionTaker.h"

SVProofreaderIncrementalActionTaker::SVProofreaderIncrementalActionTaker(SVTextDisplay* display)
    : mProofreader(display, true)
{
}

bool SVProofreaderIncrementalActionTaker::DoStep(int& progress)
{
    if (!mProofreader.HasDisplay())
        return false;
    mProofreader.FindNext(false, SVGenericRect<int>());
    const int end = mProofreader.GetCurrentParagraphEnd();
    progress = end;
    // With a single problem ending at 120, the second step meets 120 again and stops with the
    // count at 1.
    if (end == mFirstProblemEnd || !mProofreader.HasReportableProblem())
        return false;
    if (mFirstProblemEnd == -1)
        mFirstProblemEnd = end;
    ++mProblems;
    return true;
}

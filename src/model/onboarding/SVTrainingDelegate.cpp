/*
 * Moves a reader through one format's step lists by a segment index and a step index that Next and
 * Previous change together. Both rely on GetStepCount to find a segment's edge. The lists are
 * borrowed pointers into the shared table, so copying a delegate copies the place but not the
 * steps.
 */
#include "model/onboarding/SVTrainingDelegate.h"

#include <stdexcept>

SVTrainingDelegate::SVTrainingDelegate(int format) : mSegments(SVTutorial::GetSegmentsForFormat(format)) {}

SVTrainingDelegate::~SVTrainingDelegate() = default;

int SVTrainingDelegate::GetStepCount() {
    if (mSegments.empty() || mSegment < 0 || mSegment >= static_cast<int>(mSegments.size()))
        return -1;
    return static_cast<int>(mSegments[static_cast<std::size_t>(mSegment)]->size());
}

int SVTrainingDelegate::Next() {
    if (mSegments.empty() || mSegment >= kFinished)
        return mStep;
    ++mStep;
    if (mStep >= GetStepCount()) {
        ++mSegment;
        mStep = 0;
        return 0;
    }
    return mStep;
}

int SVTrainingDelegate::Previous() {
    if (mSegments.empty() || (mSegment <= 0 && mStep <= 0))
        return mStep;
    const int old = mStep--;
    if (old == 0) {
        // The segment moves first because GetStepCount reads it: from the finished state (3, 0)
        // this lands on segment 2's last step.
        --mSegment;
        mStep = GetStepCount() - 1;
    }
    return mStep;
}

const SVTutorial::Step& SVTrainingDelegate::GetCurrentStep() const {
    if (mSegment < 0 || mSegment >= static_cast<int>(mSegments.size()))
        throw std::out_of_range("The tutorial has no such segment.");
    return mSegments[static_cast<std::size_t>(mSegment)]->at(static_cast<std::size_t>(mStep));
}

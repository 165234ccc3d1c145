#pragma once

#include "model/onboarding/SVTutorial.h"

#include <vector>

// The reader's place in one tutorial: the segment (0 to 2; 3 when the tutorial is finished) and
// the step within it. The lists belong to the tutorial table; a format without a tutorial has
// none, and then every count is -1 and the moves keep the place at segment 0, step 0.
class SVTrainingDelegate {
public:
    static constexpr int kFinished = SVTutorial::kSegmentCount;

    explicit SVTrainingDelegate(int format);
    virtual ~SVTrainingDelegate();
    SVTrainingDelegate(const SVTrainingDelegate&) = default;
    SVTrainingDelegate& operator=(const SVTrainingDelegate&) = default;

    // The steps of the current segment; -1 without lists, when finished, or for a segment
    // outside the lists.
    virtual int GetStepCount();
    // One step forward; past a segment's last step the next segment's first (0 is answered),
    // past the last segment's last step the finished state. Answers the new step.
    virtual int Next();
    // One step back; before a segment's first step the previous segment's last. Does nothing at
    // the first step of the first segment. Answers the new step.
    virtual int Previous();

    // The current step; raises std::out_of_range outside the lists.
    const SVTutorial::Step& GetCurrentStep() const;

    int mStep = 0;
    int mSegment = 0;
    std::vector<const SVTutorial::StepList*> mSegments;
};

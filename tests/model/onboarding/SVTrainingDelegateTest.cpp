/*
 * Drives SVTrainingDelegate through the tutorials of formats 1 to 6 and checks its position, the
 * pair mSegment and mStep, against the lists that SVTutorial::GetSegmentsForFormat returns. Next
 * and Previous move that pair and return the resulting step index, so the tests read the segment
 * separately to notice a crossing. Some checks write the pair directly to start from a chosen
 * place.
 */
#include "model/onboarding/SVTrainingDelegate.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Next from the first step reaches every step of the three segments in order, then the finished
// state; Previous from there walks the same steps back to the first.
TEST(SVTrainingDelegateTest, NextAndPreviousWalkEveryStepOfEveryFormat) {
    for (int format = 1; format <= 6; ++format) {
        SCOPED_TRACE("format " + std::to_string(format));
        SVTrainingDelegate delegate(format);
        EXPECT_EQ(delegate.mSegment, 0);
        EXPECT_EQ(delegate.mStep, 0);
        std::vector<const SVTutorial::Step*> forward;
        while (delegate.mSegment < SVTrainingDelegate::kFinished) {
            // Addresses are collected because titles such as "Great job! " repeat within a segment
            // and could not tell two steps apart.
            forward.push_back(&delegate.GetCurrentStep());
            const int segment = delegate.mSegment;
            const int answer = delegate.Next();
            EXPECT_EQ(answer, delegate.mStep);
            // Crossing into another segment, or into the finished state, starts again at step 0.
            if (delegate.mSegment != segment) {
                EXPECT_EQ(answer, 0);
            }
        }
        std::size_t total = 0;
        for (const SVTutorial::StepList* list : SVTutorial::GetSegmentsForFormat(format))
            total += list->size();
        EXPECT_EQ(forward.size(), total);
        EXPECT_EQ(forward.front(), &SVTutorial::GetSegmentsForFormat(format)[0]->front());
        EXPECT_EQ(forward.back(), &SVTutorial::GetSegmentsForFormat(format)[2]->back());
        EXPECT_EQ(delegate.mStep, 0);
        EXPECT_EQ(delegate.GetStepCount(), -1);
        EXPECT_THROW(delegate.GetCurrentStep(), std::out_of_range);
        // Finished stays finished.
        EXPECT_EQ(delegate.Next(), 0);
        EXPECT_EQ(delegate.mSegment, SVTrainingDelegate::kFinished);

        std::vector<const SVTutorial::Step*> backward;
        for (;;) {
            const int answer = delegate.Previous();
            EXPECT_EQ(answer, delegate.mStep);
            // Inserted at the front, so the walk back ends up in forward order and compares
            // directly.
            backward.insert(backward.begin(), &delegate.GetCurrentStep());
            if (delegate.mSegment == 0 && delegate.mStep == 0)
                break;
        }
        EXPECT_EQ(backward, forward);
        // The first step has nothing before it.
        EXPECT_EQ(delegate.Previous(), 0);
        EXPECT_EQ(delegate.mSegment, 0);
        EXPECT_EQ(delegate.GetStepCount(), static_cast<int>(SVTutorial::GetSegmentsForFormat(format)[0]->size()));
    }
}

TEST(SVTrainingDelegateTest, SegmentBoundariesAndFormatsWithoutATutorial) {
    SVTrainingDelegate stage(3);
    EXPECT_EQ(stage.GetStepCount(), 7);
    // Step 6 is the last of 7, so Next crosses into segment 1 and Previous has to come back to 6,
    // not to 0.
    stage.mStep = 6;
    EXPECT_EQ(stage.Next(), 0);
    EXPECT_EQ(stage.mSegment, 1);
    EXPECT_EQ(stage.Previous(), 6);
    EXPECT_EQ(stage.mSegment, 0);
    stage.mStep = 3;
    EXPECT_EQ(stage.Previous(), 2);
    EXPECT_EQ(stage.mSegment, 0);

    // With no segments there is nowhere to go: mSegment stays 0 instead of moving on towards
    // kFinished.
    for (int format : {0, 7}) {
        SVTrainingDelegate none(format);
        EXPECT_TRUE(none.mSegments.empty());
        EXPECT_EQ(none.GetStepCount(), -1);
        EXPECT_EQ(none.Next(), 0);
        EXPECT_EQ(none.Previous(), 0);
        EXPECT_EQ(none.mSegment, 0);
        EXPECT_THROW(none.GetCurrentStep(), std::out_of_range);
    }
    SVTrainingDelegate outside(1);
    // A segment below the range is answered like the finished state.
    outside.mSegment = -1;
    EXPECT_EQ(outside.GetStepCount(), -1);
    EXPECT_THROW(outside.GetCurrentStep(), std::out_of_range);
}

} // namespace

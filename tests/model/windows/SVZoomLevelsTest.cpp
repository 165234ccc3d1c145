/*
 * Checks the conversions between zoom values, percentages, step indexes, menu commands and labels,
 * and the moves to the next and previous step. The values are the stored scale, the percentages
 * what the user sees: step 0 is value 714 and is shown as 75%.
 */
#include "model/windows/SVZoomLevels.h"

#include <gtest/gtest.h>

using namespace sv::zoom;

TEST(SVZoomLevelsTest, ValuesAndPercentagesFallOnTheirSteps) {
    struct Case {
        int value;
        int index;
        int percent;
    };
    // Neighbours such as 784 and 785 mark where one step ends and the next begins; values beyond
    // either end stay on the outermost step.
    for (const Case& c : {Case{-50, 0, 75}, Case{784, 0, 75}, Case{785, 1, 90}, Case{1000, 2, 100}, Case{1660, 4, 150},
                          Case{1661, 5, 175}, Case{2624, 7, 250}, Case{2625, 8, 300}, Case{9000, 8, 300}}) {
        EXPECT_EQ(ZoomIndexOfValue(c.value), c.index) << c.value;
        EXPECT_EQ(ZoomPercentOfValue(c.value), c.percent) << c.value;
    }
    struct Snap {
        int percent;
        int value;
    };
    // Snapping does not pick the nearest percentage: 80 already goes up to the 90% step, though 75
    // is closer.
    for (const Snap& c : {Snap{0, 714}, Snap{79, 714}, Snap{80, 857}, Snap{100, 1000}, Snap{115, 1285}, Snap{263, 2429},
                          Snap{264, 2857}}) {
        EXPECT_EQ(SnapToZoomLevel(c.percent), c.value) << c.percent;
    }
}

TEST(SVZoomLevelsTest, StepsLabelsAndCommandsAgree) {
    for (int index = 0; index < kStepCount; ++index) {
        const int value = ZoomValueOfIndex(index);
        EXPECT_EQ(ZoomIndexOfValue(value), index);
        EXPECT_EQ(ZoomValueOfCommand(kFirstZoomCommand + index), value);
        EXPECT_EQ(ZoomLabelOfIndex(index), std::to_string(ZoomPercentOfValue(value)) + "%");
        EXPECT_EQ(SnapToZoomLevel(ZoomPercentOfValue(value)), value);
    }
    EXPECT_EQ(ZoomValueOfIndex(0), 714);  // 75% is not 750
    // An index outside the steps gives 1000, the 100% value, but an empty label; a command id
    // outside them gives 0.
    EXPECT_EQ(ZoomValueOfIndex(9), 1000);
    EXPECT_EQ(ZoomValueOfIndex(-1), 1000);
    EXPECT_EQ(ZoomLabelOfIndex(9), "");
    EXPECT_EQ(ZoomLabelOfIndex(-1), "");
    EXPECT_EQ(ZoomValueOfCommand(13120), 0);
    EXPECT_EQ(ZoomValueOfCommand(13130), 0);
}

TEST(SVZoomLevelsTest, NextAndPreviousSteps) {
    EXPECT_EQ(NextZoomValue(714), 857);
    EXPECT_EQ(NextZoomValue(2429), 2857);
    EXPECT_EQ(NextZoomValue(2857), 2857);
    EXPECT_EQ(NextZoomValue(1100), 1100);  // off the ladder: stays
    EXPECT_EQ(PreviousZoomValue(857), 714);
    EXPECT_EQ(PreviousZoomValue(714), 714);
    // Off the ladder (a pinch or the slider): the step below, never the largest step.
    EXPECT_EQ(PreviousZoomValue(1100), 1000);
    EXPECT_EQ(PreviousZoomValue(5000), 2857);
    // Below the smallest step there is nothing to go down to, so the value stays.
    EXPECT_EQ(PreviousZoomValue(700), 700);
}

/*
 * Checks the lookups between texts and sprint buttons, goal units and chart spans, then the
 * splitting of seconds into an amount with its unit and the digit check. The two tests call free
 * functions straight and share no state.
 */
#include "model/productivity/sprints/SVDisplayHelpers.h"
#include "model/productivity/sprints/SVSprintValues.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace sv::sprints;

// Lookups match the whole text, case included: "Start" is only part of "Start Sprint" and "hours"
// is not "Hours", so both find nothing.
TEST(SprintValuesTest, RolesUnitsAndSpansAreFoundByTheirExactTexts) {
    EXPECT_EQ(ActionBtnFromRawValue("Start Sprint"), SVActionBtn::kStart);
    EXPECT_EQ(ActionBtnFromRawValue("Start"), std::nullopt);
    EXPECT_EQ(HelpText(SVActionBtn::kTwitterImg), HelpText(SVActionBtn::kTwitterImgLight));
    EXPECT_NE(RawValue(SVActionBtn::kTwitterImg), RawValue(SVActionBtn::kTwitterImgLight));
    EXPECT_EQ(Title(SVActionBtn::kTwitterImg), "");
    EXPECT_EQ(Title(SVActionBtn::kEnd), "End Sprint");
    EXPECT_EQ(TimeGoalTypeFromRawValue("Hours"), TimeGoalType::kHours);
    EXPECT_EQ(TimeGoalTypeFromRawValue("hours"), std::nullopt);
    EXPECT_EQ(SecondsPerUnit(TimeGoalType::kHours), 3600.0f);
    EXPECT_EQ(AllTimeGoalTypes()[0], TimeGoalType::kMinutes);
    EXPECT_EQ(TimeSpanOfTitle("Month"), 2);
    // An unknown span title gives -1, not an empty optional as the lookups above do.
    EXPECT_EQ(TimeSpanOfTitle("Fortnight"), -1);
    EXPECT_EQ(TimeSpanTitle(3), "Year");
    EXPECT_EQ(FillColor(GoalColor::kNeutral), (SVRGB8{225, 225, 225}));
    EXPECT_EQ(OutlineColor(GoalColor::kSuccess), (SVRGB8{116, 146, 87}));
}

TEST(SprintValuesTest, DurationsSplitIntoTheirUnitAndDigitChecksTakeDigitsOnly) {
    struct Case {
        bool singular;
        float seconds;
        const char* unit;
        float amount;
    };
    // The flag allows a singular unit for an amount of one. Hours appear for 3600, 4500 and 5400
    // seconds (1, 1.25 and 1.5), while 4200 would be 1.1667 hours and stays 70 minutes.
    for (const Case& c : {Case{true, 59, "seconds", 59}, Case{true, 1, "second", 1}, Case{true, 60, "minute", 1},
                          Case{false, 60, "minutes", 1}, Case{true, 5400, "hours", 1.5f}, Case{true, 3600, "hour", 1},
                          Case{false, 4000, "minutes", 4000.0f / 60}, Case{true, 4500, "hours", 1.25f},
                          Case{true, 4200, "minutes", 70}, Case{true, 2700, "minutes", 45}}) {
        const auto [unit, amount] = SplitDuration(c.singular, c.seconds);
        EXPECT_EQ(unit, c.unit) << c.seconds;
        EXPECT_FLOAT_EQ(amount, c.amount) << c.seconds;
    }
    // Empty text passes, since it holds no character that is not a digit.
    EXPECT_TRUE(IsDigitsOnly(""));
    EXPECT_TRUE(IsDigitsOnly("007"));
    for (const char* text : {"1 2", "-5", "3.5", "x"})
        EXPECT_FALSE(IsDigitsOnly(text)) << text;
}

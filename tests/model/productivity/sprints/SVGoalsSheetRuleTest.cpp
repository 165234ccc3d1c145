/*
 * Checks the two halves of the goals sheet: how a stored goal is turned into text and a unit, and
 * how edited fields are turned back into goals. Each saving case opens the sheet on the same three
 * goals, applies one edit and compares the resulting ids and values. A kept id means the stored
 * goal survived, -1 means a new goal took its place, and an absent type means the goal was
 * removed.
 */
#include "model/productivity/sprints/SVGoalsSheetRule.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

using namespace sv::sprints;

namespace {

using Goals = std::map<int, SVProductivityGoal>;

// Stored goals: 3 pages a day (id 7), 500 words a week (id 8), the time goal of the seconds a day (id 9).
Goals Stored(float seconds) {
    return {{1, SVProductivityGoal(1, 0, 1000, 3600, 7, 3.0f)},
            {0, SVProductivityGoal(0, 1, 1000, 3600, 8, 500.0f)},
            {2, SVProductivityGoal(2, 0, 1000, 3600, 9, seconds)}};
}

// The sheet's fields as they open on the goals.
SVGoalEdits Opened(const Goals& goals) {
    SVGoalEdits edits;
    const auto field = [&](int type, SVGoalField& into) {
        const SVShownGoal shown = ShowGoal(goals.at(type));
        // The text is stored twice, as shown and as editable, so a later difference between the
        // two marks an edit.
        into = {shown.text, shown.text, shown.frequency};
        if (type == 2)
            edits.timeUnit = edits.shownTimeUnit = shown.unit;
    };
    field(1, edits.pages);
    field(0, edits.words);
    field(2, edits.time);
    return edits;
}

} // namespace

TEST(GoalsSheetRuleTest, TimeGoalsShowInHoursOnlyWhenTheyComeToQuarterHours) {
    struct Case {
        float seconds;
        const char* text;
        const char* unit;
    };
    // 5400 / 3600 gives 1.5 hours and 4200 / 60 gives 70 minutes. 5430 seconds are 1.508 hours and
    // show rounded as 1.51, so the text alone cannot give the seconds back.
    for (const Case& c : {Case{5400, "1.5", "Hours"}, Case{4500, "1.25", "Hours"}, Case{4200, "70", "Minutes"},
                          Case{2700, "45", "Minutes"}, Case{5430, "1.51", "Hours"}, Case{30, "0.5", "Minutes"}}) {
        const SVShownGoal shown = ShowGoal(SVProductivityGoal(2, 0, 0, 0, 1, c.seconds));
        EXPECT_EQ(shown.text, c.text) << c.seconds;
        EXPECT_EQ(shown.unit, c.unit) << c.seconds;
    }
}

TEST(GoalsSheetRuleTest, SavingKeepsUneditedGoalsAndReplacesOrRemovesEditedOnes) {
    struct Case {
        const char* name;
        float seconds;
        // A plain function pointer is enough, since the lambdas in the table capture nothing.
        void (*edit)(SVGoalEdits&);
        std::map<int, std::int64_t> ids; // type → id after saving; -1 for a new goal
        std::map<int, float> values;
    };
    // "1.50" counts as unchanged because the value and not the spelling decides. Changing only the
    // unit keeps the text "1.5" and rereads it as minutes, 1.5 * 60 = 90 seconds, which makes a
    // new goal. An unknown unit leaves the stored time goal alone, whatever was typed.
    const Case cases[] = {
        {"unchanged", 5400, [](SVGoalEdits&) {}, {{0, 8}, {1, 7}, {2, 9}}, {{0, 500}, {1, 3}, {2, 5400}}},
        // 90.5 minutes shows as 1.51 hours; left as shown it keeps its 5430 seconds and its row.
        {"unedited odd time", 5430, [](SVGoalEdits&) {}, {{0, 8}, {1, 7}, {2, 9}}, {{0, 500}, {1, 3}, {2, 5430}}},
        {"same value typed again", 5400, [](SVGoalEdits& e) { e.time.text = "1.50"; }, {{0, 8}, {1, 7}, {2, 9}},
         {{0, 500}, {1, 3}, {2, 5400}}},
        {"frequency only", 5400, [](SVGoalEdits& e) { e.pages.frequency = 1; }, {{0, 8}, {1, -1}, {2, 9}},
         {{0, 500}, {1, 3}, {2, 5400}}},
        {"words to 0", 5400, [](SVGoalEdits& e) { e.words.text = "0"; }, {{1, 7}, {2, 9}}, {{1, 3}, {2, 5400}}},
        {"words cleared", 5400, [](SVGoalEdits& e) { e.words.text = ""; }, {{1, 7}, {2, 9}}, {{1, 3}, {2, 5400}}},
        {"unit changed", 5400, [](SVGoalEdits& e) { e.timeUnit = "Minutes"; }, {{0, 8}, {1, 7}, {2, -1}},
         {{0, 500}, {1, 3}, {2, 90}}},
        {"unknown unit", 5400, [](SVGoalEdits& e) { e.timeUnit = "Days"; e.time.text = "9"; }, {{0, 8}, {1, 7}, {2, 9}},
         {{0, 500}, {1, 3}, {2, 5400}}},
        {"all cleared", 5400, [](SVGoalEdits& e) { e.pages.text = e.words.text = e.time.text = ""; }, {}, {}},
        {"new pages", 5400, [](SVGoalEdits& e) { e.pages.text = "2.5"; }, {{0, 8}, {1, -1}, {2, 9}},
         {{0, 500}, {1, 2.5f}, {2, 5400}}},
    };
    for (const Case& c : cases) {
        const Goals stored = Stored(c.seconds);
        SVGoalEdits edits = Opened(stored);
        c.edit(edits);
        const Goals saved = ApplyGoalEdits(stored, edits);
        // Whole maps are compared, so a goal that should have been removed fails the test as
        // surely as a wrong value.
        std::map<int, std::int64_t> ids;
        std::map<int, float> values;
        for (const auto& [type, goal] : saved) {
            ids[type] = goal.GetGoalId();
            values[type] = goal.GetGoalValue();
            // A new goal has no row yet, and its start date and offset are still unset at -1 as
            // well.
            if (goal.GetGoalId() == -1) {
                EXPECT_EQ(goal.GetStartDate(), -1) << c.name;
                EXPECT_EQ(goal.GetGMTOffset(), -1) << c.name;
            }
        }
        EXPECT_EQ(ids, c.ids) << c.name;
        EXPECT_EQ(values, c.values) << c.name;
    }
}

#pragma once

#include "model/productivity/SVProductivityGoal.h"

#include <map>
#include <optional>
#include <string>

// The goals sheet's rules without its widgets: what each field shows for a stored goal, and the
// goals that saving the fields gives. Goal types: 0 words, 1 pages, 2 time (seconds).
namespace sv::sprints {

// What a goal field shows: the amount's text, its frequency and, for time, the unit title
// ("Minutes" or "Hours").
struct SVShownGoal {
    std::string text;
    int frequency = 0;
    std::string unit;
};

// The field of a stored goal: pages and words as numbers (at most two decimals), time split into
// hours when they come to whole or quarter hours within 0.01, else minutes.
SVShownGoal ShowGoal(const SVProductivityGoal& goal);

// One field as the writer leaves it: its text, the text it showed when the sheet opened, and the
// frequency chosen (-1 for a title that names none).
struct SVGoalField {
    std::string text;
    std::string shown;
    int frequency = 0;
};

struct SVGoalEdits {
    SVGoalField pages;
    SVGoalField words;
    SVGoalField time;
    std::string timeUnit;      // the unit chosen
    std::string shownTimeUnit; // the unit shown when the sheet opened
};

// The goals after saving: a field left as it was shown keeps its stored amount; a goal whose
// frequency and amount are unchanged keeps its row; any other amount makes a new goal (id, start
// and offset -1); an empty field or 0 removes the goal. A time unit other than "Minutes" or
// "Hours" leaves the time goal untouched.
std::map<int, SVProductivityGoal> ApplyGoalEdits(std::map<int, SVProductivityGoal> goals, const SVGoalEdits& edits);

// The number of a field's text (digits with at most one "."); none for any other text.
std::optional<double> ParseGoalNumber(const std::string& text);
// At most two decimals, without trailing zeros: 1.5, 70, 66.67.
std::string FormatGoalNumber(double value);

} // namespace sv::sprints

/*
 * Turns stored goals into the text of the sheet's fields, and edited fields back into goals. On
 * saving, ApplyGoalEdits passes each field through ValueOf, which picks the amount, and then Save,
 * which removes, keeps or replaces the map entry. Time amounts are kept in seconds, so the chosen
 * unit scales them on the way in and ShowGoal divides them on the way out. No state is held
 * between calls: the map comes in by value and is returned.
 */
#include "model/productivity/sprints/SVGoalsSheetRule.h"

#include "model/productivity/sprints/SVDisplayHelpers.h"
#include "model/productivity/sprints/SVSprintValues.h"

#include <array>
#include <charconv>
#include <cmath>

namespace sv::sprints {
namespace {

constexpr int kWords = 0;
constexpr int kPages = 1;
constexpr int kTime = 2;

// One field saved into the goals: the value (already in the goal's unit) or none to remove.
void Save(std::map<int, SVProductivityGoal>& goals, int type, const SVGoalField& field, std::optional<double> value) {
    const auto found = goals.find(type);
    if (!value || *value == 0.0) {
        goals.erase(type);
        return;
    }
    // Narrowed before the test below, so the stored value is compared with the very amount a new
    // goal would receive.
    const float amount = static_cast<float>(*value);
    if (found != goals.end() && found->second.GetGoalFrequency() == field.frequency &&
        found->second.GetGoalValue() == amount)
        return;
    // emplace leaves an existing key as it is, so the old goal has to go first.
    goals.erase(type);
    goals.emplace(type, SVProductivityGoal(type, field.frequency, -1, -1, -1, amount));
}

// The field's value: the stored one while the field shows what it showed, else its text's.
std::optional<double> ValueOf(const std::map<int, SVProductivityGoal>& goals, int type, const SVGoalField& field,
                              bool unitKept, double multiplier) {
    if (field.text.empty())
        return std::nullopt;
    const auto found = goals.find(type);
    // The shown text is rounded, so parsing it again could shift the amount: 100 seconds shows as
    // 1.67 minutes, which would come back as 100.2 seconds.
    if (found != goals.end() && unitKept && field.text == field.shown)
        return found->second.GetGoalValue();
    const std::optional<double> number = ParseGoalNumber(field.text);
    if (!number)
        return std::nullopt;
    return *number * multiplier;
}

} // namespace

std::optional<double> ParseGoalNumber(const std::string& text) {
    double value = 0.0;
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value, std::chars_format::fixed);
    // from_chars stops at the first character it cannot use, so the end test turns away "12a" and
    // "1,000"; with the fixed format "1e3" stops at the "e" and fails the same way.
    if (text.empty() || result.ec != std::errc() || result.ptr != end || value < 0.0)
        return std::nullopt;
    return value;
}

std::string FormatGoalNumber(double value) {
    std::array<char, 64> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed, 2);
    std::string text(buffer.data(), result.ptr);
    // Two decimals are written even for whole numbers, so the point stops this loop before it
    // reaches their digits: "70.00" becomes "70." and then "70".
    while (!text.empty() && text.back() == '0')
        text.pop_back();
    if (!text.empty() && text.back() == '.')
        text.pop_back();
    return text;
}

SVShownGoal ShowGoal(const SVProductivityGoal& goal) {
    SVShownGoal shown;
    shown.frequency = goal.GetGoalFrequency();
    if (goal.GetGoalType() != kTime) {
        shown.text = FormatGoalNumber(goal.GetGoalValue());
        return shown;
    }
    const auto [unit, amount] = SplitDuration(false, goal.GetGoalValue());
    if (unit == "hours") {
        shown.unit = std::string(RawValue(TimeGoalType::kHours));
        shown.text = FormatGoalNumber(amount);
    } else {
        // Under a minute too: the unit offered is minutes.
        shown.unit = std::string(RawValue(TimeGoalType::kMinutes));
        // Worked out from the stored seconds, because the split's unit is only known not to be
        // hours here: 45 seconds shows as 0.75.
        shown.text = FormatGoalNumber(goal.GetGoalValue() / 60.0);
    }
    return shown;
}

std::map<int, SVProductivityGoal> ApplyGoalEdits(std::map<int, SVProductivityGoal> goals, const SVGoalEdits& edits) {
    Save(goals, kPages, edits.pages, ValueOf(goals, kPages, edits.pages, true, 1.0));
    Save(goals, kWords, edits.words, ValueOf(goals, kWords, edits.words, true, 1.0));
    if (const auto unit = TimeGoalTypeFromRawValue(edits.timeUnit)) {
        // The same text under another unit is another amount: "2" is 120 seconds in minutes but
        // 7200 in hours, so the stored value may not be reused.
        const bool unitKept = edits.timeUnit == edits.shownTimeUnit;
        Save(goals, kTime, edits.time, ValueOf(goals, kTime, edits.time, unitKept, SecondsPerUnit(*unit)));
    }
    return goals;
}

} // namespace sv::sprints

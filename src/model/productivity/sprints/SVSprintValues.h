#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The small value types of the sprint dialog, the statistics window and the goals sheet.

// The roles a button of the sprint dialog takes. The five timer roles are known by their titles;
// the two share roles by the image names of the share button.
enum class SVActionBtn { kPause, kResume, kStart, kEnd, kReset, kTwitterImg, kTwitterImgLight };

namespace sv::sprints {

// "Pause", "Resume", "Start Sprint", "End Sprint", "Reset", "icns_Twitter", "icns_Twitter_Light".
std::string_view RawValue(SVActionBtn role);
// The role of a raw value; none for any other text (the comparison is exact).
std::optional<SVActionBtn> ActionBtnFromRawValue(std::string_view raw);
// "Pause timer", "Resume timer", "Start timer", "End timer", "Reset timer", "Share on Twitter".
std::string_view HelpText(SVActionBtn role);
// The title a button of the role shows: its raw value for the timer roles, none for the share
// roles, which show an image.
std::string_view Title(SVActionBtn role);
bool IsShareRole(SVActionBtn role);

} // namespace sv::sprints

// The look of the goal box of the statistics window.
enum class GoalColor { kSuccess, kFailed, kNeutral };

// A colour as 8-bit channels, opaque.
struct SVRGB8 {
    std::uint8_t red;
    std::uint8_t green;
    std::uint8_t blue;
    bool operator==(const SVRGB8&) const = default;
};

namespace sv::sprints {
SVRGB8 FillColor(GoalColor color);
SVRGB8 OutlineColor(GoalColor color);
} // namespace sv::sprints

// The unit of a writing-time goal.
enum class TimeGoalType { kMinutes, kHours };

namespace sv::sprints {
// "Minutes", "Hours".
std::string_view RawValue(TimeGoalType type);
std::optional<TimeGoalType> TimeGoalTypeFromRawValue(std::string_view raw);
// 60 and 3600.
float SecondsPerUnit(TimeGoalType type);
// Minutes, then hours.
const std::array<TimeGoalType, 2>& AllTimeGoalTypes();
} // namespace sv::sprints

// The period of a goal, numbered like the chart spans: 0 Day, 1 Week, 2 Month, 3 Year.
enum class SVTimeSpan : int { kDay = 0, kWeek = 1, kMonth = 2, kYear = 3 };

namespace sv::sprints {
// The four spans in their order.
const std::array<SVTimeSpan, 4>& AllTimeSpans();
// "Day", "Week", "Month", "Year"; "" for any other value.
std::string_view TimeSpanTitle(int span);
// The span of a title; -1 when no title matches.
int TimeSpanOfTitle(std::string_view title);
} // namespace sv::sprints

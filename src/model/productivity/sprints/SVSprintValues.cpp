/*
 * Translates the enums of the sprint dialog, statistics window and goals sheet into texts, colours
 * and seconds, and texts back into values. Two constant tables hold the role and time-span texts.
 * Going from value to text uses the value as an index, so the order of the rows matters; going
 * back is an exact, case-sensitive search that reports a miss with an empty optional or -1.
 */
#include "model/productivity/sprints/SVSprintValues.h"

namespace sv::sprints {
namespace {

// The views refer to string literals, which last for the whole run, so they can be handed out as
// they are.
struct RoleRow {
    SVActionBtn role;
    std::string_view raw;
    std::string_view help;
};

// The rows must follow the order of SVActionBtn: kStart has the value 2 and so picks the third
// row, "Start Sprint". A new role needs its row at the matching place.
constexpr std::array kRoles{
    RoleRow{SVActionBtn::kPause, "Pause", "Pause timer"},
    RoleRow{SVActionBtn::kResume, "Resume", "Resume timer"},
    RoleRow{SVActionBtn::kStart, "Start Sprint", "Start timer"},
    RoleRow{SVActionBtn::kEnd, "End Sprint", "End timer"},
    RoleRow{SVActionBtn::kReset, "Reset", "Reset timer"},
    RoleRow{SVActionBtn::kTwitterImg, "icns_Twitter", "Share on Twitter"},
    RoleRow{SVActionBtn::kTwitterImgLight, "icns_Twitter_Light", "Share on Twitter"},
};

// The index is not checked, so the role must be an enumerator that has a row.
const RoleRow& RowOf(SVActionBtn role) { return kRoles[static_cast<std::size_t>(role)]; }

// The position is the SVTimeSpan number, so "Month" has to stay at 2.
constexpr std::array kTimeSpanTitles{std::string_view("Day"), std::string_view("Week"), std::string_view("Month"),
                                     std::string_view("Year")};

} // namespace

std::string_view RawValue(SVActionBtn role) { return RowOf(role).raw; }

std::optional<SVActionBtn> ActionBtnFromRawValue(std::string_view raw) {
    for (const RoleRow& row : kRoles)
        if (row.raw == raw)
            return row.role;
    return std::nullopt;
}

std::string_view HelpText(SVActionBtn role) { return RowOf(role).help; }

bool IsShareRole(SVActionBtn role) { return role == SVActionBtn::kTwitterImg || role == SVActionBtn::kTwitterImgLight; }

std::string_view Title(SVActionBtn role) { return IsShareRole(role) ? std::string_view() : RowOf(role).raw; }

// The neutral colour stands after the switch, so a value outside the enum gets it too.
SVRGB8 FillColor(GoalColor color) {
    switch (color) {
    case GoalColor::kSuccess:
        return {143, 195, 106};
    case GoalColor::kFailed:
        return {229, 203, 108};
    case GoalColor::kNeutral:
        break;
    }
    return {225, 225, 225};
}

// Darker than the fill in each channel, as 116, 146, 87 around 143, 195, 106, which sets the edge
// off from the box.
SVRGB8 OutlineColor(GoalColor color) {
    switch (color) {
    case GoalColor::kSuccess:
        return {116, 146, 87};
    case GoalColor::kFailed:
        return {170, 153, 91};
    case GoalColor::kNeutral:
        break;
    }
    return {194, 194, 194};
}

std::string_view RawValue(TimeGoalType type) { return type == TimeGoalType::kHours ? "Hours" : "Minutes"; }

std::optional<TimeGoalType> TimeGoalTypeFromRawValue(std::string_view raw) {
    // Comparing with RawValue keeps both directions in step: a changed title needs changing in one
    // place only.
    for (const TimeGoalType type : AllTimeGoalTypes())
        if (RawValue(type) == raw)
            return type;
    return std::nullopt;
}

// ApplyGoalEdits multiplies by this: 1.5 hours become 5400 seconds.
float SecondsPerUnit(TimeGoalType type) { return type == TimeGoalType::kHours ? 3600.0f : 60.0f; }

const std::array<TimeGoalType, 2>& AllTimeGoalTypes() {
    static const std::array<TimeGoalType, 2> types{TimeGoalType::kMinutes, TimeGoalType::kHours};
    return types;
}

const std::array<SVTimeSpan, 4>& AllTimeSpans() {
    static const std::array<SVTimeSpan, 4> spans{SVTimeSpan::kDay, SVTimeSpan::kWeek, SVTimeSpan::kMonth,
                                                 SVTimeSpan::kYear};
    return spans;
}

std::string_view TimeSpanTitle(int span) {
    // Checked before the cast, which would turn a negative span into a huge index.
    if (span < 0 || span >= static_cast<int>(kTimeSpanTitles.size()))
        return {};
    return kTimeSpanTitles[static_cast<std::size_t>(span)];
}

// A result of -1 may be passed on to TimeSpanTitle, which answers it with an empty title.
int TimeSpanOfTitle(std::string_view title) {
    for (std::size_t i = 0; i < kTimeSpanTitles.size(); ++i)
        if (kTimeSpanTitles[i] == title)
            return static_cast<int>(i);
    return -1;
}

} // namespace sv::sprints

/*
 * Collects usage codes in an ordered set and, on Report, uses each code as the index of its event
 * in a table.
 */
#include "model/revisions/dialog/SVRevDlgAnalytics.h"

#include "core/services/app/SVUsageEvents.h"

#include <array>

namespace {

struct UsageEvent {
    const char* name;
    const char* category;
};

constexpr const char* kDialog = "Revisions Dialog";
constexpr const char* kEditor = "RevisionsEditDialog";

// The order must match the Code enum, since a code is used directly as the index: 13 has to find
// "ChangeMarkLoc". An entry put in the middle would shift the events of the codes after it.
constexpr std::array<UsageEvent, 24> kEvents{{
    {"ModeOnOff", kDialog},        {"DblClkActivate", kDialog},  {"EditSet", kDialog},
    {"AddSet", kDialog},           {"DeleteSet", kDialog},       {"ActivatePrevSet", kDialog},
    {"ActivateNextSet", kDialog},  {"PageColorsOnOff", kDialog}, {"TMActiveOnly", kDialog},
    {"TMCollated", kDialog},       {"TMAllSets", kDialog},       {"TMAllAfterFull", kDialog},
    {"TMNone", kDialog},           {"ChangeMarkLoc", kDialog},   {"DragReorderSet", kDialog},
    {"EditLabel", kEditor},        {"ChangePageColor", kEditor}, {"ChangeShowOn", kEditor},
    {"BoldOnOff", kEditor},        {"UnderlineOnOff", kEditor},  {"StrikethruOnOff", kEditor},
    {"ChangeColor", kEditor},      {"ChangeUndStyle", kEditor},  {"EditMark", kEditor},
}};

} // namespace

void SVRevDlgAnalytics::AddDisplayOption(int option)
{
    // Option 3 becomes 8 + 3 = 11, "TMAllAfterFull". Without the upper bound, option 5 would
    // become 13 and be recorded as a moved mark location.
    if (option >= 0 && option <= 4)
        Add(kTMActiveOnly + option);
}

void SVRevDlgAnalytics::Report()
{
    for (const std::int32_t code : mCodes) {
        // Add accepts any integer, so the bounds are checked here, before the table is indexed.
        if (code < 0 || code >= static_cast<std::int32_t>(kEvents.size()))
            continue;
        const UsageEvent& event = kEvents[static_cast<std::size_t>(code)];
        TrackUsageEvent(event.name, event.category, std::string());
    }
    mCodes.clear();
}

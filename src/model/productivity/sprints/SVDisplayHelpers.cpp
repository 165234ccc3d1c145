/*
 * Chooses a unit by the size of the duration, falling back from hours to minutes when the hours
 * would not read as a simple fraction.
 */
#include "model/productivity/sprints/SVDisplayHelpers.h"

#include <algorithm>
#include <cmath>

namespace sv::sprints {

bool IsDigitsOnly(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::pair<std::string, float> SplitDuration(bool allowSingular, float seconds) {
    if (seconds < 60.0f)
        return {allowSingular && seconds == 1.0f ? "second" : "seconds", seconds};
    const float minutes = seconds / 60.0f;
    if (seconds < 3600.0f)
        return {allowSingular && minutes == 1.0f ? "minute" : "minutes", minutes};
    const float hours = minutes / 60.0f;
    const float fraction = hours - std::floor(hours);
    // 5400 seconds are 1.5 hours and stay hours; 6000 are about 1.667, match no quarter and come
    // back as 100 minutes.
    for (const float quarter : {0.0f, 0.25f, 0.5f, 0.75f}) {
        if (std::fabs(fraction - quarter) < 0.01f)
            return {allowSingular && hours == 1.0f ? "hour" : "hours", hours};
    }
    return {"minutes", minutes};
}

} // namespace sv::sprints

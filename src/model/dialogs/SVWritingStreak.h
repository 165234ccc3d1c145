#pragma once

#include "core/kernel/SVAbstractSingleton.h"

#include <string>

// The writer's writing streaks in days, from the productivity statistics. The statistics install
// the source; without one no streak is known.
class SVWritingStreakSource : public SVAbstractSingleton<SVWritingStreakSource> {
public:
    // The days in a row up to today on which the writer wrote.
    virtual int GetCurrentStreak() = 0;
    // The most days in a row the writer ever wrote.
    virtual int GetLongestStreak() = 0;
};

// The streak area of the launch window as the writer sees it.
struct SVWritingStreakDisplay {
    enum class Tint { kNone, kOrange, kYellow };

    bool shown = false;
    std::string count;     // the current streak
    std::string daysLabel; // "day" or "days" after it
    std::string longest;   // the longest streak and its unit
    std::string emoji;
    // The colour of the count and its label.
    Tint tint = Tint::kNone;
    // A record: the emoji stand larger.
    bool record = false;

    // The area for the two streaks.
    static SVWritingStreakDisplay For(int current, int longest);
    // The area for the installed source's streaks; hidden while writing statistics are not
    // tracked or no source is installed.
    static SVWritingStreakDisplay Read();
};

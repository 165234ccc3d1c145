/*
 * Derives the launch window's streak area from two day counts. Read checks that there is something
 * to show and passes the source's counts to For, which works out the texts, emoji and tint.
 */
#include "model/dialogs/SVWritingStreak.h"

#include "core/services/app/SVAppPrefs.h"

namespace {

constexpr char kCrown[] = "\xF0\x9F\x91\x91";
constexpr char kFire[] = "\xF0\x9F\x94\xA5";

const char* DayUnit(int days) { return days == 1 ? "day" : "days"; }

std::string Fires(int count)
{
    std::string fires;
    for (int i = 0; i < count; ++i)
        fires += kFire;
    return fires;
}

// No emoji for 0 or 1 days, one fire for 2 to 6, two for 7 to 13, three for 14 to 999, then the
// crown.
std::string EmojiFor(int current)
{
    if (current < 2)
        return {};
    if (current < 7)
        return Fires(1);
    if (current < 14)
        return Fires(2);
    if (current < 1000)
        return Fires(3);
    return kCrown;
}

} // namespace

SVWritingStreakDisplay SVWritingStreakDisplay::For(int current, int longest)
{
    SVWritingStreakDisplay display;
    display.shown = true;
    display.count = std::to_string(current);
    display.daysLabel = DayUnit(current);
    display.longest = std::to_string(longest) + " " + DayUnit(longest);
    // Streaks of 3 and 3 make a record, with crown and yellow; 2 and 2 are equal but too short,
    // giving one fire and orange.
    display.record = current == longest && longest >= 3;
    display.emoji = display.record ? kCrown : EmojiFor(current);
    if (display.record)
        display.tint = Tint::kYellow;
    else if (current >= 2)
        display.tint = Tint::kOrange;
    return display;
}

SVWritingStreakDisplay SVWritingStreakDisplay::Read()
{
    const SVAppPrefs::Holder& prefs = SVAppPrefs::GetInstance();
    SVWritingStreakSource* source = SVWritingStreakSource::GetInstance().get();
    if (!prefs || !prefs->GetTrackWritingStats() || !source)
        return {};
    // Reached with tracking on and a source installed; otherwise the default display, with shown
    // false, has been returned.
    return For(source->GetCurrentStreak(), source->GetLongestStreak());
}

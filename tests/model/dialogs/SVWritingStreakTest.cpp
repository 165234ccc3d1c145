/*
 * Checks how a pair of numbers, current and longest streak, becomes the texts, emoji, tint and
 * record flag of the streak area. The first test passes the pairs straight to For; the second goes
 * through Read, which depends on the installed source and on the tracking preference. Both of
 * those are shared state, so the second test sets them up itself and puts them back at the end.
 */
#include "model/dialogs/SVWritingStreak.h"

#include "core/services/app/SVAppPrefs.h"
#include "support/scoped/SVScopedPreferences.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using Tint = SVWritingStreakDisplay::Tint;

constexpr char kFire[] = "\xF0\x9F\x94\xA5";
constexpr char kCrown[] = "\xF0\x9F\x91\x91";

std::string Fires(int count)
{
    std::string fires;
    for (int i = 0; i < count; ++i)
        fires += kFire;
    return fires;
}

// Returns the two numbers it was built with, so Read has a known answer: 7 and 10 below must show
// the count "7".
class FixedStreaks : public SVWritingStreakSource {
public:
    FixedStreaks(int current, int longest) : mCurrent(current), mLongest(longest) {}
    int GetCurrentStreak() override { return mCurrent; }
    int GetLongestStreak() override { return mLongest; }

private:
    int mCurrent;
    int mLongest;
};

} // namespace

TEST(SVWritingStreakTest, TheStreakAreaShowsCountUnitEmojiAndTint)
{
    struct Row {
        int current;
        int longest;
        const char* days;
        const char* longestText;
        std::string emoji;
        Tint tint;
        bool record;
    };
    // The rows sit on both sides of each step: one fire becomes two between 6 and 7, and three
    // between 13 and 14. Equalling the longest streak counts as a record at 3/3 but not yet at
    // 2/2. 1000/1200 earns the crown by length alone, so it stays orange and is no record.
    const Row rows[] = {
        {0, 5, "days", "5 days", "", Tint::kNone, false},
        {1, 1, "day", "1 day", "", Tint::kNone, false},
        {2, 2, "days", "2 days", Fires(1), Tint::kOrange, false},
        {3, 3, "days", "3 days", kCrown, Tint::kYellow, true},
        {6, 9, "days", "9 days", Fires(1), Tint::kOrange, false},
        {7, 10, "days", "10 days", Fires(2), Tint::kOrange, false},
        {10, 10, "days", "10 days", kCrown, Tint::kYellow, true},
        {13, 20, "days", "20 days", Fires(2), Tint::kOrange, false},
        {14, 20, "days", "20 days", Fires(3), Tint::kOrange, false},
        {999, 1200, "days", "1200 days", Fires(3), Tint::kOrange, false},
        {1000, 1200, "days", "1200 days", kCrown, Tint::kOrange, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.current) + "/" + std::to_string(row.longest));
        const SVWritingStreakDisplay shown = SVWritingStreakDisplay::For(row.current, row.longest);
        EXPECT_TRUE(shown.shown);
        EXPECT_EQ(shown.count, std::to_string(row.current));
        EXPECT_EQ(shown.daysLabel, row.days);
        EXPECT_EQ(shown.longest, row.longestText);
        EXPECT_EQ(shown.emoji, row.emoji);
        EXPECT_EQ(shown.tint, row.tint);
        EXPECT_EQ(shown.record, row.record);
    }
}

// Hidden without a source of streaks and while writing statistics are not tracked.
TEST(SVWritingStreakTest, TheAreaHidesWithoutStreaksOrWithoutTracking)
{
    const SVScopedPreferences preferences;
    SVWritingStreakSource::Reset();
    EXPECT_FALSE(SVWritingStreakDisplay::Read().shown);
    SVWritingStreakSource::GetInstance(std::make_unique<FixedStreaks>(7, 10));
    const SVAppPrefs::Holder& prefs = SVAppPrefs::GetInstance();
    ASSERT_TRUE(prefs);
    // The preference is kept here and written back below, so that other tests don't inherit the
    // switched-off value.
    const bool tracked = prefs->GetTrackWritingStats();
    prefs->SetTrackWritingStats(true);
    EXPECT_EQ(SVWritingStreakDisplay::Read().count, "7");
    prefs->SetTrackWritingStats(false);
    EXPECT_FALSE(SVWritingStreakDisplay::Read().shown);
    prefs->SetTrackWritingStats(tracked);
    SVWritingStreakSource::Reset();
}

/*
 * Checks the compact UTC text form of a time point in both directions. The local zone is changed
 * around the calls because neither direction may depend on it, and malformed or impossible texts
 * must give no value.
 */
#include "core/kernel/SVUTCTimestamp.h"

#include "support/scoped/SVScopedTimeZone.h"

#include <gtest/gtest.h>

using std::chrono::system_clock;

namespace {

// The parts add up, so At(-1, 500) is half a second before the epoch, which formats as 23:59:59 of
// the day before.
system_clock::time_point At(long long seconds, long long milliseconds = 0) {
    return system_clock::time_point(std::chrono::seconds(seconds) + std::chrono::milliseconds(milliseconds));
}

} // namespace

TEST(SVUTCTimestamp, FormatsUTCWhateverTheLocalZone) {
    const SVScopedTimeZone zone("America/New_York");
    EXPECT_EQ(FormatUTCTimestamp(At(1797260752)), "20261214T150552");
    EXPECT_EQ(FormatUTCTimestamp(At(0)), "19700101T000000");
    EXPECT_EQ(FormatUTCTimestamp(At(951782400)), "20000229T000000");
    // Before the epoch the second below counts, not the one nearer zero.
    EXPECT_EQ(FormatUTCTimestamp(At(-1, 500)), "19691231T235959");
}

TEST(SVUTCTimestamp, RoundTripTruncatesToWholeSeconds) {
    for (const char* zoneName : {"UTC", "Australia/Adelaide", "America/Los_Angeles"}) {
        const SVScopedTimeZone zone(zoneName);
        // A moment inside daylight-saving time in both hemispheres, and one outside it.
        for (long long seconds : {1797260752LL, 1783000000LL, 86399LL}) {
            const auto parsed = ParseUTCTimestamp(FormatUTCTimestamp(At(seconds, 789)));
            ASSERT_TRUE(parsed.has_value()) << zoneName;
            // The 789 milliseconds are gone after the round trip; an offset of the local zone left
            // in either direction would show here as whole hours or half hours.
            EXPECT_EQ(*parsed, At(seconds)) << zoneName;
        }
    }
}

TEST(SVUTCTimestamp, TextsThatDoNotMatchGiveNoValue) {
    // Some texts fail by length or separator, others only by value: month 13, February 30, day 0,
    // hour 24, minute 60 and second 60.
    for (const char* text : {"", "2026-12-14T15:05:52", "20261214 150552", "20261214T15055", "20261214T1505520",
                             " 20261214T150552", "2026121AT150552", "20261314T150552", "20260230T120000",
                             "20261200T120000", "20261214T240000", "20261214T156000", "20261214T150560",
                             "20261214t150552"}) {
        EXPECT_FALSE(ParseUTCTimestamp(text).has_value()) << '"' << text << '"';
    }
    const auto leapDay = ParseUTCTimestamp("20240229T235959");
    ASSERT_TRUE(leapDay.has_value());
    EXPECT_EQ(FormatUTCTimestamp(*leapDay), "20240229T235959");
}

/*
 * Sets a time zone for one call and checks the offset it reports; local time less the offset must
 * lie between two clock readings taken around the call.
 */
#include "core/kernel/SVLocalClock.h"

#include "support/scoped/SVScopedTimeZone.h"

#include <gtest/gtest.h>

#include <ctime>

namespace {

void ExpectOffset(const char* zone, std::int64_t expected) {
    SVScopedTimeZone tz(zone);
    const std::int64_t before = std::time(nullptr);
    std::int64_t local = 0;
    std::int64_t offset = 0;
    GetLocalTimeWithGMTOffset(local, offset);
    const std::int64_t after = std::time(nullptr);
    EXPECT_EQ(offset, expected) << zone;
    EXPECT_GE(local - offset, before) << zone;
    EXPECT_LE(local - offset, after) << zone;
}

} // namespace

TEST(SVLocalClock, OffsetIsPositiveEastOfUTC) {
    // POSIX zone texts count hours west of UTC as positive, so "TST-1" lies east and gives +3600.
    ExpectOffset("TST-1", 3600);       // one hour east, no daylight saving
    ExpectOffset("TST+5", -5 * 3600);  // five hours west
    ExpectOffset("TST-5:30", 19800);   // half-hour zones
    ExpectOffset("UTC0", 0);
}

/*
 * Checks the sprint and session rows as plain values, without a database, and then the two sprint
 * messages. The default rows are compared with clock readings taken around their construction, the
 * others with values passed in or set.
 */
#include "core/db/SVDBAppSession.h"
#include "core/db/SVDBWritingSprint.h"
#include "core/db/SVWritingSprintMessages.h"

#include "support/scoped/SVScopedTimeZone.h"

#include <gtest/gtest.h>

#include <ctime>

TEST(SVDBRows, DefaultRowsStartNowAndAreOpen) {
    // POSIX zone strings count hours west of UTC as positive, so -2 means an offset of +7200
    // seconds. The zone is set before the rows are made because they take their offset from it.
    const SVScopedTimeZone zone("XST-2"); // two hours east of UTC
    const std::int64_t before = std::time(nullptr);
    const SVDBWritingSprint sprint;
    const SVDBAppSession session;
    const std::int64_t after = std::time(nullptr);

    EXPECT_EQ(sprint.GetGMTOffset(), 7200);
    // The start date is local time, that is UTC plus the offset; taking 7200 off must give a
    // moment between the two clock readings.
    EXPECT_GE(sprint.GetStartDate() - 7200, before);
    EXPECT_LE(sprint.GetStartDate() - 7200, after);
    EXPECT_EQ(sprint.GetEndDate(), -1);
    EXPECT_EQ(sprint.GetSessionId(), -1);
    EXPECT_EQ(sprint.GetSecondsGoal(), -1);
    EXPECT_EQ(sprint.GetActualSeconds(), -1);
    EXPECT_EQ(session.GetGMTOffset(), 7200);
    EXPECT_EQ(session.GetEndDate(), -1);
    EXPECT_EQ(session.GetSessionId(), -1);
}

TEST(SVDBRows, RowsWithValuesKeepSixtyFourBitTimes) {
    const std::int64_t y2040 = 2208988800; // 2040-01-01, past the 32-bit range
    SVDBWritingSprint sprint(y2040, -18000, -1, 7);
    EXPECT_EQ(sprint.GetStartDate(), y2040);
    EXPECT_EQ(sprint.GetGMTOffset(), -18000);
    EXPECT_EQ(sprint.GetSessionId(), 7);
    EXPECT_EQ(sprint.GetSecondsGoal(), -1);
    sprint.SetEndDate(y2040 + 900);
    // 2^35 does not fit in 32 bits, so a narrowed id would come back as 0.
    sprint.SetSessionId(std::int64_t{1} << 35);
    sprint.SetSecondsGoal(1200);
    sprint.SetActualSeconds(900);
    EXPECT_EQ(sprint.GetEndDate(), y2040 + 900);
    EXPECT_EQ(sprint.GetSessionId(), std::int64_t{1} << 35);
    EXPECT_EQ(sprint.GetSecondsGoal(), 1200);
    EXPECT_EQ(sprint.GetActualSeconds(), 900);

    const SVDBAppSession session(y2040, 3600, y2040 + 60, 3);
    EXPECT_EQ(session.GetEndDate(), y2040 + 60);
    EXPECT_EQ(session.GetSessionId(), 3);
}

TEST(SVDBRows, SprintMessagesHaveFixedNames) {
    // A goal, zero and the -1 that the rows use for no value pass through unchanged, and the name
    // does not depend on them.
    for (const int seconds : {0, 1500, -1}) {
        EXPECT_EQ(SVWritingSprintStartedMessage(seconds).GetName(), "Writing Sprint Started");
        EXPECT_EQ(SVWritingSprintEndedMessage(seconds).GetName(), "Writing Sprint Ended");
        EXPECT_EQ(SVWritingSprintStartedMessage(seconds).GetSeconds(), seconds);
        EXPECT_EQ(SVWritingSprintEndedMessage(seconds).GetSeconds(), seconds);
    }
}

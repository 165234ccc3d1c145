/*
 * Drives the productivity manager through simulated writing time and compares its live state, and
 * the rows it leaves in the database, with seconds worked out by hand. A typical test shows a
 * script, fetches the manager, then alternates Activity(), edits and Wait(), with posted messages
 * standing for document switches, sprints and the quit. Stored dates are local seconds, so
 * expected values are built from LocalNow() plus the waits since then, never from UTC. The order
 * of the steps matters: a changed Wait() shifts each later date in its test.
 */
#include "model/productivity/tracking/SVProductivityMgr.h"

#include "core/db/SVWritingSprintMessages.h"
#include "model/productivity/SVProductivityGoal.h"
#include "model/productivity/SVProductivitySession.h"
#include "model/productivity/tracking/ProductivityTrackingFixture.h"
#include "support/scoped/SVScopedLocale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

using producttest::TestScript;
using producttest::TrackingFixture;
using Rows = std::vector<std::vector<std::string>>;

namespace {

constexpr std::int64_t kTenAM = 1709546400; // 2024-03-04 10:00 UTC

// Query() hands back each column as text, so expected numbers have to become strings before they
// can be compared with a row.
std::string Text(std::int64_t value) { return std::to_string(value); }

class ProductivityMgrTest : public TrackingFixture {};

} // namespace

TEST_F(ProductivityMgrTest, SessionsOpenOnActivityAndEndAtTheLastActivityAfterTheTimeOut) {
    TestScript& script = NewScript(20);
    Show(&script);
    SVProductivityMgr& manager = Manager();
    ManualPeriodicActionInvoker* timer = timers->FindInvoker(&manager);
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->GetInterval(), 500);
    EXPECT_FALSE(timer->IsArmed()); // idle: no ticks

    // A document becoming active while the writer is idle opens nothing.
    Post("Active Document Changed");
    EXPECT_EQ(manager.GetCurrentSession(), nullptr);

    Activity();
    ASSERT_NE(manager.GetCurrentSession(), nullptr);
    EXPECT_TRUE(timer->IsArmed());
    const std::int64_t start = LocalNow();
    EXPECT_EQ(manager.GetRunStart(), start);

    // Taken before the edit, since the credit is the growth from this length and not the length of
    // the whole script.
    const float before = script.Pages();
    const int wordsBefore = script.Words();
    script.SetLines(70);
    Paginated();
    Wait(60);
    Activity(); // the last activity
    // The limit is 180 seconds counted from the last activity, not from the start: 179 leaves the
    // session open, and one more second, 240 after the start, closes it.
    Wait(179);
    EXPECT_NE(manager.GetCurrentSession(), nullptr);
    Wait(1);
    EXPECT_EQ(manager.GetCurrentSession(), nullptr);
    EXPECT_EQ(manager.GetActivityState(), SVProductivityMgr::kIdle);
    EXPECT_EQ(manager.GetRunStart(), -1);
    EXPECT_FALSE(timer->IsArmed());

    // PagesAdded is reduced to a yes or no here because its exact text depends on the layout; the
    // amount itself is compared as a float through GetPagesAddedOnDay() below.
    const Rows rows = Query("SELECT StartDate, EndDate, GMTOffset, PagesAdded > 0, PagesDeleted, WordsAdded, "
                           "WordsDeleted, DocumentIndex FROM productivity_sessions");
    ASSERT_EQ(rows.size(), 1u);
    // The end is start + 60, the moment of the last activity, and not start + 240, when the
    // time-out was noticed. The idle three minutes are thus not counted as writing.
    EXPECT_EQ(rows[0], (std::vector<std::string>{Text(start), Text(start + 60), "0", "1", "0.0",
                                                 Text(script.Words() - wordsBefore), "0", "1"}));
    EXPECT_FLOAT_EQ(database.GetPagesAddedOnDay(start), script.Pages() - before);
    EXPECT_EQ(Query("SELECT Path, DocumentId FROM documents"), (Rows{{"NULL", script.Id()}}));

    // The next activity opens a new session and a new run; an untitled document gets a new row.
    Wait(3600);
    Activity();
    ASSERT_NE(manager.GetCurrentSession(), nullptr);
    EXPECT_EQ(manager.GetRunStart(), LocalNow());
    // The script is the same as before, but with no path stored (NULL above) it is not matched to
    // its earlier row, so the index goes from 1 to 2.
    EXPECT_EQ(manager.GetCurrentSession()->GetDocumentIndex(), 2);
}

TEST_F(ProductivityMgrTest, DocumentSwitchesSplitSessionsAndCountOnlyTheirOwnDocument) {
    TestScript& first = NewScript(10);
    TestScript& second = NewScript(40);
    producttest::WritingActivityLog activity;
    Show(&first);
    SVProductivityMgr& manager = Manager();
    Activity();
    first.SetLines(30);
    Paginated();
    // Kept now because the switch below replaces the current session, while the run's total still
    // has to contain this amount.
    const float firstAdded = manager.GetCurrentSession()->GetPagesAdded();
    EXPECT_GT(firstAdded, 0.0f);

    Wait(30);
    Show(&second);
    Post("Active Document Changed");
    ASSERT_NE(manager.GetCurrentSession(), nullptr);
    EXPECT_EQ(manager.GetCurrentSession()->GetDocumentUUID().ToString(), second.Id());
    // Deleting half of the second script adds to the pages deleted only.
    second.SetLines(20);
    Paginated();
    EXPECT_EQ(manager.GetCurrentSession()->GetPagesAdded(), 0.0f);
    EXPECT_GT(manager.GetCurrentSession()->GetPagesDeleted(), 0.0f);
    EXPECT_GT(manager.GetCurrentSession()->GetWordsDeleted(), 0);
    // The run goes on across the switch: its totals hold the first session and the live one.
    EXPECT_FLOAT_EQ(manager.GetSessionPages(), firstAdded);
    // 30 seconds come from the ended first session and 0 from the second, which has just begun.
    // The pages deleted in the second do not lower the run's page total either.
    EXPECT_EQ(manager.GetSessionSeconds(), 30);

    Wait(10);
    Show(&first);
    Post("Active Document Changed");
    Wait(5);
    manager.TakeAction();
    // COUNT(EndDate) skips NULLs, so 3 and 2 mean that the third session already has a row while
    // it is still open. Returning to the first script opened a new session instead of resuming the
    // old one.
    EXPECT_EQ(Query("SELECT COUNT(*), COUNT(EndDate) FROM productivity_sessions"), (Rows{{"3", "2"}}));
    // The first session's pages were reported under its own document; the second added none.
    ASSERT_EQ(activity.entries.size(), 1u);
    EXPECT_EQ(activity.entries[0].document, first.Id());
    EXPECT_EQ(activity.entries[0].property, "Pages");
}

TEST_F(ProductivityMgrTest, EditsWhileCountingIsPausedAreNotCredited) {
    TestScript& script = NewScript(20);
    Show(&script);
    SVProductivityMgr& manager = Manager();
    Activity();
    // Both the edit and its pagination lie between pause and resume; a Paginated() after the
    // resume would test something else.
    Post("Pause Pagination Productivity Tracking");
    script.SetLines(80);
    Paginated();
    Post("Resume Pagination Productivity Tracking");
    EXPECT_EQ(manager.GetCurrentSession()->GetPagesAdded(), 0.0f);
    EXPECT_EQ(manager.GetCurrentSession()->GetWordsAdded(), 0);
    // After the resume the new length is the baseline.
    const int words = script.Words();
    script.SetLines(81);
    Paginated();
    EXPECT_EQ(manager.GetCurrentSession()->GetWordsAdded(), script.Words() - words);
}

TEST_F(ProductivityMgrTest, SprintsSplitSessionsAndStoreTheirRows) {
    TestScript& script = NewScript(20);
    Show(&script);
    SVProductivityMgr& manager = Manager();
    Activity();
    const std::int64_t start = LocalNow();
    Wait(20);
    // The goal is 1500 seconds, but the row's actual seconds come from the end message, 100. The
    // notification carries only the message's address, so the message has to outlive the
    // Dispatch() call.
    SVWritingSprintStartedMessage started(1500);
    SVNotificationCenter::GetInstance().Dispatch(SVNotification(&started, nullptr));
    Wait(100);
    Activity();
    SVWritingSprintEndedMessage ended(100);
    SVNotificationCenter::GetInstance().Dispatch(SVNotification(&ended, nullptr));
    EXPECT_NE(manager.GetCurrentSession(), nullptr);
    EXPECT_EQ(Query("SELECT SecondsGoals, ActualSeconds, StartDate, EndDate FROM writing_sprints"),
              (Rows{{"1500", "100", Text(start + 20), Text(start + 120)}}));
    // Both sprint messages cut the session at their own moment: 0 to 20, 20 to 120, then an open
    // one from 120. Each session therefore lies wholly inside or outside the sprint, with no gap
    // between them.
    EXPECT_EQ(Query("SELECT StartDate, EndDate FROM productivity_sessions ORDER BY 1"),
              (Rows{{Text(start), Text(start + 20)}, {Text(start + 20), Text(start + 120)}, {Text(start + 120), "NULL"}}));
}

TEST_F(ProductivityMgrTest, QuitStoresTheOpenSessionAndTheAppSessionBeforeClosing) {
    TestScript& script = NewScript(20);
    Show(&script);
    SVProductivityMgr& manager = Manager();
    Post("App Session Started");
    const std::int64_t launch = LocalNow();
    Activity();
    // No Paginated() follows this edit, yet the stored row must show pages added: text changed
    // since the last pagination may not be lost at the quit.
    script.SetLines(60);
    Wait(45);
    Post("App Session Will End");
    EXPECT_EQ(database.GetDatabase(), nullptr);
    EXPECT_EQ(manager.GetCurrentSession(), nullptr);
    Activity(); // nothing is stored after the end
    EXPECT_EQ(manager.GetCurrentSession(), nullptr);
    const Rows sessions = Query("SELECT EndDate - StartDate, PagesAdded > 0 FROM productivity_sessions");
    // The only activity was at second 0, but the session lasts 45 seconds. A quit ends it at the
    // current time, unlike the time-out, which goes back to the last activity.
    EXPECT_EQ(sessions, (Rows{{"45", "1"}}));
    EXPECT_EQ(Query("SELECT StartDate, EndDate FROM app_sessions"), (Rows{{Text(launch), Text(launch + 45)}}));
}

TEST_F(ProductivityMgrTest, TrackingOffEndsTheSessionAndOpensNone) {
    TestScript& script = NewScript(20);
    Show(&script);
    SVProductivityMgr& manager = Manager();
    Activity();
    Wait(10);
    SVAppPrefs::GetInstance()->SetTrackWritingStats(false);
    EXPECT_EQ(manager.GetCurrentSession(), nullptr);
    // Switching tracking off discards the whole run, so the 10 seconds already written no longer
    // show in the totals.
    EXPECT_EQ(manager.GetSessionSeconds(), 0);
    EXPECT_EQ(manager.GetRunStart(), -1);
    Activity();
    EXPECT_EQ(manager.GetCurrentSession(), nullptr);
    SVAppPrefs::GetInstance()->SetTrackWritingStats(true);
    // No activity follows the switch, so turning tracking on is enough by itself to open a
    // session.
    EXPECT_NE(manager.GetCurrentSession(), nullptr);
}

TEST_F(ProductivityMgrTest, WritingActivityValueIsTheSameInEveryLocale) {
    TestScript& script = NewScript(10);
    Show(&script);
    producttest::WritingActivityLog activity;
    // German writes decimals with a comma, which would show up in the reported value if it were
    // formatted by the current locale.
    SVScopedLocale german("de_DE.UTF-8");
    Manager();
    Activity();
    script.SetLines(60);
    Paginated();
    // Read while the session is live; the wait below passes the 180 second limit, which ends the
    // session and triggers the report.
    const float pages = Manager().GetCurrentSession()->GetPagesAdded();
    Wait(181);
    ASSERT_EQ(activity.entries.size(), 1u);
    char expected[64];
    // Only integers are formatted, so the point cannot change with the locale. For 1.05 pages this
    // gives 1 and 50000, padded to six digits: "1.050000".
    std::snprintf(expected, sizeof expected, "%d.%06d", static_cast<int>(pages),
                  static_cast<int>(std::lround((pages - static_cast<int>(pages)) * 1e6)));
    EXPECT_EQ(activity.entries[0].value, expected);
}

TEST_F(ProductivityMgrTest, GoalsReplaceAndEndTheirRows) {
    // Takes the type first and the frequency second, while GetGoal() takes the frequency first:
    // goal(2, 0, ...) is found by GetGoal(0, 2).
    const auto goal = [](int type, int frequency, float value) {
        return std::make_shared<SVProductivityGoal>(type, frequency, kTenAM, 0, -1, value);
    };
    // Written straight to the database rather than through SetGoals(), so the goals the manager
    // lists are ones it read from storage.
    database.InsertGoal(goal(1, 0, 2.0f));
    database.InsertGoal(goal(2, 0, 1800.0f));
    SVProductivityMgr& manager = Manager();
    ASSERT_EQ(manager.GetGoals().size(), 2u);
    EXPECT_NE(manager.GetGoal(0, 1), nullptr);
    EXPECT_EQ(manager.GetGoal(1, 1), nullptr); // a daily goal is no weekly one
    EXPECT_EQ(manager.GetGoal(0, 3), nullptr);

    // A new pages goal replaces the stored one; the time goal left out is ended too.
    manager.SetGoals({{1, goal(1, 1, 10.0f)}});
    EXPECT_NE(manager.GetGoal(1, 1), nullptr);
    EXPECT_EQ(manager.GetGoal(0, 2), nullptr);
    // Replaced goals keep their rows and only receive an end date, hence three rows, of which the
    // last alone has a NULL EndDate.
    EXPECT_EQ(Query("SELECT GoalTypeId, GoalFrequencyId, GoalValue, EndDate IS NULL FROM productivity_goals ORDER BY "
                   "GoalId"),
              (Rows{{"1", "0", "2.0", "0"}, {"2", "0", "1800.0", "0"}, {"1", "1", "10.0", "1"}}));
    // The local reference hides the fixture's member, hence the qualified name. After this reset
    // the local reference must not be used again.
    TrackingFixture::manager.reset();
    SVProductivityMgr next(database);
    EXPECT_EQ(next.GetGoals().size(), 1u);
    EXPECT_NE(next.GetGoal(1, 1), nullptr);
}

namespace {

// 2024-03-04 10:58:50 in the zone's local time.
class HourTurnTest : public TrackingFixture, public ::testing::WithParamInterface<const char*> {
protected:
    // The base class gets the zone first, because ToLocal() needs it to give the right offset.
    // GetParam() is static, so it can be called before the parameter base is constructed.
    // Subtracting the offset turns a wanted local time into UTC: for Kolkata, 10:58:50 less 5:30
    // is 05:28:50 UTC, which reads 10:58:50 there.
    HourTurnTest() : TrackingFixture(kTenAM, GetParam()) {
        std::int64_t local = 0;
        std::int64_t offset = 0;
        SVProductivityClock::ToLocal(kTenAM, local, offset);
        clock.SetUTC(kTenAM + 58 * 60 + 50 - offset);
    }
};

} // namespace

TEST_P(HourTurnTest, TheTurnOfTheLocalHourEndsSessionAndRun) {
    TestScript& script = NewScript(20);
    Show(&script);
    SVProductivityMgr& manager = Manager();
    Activity();
    const std::int64_t start = LocalNow();
    Wait(60); // 10:59:50
    Activity();
    // Only 15 seconds have passed since the last activity, far below the time-out, so nothing but
    // the new hour can have ended the session.
    Wait(15); // 11:00:05: the hour has turned
    EXPECT_EQ(manager.GetCurrentSession(), nullptr);
    EXPECT_EQ(manager.GetRunStart(), -1);
    Wait(20);
    Activity();
    const std::int64_t second = LocalNow();
    Wait(30);
    Post("App Session Will End");
    // The first session ends at 10:59:50, its last activity, so no stored session spans two hours
    // and the seconds per hour can be summed from whole rows.
    EXPECT_EQ(Query("SELECT StartDate, EndDate FROM productivity_sessions ORDER BY 1"),
              (Rows{{Text(start), Text(start + 60)}, {Text(second), Text(second + 30)}}));
    // 11:00:05 plus 20 seconds is 11:00:25. In Kolkata this holds only for local time, as the UTC
    // remainder would be 1825.
    EXPECT_EQ(second % 3600, 25);
    SVProductivityDatabaseMgr reopened;
    ASSERT_TRUE(reopened.Initialize());
    EXPECT_EQ(reopened.GetSecondsInHour(10, start), 60);
    EXPECT_EQ(reopened.GetSecondsInHour(11, second), 30);
}

// One zone behind UTC, one ahead by a half hour, where the local hour turns in the middle of a UTC
// hour, and one without an offset.
INSTANTIATE_TEST_SUITE_P(Zones, HourTurnTest, ::testing::Values("America/Los_Angeles", "Asia/Kolkata", "UTC"));

namespace {

// 2024-10-27 00:59:30 UTC: 02:59:30 summer time in Berlin, half a minute before the clocks go back.
class AutumnChangeTest : public TrackingFixture {
protected:
    AutumnChangeTest() : TrackingFixture(1729990770, "Europe/Berlin") {}
};

} // namespace

TEST_F(AutumnChangeTest, ChangeOfOffsetEndsTheSessionWithItsElapsedSeconds) {
    TestScript& script = NewScript(20);
    Show(&script);
    SVProductivityMgr& manager = Manager();
    Activity();
    const std::int64_t start = LocalNow();
    Wait(20); // 02:59:50 summer time
    Activity();
    // Local time has jumped back, so LocalNow() is now start - 3560. A length taken as the
    // difference of local times across the change would be negative.
    Wait(20); // 02:00:10 winter time
    EXPECT_EQ(manager.GetCurrentSession(), nullptr);
    Wait(10);
    Activity();
    const std::int64_t second = LocalNow();
    Wait(50);
    Post("App Session Will End");
    // Ordered by SessionId because the second session starts at 02:00:20, earlier in local time
    // than the first at 02:59:30; sorting by StartDate would swap the rows.
    EXPECT_EQ(Query("SELECT StartDate, EndDate, GMTOffset FROM productivity_sessions ORDER BY SessionId"),
              (Rows{{Text(start), Text(start + 20), "7200"}, {Text(second), Text(second + 50), "3600"}}));
    SVProductivityDatabaseMgr reopened;
    ASSERT_TRUE(reopened.Initialize());
    // 20 + 50 seconds: the repeated hour neither adds to nor takes from the total.
    EXPECT_EQ(reopened.GetSecondsSince(0), 70);
}

TEST_F(ProductivityMgrTest, ASprintRowLeftOpenEndsAtTheNextStartAndAtTheQuit) {
    TestScript& script = NewScript(20);
    Show(&script);
    Manager();
    Post("App Session Started");
    Activity();
    const std::int64_t start = LocalNow();
    // A temporary message passed here lives until the full call expression ends, so the address in
    // the notification stays valid throughout Dispatch().
    const auto dispatch = [](const SVMessage& message) {
        SVNotificationCenter::GetInstance().Dispatch(SVNotification(&message, nullptr));
    };
    // A goal of -1 means none and is stored as NULL.
    dispatch(SVWritingSprintStartedMessage(-1));
    Wait(30);
    // A second start without an end: the first row ends with the seconds it ran.
    dispatch(SVWritingSprintStartedMessage(600));
    Wait(40);
    Activity();
    // The quit ends the sprint still running, before the file closes.
    Post("App Session Will End");
    // No end message was sent, so the actual seconds are derived from the clock: 30 up to the
    // second start, then 40 up to the quit.
    EXPECT_EQ(Query("SELECT SecondsGoals, ActualSeconds, StartDate, EndDate FROM writing_sprints ORDER BY SessionId"),
              (Rows{{"NULL", "30", Text(start), Text(start + 30)}, {"600", "40", Text(start + 30), Text(start + 70)}}));
}

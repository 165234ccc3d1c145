/*
 * Checks the store of writing statistics, a SQLite file, from creation and upgrade through row
 * storage to the day, hour, month, peak and streak queries. Rows usually go in through the manager
 * and come back through its queries, while a second raw connection to the same file inspects the
 * schema and plays the part of older, newer or foreign writers. A temporary home and a manual
 * clock are in place before a manager is made, and Initialize comes before its other calls. The
 * larger seeded files have no hand-written results: there the manager's answers are compared with
 * a separate reference calculation.
 */
#include "model/productivity/SVProductivityDatabaseMgr.h"

#include "core/db/SVDBWritingSprint.h"
#include "core/kernel/SVUUID.h"
#include "model/productivity/SVProductivityGoal.h"
#include "model/productivity/SVProductivitySession.h"
#include "support/SVDatabaseTestSupport.h"
#include "support/productivity/ProductivityFixture.h"
#include "support/scoped/SVTempHome.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

using sv::productivity::test::ManualProductivityClock;
using Rows = std::vector<std::vector<std::string>>;

namespace {

// 2024-03-04 (a Monday) at midnight, in local seconds.
constexpr std::int64_t kMonday = 1709510400;
// kMonday is a whole multiple of this (19786 days), and the sessions here are stored with a GMT
// offset of 0, so kMonday + n * kDay is midnight of the nth day after that Monday.
constexpr std::int64_t kDay = 86400;

// The members are public because the case table in FilesItCannotUpgrade calls them through a
// reference to this base class, which protected access would not allow from a test body.
class ProductivityDatabaseTest : public ::testing::Test {
public:
    // Has to name the same folder that the manager opens: tests put files here before Initialize
    // and inspect them here afterwards.
    std::string DataFolder() const { return home.GetDataHome() + "/Scrivora/Scrivora 13/Data"; }
    std::string FilePath() const { return DataFolder() + "/productivity.db"; }
    void WriteFile(const std::string& bytes) {
        // The manager has not run yet when a test plants a file, so the folders have to be made
        // first.
        std::filesystem::create_directories(DataFolder());
        SVTempHome::WriteFile(FilePath(), bytes);
    }
    // A file as the first program wrote it: sessions without documents, version 1.
    void MakeVersionOneFile() {
        std::filesystem::create_directories(DataFolder());
        // Leaves scope at the end of the function, so the raw connection is gone before a manager
        // opens the file.
        SVRawDatabase raw(FilePath());
        raw.Execute("CREATE TABLE db_version(version INTEGER NOT NULL PRIMARY KEY)");
        raw.Execute("INSERT INTO db_version VALUES (1)");
        raw.Execute("CREATE TABLE productivity_sessions(SessionId INTEGER NOT NULL PRIMARY KEY, PagesAdded REAL NOT "
                    "NULL DEFAULT 0, PagesDeleted REAL NOT NULL DEFAULT 0, WordsAdded INTEGER NOT NULL DEFAULT 0, "
                    "WordsDeleted INTEGER NOT NULL DEFAULT 0, StartDate INTEGER NOT NULL, EndDate INTEGER DEFAULT "
                    "NULL, GMTOffset INTEGER NOT NULL)");
        // One finished session of 400 seconds (3600 to 4000 past midnight) with 1.5 pages; the
        // upgrade test counts on both numbers.
        raw.Execute("INSERT INTO productivity_sessions(PagesAdded, StartDate, EndDate, GMTOffset) VALUES (1.5, " +
                    std::to_string(kMonday + 3600) + ", " + std::to_string(kMonday + 4000) + ", 0)");
    }
    // A session of the day stored through the manager.
    void StoreSession(SVProductivityDatabaseMgr& database, std::int64_t start, std::int64_t length, float pages,
                      std::int32_t words = 0) {
        // Goes the way of a live session: the row is inserted first to get its id, then the totals
        // and the end date are set on the object and written by UpdateSession. The ASSERT macros
        // leave only this helper on failure, and the calling test runs on.
        auto session = std::make_shared<SVProductivitySession>(SVUUID::Generate(), 1, start, 0);
        session->SetSessionId(database.InsertSession(session));
        ASSERT_NE(session->GetSessionId(), -1);
        session->AddPages(pages);
        session->AddWords(words);
        session->SetEndDate(start + length);
        ASSERT_TRUE(database.UpdateSession(session));
    }
    void StoreAppSession(SVProductivityDatabaseMgr& database, std::int64_t local) {
        // InsertAppSession takes no time argument, so its row is dated by the clock. The clock
        // stays at this moment after the call.
        clock.SetUTC(local);
        ASSERT_NE(database.InsertAppSession(), -1);
    }

    // GoogleTest builds a new fixture for each test, so no test sees the database file of another.
    // Declared before the clock and outside the managers, which are locals of the test bodies and
    // are gone before it is.
    SVTempHome home;
    ManualProductivityClock clock{kMonday};
};

} // namespace

TEST_F(ProductivityDatabaseTest, NewFileHoldsTheSchemaAndSeedsOnce) {
    {
        // The inner scope ends the first manager, so the second one opens a file that already
        // exists. Seeding again would show up below as extra rows in the lookup tables or as a
        // failed Initialize.
        SVProductivityDatabaseMgr database;
        ASSERT_TRUE(database.Initialize());
    }
    SVProductivityDatabaseMgr again;
    ASSERT_TRUE(again.Initialize());
    SVRawDatabase raw(FilePath());
    EXPECT_EQ(raw.Query("SELECT name FROM sqlite_master WHERE type='table' ORDER BY name"),
              (Rows{{"app_sessions"}, {"db_version"}, {"documents"}, {"goal_frequencies"}, {"goal_types"},
                    {"productivity_goals"}, {"productivity_sessions"}, {"writing_sprints"}}));
    // A new file holds the single row 2. An upgraded or newer file may hold several rows, which is
    // why other tests ask for MAX(version) or list them all.
    EXPECT_EQ(raw.Query("SELECT version FROM db_version"), (Rows{{"2"}}));
    EXPECT_EQ(raw.Query("SELECT GoalTypeId, GoalTypeDescription FROM goal_types ORDER BY 1"), (Rows{{"0", "Words"}, {"1", "Pages"}, {"2", "Time"}}));
    EXPECT_EQ(raw.Query("SELECT GoalFrequencyId, GoalFrequencyDescription FROM goal_frequencies ORDER BY 1"),
              (Rows{{"0", "Daily"}, {"1", "Weekly"}, {"2", "Monthly"}, {"3", "Yearly"}}));
    // Looks for the index by its column and not by its name. Indexes that SQLite makes by itself
    // have a NULL sql text, so the LIKE leaves them out.
    EXPECT_EQ(raw.QueryText("SELECT COUNT(*) FROM sqlite_master WHERE type='index' AND tbl_name="
                            "'productivity_sessions' AND sql LIKE '%(StartDate)%'"),
              "1");
    EXPECT_FALSE(again.IsNewerSchema());
}

TEST_F(ProductivityDatabaseTest, VersionOneFileGainsDocumentsAndKeepsItsSessions) {
    MakeVersionOneFile();
    SVProductivityDatabaseMgr database;
    ASSERT_TRUE(database.Initialize());
    {
        SVRawDatabase raw(FilePath());
        EXPECT_EQ(raw.QueryText("SELECT MAX(version) FROM db_version"), "2");
        // An upgraded table gets the column added, so its declared type is checked here as well as
        // its presence.
        EXPECT_EQ(raw.QueryText("SELECT type FROM pragma_table_info('productivity_sessions') WHERE "
                                "name='DocumentIndex'"),
                  "TEXT");
        // The old row keeps its 1.5 pages and has no document; the raw reader gives an SQL NULL as
        // the text NULL.
        EXPECT_EQ(raw.Query("SELECT PagesAdded, DocumentIndex FROM productivity_sessions"), (Rows{{"1.5", "NULL"}}));
        EXPECT_NE(raw.TableSQL("documents"), "");
    }
    // The upgraded file serves the queries and the new rows as a new one does.
    const std::int64_t document = database.InsertDocument(SVUUID::Generate(), "/scripts/a.svx");
    ASSERT_NE(document, -1);
    // Adds 2.0 pages and 600 seconds to the day of the old session, so the sums below, 3.5 pages
    // and 400 + 600 seconds, come out only if old and new rows are counted together.
    StoreSession(database, kMonday + 7200, 600, 2.0f);
    EXPECT_FLOAT_EQ(database.GetPagesAddedOnDay(kMonday + 5), 3.5f);
    EXPECT_EQ(database.GetSecondsOnDay(kMonday), 400 + 600);
    std::string id;
    EXPECT_EQ(database.FindDocument("/scripts/a.svx", id), document);
}

TEST_F(ProductivityDatabaseTest, FilesItCannotUpgrade) {
    struct Case {
        const char* name;
        std::function<void(ProductivityDatabaseTest&)> make;
        bool usable;
    };
    // Builds a case's file by letting the manager create a current one and then adding version 3
    // beside version 2. With fits false a session column is dropped too, so the two cases differ
    // in the columns alone.
    const auto newer = [](bool fits) {
        return [fits](ProductivityDatabaseTest& test) {
            {
                SVProductivityDatabaseMgr current;
                ASSERT_TRUE(current.Initialize());
            }
            SVRawDatabase raw(test.FilePath());
            raw.Execute("INSERT INTO db_version VALUES (3)");
            if (!fits)
                raw.Execute("ALTER TABLE productivity_sessions DROP COLUMN WordsDeleted");
        };
    };
    // What decides is whether the needed columns are there, not the version number: a newer file
    // that has them is used as it is. The last case is 4098 bytes without a SQLite header.
    const std::vector<Case> cases{
        {"newer version whose columns fit", newer(true), true},
        {"newer version missing a column", newer(false), false},
        {"random bytes", [](ProductivityDatabaseTest& test) { test.WriteFile(std::string(4096, '\x5a') + "\x01\x02"); },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share the fixture's home, so the file of the case before has to go.
        std::filesystem::remove_all(DataFolder());
        c.make(*this);
        // Taken before the manager touches the file, for the byte comparison at the end of the
        // refused cases.
        const std::string before = SVTempHome::ReadFile(FilePath());
        SVProductivityDatabaseMgr database;
        EXPECT_EQ(database.Initialize(), c.usable);
        auto session = std::make_shared<SVProductivitySession>(SVUUID::Generate(), -1, kMonday, 0);
        if (c.usable) {
            EXPECT_TRUE(database.IsNewerSchema());
            EXPECT_NE(database.InsertSession(session), -1);
            database.Close();
            SVRawDatabase raw(FilePath());
            // Both version rows are still there: using a newer file neither lowers its version nor
            // adds to the table.
            EXPECT_EQ(raw.Query("SELECT version FROM db_version ORDER BY 1"), (Rows{{"2"}, {"3"}}));
        } else {
            // After a failed Initialize the manager can still be called: inserts give -1, a goal
            // is null and the streak is 1, the same as for a file with nothing recorded.
            EXPECT_EQ(database.InsertSession(session), -1);
            EXPECT_EQ(database.InsertAppSession(), -1);
            EXPECT_EQ(database.GetActiveGoal(1), nullptr);
            EXPECT_EQ(database.GetCurrentStreak(), 1);
            // Closed before the file is read, so that anything written on closing would also show
            // as a difference.
            database.Close();
            EXPECT_EQ(SVTempHome::ReadFile(FilePath()), before);
        }
    }
}

TEST_F(ProductivityDatabaseTest, EmptyFileIsSetUpAsNew) {
    // SQLite takes a file of zero bytes for an empty database, so the file exists but has no
    // tables. The three goal types show that it was seeded and not just opened.
    WriteFile("");
    SVProductivityDatabaseMgr database;
    ASSERT_TRUE(database.Initialize());
    SVRawDatabase raw(FilePath());
    EXPECT_EQ(raw.QueryText("SELECT COUNT(*) FROM goal_types"), "3");
}

TEST_F(ProductivityDatabaseTest, StoresAndReadsRows) {
    SVProductivityDatabaseMgr database;
    ASSERT_TRUE(database.Initialize());

    auto sprint = std::make_shared<SVDBWritingSprint>(kMonday, 3600, -1, -1);
    // The id from the insert is put back on the object, so that the later update is for the row
    // just written. The goal below is handled the same way.
    sprint->SetSessionId(database.InsertSprint(sprint));
    sprint->SetEndDate(kMonday + 900);
    sprint->SetActualSeconds(900);
    EXPECT_TRUE(database.UpdateSprint(sprint));

    // A goal of type 1 (Pages in the seeded table) and frequency 0 (Daily), starting on kMonday at
    // offset 3600, with a value of 2.5. The end date of -1 marks it as still running.
    auto pages = std::make_shared<SVProductivityGoal>(1, 0, kMonday, 3600, -1, 2.5f);
    pages->SetGoalId(database.InsertGoal(pages));
    const auto active = database.GetActiveGoal(1);
    ASSERT_NE(active, nullptr);
    EXPECT_EQ(active->GetGoalId(), pages->GetGoalId());
    EXPECT_EQ(active->GetGoalFrequency(), 0);
    EXPECT_FLOAT_EQ(active->GetGoalValue(), 2.5f);
    EXPECT_EQ(active->GetStartDate(), kMonday);
    EXPECT_EQ(active->GetGMTOffset(), 3600);
    EXPECT_EQ(active->GetEndDate(), -1);
    // Active goals are looked up by type, so the running pages goal does not answer for type 0.
    EXPECT_EQ(database.GetActiveGoal(0), nullptr);
    pages->SetEndDate(kMonday + 60);
    EXPECT_TRUE(database.EndGoal(pages));
    // Once it has an end date, the goal is no longer active.
    EXPECT_EQ(database.GetActiveGoal(1), nullptr);

    std::string id;
    EXPECT_EQ(database.FindDocument("", id), -1);
    const SVUUID uuid = SVUUID::Generate();
    // A document without a path can be stored, but no path finds it until UpdateDocumentPath gives
    // it one; its row and its id stay the same.
    const std::int64_t untitled = database.InsertDocument(uuid, "");
    EXPECT_EQ(database.FindDocument("/new/place.svx", id), -1);
    EXPECT_TRUE(database.UpdateDocumentPath("/new/place.svx", untitled));
    EXPECT_EQ(database.FindDocument("/new/place.svx", id), untitled);
    EXPECT_EQ(id, uuid.ToString());

    SVRawDatabase raw(FilePath());
    EXPECT_EQ(raw.Query("SELECT SecondsGoals, ActualSeconds, StartDate, EndDate, GMTOffset FROM writing_sprints"),
              (Rows{{"NULL", "900", std::to_string(kMonday), std::to_string(kMonday + 900), "3600"}}));
}

TEST_F(ProductivityDatabaseTest, StatisticsOfSmallFiles) {
    SVProductivityDatabaseMgr database;
    ASSERT_TRUE(database.Initialize());
    // Nothing recorded.
    EXPECT_EQ(database.GetSecondsSince(0), 0);
    EXPECT_EQ(database.GetFirstSessionStart(), 0);
    // The streaks have a floor of 1, even with no rows at all.
    EXPECT_EQ(database.GetCurrentStreak(), 1);
    EXPECT_EQ(database.GetLongestStreak(), 1);
    EXPECT_EQ(database.GetPeakDays(), "");
    EXPECT_EQ(database.GetPeakTimes(), "");

    // App sessions on Monday, Tuesday (twice) and Wednesday; writing on Friday and Saturday; pages
    // 3 on Monday (a session at 23:50 that runs into Tuesday), 5 on Thursday of the week after, 4
    // on Saturday.
    for (const std::int64_t at : {kMonday + 36000, kMonday + kDay + 36000, kMonday + kDay + 50000,
                                  kMonday + 2 * kDay + 100})
        StoreAppSession(database, at);
    StoreSession(database, kMonday + 23 * 3600 + 50 * 60, 1800, 3.0f, 120);
    StoreSession(database, kMonday + 4 * kDay + 14 * 3600, 90, 0.0f, 30);
    StoreSession(database, kMonday + 5 * kDay + 13 * 3600, 60, 4.0f);
    StoreSession(database, kMonday + 10 * kDay + 14 * 3600 + 5, 60, 5.0f);
    EXPECT_EQ(database.GetCurrentStreak(), 1);
    // Monday to Wednesday, from the app sessions. Friday and Saturday make a run of only 2, and
    // the Thursday of the next week stands alone, which gives the current streak of 1.
    EXPECT_EQ(database.GetLongestStreak(), 3);
    // Pages by weekday are Thursday 5, Saturday 4 and Monday 3; only the best two are named.
    EXPECT_EQ(database.GetPeakDays(), "Thu & Sat");
    EXPECT_EQ(database.GetPeakTimes(), "2-3pm, 1-2pm"); // 14:00 has 5 pages, 13:00 4
    EXPECT_FLOAT_EQ(database.GetPagesAddedOnDay(kMonday + 10), 3.0f);
    // A session belongs wholly to the day and hour it starts in. The one from 23:50 ends at 00:20
    // on Tuesday, yet its 3 pages count for Monday and its 120 words for hour 23.
    EXPECT_FLOAT_EQ(database.GetPagesAddedOnDay(kMonday + kDay), 0.0f);
    EXPECT_FLOAT_EQ(database.GetWordsAddedInHour(23, kMonday + 3), 120.0f);
    EXPECT_EQ(database.GetSecondsInHour(14, kMonday + 4 * kDay), 90);
    EXPECT_EQ(database.GetFirstSessionStart(), kMonday + 23 * 3600 + 50 * 60);
    // The bound is midnight on Saturday: 4 pages from that day and 5 from the Thursday after it.
    EXPECT_FLOAT_EQ(database.GetPagesAddedSince(kMonday + 5 * kDay), 9.0f);

    // Month totals keep their fractions.
    StoreSession(database, kMonday + 20 * kDay, 60, 2.5f);
    StoreSession(database, kMonday + 21 * kDay, 60, 3.75f);
    // All five sessions with pages lie in March, the last two on the 24th and 25th, so the sum is
    // 18.25 and April has nothing.
    EXPECT_FLOAT_EQ(database.GetPagesAddedInMonth(3, 2024), 3.0f + 4.0f + 5.0f + 6.25f);
    EXPECT_FLOAT_EQ(database.GetPagesAddedInMonth(4, 2024), 0.0f);
}

TEST(ProductivityPeakTimes, LabelsOfTheBestHours) {
    struct Case {
        std::vector<std::pair<int, double>> hours; // hour, pages
        const char* label;
    };
    // At most two hours are named, the best first. They merge into one range only if the second
    // best directly follows the best: 13 then 14 gives 1-3pm, but 14 then 13 stays apart. In the
    // last case the hour with 0.5 pages is dropped.
    const std::vector<Case> cases{
        {{{14, 5.0}, {13, 4.0}}, "2-3pm, 1-2pm"}, {{{13, 5.0}, {14, 4.0}}, "1-3pm"},
        {{{10, 5.0}, {11, 4.0}}, "10am-12pm"},    {{{11, 5.0}, {12, 4.0}}, "11am-1pm"},
        {{{22, 5.0}, {23, 4.0}}, "10pm-12am"},    {{{0, 1.0}}, "12-1am"},
        {{{9, 1.0}, {16, 3.0}, {3, 0.5}}, "4-5pm, 9-10am"},
    };
    for (const Case& c : cases) {
        // A home for each case, since hours left from an earlier case would change the ranking.
        SVTempHome home;
        ManualProductivityClock clock{kMonday};
        SVProductivityDatabaseMgr database;
        ASSERT_TRUE(database.Initialize());
        for (const auto& [hour, pages] : c.hours) {
            auto session = std::make_shared<SVProductivitySession>(SVUUID::Generate(), 1, kMonday + hour * 3600, 0);
            session->SetSessionId(database.InsertSession(session));
            session->AddPages(static_cast<float>(pages));
            // These sessions get no end date; their pages count all the same, in the hour of the
            // start.
            database.UpdateSession(session);
        }
        EXPECT_EQ(database.GetPeakTimes(), c.label);
    }
    // The am or pm is written once if both ends share it, and twice where the hour runs into noon
    // or midnight, as for 11 and 23. Hour 0 is shown as 12.
    const std::vector<std::pair<int, const char*>> labels{{0, "12-1am"},  {9, "9-10am"},  {11, "11am-12pm"},
                                                          {12, "12-1pm"}, {13, "1-2pm"},  {23, "11pm-12am"}};
    for (const auto& [hour, label] : labels)
        EXPECT_EQ(SVProductivityDatabaseMgr::GetHourRangeLabel(hour), label) << hour;
}

// The range queries over the index give what the calendar comparisons over every row give.
TEST_F(ProductivityDatabaseTest, RangeQueriesAgreeWithCalendarComparisons) {
    SVProductivityDatabaseMgr database;
    ASSERT_TRUE(database.Initialize());
    sv::productivity::test::SeedPlan plan;
    plan.firstDay = kMonday - 40 * kDay; // across two year ends is the job of the seeded year below
    plan.days = 70;
    ASSERT_TRUE(sv::productivity::test::SeedProductivityFile(database, plan));
    sv::productivity::test::ReferenceStatistics reference(database);
    using Ref = sv::productivity::test::ReferenceStatistics;
    // Runs from one day before the planned 70 days to one day after them, 72 in all, so that empty
    // days at both edges are compared too.
    for (std::int64_t day = plan.firstDay - kDay; day < plan.firstDay + (plan.days + 1) * kDay; day += kDay) {
        // 03:25:45 into the day. The queries have to find the bounds of the day themselves, and
        // the hour queries must take only the day from this moment and the hour from their
        // argument.
        const std::int64_t moment = day + 12345;
        // ASSERT ends the test at the first difference; with 51 comparisons a day, one wrong bound
        // could otherwise report thousands of failures.
        ASSERT_FLOAT_EQ(database.GetPagesAddedOnDay(moment), static_cast<float>(reference.OnDay(Ref::kPages, moment)));
        ASSERT_FLOAT_EQ(database.GetWordsAddedOnDay(moment), static_cast<float>(reference.OnDay(Ref::kWords, moment)));
        ASSERT_EQ(database.GetSecondsOnDay(moment), static_cast<std::int64_t>(reference.OnDay(Ref::kSeconds, moment)));
        for (int hour = 0; hour < 24; hour += 1) {
            ASSERT_FLOAT_EQ(database.GetPagesAddedInHour(hour, moment),
                            static_cast<float>(reference.InHour(Ref::kPages, hour, moment)));
            ASSERT_EQ(database.GetSecondsInHour(hour, moment),
                      static_cast<std::int64_t>(reference.InHour(Ref::kSeconds, hour, moment)));
        }
    }
    // The plan covers 24 January to 2 April 2024, so the months cover partly filled, full and
    // empty ones, and 2023 lies wholly outside it.
    for (int month = 1; month <= 12; ++month) {
        EXPECT_FLOAT_EQ(database.GetPagesAddedInMonth(month, 2024),
                        static_cast<float>(reference.InMonth(Ref::kPages, month, 2024)));
        EXPECT_FLOAT_EQ(database.GetWordsAddedInMonth(month, 2023),
                        static_cast<float>(reference.InMonth(Ref::kWords, month, 2023)));
        EXPECT_EQ(database.GetSecondsInMonth(month, 2024),
                  static_cast<std::int64_t>(reference.InMonth(Ref::kSeconds, month, 2024)));
    }
    EXPECT_FLOAT_EQ(database.GetPagesAddedSince(kMonday), static_cast<float>(reference.Since(Ref::kPages, kMonday)));
    EXPECT_EQ(database.GetSecondsSince(kMonday), static_cast<std::int64_t>(reference.Since(Ref::kSeconds, kMonday)));
    EXPECT_EQ(database.GetCurrentStreak(), reference.CurrentStreak());
    EXPECT_EQ(database.GetLongestStreak(), reference.LongestStreak());
    // Makes sure the seeded days hold a real run; otherwise both sides could agree on the floor of
    // 1 and prove nothing.
    EXPECT_GT(database.GetLongestStreak(), 2);
}

TEST_F(ProductivityDatabaseTest, StreaksAgreeOnSeededFiles) {
    struct Case {
        int days, gapEvery, appOnlyEvery;
    };
    // The plans start 300 days before kMonday. The one of 400 days reaches 100 days past it, the
    // others end well before it, and the last is a single day.
    for (const Case& c : {Case{400, 9, 11}, Case{60, 0, 0}, Case{45, 5, 3}, Case{1, 0, 0}}) {
        // Gives each case an empty file in place of the fixture's. Declared before the manager, so
        // it is destroyed after it.
        SVTempHome caseHome;
        SVProductivityDatabaseMgr database;
        ASSERT_TRUE(database.Initialize());
        sv::productivity::test::SeedPlan plan;
        plan.firstDay = kMonday - 300 * kDay;
        plan.days = c.days;
        plan.gapEvery = c.gapEvery;
        plan.appOnlyEvery = c.appOnlyEvery;
        plan.sessionsPerDay = 1;
        ASSERT_TRUE(sv::productivity::test::SeedProductivityFile(database, plan));
        sv::productivity::test::ReferenceStatistics reference(database);
        EXPECT_EQ(database.GetCurrentStreak(), reference.CurrentStreak()) << c.days;
        EXPECT_EQ(database.GetLongestStreak(), reference.LongestStreak()) << c.days;
    }
}

TEST_F(ProductivityDatabaseTest, ResetLeavesWhatANewFileHolds) {
    SVProductivityDatabaseMgr database;
    ASSERT_TRUE(database.Initialize());
    sv::productivity::test::SeedPlan plan;
    plan.firstDay = kMonday;
    ASSERT_TRUE(sv::productivity::test::SeedProductivityFile(database, plan));
    // Type 2 is Time. With this goal and the document below, tables that the other calls may leave
    // empty have rows to clear.
    database.InsertGoal(std::make_shared<SVProductivityGoal>(2, 0, kMonday, 0, -1, 1800.0f));
    database.InsertDocument(SVUUID::Generate(), "/a.svx");
    // The manager stays in use after Reset without another Initialize.
    database.Reset();
    EXPECT_EQ(database.GetLongestStreak(), 1);
    EXPECT_EQ(database.GetSecondsSince(0), 0);
    EXPECT_EQ(database.GetActiveGoal(2), nullptr);
    SVRawDatabase raw(FilePath());
    // The first column adds up the rows of the five data tables, so a single leftover row makes it
    // non-zero. The others show that the lookup rows and the version are still those of a new
    // file.
    EXPECT_EQ(raw.Query("SELECT (SELECT COUNT(*) FROM app_sessions) + (SELECT COUNT(*) FROM productivity_sessions) + "
                        "(SELECT COUNT(*) FROM writing_sprints) + (SELECT COUNT(*) FROM productivity_goals) + "
                        "(SELECT COUNT(*) FROM documents), (SELECT COUNT(*) FROM goal_types), (SELECT COUNT(*) FROM "
                        "goal_frequencies), (SELECT MAX(version) FROM db_version)"),
              (Rows{{"0", "3", "4", "2"}}));
}

TEST_F(ProductivityDatabaseTest, StreaksFollowChangesOfTheFile) {
    SVProductivityDatabaseMgr database;
    ASSERT_TRUE(database.Initialize());
    StoreAppSession(database, kMonday + 100);
    EXPECT_EQ(database.GetCurrentStreak(), 1);
    StoreSession(database, kMonday + kDay + 100, 60, 1.0f); // written here
    // The clock still stands on Monday, so the 2 is counted back from the latest day on file and
    // not from the clock's day. App sessions and writing sessions add to the same run.
    EXPECT_EQ(database.GetCurrentStreak(), 2);
    {
        // Written over a second connection while the manager has the file open and has already
        // answered 2. A result kept from that call would be out of date, so the manager has to
        // notice changes it did not make.
        SVRawDatabase other(FilePath()); // written by another program
        other.Execute("INSERT INTO app_sessions(StartDate, GMTOffset) VALUES (" + std::to_string(kMonday + 2 * kDay) +
                      ", 0)");
    }
    EXPECT_EQ(database.GetCurrentStreak(), 3);
    EXPECT_EQ(database.GetLongestStreak(), 3);
    // A session before 1970 falls into its own day.
    StoreSession(database, -100, 10, 1.0f);
    EXPECT_EQ(database.GetLongestStreak(), 3);
    // -100 is 23:58:20 on the last day of 1969. Dividing by 86400 and cutting towards zero would
    // put -100, -50 and 50 all into day 0; rounding down puts the first two into day -1 and keeps
    // them apart from 50.
    EXPECT_FLOAT_EQ(database.GetPagesAddedOnDay(-50), 1.0f);
    EXPECT_FLOAT_EQ(database.GetPagesAddedOnDay(50), 0.0f);
}

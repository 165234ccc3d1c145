/*
 * Checks the events.db store against real SQLite files in the fixture's private home. A test lets
 * the manager create the file or builds an older or newer one with raw SQL, runs the manager on
 * it, and reads the outcome through a raw connection, so the checks do not rest on the manager's
 * own reading. The tests that try several files in a row delete the previous one first, because
 * every manager and raw connection here opens the same path.
 */
#include "AnalyticsFixture.h"

#include "support/SVDatabaseTestSupport.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace sv::analytics::test {
namespace {

using Rows = std::vector<std::vector<std::string>>;

// The order counts for a newly created file, which is compared with this list as it stands; the
// upgrade test sorts both sides first.
const std::vector<std::string> kNineColumns{"Now",        "Category", "Name",      "User",     "Hardware",
                                            "Properties", "Traits",   "SessionId", "SVVersion"};

// An event with all nine columns filled. The empty user, properties and traits are still values,
// so they satisfy NOT NULL. Now is the table's key, so two events meant to be stored together need
// different values for it.
SVAnalyticsEvent FullEvent(const std::string& now, const std::string& name) {
    return {{kNow, now},           {kCategory, "Cat"}, {kName, name},       {kUser, ""},
            {kHardware, "device"}, {kProperties, ""},  {kTraits, ""},       {kSessionId, "77"},
            {kVersion, "13.3.4 Build 117"}};
}

// Deletes events.db with its write-ahead log.
void RemoveEventsFile() {
    // SQLite keeps the log and its shared-memory index beside the database, and a log left behind
    // could be taken for part of the next file of that name. A file that does not exist is no
    // error here, so the result of the removal is ignored.
    for (const char* suffix : {"", "-wal", "-shm"})
        std::remove((EventsPath() + suffix).c_str());
}

class SVAnalyticsDatabaseMgrTest : public AnalyticsTest {
protected:
    std::vector<SVAnalyticsEvent> Load(SVAnalyticsDatabaseMgr& store) {
        std::vector<SVAnalyticsEvent> events;
        // The result of the load is not looked at; a load that brings nothing shows up as an empty
        // vector.
        store.LoadEvents(events);
        return events;
    }
};

TEST_F(SVAnalyticsDatabaseMgrTest, ANewFileHasTheNineColumnsInOrderAndVersionFourOnceHoweverOftenItIsOpened) {
    // The first pass creates the file and the next two open an existing one. The single version
    // row expected below shows that reopening added no second one.
    for (int run = 0; run < 3; ++run) {
        SVAnalyticsDatabaseMgr store;
        ASSERT_TRUE(store.Initialize());
        EXPECT_FALSE(store.IsNewerSchema());
    }
    SVRawDatabase raw(EventsPath());
    EXPECT_EQ(raw.ColumnNames("events"), kNineColumns);
    EXPECT_EQ(raw.Query("SELECT version FROM db_version"), (Rows{{"4"}}));
    EXPECT_NE(raw.TableSQL("events").find("[Now] TEXT NOT NULL PRIMARY KEY"), std::string::npos);
}

// Files of the three versions that kept no version, as earlier programs left them: the rows are
// loaded before the upgrade, then the columns become the nine of version 4.
TEST_F(SVAnalyticsDatabaseMgrTest, FilesOfVersionsOneToThreeLoadTheirRowsAndAreUpgradedToVersionFour) {
    // The loaded event has keys only for columns its file had: version 1 gives five fields, with
    // no empty Properties or Traits, and the 'v' of its Value column does not appear in it.
    const struct Case {
        int version;
        const char* create;
        const char* insert;
        SVAnalyticsEvent loaded;
    } cases[] = {
        {1, "CREATE TABLE events (Now TEXT NOT NULL PRIMARY KEY, Category TEXT NOT NULL, Name TEXT NOT NULL, "
            "User TEXT NOT NULL, Hardware TEXT NOT NULL, Value TEXT NOT NULL)",
         "INSERT INTO events VALUES ('1000', 'C', 'Old', 'u', 'h', 'v')",
         {{kNow, "1000"}, {kCategory, "C"}, {kName, "Old"}, {kUser, "u"}, {kHardware, "h"}}},
        {2, "CREATE TABLE events (Now TEXT NOT NULL PRIMARY KEY, Category TEXT NOT NULL, Name TEXT NOT NULL, "
            "User TEXT NOT NULL, Hardware TEXT NOT NULL, Properties TEXT NOT NULL, Traits TEXT NOT NULL)",
         "INSERT INTO events VALUES ('2000', 'C', 'Two', 'u', 'h', '{}', '')",
         {{kNow, "2000"}, {kCategory, "C"}, {kName, "Two"}, {kUser, "u"}, {kHardware, "h"}, {kProperties, "{}"},
          {kTraits, ""}}},
        {3, "CREATE TABLE events (Now TEXT NOT NULL PRIMARY KEY, Category TEXT NOT NULL, Name TEXT NOT NULL, "
            "User TEXT NOT NULL, Hardware TEXT NOT NULL, Properties TEXT NOT NULL, Traits TEXT NOT NULL, "
            "SessionId TEXT NOT NULL)",
         "INSERT INTO events VALUES ('3000', 'C', 'Three', 'u', 'h', '', '', '9')",
         {{kNow, "3000"}, {kCategory, "C"}, {kName, "Three"}, {kUser, "u"}, {kHardware, "h"}, {kProperties, ""},
          {kTraits, ""}, {kSessionId, "9"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        RemoveEventsFile();
        {
            // The inner scope ends the raw connection before the manager opens the file.
            SVRawDatabase raw(EventsPath());
            raw.Execute(c.create);
            raw.Execute(c.insert);
        }
        // As at start-up: a fresh manager loads first, then settles the file.
        SVAnalyticsDatabaseMgr store;
        EXPECT_EQ(Load(store), std::vector<SVAnalyticsEvent>{c.loaded});
        // These files have no db_version table and differ in their columns alone, so the number
        // cannot come from a stored row. It is read before Initialize, while the file still has
        // its old form.
        EXPECT_EQ(store.GetStoredVersion(), c.version);
        ASSERT_TRUE(store.Initialize());
        SVRawDatabase raw(EventsPath());
        std::vector<std::string> columns = raw.ColumnNames("events");
        // Columns added to an existing table need not land in the order of a new file, so only the
        // set is compared. Equality also means that version 1's Value column is gone.
        std::sort(columns.begin(), columns.end());
        std::vector<std::string> nine = kNineColumns;
        std::sort(nine.begin(), nine.end());
        EXPECT_EQ(columns, nine);
        EXPECT_EQ(raw.Query("SELECT version FROM db_version"), (Rows{{"4"}}));
        // The upgraded table takes an insert of all nine columns, and the old row is still there.
        EXPECT_TRUE(store.InsertEvent(FullEvent("5000", "New")));
        EXPECT_EQ(raw.QueryText("SELECT COUNT(*) FROM events"), "2");
    }
}

TEST_F(SVAnalyticsDatabaseMgrTest, ANewerFileIsUsedWhenItsColumnsFitAndOtherwiseLeftUntouchedWithTheStoreOff) {
    const struct Case {
        const char* extra;
        bool usable;
    } cases[] = {
        {", Extra TEXT", true},  // a newer column the insert need not fill
        {"", true},
    };
    for (const Case& c : cases) {
        RemoveEventsFile();
        {
            SVRawDatabase raw(EventsPath());
            // The extra text goes in before the closing parenthesis, so an empty one gives exactly
            // the nine columns.
            raw.Execute(std::string("CREATE TABLE events (Now TEXT NOT NULL PRIMARY KEY, Category TEXT NOT NULL, "
                                    "Name TEXT NOT NULL, User TEXT NOT NULL, Hardware TEXT NOT NULL, Properties "
                                    "TEXT NOT NULL, Traits TEXT NOT NULL, SessionId TEXT NOT NULL, SVVersion TEXT "
                                    "NOT NULL") + c.extra + ")");
            raw.Execute("CREATE TABLE db_version (version INTEGER PRIMARY KEY NOT NULL)");
            // Version 5 is one above the 4 this program writes, and it must still be there
            // afterwards: a newer file is never marked down.
            raw.Execute("INSERT INTO db_version VALUES (5)");
        }
        SVAnalyticsDatabaseMgr store;
        ASSERT_EQ(store.Initialize(), c.usable);
        EXPECT_TRUE(store.IsNewerSchema());
        // Extra may be null, so an insert that names only the nine columns succeeds.
        EXPECT_TRUE(store.InsertEvent(FullEvent("1", "E")));
        SVRawDatabase raw(EventsPath());
        EXPECT_EQ(raw.Query("SELECT version FROM db_version"), (Rows{{"5"}}));
    }
    // A newer file without the columns this program writes: nothing is written into it.
    RemoveEventsFile();
    {
        SVRawDatabase raw(EventsPath());
        raw.Execute("CREATE TABLE events (Id INTEGER PRIMARY KEY, Payload TEXT)");
        raw.Execute("CREATE TABLE db_version (version INTEGER PRIMARY KEY NOT NULL)");
        raw.Execute("INSERT INTO db_version VALUES (5)");
    }
    // The table's definition is taken before the manager sees the file, to show afterwards that no
    // column was added.
    const std::string before = SVRawDatabase(EventsPath()).TableSQL("events");
    SVAnalyticsDatabaseMgr store;
    EXPECT_FALSE(store.Initialize());
    EXPECT_FALSE(store.InsertEvent(FullEvent("1", "E")));
    SVRawDatabase raw(EventsPath());
    EXPECT_EQ(raw.TableSQL("events"), before);
    EXPECT_EQ(raw.Query("SELECT version FROM db_version"), (Rows{{"5"}}));
    EXPECT_EQ(raw.QueryText("SELECT COUNT(*) FROM events"), "0");
}

TEST_F(SVAnalyticsDatabaseMgrTest, RowsAreStoredUpdatedAndDeletedByNowWithOnlyTheNineColumnNames) {
    SVAnalyticsDatabaseMgr store;
    ASSERT_TRUE(store.Initialize());
    EXPECT_TRUE(store.InsertEvent(FullEvent("10", "A")));
    // The key refuses a second event of the same millisecond; the file keeps the first.
    EXPECT_FALSE(store.InsertEvent(FullEvent("10", "B")));
    // Without a name nothing is stored; a missing category, properties or traits are stored empty.
    SVAnalyticsEvent nameless = FullEvent("11", "X");
    nameless.erase(kName);
    EXPECT_FALSE(store.InsertEvent(nameless));
    SVAnalyticsEvent sparse = FullEvent("12", "S");
    sparse.erase(kCategory);
    sparse.erase(kProperties);
    sparse.erase(kTraits);
    // The event ID is not one of the nine columns; the insert succeeds all the same and leaves it
    // out.
    sparse[kEventId] = "kept in memory";
    EXPECT_TRUE(store.InsertEvent(sparse));

    // The value holds a quote and SQL text. Read back unchanged below, with the table still there,
    // it shows that values are stored as data and not run as part of the statement.
    EXPECT_TRUE(store.UpdateField(FullEvent("12", "S"), kTraits, R"({"a":"b'); DROP TABLE events; --"})"));
    // Names other than the nine columns never reach a statement.
    EXPECT_FALSE(store.UpdateField(FullEvent("12", "S"), kEventId, "x"));
    // SQL has no parameters for column names, so a name would have to go into the statement's
    // text, where this one's "]" would close a bracketed name early. It has to be refused before
    // that.
    EXPECT_FALSE(store.UpdateField(FullEvent("12", "S"), "Name] = 'x'; DROP TABLE events; --", "x"));

    SVRawDatabase raw(EventsPath());
    EXPECT_EQ(raw.Query("SELECT Now, Category, Name, Traits FROM events ORDER BY Now"),
              (Rows{{"10", "Cat", "A", ""}, {"12", "", "S", R"({"a":"b'); DROP TABLE events; --"})"}}));
    // The name differs from the stored "A", yet the row goes: a row is matched by Now alone.
    EXPECT_TRUE(store.DeleteEvent(FullEvent("10", "whatever")));
    EXPECT_EQ(raw.Query("SELECT Now FROM events"), (Rows{{"12"}}));

    // A new manager loads what is stored, without the in-memory key.
    SVAnalyticsDatabaseMgr again;
    const std::vector<SVAnalyticsEvent> loaded = Load(again);
    ASSERT_EQ(loaded.size(), 1u);
    EXPECT_EQ(loaded[0].count(kEventId), 0u);
    EXPECT_EQ(FieldOf(loaded[0], kName), "S");
    ASSERT_TRUE(again.Initialize());
    // The rows go but the table stays, or the count below could not be read.
    EXPECT_TRUE(again.DeleteAllEvents());
    EXPECT_EQ(raw.QueryText("SELECT COUNT(*) FROM events"), "0");
}

} // namespace
} // namespace sv::analytics::test

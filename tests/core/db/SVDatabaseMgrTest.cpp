/*
 * Drives the database manager against real SQLite files in a temporary folder. Many tests first
 * call it while closed, where it must answer with false, null or a neutral value, and then open it
 * and repeat the work. SVRawDatabase supplies a second, independent connection, used to look at
 * what the file really holds or to take a lock. Expected SQLite errors are caught from stderr, so
 * that the log text can be checked or kept out of the test output. The order of the tests does not
 * matter, as the fixture gives each one its own folder and manager.
 */
#include "core/db/SVDatabaseMgr.h"

#include "support/runtime/SVChildProcess.h"
#include "support/SVDatabaseTestSupport.h"
#include "support/scoped/SVTempHome.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <future>
#include <stdexcept>
#include <thread>

using sv::db::Column;
using sv::db::ColumnMap;
using sv::db::Param;
using sv::db::RowMap;
using sv::db::Table;
using sv::db::Value;

namespace {

class DatabaseMgrTest : public ::testing::Test {
protected:
    std::string Path() const { return folder.File("test.db"); }

    // A table t(id INTEGER PRIMARY KEY, name TEXT) registered through the manager.
    Table* MakeNamesTable() {
        mgr.AddTable(Table(&mgr, "t",
                           {{"id", Column("id", sv::db::kIntegerColumn, Column::kPrimaryKey | Column::kNotNull)},
                            {"name", Column("name", sv::db::kTextColumn)}}));
        return mgr.FindTable("t");
    }

    // The table name is pasted into the SQL, so pass only names that the test itself wrote.
    int Count(const std::string& table) {
        return static_cast<int>(mgr.QueryInt("SELECT count(*) FROM " + table, {}));
    }

    // Declared before mgr, whose initializer asks it for the path; in reverse, the manager is
    // destroyed first and the folder after it.
    SVTempFolder folder;
    SVTestDatabaseMgr mgr{folder.File("test.db")};
};

} // namespace

TEST_F(DatabaseMgrTest, OpensOnceAndCreatesTheFile) {
    // Constructing the manager does not open it; the handle appears with Open, and a second Open
    // returns the same one.
    EXPECT_EQ(mgr.GetDatabase(), nullptr);
    sqlite3* handle = mgr.Open();
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(mgr.Open(), handle);
    EXPECT_EQ(mgr.GetDatabase(), handle);
    EXPECT_TRUE(std::filesystem::exists(Path()));
}

TEST(DatabaseMgrFolder, FilesLiveInTheApplicationDataFolder) {
    // The home comes first, because the manager's directory is expected beneath its data folder.
    const SVTempHome home;
    const SVTestDatabaseMgr mgr("");
    EXPECT_EQ(mgr.GetDirectory().GetPath(), home.GetDataHome() + "/Scrivora/Scrivora 13/");
}

TEST_F(DatabaseMgrTest, EmptyPathNeverOpens) {
    SVTestDatabaseMgr nowhere("");
    // Asked twice, to show that the first refusal leaves nothing behind that a second Open would
    // return.
    EXPECT_EQ(nowhere.Open(), nullptr);
    EXPECT_EQ(nowhere.Open(), nullptr);
    EXPECT_FALSE(nowhere.Close());
}

// A failed open keeps no handle (the leak checker sees one that is not released), logs, and leaves
// the file as it was.
TEST_F(DatabaseMgrTest, FilesThatCannotBeOpenedAreRefused) {
    const std::string notADatabase = folder.File("corrupt.db");
    std::string bytes;
    // A repeatable pattern whose first byte is 13, so the file cannot begin with SQLite's "SQLite
    // format 3" header.
    for (int i = 0; i < 4096; ++i)
        bytes += static_cast<char>((i * 7919 + 13) % 251);
    SVTempHome::WriteFile(notADatabase, bytes);

    // The second path fails for another reason: SQLite creates a missing file but not the folders
    // above it.
    for (const std::string& path : {notADatabase, folder.File("missing/folder/x.db")}) {
        SCOPED_TRACE(path);
        SVTestDatabaseMgr bad(path);
        testing::internal::CaptureStderr();
        // SQLite reads the header of a file only when it first needs it, so a null here means that
        // Open also looks into the file instead of trusting the bare open call.
        EXPECT_EQ(bad.Open(), nullptr);
        EXPECT_FALSE(bad.Initialize());
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_NE(log.find("Cannot open database"), std::string::npos) << log;
        EXPECT_EQ(bad.GetDatabase(), nullptr);
        EXPECT_FALSE(bad.DoesTableExist("t"));
        EXPECT_EQ(bad.QueryInt("SELECT 1", {}), 0);
    }
    // Neither Open nor Initialize may replace or repair a file they cannot read; it could be a
    // user's damaged data.
    EXPECT_EQ(SVTempHome::ReadFile(notADatabase), bytes);
}

TEST_F(DatabaseMgrTest, CloseReleasesTheConnectionEvenWithALiveStatement) {
    EXPECT_FALSE(mgr.Close());
    ASSERT_TRUE(mgr.Open());
    // With a statement still alive, plain sqlite3_close would refuse with SQLITE_BUSY. Close must
    // succeed all the same and forget its handle.
    sv::db::Statement pending = mgr.Prepare("SELECT 1");
    ASSERT_FALSE(pending.IsEmpty());
    EXPECT_TRUE(mgr.Close());
    EXPECT_EQ(mgr.GetDatabase(), nullptr);
    EXPECT_FALSE(mgr.Close());
    // The statement is finalized after the close; SQLite then frees the connection.
}

TEST_F(DatabaseMgrTest, WaitsForALockHeldByAnotherConnection) {
    ASSERT_TRUE(mgr.Open());
    // The table is made before the other thread starts, so that both connections find it.
    ASSERT_TRUE(mgr.Execute("CREATE TABLE w(x INTEGER)"));

    std::promise<void> locked;
    std::thread other([&] {
        SVRawDatabase raw(Path());
        // BEGIN EXCLUSIVE takes the lock at once, before the promise is fulfilled.
        raw.Execute("BEGIN EXCLUSIVE; INSERT INTO w VALUES (1);");
        locked.set_value();
        // Held for a moment that is far below the manager's busy timeout.
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        raw.Execute("COMMIT;");
    });
    // Without this wait the insert below could run before the lock is taken, and the test would
    // pass without any waiting.
    locked.get_future().wait();
    const bool written = mgr.Execute("INSERT INTO w VALUES (2)");
    // Joined before the checks, as destroying a thread that is still joinable ends the program.
    other.join();
    EXPECT_TRUE(written);
    EXPECT_EQ(Count("w"), 2);
}

// Two copies of the program that read before they write in a transaction: the second waits for
// the first to commit instead of failing at once, and neither update is lost.
TEST_F(DatabaseMgrTest, TransactionsOfTwoProcessesWaitForEachOther) {
    {
        // The inner scope closes this connection before the child process is started.
        SVRawDatabase raw(Path());
        raw.Execute("CREATE TABLE c(n INTEGER); INSERT INTO c VALUES (0);");
    }
    // Reads the counter, lets the caller act, then writes the counter plus one.
    auto increment = [](SVDatabaseMgr& db, const std::function<void()>& afterReading) {
        // The read happens inside the transaction. If the write lock were taken only at the
        // UPDATE, both processes could read 0, and SQLite would refuse one of them at once instead
        // of letting it wait.
        return db.ExecuteTransaction([&] {
            const std::int64_t n = db.QueryInt("SELECT n FROM c", {});
            afterReading();
            return db.Execute("UPDATE c SET n = " + std::to_string(n + 1));
        });
    };
    const SVProcessSignal read;
    // The child makes its own manager. The parent opens its one only further down, because a
    // SQLite connection must not be carried across a fork.
    SVChildProcess first([&] {
        SVTestDatabaseMgr other(Path());
        return other.Open() && increment(other, [&] {
            read.Signal();
            // Long enough for the parent to reach its commit, well below the busy timeout.
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
        });
    });
    // From here on the child has read the counter and is still inside its transaction, so the
    // parent's attempt really overlaps it.
    ASSERT_TRUE(read.Wait());
    ASSERT_TRUE(mgr.Open());
    testing::internal::CaptureStderr();
    const bool second = increment(mgr, [] {});
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(first.Succeeded());
    EXPECT_TRUE(second) << log;
    // The counter goes from 0 to 1 to 2; a lost update would leave 1.
    EXPECT_EQ(mgr.QueryInt("SELECT n FROM c", {}), 2);
}

TEST_F(DatabaseMgrTest, ExecuteReportsErrors) {
    EXPECT_FALSE(mgr.Execute("CREATE TABLE x(a)")); // closed
    ASSERT_TRUE(mgr.Open());
    EXPECT_TRUE(mgr.Execute("CREATE TABLE x(a)"));
    testing::internal::CaptureStderr();
    EXPECT_FALSE(mgr.Execute("CREATE TABLE x(a)"));
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("table x already exists"), std::string::npos) << log;
}

TEST_F(DatabaseMgrTest, TransactionCommitsOrRollsBack) {
    bool called = false;
    // The function assigns and returns true, so a false result together with an unset flag shows
    // that it was not run on the closed manager.
    EXPECT_FALSE(mgr.ExecuteTransaction([&] { return called = true; }));
    EXPECT_FALSE(called);

    ASSERT_TRUE(mgr.Open());
    ASSERT_TRUE(mgr.Execute("CREATE TABLE x(a)"));
    auto insert = [this](int value) { return mgr.Execute("INSERT INTO x VALUES (" + std::to_string(value) + ")"); };

    EXPECT_TRUE(mgr.ExecuteTransaction([&] { return insert(1); }));
    // The insert itself works, but the function answers false, and that alone must undo the row.
    EXPECT_FALSE(mgr.ExecuteTransaction([&] { return insert(2) && false; }));
    // A function that throws: the exception passes on and nothing of the transaction is kept.
    EXPECT_THROW(mgr.ExecuteTransaction([&]() -> bool {
        insert(3);
        throw std::runtime_error("step failed");
    }),
                 std::runtime_error);
    // An empty function throws when it is called; the checks below show that this path leaves no
    // transaction open either.
    EXPECT_THROW(mgr.ExecuteTransaction(std::function<bool()>()), std::bad_function_call);
    // Of the rows 1, 2 and 3 only the first was committed, hence "1".
    EXPECT_EQ(mgr.QueryString("SELECT group_concat(a) FROM x", {}), "1");
    EXPECT_NE(sqlite3_get_autocommit(mgr.GetDatabase()), 0) << "a transaction was left open";

    // Inside a transaction a second one cannot begin: its function is not run.
    bool innerRan = false;
    // SQLite does not nest BEGIN. The refused inner call must not end the outer transaction, so
    // row 4 is still inserted and committed.
    EXPECT_TRUE(mgr.ExecuteTransaction([&] {
        testing::internal::CaptureStderr();
        const bool inner = mgr.ExecuteTransaction([&] { return innerRan = true; });
        testing::internal::GetCapturedStderr();
        return !inner && insert(4);
    }));
    EXPECT_FALSE(innerRan);
    EXPECT_EQ(mgr.QueryString("SELECT group_concat(a) FROM x", {}), "1,4");
}

TEST_F(DatabaseMgrTest, FailedCommitIsRolledBackAndReported) {
    ASSERT_TRUE(mgr.Open());
    ASSERT_TRUE(mgr.Execute("PRAGMA foreign_keys = ON"));
    ASSERT_TRUE(mgr.Execute("CREATE TABLE parent(id INTEGER PRIMARY KEY)"));
    ASSERT_TRUE(mgr.Execute("CREATE TABLE child(p INTEGER REFERENCES parent(id) DEFERRABLE INITIALLY DEFERRED)"));

    // The deferred key is checked only at COMMIT, which then fails.
    testing::internal::CaptureStderr();
    // No parent 42 exists, yet the INSERT succeeds and the function answers true; the false result
    // can only come from the commit.
    const bool committed = mgr.ExecuteTransaction([this] { return mgr.Execute("INSERT INTO child VALUES (42)"); });
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(committed);
    EXPECT_NE(log.find("FOREIGN KEY constraint failed"), std::string::npos) << log;
    // SQLite keeps the transaction open when a deferred key makes COMMIT fail, so the manager has
    // to roll back itself. A nonzero autocommit value means that no transaction is open.
    EXPECT_NE(sqlite3_get_autocommit(mgr.GetDatabase()), 0) << "the failed transaction was left open";
    EXPECT_EQ(Count("child"), 0);
}

TEST_F(DatabaseMgrTest, SchemaChecks) {
    EXPECT_FALSE(mgr.DoesTableExist("t"));
    ASSERT_TRUE(mgr.Open());
    ASSERT_TRUE(mgr.Execute("CREATE TABLE t(version INTEGER, Other TEXT)"));
    EXPECT_TRUE(mgr.DoesTableExist("t"));
    EXPECT_FALSE(mgr.DoesTableExist("T2"));
    EXPECT_FALSE(mgr.DoesTableExist("t' OR '1'='1")); // bound, not written into the text
    EXPECT_TRUE(mgr.DoesColumnExist("t", "version"));
    // Column names are compared with their case, although SQLite itself ignores case in them.
    EXPECT_FALSE(mgr.DoesColumnExist("t", "Version"));
    EXPECT_TRUE(mgr.DoesColumnExist("t", "Other"));
    EXPECT_FALSE(mgr.DoesColumnExist("missing", "version"));
    // The name tries to end the statement and add a DROP; the last check shows that the table
    // survived.
    EXPECT_FALSE(mgr.DoesColumnExist("t); DROP TABLE t; --", "version"));
    EXPECT_TRUE(mgr.DoesTableExist("t"));
}

TEST_F(DatabaseMgrTest, AddTableRegistersAndCreatesOnce) {
    const Table table(&mgr, "db_version",
                      {{"version", Column("version", sv::db::kIntegerColumn, Column::kPrimaryKey | Column::kNotNull)}});
    EXPECT_FALSE(mgr.AddTable(table)); // closed: nothing registered
    ASSERT_TRUE(mgr.Open());
    // The refused call above must not have registered the table, or it would be found now that the
    // database is open.
    EXPECT_EQ(mgr.FindTable("db_version"), nullptr);
    EXPECT_TRUE(mgr.AddTable(table));
    SVRawDatabase raw(Path());
    // Read through the other connection, so this is the text SQLite stored. The exact spacing and
    // the order of the clauses are part of the check.
    EXPECT_EQ(raw.TableSQL("db_version"), "CREATE TABLE db_version(\n[version] INTEGER NOT NULL PRIMARY KEY\n)");
    EXPECT_FALSE(mgr.AddTable(table)); // already registered

    const Table* found = mgr.FindTable("db_version");
    ASSERT_NE(found, nullptr);
    // The manager keeps a table object of its own, so the caller's one is not what FindTable
    // returns.
    EXPECT_NE(found, &table);
    EXPECT_EQ(found->GetColumn("version").GetType(), 0);
    EXPECT_TRUE(mgr.Close());
    EXPECT_EQ(mgr.FindTable("db_version"), nullptr); // registered, but closed

    // A table that the file already has is registered and not created again.
    SVTestDatabaseMgr second(Path());
    ASSERT_TRUE(second.Open());
    // False does not mean that the table is unusable: it is registered here, as the next line
    // shows. Callers that need the table should ask FindTable.
    EXPECT_FALSE(second.AddTable(table));
    EXPECT_NE(second.FindTable("db_version"), nullptr);
    EXPECT_TRUE(second.Close());

    // The file deleted while the manager was closed: opened again, it gets its registered table.
    std::filesystem::remove(Path());
    ASSERT_TRUE(mgr.Open());
    // True this time although the table was registered before, because the new file did not have
    // it.
    EXPECT_TRUE(mgr.AddTable(table));
    EXPECT_TRUE(mgr.DoesTableExist("db_version"));
    EXPECT_NE(mgr.FindTable("db_version"), nullptr);
}

TEST_F(DatabaseMgrTest, CreateTableWritesDefinitionsAndClauses) {
    ASSERT_TRUE(mgr.Open());
    const Table parent(&mgr, "parent", {{"id", Column("id", sv::db::kIntegerColumn, Column::kPrimaryKey)}});
    ASSERT_TRUE(mgr.AddTable(parent));
    const Table* registered = mgr.FindTable("parent");
    // Points into the registered table itself, while the lookalike has the same name and type at
    // another address.
    const Column* parentId = &registered->GetColumns().at("id");
    const Column lookalike("id", sv::db::kIntegerColumn);

    // Column p refers to the parent's own column object and gets a FOREIGN KEY clause; q refers to
    // the lookalike and gets none. The two unique columns share one clause, so it is the pair (a,
    // b) that must be unique, not a or b alone.
    ASSERT_TRUE(mgr.CreateTable(
        "c", {{"a", Column("a", sv::db::kTextColumn, Column::kUnique)},
              {"b", Column("b", sv::db::kTextColumn, Column::kUnique, Value("NULL"))},
              {"p", Column("p", sv::db::kIntegerColumn, Column::kForeignKey, {}, {registered, parentId})},
              {"q", Column("q", sv::db::kIntegerColumn, Column::kForeignKey, {}, {registered, &lookalike})}}));
    SVRawDatabase raw(Path());
    EXPECT_EQ(raw.TableSQL("c"), "CREATE TABLE c(\n[a] TEXT, \n[b] TEXT DEFAULT NULL, \n[p] INTEGER, \n[q] INTEGER,\n"
                                 "FOREIGN KEY(p) REFERENCES parent(id),\nUNIQUE(a, b)\n)");

    // A type without an SQL name: nothing is run.
    EXPECT_THROW(mgr.CreateTable("d", {{"x", Column("x", 7)}}), std::out_of_range);
    EXPECT_FALSE(mgr.DoesTableExist("d"));
    // A table name with a space is refused by an exception, not by a false result.
    EXPECT_THROW(mgr.CreateTable("bad name", {}), std::invalid_argument);
}

// Defaults are SQL literals: a REAL keeps its precision, a text may hold any character, and the
// text NULL stands for SQL's NULL.
TEST_F(DatabaseMgrTest, DefaultsKeepTheirValues) {
    ASSERT_TRUE(mgr.Open());
    // 1234567.125 needs ten digits; printed with the usual six it would come back as 1234570. It
    // is exact in binary, so it can be compared with ==. The text default holds both kinds of
    // quote, a comma and brackets, which would break the statement if they were not quoted
    // properly.
    ASSERT_TRUE(mgr.CreateTable("d", {{"id", Column("id", sv::db::kIntegerColumn, Column::kPrimaryKey)},
                                      {"r", Column("r", sv::db::kRealColumn, Column::kNotNull, Value(1234567.125))},
                                      {"t", Column("t", sv::db::kTextColumn, 0, Value("it's \"quoted\", (x)"))},
                                      {"n", Column("n", sv::db::kIntegerColumn, 0, Value("NULL"))},
                                      {"i", Column("i", sv::db::kIntegerColumn, Column::kNotNull, Value(-3))}}));
    // Only the id is given, so the other four values read below come from the defaults.
    ASSERT_TRUE(mgr.Execute("INSERT INTO d(id) VALUES (1)"));
    sv::db::Statement row = mgr.QueryStatement("SELECT r, t, n, i FROM d", {});
    ASSERT_TRUE(row.HasRow());
    EXPECT_EQ(row.ReadReal(0), 1234567.125);
    EXPECT_EQ(row.ReadText(1), "it's \"quoted\", (x)");
    EXPECT_TRUE(row.IsNull(2));
    EXPECT_EQ(row.ReadInteger(3), -3);
}

TEST_F(DatabaseMgrTest, AddAndDropColumn) {
    const Column documentIndex("DocumentIndex", sv::db::kTextColumn);
    // Refused because the database is closed; the same call after Open is refused because the
    // table is missing.
    EXPECT_FALSE(mgr.AddColumn("s", documentIndex));
    ASSERT_TRUE(mgr.Open());
    EXPECT_FALSE(mgr.AddColumn("s", documentIndex)); // no such table
    ASSERT_TRUE(mgr.Execute("CREATE TABLE s(a INTEGER)"));
    ASSERT_TRUE(mgr.Execute("INSERT INTO s VALUES (1)"));
    EXPECT_TRUE(mgr.AddColumn("s", documentIndex));
    // SQLite accepts a NOT NULL column in ALTER TABLE only with a default other than NULL, which
    // the row already present then takes on.
    EXPECT_TRUE(mgr.AddColumn("s", Column("Pages", sv::db::kRealColumn, Column::kNotNull, Value(0.0))));
    EXPECT_TRUE(mgr.DoesColumnExist("s", "DocumentIndex"));
    EXPECT_EQ(mgr.QueryFloat("SELECT Pages FROM s", {}), 0.0f);
    EXPECT_EQ(mgr.QueryString("SELECT DocumentIndex FROM s", {}), "");
    {
        SVRawDatabase raw(Path());
        // QueryString answers "" for NULL and for an empty text alike, so typeof is needed to show
        // that the old row holds a real NULL.
        EXPECT_EQ(raw.QueryText("SELECT typeof(DocumentIndex) FROM s"), "null");
    }
    testing::internal::CaptureStderr();
    EXPECT_FALSE(mgr.AddColumn("s", documentIndex)); // SQLite refuses a second one
    testing::internal::GetCapturedStderr();

    EXPECT_TRUE(mgr.DropColumn("s", "DocumentIndex"));
    EXPECT_FALSE(mgr.DoesColumnExist("s", "DocumentIndex"));
    // Names cannot be bound as parameters, so a bad column or table name is rejected with an
    // exception.
    EXPECT_THROW(mgr.DropColumn("s", "a; DROP TABLE s"), std::invalid_argument);
    EXPECT_THROW(mgr.AddColumn("s s", documentIndex), std::invalid_argument);
}

TEST_F(DatabaseMgrTest, SmallQueries) {
    EXPECT_EQ(mgr.GetLastInsertRowId(), -1);
    EXPECT_TRUE(mgr.QueryStatement("SELECT 1", {}).IsEmpty());
    ASSERT_TRUE(mgr.Open());
    ASSERT_TRUE(mgr.Execute("CREATE TABLE q(id INTEGER PRIMARY KEY, n INTEGER, r REAL, s TEXT)"));
    // The first id is 2^33 and its n is 5000000000, so a 32-bit step anywhere would change them.
    ASSERT_TRUE(mgr.Execute("INSERT INTO q VALUES (8589934592, 5000000000, 2.5, 'x'), (2, NULL, NULL, NULL)"));
    // The last insert counts, not the largest id: row 2 was written after row 8589934592.
    EXPECT_EQ(mgr.GetLastInsertRowId(), 2);

    EXPECT_EQ(mgr.QueryInt("SELECT n FROM q WHERE id = ?1", {Param("id", Value(std::int64_t{8589934592}))}),
              5000000000);
    EXPECT_EQ(mgr.QueryFloat("SELECT r FROM q WHERE s = ?1", {Param("s", Value("x"))}), 2.5f);
    EXPECT_EQ(mgr.QueryString("SELECT s FROM q WHERE id = ?1", {Param("id", Value(8589934592))}), "x");
    // No row, a NULL, a failed query: neutral values.
    EXPECT_EQ(mgr.QueryInt("SELECT n FROM q WHERE id = 99", {}), 0);
    EXPECT_EQ(mgr.QueryString("SELECT s FROM q WHERE id = 99", {}), "");
    EXPECT_EQ(mgr.QueryString("SELECT s FROM q WHERE id = 2", {}), "");
    testing::internal::CaptureStderr();
    EXPECT_EQ(mgr.QueryInt("SELECT nothing FROM q", {}), 0);
    testing::internal::GetCapturedStderr();

    const sv::db::Statement none = mgr.QueryStatement("SELECT n FROM q WHERE id = 99", {});
    // A query that finds nothing still gives a prepared statement; IsEmpty tells of a missing
    // statement and HasRow of a missing row.
    EXPECT_FALSE(none.IsEmpty());
    EXPECT_FALSE(none.HasRow());
    EXPECT_EQ(SVDatabaseMgr::GetColumnInt(none, 0), 0);
    EXPECT_EQ(SVDatabaseMgr::GetColumnText(none, 0), "");
    // Descending order puts id 8589934592 first, the row whose values are not NULL.
    const sv::db::Statement one = mgr.QueryStatement("SELECT n, r, s FROM q ORDER BY id DESC", {});
    EXPECT_EQ(SVDatabaseMgr::GetColumnInt(one, 0), 5000000000);
    EXPECT_EQ(SVDatabaseMgr::GetColumnDouble(one, 1), 2.5);
    EXPECT_EQ(SVDatabaseMgr::GetColumnText(one, 2), "x");
}

TEST_F(DatabaseMgrTest, SelectTypesRowsByTheColumnMap) {
    ASSERT_TRUE(mgr.Open());
    ASSERT_TRUE(mgr.Execute("CREATE TABLE r(id INTEGER, name TEXT, score REAL, extra TEXT)"));
    ASSERT_TRUE(mgr.Execute("INSERT INTO r VALUES (1, 'one', 1.5, 'e'), (2, NULL, NULL, 'e'), (3, 'three', 3.5, 'f')"));
    const ColumnMap columns{{"id", Column("id", sv::db::kIntegerColumn)},
                            {"name", Column("name", sv::db::kTextColumn)},
                            {"score", Column("score", sv::db::kRealColumn)}};

    std::vector<RowMap> rows;
    std::ostringstream start;
    start << "SELECT * FROM r";
    // The parameter keeps the rows whose extra is 'e', ids 1 and 2. A column can be used to filter
    // without being in the map.
    mgr.Select(start, {Param("extra", Value("e"))}, {Column("id", sv::db::kIntegerColumn)}, columns,
               [&](const RowMap& row) {
                   rows.push_back(row);
                   return kVisitorContinue;
               });
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].size(), 3u); // "extra" is not in the map
    EXPECT_EQ(rows[0].at("name").GetValue().GetText(), "one");
    EXPECT_EQ(rows[0].at("score").GetValue().GetReal(), 1.5);
    // A field points at the column in the caller's map, so the map must outlive the rows that were
    // kept.
    EXPECT_EQ(rows[0].at("id").GetColumn(), &columns.at("id"));
    EXPECT_EQ(rows[1].count("name"), 0u); // NULL text left out
    // A NULL number stays in the row as 0.0, whereas a NULL text has no entry at all: use count or
    // find before reading a text.
    EXPECT_EQ(rows[1].at("score").GetValue().GetReal(), 0.0);
    EXPECT_EQ(rows[1].at("id").GetValue().GetInteger(), 2);

    int visited = 0;
    // Without a filter three rows match, so a count of 1 shows that the visitor's stop is obeyed.
    mgr.Select(start, {}, columns, [&](const RowMap&) {
        ++visited;
        return kVisitorStop;
    });
    EXPECT_EQ(visited, 1);

    // The exception of calling an empty std::function reaches the caller instead of being taken
    // for an empty result.
    EXPECT_THROW(mgr.Select(start, {}, columns, sv::db::RowVisitor()), std::bad_function_call);
}

/*
 * Checks how a database manager settles the schema version of its file when Initialize() opens it.
 * The manager under test takes its version and its upgrade steps from the test and records each
 * Upgrade call. The fixture places the file in a temporary home and reads the "db_version" rows
 * back over a separate raw connection, so the checks see the file and not the manager's own state.
 * The cases cover a fresh, equal, older, newer and corrupt file, a failing upgrade, two processes
 * at once and a folder that cannot be made.
 */
#include "model/productivity/SVScrivoraDatabaseMgr.h"

#include "support/runtime/SVChildProcess.h"
#include "support/SVDatabaseTestSupport.h"
#include "support/scoped/SVTempHome.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <stdexcept>
#include <utility>
#include <vector>

using sv::db::Column;
using sv::db::Table;

namespace {

// A product database of a chosen version whose upgrade runs the test's steps.
class VersionedDatabaseMgr : public SVScrivoraDatabaseMgr {
public:
    using Steps = std::function<bool(VersionedDatabaseMgr&, int stored, int current)>;

    explicit VersionedDatabaseMgr(int version, Steps steps = {}) : mVersion(version), mSteps(std::move(steps)) {}

    std::string GetFileName() const override { return "versioned.db"; }
    int GetSchemaVersion() const override { return mVersion; }
    // The call is recorded before the steps run, so an upgrade that fails or throws still counts.
    // An empty Steps tests false and hands the call to the base class.
    bool Upgrade(int stored, int current) override {
        upgrades.emplace_back(stored, current);
        return mSteps ? mSteps(*this, stored, current) : SVScrivoraDatabaseMgr::Upgrade(stored, current);
    }

    std::vector<std::pair<int, int>> upgrades;

private:
    int mVersion;
    Steps mSteps;
};

// Version 2 adds the column "Extra" to "items"; version 3 adds the table "documents".
bool UpgradeSteps(VersionedDatabaseMgr& mgr, int stored, int current) {
    // One call climbs the whole span: from 1 to 3, the pass for 1 adds "Extra" and the pass for 2
    // adds "documents".
    for (int from = stored; from < current; ++from) {
        // Every start at or below 1 takes this step. Climbing from -1 to 2 passes here for -1, 0
        // and 1, and the existence check lets only the first of them add the column.
        if (from <= 1 && !mgr.DoesColumnExist("items", "Extra") &&
            !mgr.AddColumn("items", Column("Extra", sv::db::kTextColumn)))
            return false;
        if (from == 2 && !mgr.DoesTableExist("documents") &&
            !mgr.CreateTable("documents", {{"Path", Column("Path", sv::db::kTextColumn)}}))
            return false;
    }
    // The version is written last, so a step that returned false leaves no new version row behind.
    return mgr.WriteSchemaVersion();
}

class ScrivoraDatabaseMgrTest : public ::testing::Test {
protected:
    // Spelled out here and not asked of the manager, so that a changed product path shows up in
    // the GetPath() check.
    std::string DataFolder() const { return home.GetDataHome() + "/Scrivora/Scrivora 13/Data"; }
    std::string FilePath() const { return DataFolder() + "/versioned.db"; }

    // A version-1 file with one row in "items".
    void MakeVersionOneFile() {
        VersionedDatabaseMgr first(1);
        // A failed ASSERT in a helper leaves only the helper; the calling test goes on and fails
        // at its own checks. The manager is destroyed on return, before the test opens the file
        // again.
        ASSERT_TRUE(first.Initialize());
        ASSERT_TRUE(first.Execute("CREATE TABLE items(id INTEGER PRIMARY KEY, name TEXT)"));
        ASSERT_TRUE(first.Execute("INSERT INTO items(name) VALUES ('kept')"));
    }

    std::vector<std::vector<std::string>> Versions() {
        // The rows come back as text, but the column is an integer, so the sort is numeric.
        SVRawDatabase raw(FilePath());
        return raw.Query("SELECT version FROM db_version ORDER BY version");
    }

    SVTempHome home;
};

using Rows = std::vector<std::vector<std::string>>;

} // namespace

TEST_F(ScrivoraDatabaseMgrTest, NewFileGetsTheVersionTable) {
    VersionedDatabaseMgr mgr(2);
    EXPECT_EQ(mgr.GetPath(), FilePath());
    EXPECT_EQ(mgr.ReadSchemaVersion(), -1); // closed
    ASSERT_TRUE(mgr.Initialize());
    EXPECT_TRUE(std::filesystem::is_directory(DataFolder()));
    EXPECT_EQ(SVTempHome::Permissions(DataFolder()), 0700u);
    // A new file is made at the current version straight away, with no climb through the upgrade.
    EXPECT_TRUE(mgr.upgrades.empty());
    EXPECT_EQ(mgr.ReadSchemaVersion(), 2);
    EXPECT_NE(mgr.FindTable("db_version"), nullptr);

    SVRawDatabase raw(FilePath());
    // The stored SQL is compared character by character, so even a changed space or bracket in the
    // generated statement fails here.
    EXPECT_EQ(raw.TableSQL("db_version"), "CREATE TABLE db_version(\n[version] INTEGER NOT NULL PRIMARY KEY\n)");
    EXPECT_EQ(Versions(), (Rows{{"2"}}));
}

TEST_F(ScrivoraDatabaseMgrTest, SameVersionIsLeftAlone) {
    {
        // The inner scope destroys this manager first, so the next one meets an existing file and
        // not a shared connection.
        VersionedDatabaseMgr mgr(2);
        ASSERT_TRUE(mgr.Initialize());
        ASSERT_TRUE(mgr.Initialize()); // twice on one manager
    }
    VersionedDatabaseMgr again(2);
    ASSERT_TRUE(again.Initialize());
    EXPECT_TRUE(again.upgrades.empty());
    EXPECT_NE(again.FindTable("db_version"), nullptr); // registered, so an upgrade could write
    EXPECT_EQ(Versions(), (Rows{{"2"}}));
}

TEST_F(ScrivoraDatabaseMgrTest, OlderFileIsUpgraded) {
    MakeVersionOneFile();
    VersionedDatabaseMgr mgr(3, UpgradeSteps);
    ASSERT_TRUE(mgr.Initialize());
    // Upgrade is called once with both ends of the span, not once for each version in between.
    EXPECT_EQ(mgr.upgrades, (std::vector<std::pair<int, int>>{{1, 3}}));
    EXPECT_EQ(mgr.ReadSchemaVersion(), 3);
    EXPECT_TRUE(mgr.DoesColumnExist("items", "Extra"));
    EXPECT_TRUE(mgr.DoesTableExist("documents"));
    EXPECT_EQ(mgr.QueryString("SELECT name FROM items", {}), "kept");
    EXPECT_EQ(Versions(), (Rows{{"1"}, {"3"}})); // every version ever written stays
}

TEST_F(ScrivoraDatabaseMgrTest, VersionTableWithoutVersionClimbsFromMinusOne) {
    // SQLite creates a missing file but not a missing folder, so the folder has to come first for
    // the raw connection.
    home.MakeFolder(DataFolder());
    {
        SVRawDatabase raw(FilePath());
        // The table holds only the row 0, which does not count as a version: the upgrade below is
        // told -1, not 0.
        raw.Execute("CREATE TABLE db_version(version INTEGER NOT NULL PRIMARY KEY); INSERT INTO db_version VALUES (0);"
                    "CREATE TABLE items(id INTEGER PRIMARY KEY, name TEXT);");
    }
    VersionedDatabaseMgr mgr(2, UpgradeSteps);
    ASSERT_TRUE(mgr.Initialize());
    EXPECT_EQ(mgr.upgrades, (std::vector<std::pair<int, int>>{{-1, 2}}));
    EXPECT_EQ(Versions(), (Rows{{"0"}, {"2"}}));
}

// A failed step rolls the whole upgrade back: the file keeps its old version and schema, and the
// manager stays closed.
TEST_F(ScrivoraDatabaseMgrTest, FailedUpgradeLeavesTheFileAsItWas) {
    MakeVersionOneFile();
    // The column and the version row succeed first and only then does the ALTER on an unknown
    // table fail, so the rollback has real changes to undo.
    const auto failingStep = [](VersionedDatabaseMgr& mgr, int, int) {
        return mgr.AddColumn("items", Column("Extra", sv::db::kTextColumn)) && mgr.WriteSchemaVersion() &&
               mgr.Execute("ALTER TABLE missing ADD COLUMN x");
    };
    VersionedDatabaseMgr mgr(2, failingStep);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(mgr.Initialize());
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("could not be upgraded from schema version 1 to 2"), std::string::npos) << log;
    EXPECT_EQ(mgr.GetDatabase(), nullptr);
    EXPECT_EQ(mgr.upgrades.size(), 1u);

    // Version 2 was written inside the failed upgrade, so its absence shows that the row was
    // rolled back with the schema.
    EXPECT_EQ(Versions(), (Rows{{"1"}}));
    SVRawDatabase raw(FilePath());
    EXPECT_EQ(raw.ColumnNames("items"), (std::vector<std::string>{"id", "name"}));

    // The next run tries again and succeeds.
    VersionedDatabaseMgr fixed(2, UpgradeSteps);
    ASSERT_TRUE(fixed.Initialize());
    EXPECT_EQ(Versions(), (Rows{{"1"}, {"2"}}));
}

TEST_F(ScrivoraDatabaseMgrTest, UpgradeWithoutOverrideThrowsAndKeepsTheFile) {
    MakeVersionOneFile();
    VersionedDatabaseMgr mgr(2); // no steps: the base class's Upgrade
    // The exception leaves Initialize() and reaches the caller; the checks after the block show
    // that the manager is closed and the version kept all the same.
    try {
        mgr.Initialize();
        FAIL() << "no exception";
    } catch (const std::domain_error& e) {
        EXPECT_STREQ(e.what(), "Not implemented");
    }
    EXPECT_EQ(mgr.GetDatabase(), nullptr);
    EXPECT_EQ(Versions(), (Rows{{"1"}}));
}

// A file written by a newer program: no upgrade, no write, no loop; the manager stays closed.
TEST_F(ScrivoraDatabaseMgrTest, NewerFileIsRefusedUntouched) {
    {
        VersionedDatabaseMgr newer(5);
        ASSERT_TRUE(newer.Initialize());
        ASSERT_TRUE(newer.Execute("CREATE TABLE future(x INTEGER)"));
    }
    // Read after the newer manager has closed, so the bytes are the finished file to compare with
    // later.
    const std::string before = SVTempHome::ReadFile(FilePath());

    // The steps are supplied although none may run: called with 5 and 2, their loop would make no
    // pass and go straight to writing version 2.
    VersionedDatabaseMgr mgr(2, UpgradeSteps);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(mgr.Initialize());
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("has schema version 5"), std::string::npos) << log;
    EXPECT_TRUE(mgr.upgrades.empty());
    EXPECT_EQ(mgr.GetDatabase(), nullptr);
    EXPECT_EQ(mgr.FindTable("db_version"), nullptr);
    EXPECT_FALSE(mgr.WriteSchemaVersion());
    EXPECT_EQ(SVTempHome::ReadFile(FilePath()), before);
    EXPECT_EQ(Versions(), (Rows{{"5"}}));
}

TEST_F(ScrivoraDatabaseMgrTest, CorruptFileIsRefusedUntouched) {
    home.MakeFolder(DataFolder());
    std::string bytes = "SQLite format 3";
    // The text is 15 characters long, and the zero byte completes the 16-byte header of an SQLite
    // file. It is added by hand because appending a literal drops its terminator.
    bytes += '\0';
    // A fixed pattern follows the header, so each run tests the same bytes: 0, 31, 62 and so on,
    // wrapping at 256 (i = 9 gives 279, stored as 23).
    for (int i = 0; i < 2000; ++i)
        bytes += static_cast<char>(i * 31 % 256);
    SVTempHome::WriteFile(FilePath(), bytes);

    VersionedDatabaseMgr mgr(2, UpgradeSteps);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(mgr.Initialize());
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("Cannot open database"), std::string::npos) << log;
    EXPECT_EQ(mgr.GetDatabase(), nullptr);
    EXPECT_EQ(mgr.ReadSchemaVersion(), -1);
    EXPECT_EQ(SVTempHome::ReadFile(FilePath()), bytes);
}

// Two copies of the program starting at once on one file, fresh and then one version old: both
// come up, the version table is made once and the upgrade runs once.
TEST_F(ScrivoraDatabaseMgrTest, TwoProcessesSettleOneFileTogether) {
    // Whether the two starts really overlap is a matter of timing, so the race is repeated.
    constexpr int kRounds = 12;
    auto both = [](int version, const VersionedDatabaseMgr::Steps& steps) {
        const SVProcessSignal start;
        SVChildProcess a([&] {
            // Each manager is built inside its own child, because an SQLite connection must not be
            // carried across a fork.
            VersionedDatabaseMgr mgr(version, steps);
            return start.Wait() && mgr.Initialize() && mgr.ReadSchemaVersion() == version;
        });
        SVChildProcess b([&] {
            VersionedDatabaseMgr mgr(version, steps);
            return start.Wait() && mgr.Initialize() && mgr.ReadSchemaVersion() == version;
        });
        // One signal for each of the two waiting children.
        start.Signal(2);
        // Both results are fetched before they are combined; a direct && would skip the second
        // child whenever the first failed.
        const bool first = a.Succeeded();
        const bool second = b.Succeeded();
        return first && second;
    };
    int failed = 0;
    for (int round = 0; round < kRounds; ++round) {
        std::filesystem::remove(FilePath());
        if (!both(2, {}) || Versions() != Rows{{"2"}})
            ++failed;
    }
    EXPECT_EQ(failed, 0) << "fresh file, rounds out of " << kRounds;

    failed = 0;
    for (int round = 0; round < kRounds; ++round) {
        // The last round left the file at version 3, which the version-1 manager would refuse as
        // newer, so each round starts without a file. Removing a file that is not there is no
        // error.
        std::filesystem::remove(FilePath());
        MakeVersionOneFile();
        if (!both(3, UpgradeSteps) || Versions() != (Rows{{"1"}, {"3"}}))
            ++failed;
    }
    EXPECT_EQ(failed, 0) << "upgrade, rounds out of " << kRounds;
}

TEST_F(ScrivoraDatabaseMgrTest, NoFolderNoDatabase) {
    // "Data" taken by a plain file: no folder, so nothing is opened.
    home.MakeFolder(home.GetDataHome() + "/Scrivora/Scrivora 13");
    home.WriteFile(DataFolder(), "not a folder");
    VersionedDatabaseMgr mgr(1);
    testing::internal::CaptureStderr();
    EXPECT_EQ(mgr.GetPath(), "");
    EXPECT_FALSE(mgr.Initialize());
    // The log text is not checked here, but the capture has to be ended before another can begin.
    testing::internal::GetCapturedStderr();
    EXPECT_FALSE(mgr.CreateVersionTable());
    EXPECT_EQ(SVTempHome::ReadFile(DataFolder()), "not a folder");
}

/*
 * Stores writing sessions in a real database in a temporary home and checks the CSV report made
 * from them, first as a string and then as an exported file. A dialog factory installed by the
 * test stands in for the save panel: it notes the proposed file name and answers with a fixed
 * choice and path. The expected text is shared, so building and exporting must agree to the byte.
 */
#include "model/productivity/SVProductivityDatabaseMgr.h"

#include "core/files/SVFileSpec.h"
#include "core/kernel/SVUUID.h"
#include "core/services/dialogs/SVCommonDialogFactory.h"
#include "core/services/dialogs/SVGenericSaveAsDialog.h"
#include "model/productivity/SVProductivitySession.h"
#include "support/productivity/ProductivityFixture.h"
#include "support/scoped/SVScopedLocale.h"
#include "support/scoped/SVTempHome.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// 2024-01-01 at midnight, local seconds.
constexpr std::int64_t kNewYear2024 = 1704067200;
constexpr std::int64_t kReportDay = 86400;

// A save panel that answers as the test says and records what it proposed.
class ReportSaveDialog : public SVGenericSaveAsDialog {
public:
    ReportSaveDialog(bool confirm, std::string path) : mConfirm(confirm), mPath(std::move(path)) {}
    bool Run() override { return mConfirm; }
    SVFileSpec GetFileSpec() const override { return SVFileSpec(mPath); }
    // Adds the extension to the chosen path, as opposed to the overload above, which returns the
    // path as it was given.
    SVFileSpec GetFileSpec(const std::string& extension) const override {
        return SVFileSpec(PathWithExtension(mPath, extension));
    }

private:
    bool mConfirm;
    std::string mPath;
};

class ReportDialogFactory : public SVCommonDialogFactory {
public:
    ReportDialogFactory(bool confirm, std::string path, std::string* proposed)
        : mConfirm(confirm), mPath(std::move(path)), mProposed(proposed) {}
    int RunScriptFontDialog() override { return 0; }
    std::unique_ptr<SVGenericSaveAsDialog> NewGenericSaveAsDialog(const std::string& name,
                                                                  const std::string& extension) override {
        *mProposed = SVGenericSaveAsDialog::NameWithExtension(name, extension);
        return std::make_unique<ReportSaveDialog>(mConfirm, mPath);
    }

private:
    bool mConfirm;
    std::string mPath;
    // Not owned; it points at a string in the test, which must live as long as the factory may be
    // asked for a dialog.
    std::string* mProposed;
};

class WritingStatsReportTest : public ::testing::Test {
protected:
    // The installed factory points at a local string of the test body, which is gone by now, so it
    // must not stay behind for the next test.
    ~WritingStatsReportTest() override { SVCommonDialogFactory::Reset(); }
    void SetUp() override {
        ASSERT_TRUE(database.Initialize());
        // Two sessions on New Year's Day 2024, one on 10 October 2024 and one open session on
        // 31 December 2024, one in January 2025 and one before the range.
        Store(kNewYear2024 + 9 * 3600, 3000, 1.0f, 0.25f);
        // Starts at 23:50 and runs 725 seconds, past midnight, yet counts wholly for January 1,
        // the day it started. With the session above that day has 1.375 pages added (1.4), 0.25
        // deleted (0.3) and 3725 seconds, shown as "1h 2m".
        Store(kNewYear2024 + 23 * 3600 + 50 * 60, 725, 0.375f, 0.0f);
        // 2024 is a leap year, so 283 days after January 1 is October 10. Its 59 seconds are less
        // than a minute and show as "0h 0m".
        Store(kNewYear2024 + 283 * kReportDay + 100, 59, 3.0f, 0.0f);
        // A length of -1 keeps the session open; its day still gets a line, with the duration left
        // empty.
        Store(kNewYear2024 + 365 * kReportDay + 10, -1, 0.5f, 0.0f);
        Store(kNewYear2024 + 371 * kReportDay, 7200, 2.0f, 1.0f);
        Store(kNewYear2024 - 5 * kReportDay, 600, 9.0f, 0.0f);
    }
    void Store(std::int64_t start, std::int64_t length, float added, float deleted) {
        auto session = std::make_shared<SVProductivitySession>(SVUUID::Generate(), 1, start, 0);
        // The insert comes first because it yields the id under which the later update finds the
        // row.
        session->SetSessionId(database.InsertSession(session));
        session->AddPages(added);
        if (deleted > 0)
            session->AddPages(-deleted);
        session->SetEndDate(length < 0 ? -1 : start + length);
        ASSERT_TRUE(database.UpdateSession(session));
    }
    std::string ReportPath() const { return home.Path("report.csv"); }

    // Declared before the database, so it is destroyed after it and the folder outlasts the open
    // file.
    SVTempHome home;
    sv::productivity::test::ManualProductivityClock clock{kNewYear2024};
    SVProductivityDatabaseMgr database;
};

// The dates are quoted because they contain a comma, which would otherwise split them into two
// columns.
constexpr const char* kExpectedReport = "Date,Pages Added,Pages Deleted,Duration\n"
                                        "\"January 1, 2024\",1.4,0.3,\"1h 2m\"\n"
                                        "\"October 10, 2024\",3,0,\"0h 0m\"\n"
                                        "\"December 31, 2024\",0.5,0,\n"
                                        "\"January 6, 2025\",2,1,\"2h 0m\"\n";

} // namespace

TEST_F(WritingStatsReportTest, OneLinePerDayOfTheRangeInDateOrder) {
    EXPECT_EQ(database.BuildWritingStatsReport(kNewYear2024 + 3600, kNewYear2024 + 371 * kReportDay + 5),
              kExpectedReport);
    // The process locale does not change the numbers.
    SVScopedLocale german("de_DE.UTF-8");
    // The range now ends exactly at the start of the January 6 session, which is still included.
    // German writes 1,4 for 1.4, and that comma would add a column.
    EXPECT_EQ(database.BuildWritingStatsReport(kNewYear2024, kNewYear2024 + 371 * kReportDay), kExpectedReport);
    // A range without sessions gives the header line alone.
    EXPECT_EQ(database.BuildWritingStatsReport(kNewYear2024 + 400 * kReportDay, kNewYear2024 + 401 * kReportDay),
              "Date,Pages Added,Pages Deleted,Duration\n");
}

TEST_F(WritingStatsReportTest, ExportReplacesTheChosenFile) {
    // Longer than the report, so an export that wrote over the start without truncating would
    // leave a tail of x's.
    SVTempHome::WriteFile(ReportPath(), std::string(5000, 'x'));
    std::string proposed;
    SVAbstractSingleton<SVCommonDialogFactory>::GetInstance(
        std::make_unique<ReportDialogFactory>(true, ReportPath(), &proposed));
    EXPECT_TRUE(database.ExportWritingStats(kNewYear2024, kNewYear2024 + 371 * kReportDay, "Jan 1 - Jan 6, 2025"));
    EXPECT_EQ(proposed, "Writing Stats Report Jan 1 - Jan 6, 2025.csv");
    EXPECT_EQ(SVTempHome::ReadFile(ReportPath()), kExpectedReport);

    // Cancelled: nothing written.
    SVAbstractSingleton<SVCommonDialogFactory>::GetInstance(
        std::make_unique<ReportDialogFactory>(false, home.Path("other.csv"), &proposed));
    // Cancelling returns false, the same result as a failed write.
    EXPECT_FALSE(database.ExportWritingStats(kNewYear2024, kNewYear2024, "Jan 1"));
    EXPECT_FALSE(SVTempHome::Exists(home.Path("other.csv")));

    // A file that cannot be written is reported, and an existing one is left as it was.
    SVAbstractSingleton<SVCommonDialogFactory>::GetInstance(
        std::make_unique<ReportDialogFactory>(true, home.Path("missing/folder/report.csv"), &proposed));
    EXPECT_FALSE(database.ExportWritingStats(kNewYear2024, kNewYear2024, "Jan 1"));
    SVCommonDialogFactory::Reset();
    // Takes the path directly and needs no dialog, so it is tested with the factory already reset.
    EXPECT_FALSE(database.WriteWritingStatsReport(home.Path("missing/report.csv"), kNewYear2024, kNewYear2024));
    EXPECT_EQ(SVTempHome::ReadFile(ReportPath()), kExpectedReport);
}

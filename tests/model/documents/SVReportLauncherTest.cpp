/*
 * Runs report commands on small scripts and checks which usage events, dialogs and alerts come
 * out. The static RunReportCommand reaches the counter and launcher through their installed
 * instances, which the fixture replaces with recorders that write to its own vectors. A script
 * with a cue gets its dialogs, while one without is refused the character report with an alert.
 */
#include "model/documents/SVReportLauncher.h"

#include "core/services/app/SVUsageEvents.h"
#include "model/ScriptBuilder.h"
#include "model/documents/SVReportKinds.h"
#include "model/documents/SVSPDocument.h"
#include "model/galleytext/GalleyEngineTestStartUp.h"
#include "model/script/SVScript.h"
#include "support/recording/SVRecordingDialogFactory.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class Counter : public SVUsageEventCounter {
public:
    explicit Counter(std::vector<std::string>& events) : mEvents(events) {}
    void Record(const std::string& event, const std::string&, const std::string&) override { mEvents.push_back(event); }

private:
    std::vector<std::string>& mEvents;
};

class Launcher : public SVReportLauncher {
public:
    explicit Launcher(std::vector<int>& shown) : mShown(shown) {}
    void ShowReportDialog(int kind, SVWindow*, SVSPDocument* document) override {
        mShown.push_back(kind);
        // The command must hand on the document it was run for.
        EXPECT_NE(document, nullptr);
    }

private:
    std::vector<int>& mShown;
};

class SVReportLauncherTest : public ::testing::Test {
protected:
    SVReportLauncherTest() {
        GalleyEngineTestStartUp::Ensure();
        SVUsageEventCounter::GetInstance(std::make_unique<Counter>(events));
        SVReportLauncher::GetInstance(std::make_unique<Launcher>(shown));
    }
    // The recorders hold references to the vectors below. This body runs before the members are
    // destroyed, so the recorders are taken out while those references are still valid.
    ~SVReportLauncherTest() override {
        SVUsageEventCounter::Reset();
        SVReportLauncher::Reset();
    }
    std::vector<std::string> events;
    std::vector<int> shown;
    SVScopedDialogFactory<> dialogs;
};

TEST_F(SVReportLauncherTest, TheCommandRecordsItsEventAndShowsTheKindsDialog) {
    SVSPDocument document;
    document.SetScript(ScriptBuilder({{"SH", "INT. HOUSE - DAY"}, {"C", "JOHN"}, {"D", "Hi."}}).ReleaseScript());
    // The last id, 2606, leaves neither an event nor a dialog: five commands give four entries in
    // each list, in the order they were run.
    for (const int kind : {sv::reports::kSceneReport, sv::reports::kCharacterReport, sv::reports::kStatisticsReport,
                           sv::reports::kTagsReport, 2606})
        SVReportLauncher::RunReportCommand(document, kind);
    EXPECT_EQ(events, (std::vector<std::string>{"Scene Report", "Character Report", "Statistics Report", "Tags Report"}));
    EXPECT_EQ(shown, (std::vector<int>{2600, 2603, 2607, 2608}));
    EXPECT_TRUE(dialogs->alerts.empty());
}

TEST_F(SVReportLauncherTest, ACharacterReportWithoutCharactersOnlyAlerts) {
    SVSPDocument document;
    document.SetScript(ScriptBuilder({{"SH", "INT. HOUSE - DAY"}, {"A", "Nobody here."}}).ReleaseScript());
    SVReportLauncher::RunReportCommand(document, sv::reports::kCharacterReport);
    // The event is recorded even though the report is then refused, so it counts requests and not
    // dialogs shown.
    EXPECT_EQ(events, (std::vector<std::string>{"Character Report"}));
    EXPECT_TRUE(shown.empty());
    ASSERT_EQ(dialogs->alerts.size(), 1u);
    EXPECT_FALSE(dialogs->alerts[0].message.empty());
}

} // namespace

#include "model/navigator/NavigatorTestSupport.h"

#include "model/tables/TableExportSupport.h"
#include "model/tables/TestDynamicTable.h"
#include "model/tables/delegates/SVSceneDynamicTableDelegate.h"
#include "support/recording/SVRecordingDialogFactory.h"
#include "support/scoped/SVTempFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

namespace {

using namespace navigatortest;

// The pane's export command over the navigator window's current table: a scenes tab of a script
// in front.
class BottomPaneExportTest : public NavigatorFixture {
protected:
    BottomPaneExportTest() : window(ThreeScenes())
    {
        Front(&window);
        InstallWindow().bottomPane = &pane;
        panel.script.path = folder.File("out");
    }
    // The delegate holds a plain pointer to an object the fixture owns, so it is cleared here,
    // before the members are destroyed.
    ~BottomPaneExportTest() override { delegate->dynamic = nullptr; }

    void ShowScenesTab()
    {
        auto table = std::make_shared<TestDynamicTable>("Sc", new SVSceneDynamicTableDelegate());
        table->ApplyColumns();
        table->Update();
        dynamic = std::make_unique<SVDynamic>(SVUUID::Generate(), table);
        delegate->dynamic = dynamic.get();
    }

    ScriptWindow window;
    RecordingBottomPane pane;
    SVScopedDialogFactory<> alerts;
    SVTempFolder folder;
    tableexport::ScopedSavePanel panel;
    std::unique_ptr<SVDynamic> dynamic;
};

TEST_F(BottomPaneExportTest, TheCurrentTableIsExportedAndAFailureIsShownAsAnAlert)
{
    // Without a current table nothing is asked or shown.
    EXPECT_FALSE(pane.ExportToCSV().has_value());
    EXPECT_TRUE(panel.script.proposed.empty());
    EXPECT_TRUE(alerts->alerts.empty());

    ShowScenesTab();
    const std::optional<SVDynamicTableExportResult> written = pane.ExportToCSV();
    ASSERT_TRUE(written.has_value());
    EXPECT_TRUE(written->ok);
    EXPECT_EQ(written->message, "Exported to CSV.");
    EXPECT_EQ(panel.script.proposed.size(), 1u);
    // The panel was given the path "out" and the file is read as "out.csv", so the export adds the
    // extension. The first three bytes are left out of the parse.
    const std::optional<tableexport::Records> records =
        tableexport::ReadRFC4180(tableexport::ReadBytes(folder.File("out.csv")).substr(3));
    ASSERT_TRUE(records.has_value());
    EXPECT_EQ(records->size(), 4u);
    EXPECT_TRUE(alerts->alerts.empty());

    // The table is still current here, so the failure comes from the missing document alone. The
    // result is empty as in the first call, but this time an alert says why.
    display->frontDocument = nullptr;
    EXPECT_FALSE(pane.ExportToCSV().has_value());
    ASSERT_EQ(alerts->alerts.size(), 1u);
    EXPECT_EQ(alerts->alerts[0].message, "Error Exporting to CSV");
    EXPECT_EQ(alerts->alerts[0].informative, "No document.");
    EXPECT_EQ(alerts->alerts[0].buttonSet, kAlertOK);
    EXPECT_FALSE(alerts->alerts[0].hasParent);
}

} // namespace

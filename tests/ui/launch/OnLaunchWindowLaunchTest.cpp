// The launch window as the launched program shows it when there is nothing to open.
#include "ui/launch/LaunchTestSupport.h"

#include "platform/documents/SCNSDocument.h"
#include "support/SVBuildTreePaths.h"
#include "support/scoped/SVTempFolder.h"
#include "ui/app/SCScrivoraApp.h"
#include "ui/app/recent/SCOnLaunchDialogController.h"
#include "ui/app/recent/SCOnLaunchDialogViewController.h"
#include "ui/app/recent/SCRecentScriptCellView.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QListWidget>

#include <filesystem>
#include <string>

namespace fs = std::filesystem;

// A script opened once is the first of the recent scripts the next launch without a file offers;
// Return opens it, and its window takes the launch window's place.
TEST(OnLaunchWindowLaunchTest, LaunchedWithNothingToOpenTheLaunchWindowOpensARecentScript)
{
    const SVTempFolder folder;
    const std::string script = folder.File("Launch Window.svx");
    fs::copy_file(sv::buildtree::TestData() + "/xml/script-v6-settings.svx", script);
    // This launch only gets the script into the recent list. It asks for no quit: closing the
    // visible windows has to end it with 0.
    ASSERT_EQ(RunLaunch({"scrivora", script},
                        [](SCInteractiveLaunch&) {
                            for (QWidget* window : VisibleWindows())
                                window->close();
                        }),
              0);

    std::string title;
    std::string firstRow;
    std::string opened;
    bool launchWindowGone = false;
    const int status = RunLaunch({"scrivora"}, [&](SCInteractiveLaunch& launch) {
        SCOnLaunchDialogController* dialog = sv::ui::GetOnLaunchDialog();
        // A failed ASSERT leaves only this callback, not the test; the strings then stay empty and
        // the expectations after the launch fail too.
        ASSERT_NE(dialog, nullptr);
        SCOnLaunchDialogViewController& window = dialog->GetWindow();
        ASSERT_TRUE(Await([&] { return window.isVisible(); }));
        title = window.windowTitle().toStdString();
        QListWidget& table = *window.GetRecentScriptsTable();
        // Both the rows and the selection are awaited, because front() on an empty selection below
        // would be undefined.
        ASSERT_TRUE(Await([&] { return table.count() > 0 && !table.selectedItems().isEmpty(); }));
        firstRow = static_cast<SCRecentScriptCellView*>(table.itemWidget(table.item(0)))->GetNameLabel()->text().toStdString();
        EXPECT_EQ(table.row(table.selectedItems().front()), 0);
        // Row 0 is already selected, so Return alone has to open it; no click helps it along.
        table.setFocus();
        QTest::keyClick(&table, Qt::Key_Return);
        SCDocumentController& documents = launch.GetApp().GetDocumentController();
        EXPECT_TRUE(Await([&] { return documents.GetFrontDocument() != nullptr; }));
        if (const SCNSDocument* document = documents.GetFrontDocument())
            opened = document->GetFilePath();
        launchWindowGone = Await([&] { return !window.isVisible(); });
        for (QWidget* shown : VisibleWindows())
            shown->close();
    });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(title, SCOnLaunchDialogViewController::kTitle);
    EXPECT_EQ(firstRow, "Launch Window.svx");
    // The expected path is canonical, with symbolic links resolved, so the comparison also holds
    // where the temporary folder is reached through a link. The opened path is compared as the
    // document reports it.
    EXPECT_EQ(fs::path(opened), fs::canonical(script));
    EXPECT_TRUE(launchWindowGone);
}

// The writing statistics of the running program: what the writer types into a script is recorded
// in "productivity.db" as a session of that script, with the application session around it.
#include "ui/launch/LaunchTestSupport.h"

#include "support/SVDatabaseTestSupport.h"
#include "support/scoped/SVTempFolder.h"

#include "model/productivity/SVProductivityDatabaseMgr.h"
#include "model/productivity/tracking/SVProductivityMgr.h"
#include "model/productivity/tracking/SVProductivityMgrFactory.h"
#include "platform/documents/SCDocument.h"
#include "platform/documents/SCNSDocument.h"
#include "ui/app/SCDocumentController.h"
#include "ui/app/SCScrivoraApp.h"
#include "ui/productivity/SCProductivityMgr.h"

#include <QTest>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

TEST(ProductivityLaunchTest, TypingIntoAScriptIsRecordedAsASessionOfThatScript) {
    const SVTempFolder folder;
    const std::string script = WriteScript(folder.File("Draft.svx"), {{"Action", "The room is dark."}});
    bool filtered = false;
    bool sessionOpen = false;
    const int status = RunLaunch({"scrivora", script}, [&](SCInteractiveLaunch& launch) {
        SCGalleyTextView* view = ScriptView();
        if (!view)
            return QCoreApplication::exit(2);
        // The program's manager is the one with the activity filter on the application.
        auto* manager = dynamic_cast<SCProductivityMgr*>(&GetProductivityMgr());
        filtered = manager && manager->GetActivityFilter();
        FocusScriptView(*view);
        QTest::keyClick(view, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(view, " A door opens and three tall strangers walk in slowly");
        sessionOpen = Await([] { return GetProductivityMgr().GetCurrentSession() != nullptr; });
        // Left unsaved: quitting asks nothing.
        if (SCNSDocument* document = launch.GetApp().GetDocumentController().GetFrontDocument())
            document->GetSCDocument()->SetModified(false);
        launch.RequestQuit();
    });
    ASSERT_EQ(status, 0);
    EXPECT_TRUE(filtered);
    EXPECT_TRUE(sessionOpen);
    // The program has ended: its file is read as another program would.
    const std::string path = SVProductivityDatabaseMgr().GetPath();
    ASSERT_TRUE(std::filesystem::exists(path)) << path;
    SVRawDatabase database(path);
    const auto sessions = database.Query(
        "SELECT s.WordsAdded, s.WordsDeleted, s.EndDate IS NOT NULL, s.EndDate >= s.StartDate, d.Path "
        "FROM productivity_sessions s JOIN documents d ON d.rowid = s.DocumentIndex");
    ASSERT_FALSE(sessions.empty());
    int words = 0;
    for (const auto& row : sessions) {
        words += std::stoi(row[0]);
        EXPECT_EQ(row[1], "0");
        EXPECT_EQ(row[2], "1");
        EXPECT_EQ(row[3], "1");
        EXPECT_EQ(std::filesystem::path(row[4]).filename(), "Draft.svx");
    }
    EXPECT_EQ(words, 10);
    // The application session was stored at the start and ended at the quit.
    EXPECT_EQ(database.QueryText("SELECT COUNT(*) FROM app_sessions WHERE EndDate IS NOT NULL"), "1");
}

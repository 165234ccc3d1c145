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
#include "model/productivity/sprints/SVSprintMgr.h"
#include "platform/commands/SCCommandRoad.h"
#include "ui/app/launch/SCScrivoraApplication.h"
#include "ui/productivity/SCProductivityMgr.h"
#include "ui/productivity/SCSprintDialogViewController.h"
#include "ui/productivity/SCSprintTimerController.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QPushButton>

#include <QTest>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

// The launches of this process share one data folder, so a test reads what its own launch added:
// the answer of the query on the productivity file ("0" while there is no file).
std::string Count(const std::string& sql) {
    const std::string path = SVProductivityDatabaseMgr().GetPath();
    if (!std::filesystem::exists(path))
        return "0";
    SVRawDatabase database(path);
    return database.QueryText(sql);
}

constexpr char kEndedAppSessions[] = "SELECT COUNT(*) FROM app_sessions WHERE EndDate IS NOT NULL";
constexpr char kEndedStopwatchSprints[] =
    "SELECT COUNT(*) FROM writing_sprints WHERE SecondsGoals IS NULL AND ActualSeconds IS NOT NULL AND EndDate IS NOT NULL";

} // namespace

TEST(ProductivityLaunchTest, TypingIntoAScriptIsRecordedAsASessionOfThatScript) {
    const SVTempFolder folder;
    const std::string script = WriteScript(folder.File("Draft.svx"), {{"Action", "The room is dark."}});
    const int appSessionsBefore = std::stoi(Count(kEndedAppSessions));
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
        "FROM productivity_sessions s JOIN documents d ON d.rowid = s.DocumentIndex WHERE d.Path = '" +
        std::filesystem::canonical(script).string() + "' OR d.Path = '" + script + "'");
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
    EXPECT_EQ(std::stoi(Count(kEndedAppSessions)), appSessionsBefore + 1);
}

TEST(ProductivityLaunchTest, ASprintFromTheStatusBarIsStoredAndWritingStatsOpensFromTheToolsMenu) {
    const SVTempFolder folder;
    const std::string script = WriteScript(folder.File("Sprint.svx"), {{"Action", "The clock ticks."}});
    const int sprintsBefore = std::stoi(Count(kEndedStopwatchSprints));
    bool dialogShown = false;
    bool finished = false;
    bool statsShown = false;
    const int status = RunLaunch({"scrivora", script}, [&](SCInteractiveLaunch& launch) {
        SCGalleyTextView* view = ScriptView();
        if (!view)
            return QCoreApplication::exit(2);
        QWidget* window = FocusScriptView(*view);
        auto* button = window->findChild<QAbstractButton*>(SCSprintTimerController::kButtonName);
        if (!button)
            return QCoreApplication::exit(3);
        Await([&] { return button->isEnabled(); });
        QTest::mouseClick(button, Qt::LeftButton);
        auto controller = std::dynamic_pointer_cast<SCSprintTimerController>(SVSprintMgr::GetInstance().GetController());
        SCSprintDialogViewController* dialog = controller ? controller->GetDialog() : nullptr;
        dialogShown = dialog && dialog->isVisible();
        if (dialog) {
            // A stopwatch, started and ended: the finished view and its row.
            QTest::mouseClick(dialog->GetTypeSwitch(), Qt::LeftButton, Qt::NoModifier,
                              QPoint(6, dialog->GetTypeSwitch()->height() / 2));
            QTest::mouseClick(dialog->GetLeftButton(), Qt::LeftButton);
            QTest::mouseClick(dialog->GetRightButton(), Qt::LeftButton);
            finished = !dialog->GetSprintEndedView()->isHidden();
            dialog->hide();
        }
        // Tools → Writing Stats.
        launch.GetApplication().GetCommandRoad().PerformCommandWithID(2713);
        statsShown = Await([] {
            for (QWidget* shown : VisibleWindows())
                if (shown->objectName() == QStringLiteral("productivityWindow"))
                    return true;
            return false;
        });
        if (SCNSDocument* document = launch.GetApp().GetDocumentController().GetFrontDocument())
            document->GetSCDocument()->SetModified(false);
        launch.RequestQuit();
    });
    ASSERT_EQ(status, 0);
    EXPECT_TRUE(dialogShown);
    EXPECT_TRUE(finished);
    EXPECT_TRUE(statsShown);
    EXPECT_EQ(std::stoi(Count(kEndedStopwatchSprints)), sprintsBefore + 1);
}

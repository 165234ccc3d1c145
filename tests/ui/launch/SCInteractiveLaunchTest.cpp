// The interactive launch in process, through the road the program's library runs: the script
// window of a file named on the command line, and the quit that closing it brings.
#include "ui/launch/LaunchTestSupport.h"

#include "core/services/documents/SVDocumentBackup.h"
#include "platform/documents/SCDocument.h"
#include "platform/documents/SCNSDocument.h"
#include "platform/SCAnsweringPresenter.h"
#include "support/scoped/SVTempFolder.h"
#include "support/SVBuildTreePaths.h"
#include "ui/app/launch/SCInstanceChannel.h"
#include "ui/app/launch/SCInteractiveLaunch.h"
#include "ui/app/launch/ServeWhile.h"
#include "ui/app/SCScrivoraApp.h"
#include "ui/app/recent/SCOnLaunchDialogViewController.h"
#include "ui/menus/SCMenuBarBuilder.h"
#include "ui/menus/SCMenuTable.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QTimer>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>
#include <deque>
#include <functional>
#include <memory>

namespace {

namespace fs = std::filesystem;

// Reads the whole file as raw bytes, so two reads can be compared byte for byte with no newline
// translation in between. A file that can't be opened gives an empty string, not an error.
std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A later start with nothing to open activates the running program: a script window that was
// hidden or minimised comes back on screen, and no new document is made for it.
TEST(SCInteractiveLaunchTest, ALaterStartWithNothingToOpenBringsBackTheHiddenOrMinimisedWindow) {
    // Pairs a trace label with one way of taking the window off the screen. Both rows then run
    // through the same body, with a folder and a launch of their own.
    struct Row {
        const char* what;
        std::function<void(QWidget&)> putAway;
    };
    const Row rows[] = {{"hidden", [](QWidget& window) { window.hide(); }},
                        {"minimised", [](QWidget& window) { window.showMinimized(); }}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const SVTempFolder folder;
        const std::string script = folder.File("Night Shift.svx");
        fs::copy_file(sv::buildtree::TestData() + "/xml/script-v6-settings.svx", script);
        // The launch callback fills these and the checks run after RunLaunch has returned. They
        // start at values that fail the checks below, so a callback that leaves early at its
        // ASSERT can't look like a pass.
        bool awayBefore = false;
        bool onScreen = false;
        std::size_t documents = 0;
        SCInstanceChannel::Role role = SCInstanceChannel::Role::kAlone;
        const int status = RunLaunch({"scrivora", script}, [&](SCInteractiveLaunch& launch) {
            // A failed ASSERT inside the lambda leaves the lambda alone, not the test. It must
            // come before front(), which is undefined on an empty vector.
            ASSERT_EQ(VisibleWindows().size(), 1u);
            QWidget* window = VisibleWindows().front();
            row.putAway(*window);
            // Lets the hide or minimise take effect before the window's state is read.
            QApplication::processEvents();
            // Qt still counts a minimised window as visible, so both properties are asked. This
            // records that the window really went away; without it, the later onScreen check would
            // also hold for a window that had stayed up all along.
            awayBefore = !window->isVisible() || window->isMinimized();
            std::string error;
            // The second channel has to use the same folder as the running program, or it would
            // find nobody to forward to. The dereference relies on a default folder being
            // available.
            const std::string channelFolder = *SCInstanceChannel::DefaultFolder(error);
            // Plays the later start while the running program answers on its channel. The window
            // is read straight afterwards, so the start must have been dealt with by the time
            // ServeWhile returns.
            ServeWhile([&] {
                SCInstanceChannel channel(channelFolder, nullptr);
                // Two empty lists stand for a start that names neither a file nor a link.
                role = channel.Start(SCInstanceChannel::MessagesFor({}, {}));
            });
            onScreen = window->isVisible() && !window->isMinimized();
            // Counted before the window closes. One is the script from the command line, so the
            // activation added no document of its own.
            documents = launch.GetApp().GetDocumentController().GetOpenDocuments().size();
            window->close();
        });
        EXPECT_EQ(status, 0);
        EXPECT_EQ(role, SCInstanceChannel::Role::kForwarded);
        EXPECT_TRUE(awayBefore);
        EXPECT_TRUE(onScreen);
        EXPECT_EQ(documents, 1u);
    }
}

} // namespace

TEST(SCInteractiveLaunchTest, AScriptNamedOnTheCommandLineOpensInItsWindowAndClosingItQuits) {
    const SVTempFolder folder;
    const std::string script = folder.File("Night Shift.svx");
    fs::copy_file(sv::buildtree::TestData() + "/xml/script-v6-settings.svx", script);
    const std::string before = Read(script);
    // A relative path names the file from the working folder.
    const fs::path working = fs::current_path();
    // The working folder belongs to the whole process, so it is changed before the launch resolves
    // the relative name.
    fs::current_path(folder.GetPath());
    std::vector<std::string> titles;
    const int status = RunLaunch({"scrivora", "Night Shift.svx"}, [&](SCInteractiveLaunch&) {
        for (QWidget* window : VisibleWindows())
            titles.push_back(window->windowTitle().toStdString());
        // The close that ends the launch is made here just when a single window is up; the title
        // count is then asserted after the launch.
        if (titles.size() == 1)
            VisibleWindows().front()->close();
    });
    // Put back before the first ASSERT, which returns from the test when it fails and would leave
    // later tests running in the temporary folder.
    fs::current_path(working);
    ASSERT_EQ(titles.size(), 1u);
    EXPECT_NE(titles.front().find("Night Shift"), std::string::npos) << titles.front();
    EXPECT_EQ(status, 0) << "closing the last window quits";
    // topLevelWidgets also lists hidden widgets, so an empty list means the windows were destroyed
    // and not merely closed from view.
    EXPECT_TRUE(QApplication::topLevelWidgets().isEmpty());
    EXPECT_EQ(Read(script), before) << "the script was written";
}

TEST(SCInteractiveLaunchTest, FileArgumentsAreMadeAbsoluteAgainstTheWorkingFolder) {
    const fs::path working = fs::current_path();
    // The program name is dropped and the order kept. With a working folder of /w, "a.svx" becomes
    // /w/a.svx, the absolute path stays as it is, and "sub/../c.svx" becomes /w/c.svx, although
    // the test makes no folder named sub.
    const std::vector<std::string> files =
        SCInteractiveLaunch::FileArguments({"scrivora", "a.svx", "/abs/b.svx", "sub/../c.svx"});
    const std::vector<std::string> expected = {(working / "a.svx").string(), "/abs/b.svx", (working / "c.svx").string()};
    EXPECT_EQ(files, expected);
}

TEST(SCInteractiveLaunchTest, SIGTERMBacksUpAModifiedScriptThenQuitsThroughTheCloseQuestion) {
    const SVTempFolder folder;
    const std::string script = folder.File("Draft.svx");
    fs::copy_file(sv::buildtree::TestData() + "/xml/script-v6-settings.svx", script);
    const std::string before = Read(script);
    // If the callbacks didn't run, both counts would stay at -1 and the check below would compare
    // -1 with 0 and fail.
    int backupsBefore = -1;
    int backupsAtTheQuestion = -1;
    std::string question;
    const int status = RunLaunch(
        {"scrivora", script},
        [&](SCInteractiveLaunch& launch) {
            SCNSDocument* document = launch.GetApp().GetDocumentController().GetFrontDocument();
            ASSERT_NE(document, nullptr);
            // Sets the modified flag directly, without typing. The flag is what gives the quit
            // something to back up and to ask about.
            document->GetSCDocument()->SetModified(true);
            backupsBefore = sv::backup::CountBackups();
            // Sends the signal to this very process, and a handler runs before raise returns. With
            // no handler installed, the default action would end the test program.
            std::raise(SIGTERM);
        },
        {[&](QDialog& dialog) {
            // Counting while the question is open proves the order. A count taken after the launch
            // would also accept a backup written once the question had been answered.
            backupsAtTheQuestion = sv::backup::CountBackups();
            auto* box = qobject_cast<QMessageBox*>(&dialog);
            ASSERT_NE(box, nullptr);
            question = box->text().toStdString();
            // "Don't Save" drops the changes.
            if (QAbstractButton* button = sv::test::ButtonTitled(*box, "Don't Save"))
                button->click();
        }});
    EXPECT_EQ(status, 0);
    EXPECT_NE(question.find("Draft"), std::string::npos) << question;
    // Compared with the earlier count and not with 1, so backups that were already there don't
    // disturb the result.
    EXPECT_EQ(backupsAtTheQuestion, backupsBefore + 1) << "the modified script was backed up before the question";
    EXPECT_EQ(Read(script), before) << "dropping the changes keeps the file as it was";
}

TEST(SCInteractiveLaunchTest, AMissingFileIsReportedAndTheLaunchWindowKeepsTheProgramUp) {
    const SVTempFolder folder;
    const std::string missing = folder.File("Gone.svx");
    std::vector<std::string> titles;
    std::vector<std::string> alerts;
    const int status = RunLaunch(
        {"scrivora", missing},
        [&](SCInteractiveLaunch&) {
            for (QWidget* window : VisibleWindows())
                titles.push_back(window->windowTitle().toStdString());
            if (titles.size() == 1)
                VisibleWindows().front()->close();
        },
        {[&](QDialog& dialog) {
            // Text and informative text are joined with one space, so the single comparison below
            // covers both parts of the message. A dialog that isn't a message box adds nothing,
            // which the count of alerts then shows.
            if (auto* box = qobject_cast<QMessageBox*>(&dialog))
                alerts.push_back(box->text().toStdString() + " " + box->informativeText().toStdString());
        }});
    ASSERT_EQ(alerts.size(), 1u) << "the open error was shown";
    EXPECT_EQ(alerts.front(), "The document \"Gone.svx\" could not be opened. No such file or directory");
    ASSERT_EQ(titles.size(), 1u);
    EXPECT_EQ(titles.front(), SCOnLaunchDialogViewController::kTitle) << "nothing opened: the launch window shows";
    EXPECT_EQ(status, 0);
    // Failing to open must not leave an empty file behind at the named path.
    EXPECT_FALSE(fs::exists(missing));
}

TEST(SCInteractiveLaunchTest, TheScriptOpenedAtLaunchIsFirstInItsWindowsOpenRecentMenu) {
    const SVTempFolder folder;
    const std::string script = folder.File("Recent R&D.svx");
    fs::copy_file(sv::buildtree::TestData() + "/xml/script-v6-settings.svx", script);
    std::vector<std::string> titles;
    const int status = RunLaunch({"scrivora", script}, [&](SCInteractiveLaunch&) {
        const std::vector<QWidget*> windows = VisibleWindows();
        auto* menuBar = windows.size() == 1 ? windows.front()->findChild<QMenuBar*>() : nullptr;
        QMenu* recent = sv::ui::menus::FindMenu(menuBar, sv::ui::menus::kOpenRecentMenu);
        if (recent) {
            // Announces the menu without popping it up, so entries that are filled in on showing
            // are there to read and no open menu blocks the test.
            Q_EMIT recent->aboutToShow();
            for (const QAction* item : recent->actions())
                titles.push_back(item->text().toStdString());
        }
        // Runs whether or not the menu was found, so the launch can end and the failure shows up
        // in the checks on titles.
        for (QWidget* shown : windows)
            shown->close();
    });
    EXPECT_EQ(status, 0);
    // Needed before front() and back(), and it keeps the two apart: with a single entry both would
    // return the same text.
    ASSERT_GE(titles.size(), 3u);
    // Qt takes a single & in an action's text as the mark of a shortcut letter and shows && as one
    // &. The file name "R&D" must therefore be stored as "R&&D" to be displayed correctly.
    EXPECT_EQ(titles.front(), "Recent R&&D.svx");
    EXPECT_EQ(titles.back(), "Clear Menu");
}

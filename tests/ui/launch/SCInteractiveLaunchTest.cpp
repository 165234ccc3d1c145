// The interactive launch in process, through the road the program's library runs: the script
// window of a file named on the command line, and the quit that closing it brings.
#include "ui/launch/LaunchTestSupport.h"

#include "platform/SCAnsweringPresenter.h"
#include "support/scoped/SVTempFolder.h"
#include "support/SVBuildTreePaths.h"
#include "ui/app/launch/SCInteractiveLaunch.h"

#include <gtest/gtest.h>

#include <QTimer>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Runs the launch with the arguments; inside the loop, once launching has finished, the check
// sees the windows and acts on them. Answers the launch's exit status; -1 when the check never
// ran.
int RunLaunch(std::vector<std::string> arguments, const std::function<void()>& check) {
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    int argc = static_cast<int>(arguments.size());
    SCInteractiveLaunch launch(argc, argv.data());
    // No test waits on a modal loop: a dialog nobody answers is rejected.
    SCModalPresenter::GetInstance(std::make_unique<SCAnsweringPresenter>());
    bool checked = false;
    // Queued after the launch's own did-finish-launching step, so it runs once that has.
    QTimer::singleShot(0, [&] {
        checked = true;
        check();
    });
    // A check that leaves the program running would hang the test: it ends after a while.
    QTimer::singleShot(60000, [] { QCoreApplication::exit(99); });
    const int status = launch.Exec();
    return checked ? status : -1;
}

} // namespace

TEST(SCInteractiveLaunchTest, AScriptNamedOnTheCommandLineOpensInItsWindowAndClosingItQuits) {
    const SVTempFolder folder;
    const std::string script = folder.File("Night Shift.svx");
    fs::copy_file(sv::buildtree::TestData() + "/xml/script-v6-settings.svx", script);
    const std::string before = Read(script);
    // A relative path names the file from the working folder.
    const fs::path working = fs::current_path();
    fs::current_path(folder.GetPath());
    std::vector<std::string> titles;
    const int status = RunLaunch({"scrivora", "Night Shift.svx"}, [&] {
        for (QWidget* window : VisibleWindows())
            titles.push_back(window->windowTitle().toStdString());
        if (titles.size() == 1)
            VisibleWindows().front()->close();
    });
    fs::current_path(working);
    ASSERT_EQ(titles.size(), 1u);
    EXPECT_NE(titles.front().find("Night Shift"), std::string::npos) << titles.front();
    EXPECT_EQ(status, 0) << "closing the last window quits";
    EXPECT_TRUE(QApplication::topLevelWidgets().isEmpty());
    EXPECT_EQ(Read(script), before) << "the script was written";
}

TEST(SCInteractiveLaunchTest, FileArgumentsAreMadeAbsoluteAgainstTheWorkingFolder) {
    const fs::path working = fs::current_path();
    const std::vector<std::string> files =
        SCInteractiveLaunch::FileArguments({"scrivora", "a.svx", "/abs/b.svx", "sub/../c.svx"});
    const std::vector<std::string> expected = {(working / "a.svx").string(), "/abs/b.svx", (working / "c.svx").string()};
    EXPECT_EQ(files, expected);
}

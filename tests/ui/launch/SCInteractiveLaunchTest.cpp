// The interactive launch in process, through the road the program's library runs: the script
// window of a file named on the command line, and the quit that closing it brings.
#include "ui/launch/LaunchTestSupport.h"

#include "support/scoped/SVTempFolder.h"
#include "support/SVBuildTreePaths.h"
#include "ui/app/launch/SCInteractiveLaunch.h"

#include <gtest/gtest.h>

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

// The program itself, started as a writer starts it, without conversion options: it loads its
// interactive library, stays up with its window until it is asked to quit, and quits cleanly on
// SIGTERM; without its library beside it, it says so and ends with status 1.
#include "ui/app/SCProgramRunner.h"
#include "ui/app/SCAgreedHome.h"

#include "support/scoped/SVTempFolder.h"
#include "support/SVBuildTreePaths.h"
#include "ui/app/launch/SCInteractiveLaunch.h"
#include "ui/app/support/SCInteractiveModule.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::string ReadProgramFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The names and bytes of the files in the folder (not below it).
std::map<std::string, std::string> FolderFiles(const std::string& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(folder))
        files[entry.path().filename().string()] = entry.is_regular_file() ? ReadProgramFile(entry.path().string()) : "";
    return files;
}

class SCInteractiveProgramTest : public ::testing::Test {
protected:
    SCInteractiveProgramTest() {
        home = folder.File("home");
        work = folder.File("work");
        fs::create_directories(work);
        fs::create_directories(home + "/run");
        ::chmod((home + "/run").c_str(), 0700);
        SeedAgreedHome(home + "/.config");
    }

    std::map<std::string, std::string> Environment(bool display = true) const {
        std::map<std::string, std::string> environment{
            {"HOME", home},
            {"XDG_CONFIG_HOME", home + "/.config"},
            {"XDG_DATA_HOME", home + "/.local/share"},
            {"XDG_RUNTIME_DIR", home + "/run"},
            {"PATH", "/usr/bin:/bin"},
        };
        if (display)
            environment["QT_QPA_PLATFORM"] = "offscreen";
        // The font cache of the test run, built once.
        if (const char* cache = std::getenv("XDG_CACHE_HOME"))
            environment["XDG_CACHE_HOME"] = cache;
        return environment;
    }

    SCProgramRun Run(const std::string& path, const std::vector<std::string>& arguments,
                     std::optional<SCProgramSignal> signal = std::nullopt, bool display = true) const {
        return RunProgram(path, arguments, Environment(display), work, std::nullopt, 120, signal);
    }

    // The file the running program writes once it is up.
    std::string ReadyFile() const { return home + "/run/scrivora/ready"; }

    SVTempFolder folder;
    std::string home;
    std::string work;
    const std::string program = sv::buildtree::Path("program");
};

} // namespace

TEST_F(SCInteractiveProgramTest, ALaunchWithWindowsStaysUpUntilSIGTERMAndThenQuitsWritingNothing) {
    const std::string script = work + "/Night Shift.svx";
    fs::copy_file(sv::buildtree::TestData() + "/xml/script-v6-settings.svx", script);
    struct Row {
        const char* name;
        std::vector<std::string> arguments;
    };
    const std::vector<Row> rows = {
        {"a script named by its relative path", {"Night Shift.svx"}},
        {"no file: the launch window", {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::map<std::string, std::string> before = FolderFiles(work);
        // Asked to quit once it says it is up (its window drawn); a minute at most for that.
        const SCProgramRun run = Run(program, row.arguments, SCProgramSignal{SIGTERM, std::chrono::seconds(60), ReadyFile()});
        EXPECT_TRUE(run.signalled) << "the program ended by itself: " << run.err;
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(FolderFiles(work), before) << "the program wrote beside the script";
        EXPECT_EQ(run.err.find(sv::ui::kInteractiveModuleFailure), std::string::npos) << run.err;
    }
}

// The names and bytes of every file below the folder.
std::string AllBytesBelow(const std::string& folder) {
    std::string bytes;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file())
            bytes += ReadProgramFile(entry.path().string());
    }
    return bytes;
}

TEST_F(SCInteractiveProgramTest, ASecondStartHandsItsFileToTheRunningProgramAndEndsWithStatusZero) {
    const std::string script = work + "/Night Shift.svx";
    fs::copy_file(sv::buildtree::TestData() + "/xml/script-v6-settings.svx", script);
    const std::string socket = home + "/run/scrivora/instance.sock";
    const std::string handedOver = folder.File("handed over");
    SCProgramRun first;
    std::thread running([&] { first = Run(program, {}, SCProgramSignal{SIGTERM, std::chrono::seconds(60), handedOver}); });
    // The second start comes once the first is up; the first is asked to quit once the second has
    // ended.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!fs::exists(ReadyFile()) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    const bool listening = fs::exists(socket) && fs::exists(ReadyFile());
    const SCProgramRun second = listening ? Run(program, {"Night Shift.svx"}) : SCProgramRun{};
    std::ofstream(handedOver).put('\n');
    running.join();
    ASSERT_TRUE(listening) << first.err;
    EXPECT_EQ(second.status, 0) << second.err;
    EXPECT_FALSE(second.signalled);
    EXPECT_TRUE(first.signalled) << "the running program ended by itself: " << first.err;
    EXPECT_EQ(first.status, 0) << first.err;
    // The running program opened the file: it is its most recent document.
    EXPECT_NE(AllBytesBelow(home + "/.config").find(fs::canonical(script).string()), std::string::npos) << first.err;
    EXPECT_FALSE(fs::exists(socket)) << "the channel outlived the program";
    EXPECT_FALSE(fs::exists(ReadyFile())) << "the ready mark outlived the program";
}

TEST_F(SCInteractiveProgramTest, WithoutItsLibrariesBesideItTheProgramSaysSoAndEndsWithStatusOne) {
    // The program alone in a folder of its own (a hard link where the file system allows one).
    const std::string alone = folder.File("alone");
    fs::create_directories(alone);
    std::error_code error;
    fs::create_hard_link(program, alone + "/scrivora", error);
    if (error)
        fs::copy_file(program, alone + "/scrivora");
    struct Road {
        std::vector<std::string> arguments;
        std::string failure;
        std::string library;
    };
    const std::string script = folder.File("Night Shift.svx");
    const Road roads[] = {
        {{}, sv::ui::kInteractiveModuleFailure, sv::ui::kInteractiveModuleName},
        {{"--svx-src", script, "--pdf-dest", folder.File("out.pdf")}, sv::ui::kConversionModuleFailure,
         sv::ui::kConversionModuleName},
    };
    for (const Road& road : roads) {
        const SCProgramRun run = Run(alone + "/scrivora", road.arguments);
        EXPECT_EQ(run.status, sv::ui::kInteractiveModuleFailureStatus) << road.library;
        EXPECT_EQ(run.err.rfind(road.failure + alone + "/" + road.library, 0), 0u) << run.err;
        EXPECT_EQ(run.out, "") << road.library;
    }
    // The program answers its version by itself.
    const SCProgramRun version = Run(alone + "/scrivora", {"--version"});
    EXPECT_EQ(version.status, 0) << version.err;
    EXPECT_EQ(version.out.rfind("Scrivora ", 0), 0u) << version.out;
}

TEST_F(SCInteractiveProgramTest, WithoutADisplayTheProgramSaysSoAndEndsWithStatusOne) {
    const SCProgramRun run = Run(program, {}, std::nullopt, false);
    EXPECT_EQ(run.status, SCInteractiveLaunch::kNoDisplayStatus);
    EXPECT_EQ(run.err, std::string(SCInteractiveLaunch::kNoDisplay) + "\n");
    EXPECT_EQ(run.out, "");
}

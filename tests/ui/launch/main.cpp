// The interactive launch's tests run the launch in this process as the program's library does:
// the launch makes the Qt application, so nothing here makes one. The writer's settings, data
// and runtime folders are the run's own, so that no test reads or writes the real ones.
#include "support/scoped/SVTempFolder.h"
#include "ui/app/SCAgreedHome.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <string>

int main(int argc, char** argv) {
    if (const char* platform = std::getenv("QT_QPA_PLATFORM"); !platform || !*platform)
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    ::setenv("QT_ENABLE_HIGHDPI_SCALING", "0", 0);
    const SVTempFolder home;
    // A child that a test starts from this executable keeps the folders its parent gave it.
    if (!std::getenv("SCRIVORA_TEST_KEEP_HOME")) {
        const std::string runtime = home.File("run");
        std::filesystem::create_directories(runtime);
        ::chmod(runtime.c_str(), 0700);
        ::setenv("HOME", home.GetPath().c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", home.File(".config").c_str(), 1);
        ::setenv("XDG_DATA_HOME", home.File(".local/share").c_str(), 1);
        ::setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
        // The writer of the run has agreed and has been through the first run; the tests of the
        // first run make homes of their own.
        SeedAgreedHome(home.File(".config"));
    }
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

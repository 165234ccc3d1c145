// The interactive program's start as a writer starts it with a script: the Release program
// spawned on the 120-page script bench/gen_svx writes, timed from the spawn until the program says
// it is up, which it does once its window has been drawn for the first time (the ready mark in
// its runtime folder, ui/app/launch/SCInstanceChannel).
// - BM_LaunchToFirstPaint120Pages: target ≤ 400 ms.
// The program runs on the offscreen platform with a home, configuration, data, cache and runtime
// folder of its own on tmpfs (/dev/shm when there is one), its font cache warmed by one start
// before anything is timed; each start is asked to quit (SIGTERM) once it is up, untimed.
#include "support/SVBuildTreePaths.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The tmpfs folder of the script and the program's home, removed at exit.
class LaunchFolder {
public:
    LaunchFolder() {
        const fs::path base = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
        mPath = base / ("scrivora-launch-bench-" + std::to_string(::getpid()));
        fs::create_directories(mPath / "home" / "run");
        // The runtime folder must be its owner's alone.
        fs::permissions(mPath / "home" / "run", fs::perms::owner_all, fs::perm_options::replace);
    }
    ~LaunchFolder() {
        std::error_code ignored;
        fs::remove_all(mPath, ignored);
    }
    LaunchFolder(const LaunchFolder&) = delete;
    LaunchFolder& operator=(const LaunchFolder&) = delete;
    std::string File(const std::string& name) const { return (mPath / name).string(); }

private:
    fs::path mPath;
};

pid_t Spawn(const std::vector<std::string>& arguments, const std::vector<std::string>& environment) {
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (const std::string& entry : environment)
        envp.push_back(const_cast<char*>(entry.c_str()));
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const bool spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) == 0;
    posix_spawn_file_actions_destroy(&actions);
    return spawned ? pid : -1;
}

int Reap(pid_t pid) {
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid)
        return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Starts the program on the script and answers the seconds until it was up; asks it to quit
// then and waits for its end. Nothing when it did not come up within a minute or ended badly.
std::optional<double> TimedStart(const std::string& script, const LaunchFolder& folder) {
    const std::string home = folder.File("home");
    const std::string ready = home + "/run/scrivora/ready";
    const std::vector<std::string> environment = {
        "HOME=" + home, "XDG_CONFIG_HOME=" + home + "/.config", "XDG_CACHE_HOME=" + home + "/.cache",
        "XDG_DATA_HOME=" + home + "/.local/share", "XDG_RUNTIME_DIR=" + home + "/run", "LANG=C.UTF-8",
        "PATH=/usr/bin:/bin", "QT_QPA_PLATFORM=offscreen"};
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = Spawn({sv::buildtree::Path("program"), script}, environment);
    if (pid < 0)
        return std::nullopt;
    std::optional<double> seconds;
    while (std::chrono::steady_clock::now() - start < std::chrono::minutes(1)) {
        if (::access(ready.c_str(), F_OK) == 0) {
            seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            break;
        }
        if (int status = 0; ::waitpid(pid, &status, WNOHANG) == pid)
            return std::nullopt;
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    ::kill(pid, seconds ? SIGTERM : SIGKILL);
    if (Reap(pid) != 0)
        return std::nullopt;
    return seconds;
}

void BM_LaunchToFirstPaint120Pages(benchmark::State& state) {
    static const LaunchFolder folder;
    const std::string script = folder.File("script.svx");
    if (!fs::exists(script)) {
        const pid_t generator = Spawn({sv::buildtree::Path("gen_svx"), script, "120"}, {"PATH=/usr/bin:/bin"});
        if (generator < 0 || Reap(generator) != 0) {
            state.SkipWithError("the script could not be generated");
            return;
        }
    }
    // One start first: the font cache and the files are warm afterwards.
    if (!TimedStart(script, folder)) {
        state.SkipWithError("the program did not come up");
        return;
    }
    for (auto _ : state) {
        const std::optional<double> seconds = TimedStart(script, folder);
        if (!seconds) {
            state.SkipWithError("the program did not come up");
            break;
        }
        state.SetIterationTime(*seconds);
    }
}
BENCHMARK(BM_LaunchToFirstPaint120Pages)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

// The interactive program's start as a writer starts it with a script: the Release program
// spawned on the 120-page script bench/gen_svx writes, timed from the spawn until the program says
// it is up, which it does once its window has been drawn for the first time (the ready mark in
// its runtime folder, ui/app/launch/SCInstanceChannel).
// - BM_LaunchToFirstPaint120Pages: target ≤ 400 ms.
// The program runs on the offscreen platform with a home, configuration, data, cache and runtime
// folder of its own on tmpfs (/dev/shm when there is one), its font cache warmed by one start
// before anything is timed; each start is asked to quit (SIGTERM) once it is up, untimed.
#include "BenchProgramRun.h"

#include "support/SVBuildTreePaths.h"

#include <benchmark/benchmark.h>

#include <signal.h>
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

int Reap(pid_t pid) {
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid)
        return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Starts the program on the script and answers the seconds until it was up; asks it to quit
// then and waits for its end. Nothing when it did not come up within a minute or ended badly.
std::optional<double> TimedStart(const std::string& script, const BenchProgramFolder& folder) {
    const std::string ready = folder.File("home") + "/scrivora/ready";
    std::vector<std::string> environment = folder.Environment();
    environment.emplace_back("QT_QPA_PLATFORM=offscreen");
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = BenchSpawn({sv::buildtree::Path("program"), script}, environment, true);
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
    static const BenchProgramFolder folder("scrivora-launch-bench");
    const std::string script = folder.File("script.svx");
    if (!fs::exists(script)) {
        const pid_t generator = BenchSpawn({sv::buildtree::Path("gen_svx"), script, "120"}, folder.Environment(), true);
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

// The whole command-line conversion, as a user runs it: the Release program spawned on a script
// with "--svx-src S --pdf-dest P", start-up and quit included, its wall time measured from the
// spawn to the reaped exit and its CPU time and peak memory read through wait4.
// - BM_CliConvert120Pages: the 120-page script bench/gen_svx writes (target: median ≤ 120 ms
//   wall, ≤ 60 MiB peak).
// - BM_CliConvert600Pages: the 600-page script of the same generator, where the time a page
//   takes would show if drawing or laying out a page looked at more than that page holds
//   (target: median ≤ 5.5 times BM_CliConvert120Pages's).
// - BM_CliConvertOnePage: a one-page script of the same generator, the start-up and quit share
//   (target: ≤ 20 ms).
// The scripts and PDFs live on tmpfs (/dev/shm when there is one); the program runs with a home,
// configuration and cache of its own, without a display, its font caches warmed by one conversion
// before anything is timed (fontconfig's and the program's kept font answers,
// scrivora/font-matches: the timed runs are those of a machine whose fonts did not change).
#include "BenchProgramRun.h"

#include "support/SVBuildTreePaths.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

struct ChildRun {
    int status = -1;
    double wallSeconds = 0;
    double cpuSeconds = 0;
    double peakMiB = 0;
};

// Runs the program with the arguments and the environment, waiting for it through wait4.
ChildRun Spawn(const std::vector<std::string>& arguments, const std::vector<std::string>& environment) {
    ChildRun run;
    const auto start = std::chrono::steady_clock::now();
    if (const pid_t pid = BenchSpawn(arguments, environment); pid > 0) {
        int status = 0;
        struct rusage usage {};
        if (::wait4(pid, &status, 0, &usage) == pid) {
            run.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            run.cpuSeconds = double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                             double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
            // Kilobytes on Linux.
            run.peakMiB = double(usage.ru_maxrss) / 1024.0;
        }
    }
    return run;
}

// The pages of a PDF the program wrote: its page objects.
int PdfPageCount(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    int pages = 0;
    for (std::size_t at = bytes.find("/Type /Page"); at != std::string::npos; at = bytes.find("/Type /Page", at + 1))
        pages += bytes.compare(at, 12, "/Type /Pages") != 0 ? 1 : 0;
    return pages;
}

void ConvertBenchmark(benchmark::State& state, int pages) {
    // The scripts, the PDFs and the program's home.
    static const BenchProgramFolder folder("scrivora-cli-bench");
    const std::vector<std::string> environment = folder.Environment();
    const std::string script = folder.File("script-" + std::to_string(pages) + ".svx");
    const std::string pdf = folder.File("script-" + std::to_string(pages) + ".pdf");
    if (!fs::exists(script) &&
        Spawn({sv::buildtree::Path("gen_svx"), script, std::to_string(pages)}, environment).status != 0) {
        state.SkipWithError("the script could not be generated");
        return;
    }
    const std::vector<std::string> command = {sv::buildtree::Path("program"), "--svx-src", script, "--pdf-dest", pdf};
    // One conversion first: the program's font cache and the files are warm afterwards, and the
    // PDF shows that the conversion works and prints what the script holds.
    if (Spawn(command, environment).status != 0) {
        state.SkipWithError("the conversion failed");
        return;
    }
    const int printed = PdfPageCount(pdf);
    if (printed < pages - 1 || printed > pages) {
        state.SkipWithError("the PDF does not have the script's pages");
        return;
    }
    ChildRun last;
    double peak = 0;
    double cpu = 0;
    for (auto _ : state) {
        last = Spawn(command, environment);
        if (last.status != 0) {
            state.SkipWithError("the conversion failed");
            break;
        }
        state.SetIterationTime(last.wallSeconds);
        peak = std::max(peak, last.peakMiB);
        cpu += last.cpuSeconds;
    }
    state.counters["pages"] = printed;
    state.counters["peak_MiB"] = peak;
    state.counters["cpu_ms"] = benchmark::Counter(cpu * 1e3, benchmark::Counter::kAvgIterations);
}

void BM_CliConvert120Pages(benchmark::State& state) { ConvertBenchmark(state, 120); }
BENCHMARK(BM_CliConvert120Pages)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(7)->ReportAggregatesOnly(true);

void BM_CliConvert600Pages(benchmark::State& state) { ConvertBenchmark(state, 600); }
BENCHMARK(BM_CliConvert600Pages)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_CliConvertOnePage(benchmark::State& state) { ConvertBenchmark(state, 1); }
BENCHMARK(BM_CliConvertOnePage)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(7)->ReportAggregatesOnly(true);

} // namespace

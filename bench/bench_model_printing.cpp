// Printing: the generated 120-page rich text through the text's print object into the PDF
// context, written to a file on tmpfs and put in place (target: at most 1.15 times
// BM_PdfContext120Pages of the same run, and 70 ms); and the page navigator of a 120-page job
// reading a page range and walking its pages (target: 20 µs).
#include "core/files/SVFileSpec.h"
#include "core/services/print/SVPageNavigator.h"
#include "core/services/print/SVPrintContext.h"
#include "core/services/print/SVPrintContextImp.h"
#include "model/galleytext/pages/SVRTText.h"
#include "model/pagination/printing/SVPrintGalleyObject.h"
#include "platform/fonts/SCFontConfiguration.h"
#include "platform/print/SCPDFFactory.h"

#include "BenchBookText.h"
#include "BenchEngineShutDown.h"
#include "BenchProjectFonts.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

// The process id in the name keeps two runs at the same time from writing to one file. Where
// /dev/shm is no directory, the system's temporary folder serves instead.
std::string TmpfsPath(const std::string& name) {
    const std::filesystem::path shm("/dev/shm");
    const std::filesystem::path folder =
        std::filesystem::is_directory(shm) ? shm : std::filesystem::temp_directory_path();
    return (folder / (name + "-" + std::to_string(::getpid()) + ".pdf")).string();
}

void BM_GalleyPrinter120Pages(benchmark::State& state) {
    // Static, so the repetitions share one load; a failure is remembered too and skips later runs
    // in the process.
    static const bool fonts = LoadProjectFonts() && sv::platform::LoadFontConfiguration();
    if (!fonts) {
        state.SkipWithError("the project's font configuration could not be loaded");
        return;
    }
    GalleyEngineStartUp();
    {
        // The inner block ends the life of the text and the factory before the engine is shut down
        // below.
        const SVPaper letter = SVPaper::GetTable().front();
        SVRTText text(nullptr, 0, &letter);
        text.SetPageView();
        FillBenchBookText(text);
        const int pages = text.CountPages(0);
        // No return here: after SkipWithError the loop makes no pass, and control still reaches
        // the clean-up and the engine's shutdown.
        if (pages < 115 || pages > 125)
            state.SkipWithError("the book does not fill 120 pages");
        const std::string path = TmpfsPath("bench-printer");
        SCPDFFactory factory;
        std::uintmax_t bytes = 0;
        for (auto _ : state) {
            SVPrintContext context(
                std::shared_ptr<SVPrintContextImp>(factory.CreatePDFContext(nullptr, SVFileSpec(path))));
            context.SetPaperSize({0, 0, 612, 792});
            SVPrintGalleyObject object(context, "Book", text, "");
            // Finish is called only when printing succeeded. The break, rather than a return, lets
            // the file be removed and the engine shut down after a failure.
            if (!object.PrintDocument() || !context.Finish()) {
                state.SkipWithError("the PDF file could not be written");
                break;
            }
            state.PauseTiming();
            bytes = std::filesystem::file_size(path);
            state.ResumeTiming();
        }
        state.counters["pages"] = pages;
        state.counters["bytes"] = static_cast<double>(bytes);
        std::remove(path.c_str());
    }
    ShutDownBenchEngine();
}
BENCHMARK(BM_GalleyPrinter120Pages)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// Plain page numbers, as a text without locked pages answers them.
int BenchPageNumber(const std::string& label) {
    // Turns a label counted from 1 into an index counted from 0: "12" gives 11. An empty label and
    // "0" both give -1, the same answer as for a label with a character other than a digit.
    int number = 0;
    for (const char c : label) {
        if (c < '0' || c > '9')
            return -1;
        number = number * 10 + (c - '0');
        // Stops long labels before the int can overflow: the largest value reached is 100000 * 10
        // + 9.
        if (number > 100000)
            return -1;
    }
    return number - 1;
}

void BM_PageNavigatorRange120(benchmark::State& state) {
    // Mixes single pages and ranges, with and without a space after the comma. Read with both ends
    // included, it names 94 of the 120 pages.
    const std::string range = "1-3, 5, 8-20, 22,24, 30-45, 47-60, 64, 70-90, 95, 99-120";
    int visited = 0;
    for (auto _ : state) {
        // Built inside the loop because reading the range is part of what is timed.
        SVPageNavigator navigator(120, false, range, BenchPageNumber);
        for (; navigator.HasMore(); navigator.Next())
            ++visited;
        benchmark::DoNotOptimize(visited);
    }
    // `visited` adds up over the passes, so the page count comes from a navigator of its own.
    state.counters["pages"] = SVPageNavigator(120, false, range, BenchPageNumber).CountIncluded();
}
BENCHMARK(BM_PageNavigatorRange120)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

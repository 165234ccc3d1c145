// The PDF context: 120 Letter pages of 54 lines of 12-point script text into a file.
#include "core/text/formats/SVFontDesc.h"
#include "platform/fonts/SCFontConfiguration.h"
#include "platform/graphics/SCPdfGraphicsImp.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

// Each pass writes a whole new document to the same path, 6,480 lines of text, and reports the
// size of the last finished file as a counter.
void BM_PdfContext120Pages(benchmark::State& state) {
    // The static loads the fonts once per process, and the five repetitions share the result, a
    // failure included.
    static const bool fonts = sv::platform::LoadFontConfiguration();
    if (!fonts) {
        state.SkipWithError("the project's font configuration could not be loaded");
        return;
    }
    SVFontDesc spec;
    spec.SetName(SVFontSpec::kScriptFontName);
    spec.SetSize(12);
    // The process ID in the name keeps benchmarks running at the same time from writing to one
    // file.
    const std::string path =
        (std::filesystem::temp_directory_path() / ("bench-pdf-" + std::to_string(::getpid()) + ".pdf")).string();
    const std::string line = "He crosses to the window and looks down at the street below.";
    std::uintmax_t bytes = 0;
    for (auto _ : state) {
        SCPdfGraphicsImp pdf(path, 612, 792);
        for (int page = 0; page < 120; ++page) {
            // The rows run from 72 to 708 on a page 792 high.
            for (int row = 0; row < 54; ++row)
                pdf.DrawText(line, {108, 72 + row * 12}, spec, false);
            // The document starts on its first page, so 120 pages take 119 calls.
            if (page < 119)
                pdf.NewPage();
        }
        if (!pdf.Finish()) {
            state.SkipWithError("the PDF file could not be written");
            break;
        }
        bytes = std::filesystem::file_size(path);
    }
    state.counters["bytes"] = static_cast<double>(bytes);
    std::remove(path.c_str());
}

} // namespace

BENCHMARK(BM_PdfContext120Pages)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

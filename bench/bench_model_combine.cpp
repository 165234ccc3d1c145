// Combining two 120-page scripts written by bench/gen_svx (eight speakers, scenes of two to six
// blocks), each in its own file, into a script document in page view on Letter paper, headless,
// as the Combine Files command does once the writer has chosen them: the base read whole, the
// second script's content appended from a new page, its character traits merged and the contents
// list added to the title page. The copy is checked once before the timing.
// - BM_CombineTwoScripts120Pages (target: 300 ms)
#include "BenchProjectFonts.h"
#include "BenchTempFolder.h"
#include "core/files/SVFileSpec.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/documents/SVSPDocument.h"
#include "model/exchange/combine/SVFileCombiner.h"
#include "model/galleytext/pages/SVRTText.h"
#include "model/galleytext/startup/GalleyEngineStartUp.h"
#include "model/scripttext/SVSPText.h"
#include "support/SVBuildTreePaths.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

[[noreturn]] void FailCombine(const char* why)
{
    std::fprintf(stderr, "The combine benchmark cannot run: %s\n", why);
    std::abort();
}

class BenchCombiner : public SVFileCombiner {
public:
    void Combine() override {}
};

// The two generated files, written once for the process.
struct CombineFiles {
    CombineFiles() : folder("scrivora-bench-combine")
    {
        if (!LoadProjectFonts())
            FailCombine("the project's fonts cannot be loaded");
        GalleyEngineStartUp();
        for (const char* name : {"First.svx", "Second.svx"}) {
            const std::string path = folder.PathOf(name);
            const std::string command = "'" + sv::buildtree::Path("gen_svx") + "' '" + path + "' 120 >/dev/null";
            if (std::system(command.c_str()) != 0)
                FailCombine("bench/gen_svx did not write its script");
            paths.push_back(path);
        }
    }

    // A new target in page view, as a window shows the copy.
    static std::unique_ptr<SVSPDocument> Target()
    {
        auto target = std::make_unique<SVSPDocument>();
        target->GetScriptText()->SetPageView();
        target->GetTitlePage().SetPageView();
        return target;
    }

    void CombineInto(SVSPDocument& target) const
    {
        BenchCombiner combiner;
        combiner.SetBase(SVFileSpec(paths[0]));
        combiner.AddFile(SVFileSpec(paths[1]));
        if (combiner.Open())
            FailCombine("a generated file cannot be combined");
        combiner.CombineInto(&target);
    }

    BenchTempFolder folder;
    std::vector<std::string> paths;
};

const CombineFiles& Files()
{
    static const CombineFiles files;
    return files;
}

void Check(const CombineFiles& files)
{
    const std::unique_ptr<SVSPDocument> target = CombineFiles::Target();
    files.CombineInto(*target);
    SVSPText& text = *target->GetScriptText();
    const int pages = text.CountPages(0);
    if (pages < 230)
        FailCombine("the combined copy is shorter than the two scripts");
    SVRTText& title = target->GetTitlePage();
    const std::string contents = title.ImpGetText(SVRangeSpec(0, title.GetTextSize()), 0, 0, 0, 0);
    if (contents.find("First\t1\r") == std::string::npos || contents.find("Second\t") == std::string::npos)
        FailCombine("the contents list does not name both scripts");
}

void BM_CombineTwoScripts120Pages(benchmark::State& state)
{
    const CombineFiles& files = Files();
    Check(files);
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<SVSPDocument> target = CombineFiles::Target();
        state.ResumeTiming();
        files.CombineInto(*target);
        state.PauseTiming();
        target.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CombineTwoScripts120Pages)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(3)
    ->ReportAggregatesOnly(true);

} // namespace

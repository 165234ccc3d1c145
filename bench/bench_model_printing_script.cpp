// Printing a script: the 120-page screenplay of BenchScriptScreenplay.h with its running header
// (the page-number field and ".", from page 2 on), saved and opened again as a script document,
// laid out and checked sound before anything is timed.
// - BM_ScriptToPdf120Pages: the document's PDF export (SVSPToPDFExportObject) to a file on tmpfs
//   (the PDF tests read such files back):
//   the print layout, the whole-script CONT'D pass, 120 pages with backdrop, header and text, the
//   file put in place (targets: 75 ms, and at most 1.3 times BM_PdfContext120Pages of
//   bench_platform_pdf in the same run).
// - BM_HeaderFooterPerPage: the header and footer of one page as a print job draws them (one band
//   copy for the job, the page's field texts put in), into graphics that draw nothing (target:
//   20 µs a page).
#include "BenchNullGraphics.h"
#include "BenchScriptScreenplay.h"

#include "core/files/SVFileSpec.h"
#include "core/graphics/SVGraphics.h"
#include "core/text/regions/SVRegion.h"
#include "model/documents/SVSPDocument.h"
#include "model/documents/SVSPXMLDocument.h"
#include "model/documents/SVXMLDocumentFactory.h"
#include "model/exchange/SVSPToPDFExportObject.h"
#include "model/galleytext/graphics/SVGalleyDrawScope.h"
#include "model/galleytext/graphics/SVGalleyGraphics.h"
#include "model/galleytext/graphics/SVGraphicsSwapper.h"
#include "model/pagination/headers/SVHeaderMgr.h"
#include "platform/fonts/SCFontConfiguration.h"
#include "platform/print/SCPDFFactory.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

std::string TmpfsFile(const std::string& name) {
    const std::filesystem::path shm("/dev/shm");
    const std::filesystem::path folder =
        std::filesystem::is_directory(shm) ? shm : std::filesystem::temp_directory_path();
    return (folder / (name + "-" + std::to_string(::getpid()) + ".pdf")).string();
}

struct ScriptPrintBench {
    // The screenplay outlives the documents: it shuts the engine down when it goes.
    bench_script::screenplay play;
    std::unique_ptr<SVSPDocument> document;
    bool sound = false;

    ScriptPrintBench() {
        SVSPText& source = play.Text();
        source.GetHeaderMgr().SetHeaderVisible(true);
        auto written = std::make_unique<SVSPDocument>();
        written->SetScript(std::move(play.script));
        const std::string saved = SVSPXMLDocument(*written).SaveToString();
        document = std::make_unique<SVSPDocument>();
        document->GetScriptText()->SetPaperSize(8.5, 11);
        if (auto xml = SVXMLDocumentFactory::GetInstance()->CreateFromString(saved))
            document->LoadXMLDocument(*xml, "bench");
        SVSPText& text = *document->GetScriptText();
        text.SetPageView();
        text.GetHeaderMgr().SetHeaderVisible(true);
        const int pages = text.CountPages(0);
        bench_check_document(text.GetGalleyRef());
        sound = text.GetTextSize() == written->GetScriptText()->GetTextSize() && pages >= 115 && pages <= 125;
        written.reset();
    }
    ~ScriptPrintBench() { document.reset(); }
    ScriptPrintBench(const ScriptPrintBench&) = delete;
    ScriptPrintBench& operator=(const ScriptPrintBench&) = delete;
};

// The project's fonts, which the script and its header are drawn in; false (and the benchmark
// skipped) when they cannot be loaded.
bool LoadFonts(benchmark::State& state) {
    static const bool fonts = sv::platform::LoadFontConfiguration();
    if (!fonts)
        state.SkipWithError("the project's font configuration could not be loaded");
    return fonts;
}

void BM_ScriptToPdf120Pages(benchmark::State& state) {
    if (!LoadFonts(state))
        return;
    ScriptPrintBench bench;
    if (!bench.sound) {
        state.SkipWithError("the script does not read back as it was saved");
        return;
    }
    SVPDFFactory::GetInstance(std::make_unique<SCPDFFactory>());
    const std::string path = TmpfsFile("bench-script");
    std::uintmax_t bytes = 0;
    for (auto _ : state) {
        if (!SVSPToPDFExportObject(false, false, false).WritePDF(*bench.document, SVFileSpec(path))) {
            state.SkipWithError("the PDF file could not be written");
            break;
        }
        state.PauseTiming();
        bytes = std::filesystem::file_size(path);
        state.ResumeTiming();
    }
    state.counters["pages"] = bench.document->GetScriptText()->CountPages(0);
    state.counters["bytes"] = static_cast<double>(bytes);
    std::remove(path.c_str());
}
BENCHMARK(BM_ScriptToPdf120Pages)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_HeaderFooterPerPage(benchmark::State& state) {
    if (!LoadFonts(state))
        return;
    ScriptPrintBench bench;
    if (!bench.sound) {
        state.SkipWithError("the script does not read back as it was saved");
        return;
    }
    SVSPText& text = *bench.document->GetScriptText();
    text.GetHeaderMgr().SetFooterVisible(true);
    const int pages = text.CountPages(0);
    auto null = std::make_shared<BenchNullGraphicsImp>();
    SVGraphics graphics(null);
    const SVBandCopyScope job(text.GetHeaderMgr());
    // As the page printer does: the text's engine at the scale of the print graphics (not the
    // screen's), a draw open on the text, its port pointed at the graphics and the bands drawn
    // through the engine's graphics of the text.
    const int screenScale = text.GetEngineScale();
    text.SetEngineScale(1000);
    const std::unique_ptr<SVGalleyDrawScope> drawing = SVGalleyDrawScope::Create(text.GetGalleyRef());
    const SVGraphicsSwapper port(text.GetGalleyRef(), graphics);
    SVGalleyGraphics engine(text.GetGalleyRef());
    // The bands lie in the page's insets, outside the engine's clip of the text.
    engine.SetClipRegion(SVRegion(SVGenericRect<int>(-10000, -10000, 20000, 20000)));
    // The pages from the second on, which carry the header (the first does not).
    int page = 1;
    for (auto _ : state) {
        text.DrawHeaderAndFooter(engine, page, {0, 0, 612, 792});
        page = page + 1 < pages ? page + 1 : 1;
    }
    if (screenScale > 0)
        text.SetEngineScale(screenScale);
    if (null->glyph_runs == 0)
        state.SkipWithError("no header was drawn");
    state.counters["glyph runs"] = static_cast<double>(null->glyph_runs);
}
BENCHMARK(BM_HeaderFooterPerPage)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

// Reading a screenplay PDF back: the 120-page screenplay of BenchScriptScreenplay.h with its
// running header, printed once by the program's PDF export (SVSPToPDFExportObject) before
// anything is timed and checked to read back as a PDF of 115 to 125 pages.
// - BM_ImportPDF120Pages: the whole import of the bytes into a new script: extraction of the
//   body, header, footer and title page (SVPDFImporterHelper::ConvertPDFData), the plain-text
//   import of the body for text taken from a PDF, the header, footer and title page applied
//   (target: 500 ms).
// - BM_PdfSimpleLayoutPage: one body page laid out in the simple layout from the library's word
//   boxes, as the import asks for it (target: 2 ms).
#include "BenchScriptScreenplay.h"

#include "core/files/SVFileSpec.h"
#include "core/streams/objects/SVMemObject.h"
#include "core/streams/text/SVITextStream.h"
#include "model/documents/SVSPDocument.h"
#include "model/exchange/SVSPToPDFExportObject.h"
#include "model/exchange/import/SVImportObject.h"
#include "model/exchange/import/SVTextImportObject.h"
#include "model/exchange/pdfimport/SVPDFImporterHelper.h"
#include "model/exchange/pdfimport/SVPDFText.h"
#include "model/scripttext/SVSPText.h"
#include "platform/fonts/SCFontConfiguration.h"
#include "platform/print/SCPDFFactory.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

// The screenplay printed to PDF, its bytes; empty when it could not be printed. The screenplay
// stays for the run: the engine it started lays out the imports.
std::string PrintedScreenplay() {
    if (!sv::platform::LoadFontConfiguration())
        return std::string();
    static bench_script::screenplay play;
    play.Text().GetHeaderMgr().SetHeaderVisible(true);
    SVSPDocument document;
    document.SetScript(std::move(play.script));
    document.GetScriptText()->SetPaperSize(8.5, 11);
    document.GetScriptText()->SetPageView();
    SVPDFFactory::GetInstance(std::make_unique<SCPDFFactory>());
    const std::string path = (std::filesystem::temp_directory_path() / ("bench-pdf-import-" + std::to_string(::getpid()) + ".pdf")).string();
    if (!SVSPToPDFExportObject(false, false, false).WritePDF(document, SVFileSpec(path)))
        return std::string();
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::remove(path.c_str());
    return bytes;
}

const std::string& Pdf(benchmark::State& state) {
    static const std::string bytes = PrintedScreenplay();
    SVPDFTextDoc* document = nullptr;
    if (bytes.empty() || SVPDFText_OpenMemory(document, bytes.data(), static_cast<std::int64_t>(bytes.size())) != 0) {
        state.SkipWithError("the screenplay could not be printed to PDF");
        static const std::string none;
        return none;
    }
    const int pages = SVPDFText_GetPageCount(document);
    SVPDFText_Close(document);
    if (pages < 115 || pages > 125)
        state.SkipWithError("the printed screenplay does not have about 120 pages");
    return bytes;
}

void BM_ImportPDF120Pages(benchmark::State& state) {
    const std::string& pdf = Pdf(state);
    if (pdf.empty())
        return;
    std::size_t bodyBytes = 0;
    for (auto _ : state) {
        std::string header;
        std::string footer;
        std::vector<SVTitlePageLine> titlePage;
        const std::string body = SVPDFImporterHelper::ConvertPDFData(pdf.data(), static_cast<std::int64_t>(pdf.size()),
                                                                     header, footer, titlePage);
        auto document = std::make_unique<SVSPDocument>();
        SVMemObject block;
        block.Write(body.data(), static_cast<int>(body.size()));
        SVITextStream stream(block);
        SVTextImportObject import(document->GetScriptText().get(), &stream, "bench", true);
        SVImportObject::Run(import, false);
        if (!import.ConsumedAll()) {
            state.SkipWithError("the import did not read the body");
            break;
        }
        if (!header.empty())
            SVPDFImporterHelper::ApplyHeader(*document, header);
        if (!footer.empty())
            SVPDFImporterHelper::ApplyFooter(*document, footer);
        if (!titlePage.empty())
            SVPDFImporterHelper::ApplyTitlePage(*document, titlePage);
        bodyBytes = body.size();
        // The document goes outside the timing.
        state.PauseTiming();
        document.reset();
        state.ResumeTiming();
    }
    state.counters["body_bytes"] = static_cast<double>(bodyBytes);
}
BENCHMARK(BM_ImportPDF120Pages)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_PdfSimpleLayoutPage(benchmark::State& state) {
    const std::string& pdf = Pdf(state);
    if (pdf.empty())
        return;
    SVPDFText_SetSimpleLayout(true);
    SVPDFText_SetPageBreaks(false);
    SVPDFText_SetDiscardDiagonalText(true);
    SVPDFText_ParseConfigLine("textEOL unix");
    SVPDFTextDoc* opened = nullptr;
    SVPDFText_OpenMemory(opened, pdf.data(), static_cast<std::int64_t>(pdf.size()));
    const SVPDFTextDocPtr document(opened);
    // Two body pages in turn, so that each question lays its page out anew.
    int page = 10;
    std::int64_t length = 0;
    for (auto _ : state) {
        const SVPDFTextBuffer text = SVPDFText_GetTextInArea(document.get(), page, &length, 0, 0, 612, 792);
        benchmark::DoNotOptimize(text.get());
        page = page == 10 ? 11 : 10;
    }
    state.counters["bytes"] = static_cast<double>(length);
}
BENCHMARK(BM_PdfSimpleLayoutPage)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

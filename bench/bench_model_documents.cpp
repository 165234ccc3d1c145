// Saving and loading a rich-text document of 120 Letter pages in page view (2,163 paragraphs,
// 432,000 characters: centred bold headings and body paragraphs, laid out through the engine's
// real font glue) as XML: the whole save to text (SaveToString, target 15 ms) and the whole load
// from text, parse included, until the loaded text is laid out (target 20 ms).
#include "core/text/formats/SVFontDesc.h"
#include "core/text/formats/SVFontSpec.h"
#include "core/text/formats/SVParagraphDesc.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "galley/fonts/gal_font_state.h"
#include "galley/fonts/gal_line_cache.h"
#include "galley/memory/gal_frame.h"
#include "galley/records/gal_engine.h"
#include "model/documents/SVRTDocument.h"
#include "model/documents/SVTextXMLDocument.h"
#include "model/documents/SVXMLDocumentFactory.h"
#include "model/galleytext/pages/SVRTText.h"
#include "model/galleytext/startup/GalleyEngineStartUp.h"

#include "BenchBookText.h"
#include "BenchDocumentCheck.h"
#include "BenchEngineShutDown.h"
#include "BenchProjectFonts.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// The text laid out again from scratch; answers its line count.
int ColdLineCount(SVRTText& text) {
    const memory_ref doc = text.GetGalleyRef();
    const gal_locked<galley_rec> record(doc);
    gal_invalidate_range(doc, 0, record->text_size);
    gal_build_all_lines(record.get());
    return int(gal_line_count(doc));
}

// The engine, and the generated document.
struct RichDocumentBench {
    std::unique_ptr<SVRTDocument> document;

    RichDocumentBench() {
        static const bool fonts = LoadProjectFonts();
        (void)fonts;
        GalleyEngineStartUp();
        document = std::make_unique<SVRTDocument>();
        SVRTText& text = document->GetRichText();
        text.SetPageView();
        FillBenchBookText(text);
        bench_check_document(text.GetGalleyRef());
        // Its pages as a copy read back from its file has them, laid out in page view.
        const std::string saved = SVTextXMLDocument(*document).SaveToString();
        SVRTDocument copy;
        copy.GetRichText().SetPageView();
        if (auto xml = SVXMLDocumentFactory::GetInstance()->CreateFromString(saved)) {
            copy.LoadXMLDocument(*xml, "bench");
            if (copy.GetText().GetTextSize() == text.GetTextSize())
                pages = copy.GetText().CountPages(1);
        }
    }
    int pages = 0;
    bool FillsTheirPages() const { return pages >= 115 && pages <= 125; }
    ~RichDocumentBench() {
        document.reset();
        ShutDownBenchEngine();
    }
    RichDocumentBench(const RichDocumentBench&) = delete;
    RichDocumentBench& operator=(const RichDocumentBench&) = delete;
};

void BM_SaveRichText120Pages(benchmark::State& state) {
    RichDocumentBench bench;
    if (!bench.FillsTheirPages()) {
        state.SkipWithError("the document does not fill 120 pages");
        return;
    }
    std::size_t bytes = 0;
    for (auto _ : state) {
        SVTextXMLDocument xml(*bench.document);
        const std::string text = xml.SaveToString();
        bytes = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.counters["bytes"] = double(bytes);
    state.counters["chars"] = double(bench.document->GetText().GetTextSize());
}
BENCHMARK(BM_SaveRichText120Pages)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);

void BM_LoadRichText120Pages(benchmark::State& state) {
    RichDocumentBench bench;
    if (!bench.FillsTheirPages()) {
        state.SkipWithError("the document does not fill 120 pages");
        return;
    }
    const std::string saved = SVTextXMLDocument(*bench.document).SaveToString();
    int loaded = 0;
    int loadedLines = 0;
    int loadedPages = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // In page view, as the document's window shows it.
        auto target = std::make_unique<SVRTDocument>();
        target->GetRichText().SetPageView();
        state.ResumeTiming();
        auto xml = SVXMLDocumentFactory::GetInstance()->CreateFromString(saved);
        target->LoadXMLDocument(*xml, "bench");
        state.PauseTiming();
        loaded = target->GetText().GetTextSize();
        loadedLines = target->GetText().GetLineCount();
        loadedPages = target->GetText().CountPages(1);
        target.reset();
        state.ResumeTiming();
    }
    if (loaded != bench.document->GetText().GetTextSize())
        state.SkipWithError("the loaded text is not the saved one");
    state.counters["bytes"] = double(saved.size());
    // The loaded text's size against the saved one's.
    state.counters["chars"] = double(loaded);
    state.counters["savedChars"] = double(bench.document->GetText().GetTextSize());
    // Its lines and pages against the saved text's laid out from scratch.
    state.counters["lines"] = double(loadedLines);
    state.counters["savedLines"] = double(ColdLineCount(bench.document->GetRichText()));
    state.counters["pages"] = double(loadedPages);
    state.counters["savedPages"] = double(bench.document->GetText().CountPages(1));
}
BENCHMARK(BM_LoadRichText120Pages)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true)->Iterations(20);

} // namespace

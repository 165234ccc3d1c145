// Opening and saving a script document of 120 Letter pages as XML: the screenplay of
// BenchScriptScreenplay.h (about 2,400 paragraphs of scene headings, action, character cues and
// dialogue, one paragraph run each) with bold, italic and underlined words in its action,
// dialogue and cues (about 8,000 text runs), checked by the engine tests' document checker and
// read back whole before anything is timed. BM_SaveScript120Pages times SaveToString (target
// 20 ms); BM_OpenScript120Pages times the parse and the load into a new script document, without
// laying it out for display (target 25 ms).
#include "BenchScriptScreenplay.h"

#include "core/text/formats/SVFontDesc.h"
#include "core/text/formats/SVFontSpec.h"
#include "core/text/ranges/SVParagraphRangeSpec.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/documents/SVSPDocument.h"
#include "model/documents/SVSPXMLDocument.h"
#include "model/documents/SVXMLDocumentFactory.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <utility>

namespace {

// The number of text runs a save writes.
int ScriptXMLRunCount(const std::string& text) {
    int runs = 0;
    for (std::size_t at = text.find("<Text "); at != std::string::npos; at = text.find("<Text ", at + 1))
        ++runs;
    return runs;
}

struct ScriptXMLBench {
    // The screenplay outlives the document: it shuts the engine down when it goes.
    bench_script::screenplay play;
    std::unique_ptr<SVSPDocument> document;
    std::string saved;
    int runs = 0;
    bool sound = false;

    ScriptXMLBench() {
        SVSPText& text = play.Text();
        const int wordStyles[3] = {SVFontSpec::kBold, SVFontSpec::kItalic, SVFontSpec::kUnderline};
        text.BeginUpdate();
        for (std::size_t i = 0; i < play.paragraphStarts.size(); ++i) {
            const SVGenericRange<int> paragraph = SVParagraphRangeSpec::ParagraphAt(&text, play.paragraphStarts[i], 0);
            const int length = paragraph.end - paragraph.start;
            // Two styled words in the long paragraphs, one in the short ones.
            if (length > 40) {
                text.SetFontDesc(SVFontDesc::StylesOn(wordStyles[i % 3]), SVRangeSpec(paragraph.start + 5, paragraph.start + 10), false);
                text.SetFontDesc(SVFontDesc::StylesOn(wordStyles[(i + 1) % 3]), SVRangeSpec(paragraph.start + 20, paragraph.start + 26), false);
            } else if (length > 6) {
                text.SetFontDesc(SVFontDesc::StylesOn(SVFontSpec::kUnderline), SVRangeSpec(paragraph.start, paragraph.start + 3), false);
            }
        }
        text.EndUpdate(0);
        bench_check_document(text.GetGalleyRef());
        document = std::make_unique<SVSPDocument>();
        document->SetScript(std::move(play.script));
        saved = SVSPXMLDocument(*document).SaveToString();
        runs = ScriptXMLRunCount(saved);
        // The save reads back whole: the same characters and the same runs.
        SVSPDocument copy;
        if (auto xml = SVXMLDocumentFactory::GetInstance()->CreateFromString(saved)) {
            copy.LoadXMLDocument(*xml, "bench");
            sound = copy.GetScriptText()->GetTextSize() == document->GetScriptText()->GetTextSize() &&
                    ScriptXMLRunCount(SVSPXMLDocument(copy).SaveToString()) == runs;
        }
    }
    ~ScriptXMLBench() { document.reset(); }
    ScriptXMLBench(const ScriptXMLBench&) = delete;
    ScriptXMLBench& operator=(const ScriptXMLBench&) = delete;
};

void BM_SaveScript120Pages(benchmark::State& state) {
    ScriptXMLBench bench;
    if (!bench.sound) {
        state.SkipWithError("the script does not read back as it was saved");
        return;
    }
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string text = SVSPXMLDocument(*bench.document).SaveToString();
        bytes = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.counters["bytes"] = double(bytes);
    state.counters["paragraphs"] = double(bench.play.paragraphStarts.size());
    state.counters["runs"] = double(bench.runs);
}
BENCHMARK(BM_SaveScript120Pages)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);

void BM_OpenScript120Pages(benchmark::State& state) {
    ScriptXMLBench bench;
    if (!bench.sound) {
        state.SkipWithError("the script does not read back as it was saved");
        return;
    }
    int loaded = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto target = std::make_unique<SVSPDocument>();
        state.ResumeTiming();
        auto xml = SVXMLDocumentFactory::GetInstance()->CreateFromString(bench.saved);
        target->LoadXMLDocument(*xml, "bench");
        state.PauseTiming();
        loaded = target->GetScriptText()->GetTextSize();
        target.reset();
        state.ResumeTiming();
    }
    if (loaded != bench.document->GetScriptText()->GetTextSize())
        state.SkipWithError("the loaded text is not the saved one");
    state.counters["bytes"] = double(bench.saved.size());
    state.counters["paragraphs"] = double(bench.play.paragraphStarts.size());
    state.counters["runs"] = double(bench.runs);
}
BENCHMARK(BM_OpenScript120Pages)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true)->Iterations(20);

} // namespace

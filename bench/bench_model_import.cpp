// The plain-text import of the 120-page screenplay of BenchScriptScreenplay.h exported as layout
// text (Exchange's layout-text export, about 160 KB), headless, into a fresh script document
// each time; the import is checked once before the timing (every scene heading comes back as a
// scene heading). And a keystroke through the character-set detector of the typing-font switch.
// - BM_ImportPlainText120Pages (target: 100 ms; one character-set decision, the text filled in
//   one batch)
// - BM_ImportPlainText/1 and /4 (target: /4 at most 4.5 times /1; the import is linear)
// - BM_CharsetDetectorKeystroke (target: 2 us; the prepared groups)
#include "core/streams/SVIStream.h"
#include "core/streams/objects/SVMemObject.h"
#include "core/text/formats/SVFontDesc.h"
#include "core/text/languages/SVCharsetFontDetector.h"
#include "core/text/ranges/SVRangeConstants.h"
#include "model/documents/SVSPDocument.h"
#include "model/elements/SVElement.h"
#include "model/exchange/export/SVExchangeExports.h"
#include "model/exchange/export/SVExportTypes.h"
#include "model/exchange/import/SVTextImportObject.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"

#include "BenchScriptScreenplay.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

[[noreturn]] void FailImport(const char* why)
{
    std::fprintf(stderr, "The import benchmark cannot run: %s\n", why);
    std::abort();
}

// The screenplay's layout text; the document goes before the screenplay's engine.
struct LayoutText {
    bench_script::screenplay bench;
    std::string bytes;
    int scenes = 0;

    LayoutText()
    {
        SVSPDocument document;
        document.SetScript(std::move(bench.script));
        document.GetScript()->ForceBuildSceneList();
        scenes = document.GetScript()->GetSceneCount();
        sv::exchange::InstallExports();
        const std::optional<std::string> exported =
            sv::exchange::ExportToMemory(std::string(sv::exporttypes::kLayoutText), document, "Bench");
        if (!exported || exported->size() < 100000)
            FailImport("the layout text was not exported");
        bytes = *exported;
    }
};

// Imports the text into the new document's script; whether every byte was read.
bool Import(const std::string& bytes, SVSPDocument& document)
{
    SVMemObject block;
    block.Write(bytes.data(), static_cast<int>(bytes.size()));
    SVIStream in(block);
    SVTextImportObject import(document.GetScriptText().get(), &in, "Bench", false);
    SVImportObject::Run(import, false);
    return import.ConsumedAll();
}

int SceneHeadings(SVSPText& text)
{
    int headings = 0;
    const std::string all = text.GetText(sv::textinterface::range::DOCUMENT, 0, 0, 0, 0);
    int offset = 0;
    std::size_t start = 0;
    while (true) {
        const std::size_t mark = all.find('\r', start);
        const SVElement* element = text.GetElementPtrAt(SVRangeSpec(offset));
        headings += element && element->GetClassType() == SVElement::kSceneHeading ? 1 : 0;
        if (mark == std::string::npos)
            break;
        offset += static_cast<int>(mark - start) + 1; // the screenplay is ASCII
        start = mark + 1;
    }
    return headings;
}

void BM_ImportPlainText120Pages(benchmark::State& state)
{
    const LayoutText layout;
    {
        SVSPDocument document;
        if (!Import(layout.bytes, document) || SceneHeadings(*document.GetScriptText()) != layout.scenes)
            FailImport("the import is not the screenplay's");
    }
    for (auto _ : state) {
        state.PauseTiming();
        auto document = std::make_unique<SVSPDocument>();
        state.ResumeTiming();
        benchmark::DoNotOptimize(Import(layout.bytes, *document));
        state.PauseTiming();
        document.reset();
        state.ResumeTiming();
    }
    state.counters["bytes"] = double(layout.bytes.size());
}
BENCHMARK(BM_ImportPlainText120Pages)->Unit(benchmark::kMillisecond);

// The same text repeated the argument's number of times: the import takes time in proportion to
// the text (4 times the text in at most 4.5 times the time of once).
void BM_ImportPlainText(benchmark::State& state)
{
    const LayoutText layout;
    std::string bytes;
    for (int64_t i = 0; i < state.range(0); ++i)
        bytes += layout.bytes;
    for (auto _ : state) {
        state.PauseTiming();
        auto document = std::make_unique<SVSPDocument>();
        state.ResumeTiming();
        if (!Import(bytes, *document))
            FailImport("the repeated text was not read to its end");
        state.PauseTiming();
        document.reset();
        state.ResumeTiming();
    }
    state.counters["bytes"] = double(bytes.size());
}
BENCHMARK(BM_ImportPlainText)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond);

// A typed character of a writing system that is not Latin, as the script text's typing switch
// asks for it.
void BM_CharsetDetectorKeystroke(benchmark::State& state)
{
    const SVCharsetFontDetector detector;
    const std::string typed = "\xE4\xBD\xA0";
    if (detector.GetFirstRunFont(typed, ~2u).GetName() != "Sans Mono CJK Scrivora")
        FailImport("the keystroke does not find its font");
    for (auto _ : state) {
        SVFontDesc font = detector.GetFirstRunFont(typed, ~2u);
        benchmark::DoNotOptimize(font);
    }
}
BENCHMARK(BM_CharsetDetectorKeystroke);

} // namespace

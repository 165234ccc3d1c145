// The RTF and file-converter imports of the 120-page script of BenchGeneratedScript.h: the
// script is exported once through the export-object factory (the RTF writer, the fcf export),
// then each run reads the bytes into a fresh script with the built-in elements, through the
// import object's steps and its one change batch. The first import is checked against the
// script (paragraph count and every paragraph's element) before the timing.
// - BM_ImportRTF120Pages (target: 100 ms)
// - BM_ImportFileConverter120Pages (target: 30 ms)
#include "core/streams/SVByteViewStreamIMP.h"
#include "core/streams/SVIStream.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/documents/SVNewScriptElements.h"
#include "model/elements/SVElement.h"
#include "model/elements/SVElementList.h"
#include "model/exchange/export/SVExchangeExports.h"
#include "model/exchange/export/SVExportTypes.h"
#include "model/exchange/import/SVFileConverterImportObject.h"
#include "model/exchange/import/SVRTFImportObject.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"

#include "BenchGeneratedScript.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

[[noreturn]] void FailImportRtfFcf(const char* why)
{
    std::fprintf(stderr, "The import benchmark cannot run: %s\n", why);
    std::abort();
}

// The element name of every paragraph.
std::vector<std::string> ElementNames(const SVSPText& text)
{
    std::vector<std::string> names;
    const std::u16string all = text.GetText16(SVRangeSpec(0, text.GetTextSize()), 0, 0, 0, 0);
    std::size_t start = 0;
    for (;;) {
        const SVElement* element = text.GetElementList().FindElement(text.GetStyleSheetID(SVRangeSpec(static_cast<int>(start))));
        names.push_back(element ? element->GetName() : std::string());
        const std::size_t mark = all.find(u'\r', start);
        if (mark == std::u16string::npos)
            break;
        start = mark + 1;
    }
    return names;
}

std::unique_ptr<SVScript> FreshScript()
{
    auto script = std::make_unique<SVScript>();
    SVNewScriptElements::SetUp(*script);
    return script;
}

template <class Import>
void ImportInto(SVSPText& text, const std::string& bytes)
{
    SVByteViewStreamIMP storage(bytes.data(), static_cast<int>(bytes.size()));
    SVIStream input(&storage);
    Import import(&text, &input, "Bench");
    SVImportObject::Run(import, false);
    if (!import.ConsumedAll())
        FailImportRtfFcf("the import stopped before the end");
}

template <class Import>
void Run(benchmark::State& state, const char* type, bool converterCodesOnly)
{
    SVSPDocument* source = bench_generated::Script120Pages();
    if (!source)
        FailImportRtfFcf("the generated script could not be read");
    sv::exchange::InstallExports();
    const std::optional<std::string> bytes = sv::exchange::ExportToMemory(type, *source, "Bench");
    if (!bytes || bytes->empty())
        FailImportRtfFcf("the export failed");
    {
        const std::unique_ptr<SVScript> check = FreshScript();
        ImportInto<Import>(*check->GetText(), *bytes);
        std::vector<std::string> expected = ElementNames(*source->GetScriptText());
        std::vector<std::string> read = ElementNames(*check->GetText());
        // The file-converter format has no code for some elements: they come back as General.
        if (converterCodesOnly) {
            for (std::string& name : expected) {
                const SVElement* e = check->GetText()->GetElementList().FindElement(name);
                const int type = e ? e->GetClassType() : 0;
                if (type != SVElement::kSceneHeading && type != SVElement::kAction && type != SVElement::kCharacter &&
                    type != SVElement::kParenthetical && type != SVElement::kDialogue && type != SVElement::kTransition &&
                    type != SVElement::kCastList && type != SVElement::kAct)
                    name = "General";
            }
        }
        if (expected.size() < 2000 || read != expected)
            FailImportRtfFcf("the imported paragraphs are not the script's");
    }
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<SVScript> script = FreshScript();
        state.ResumeTiming();
        ImportInto<Import>(*script->GetText(), *bytes);
        state.PauseTiming();
        script.reset();
        state.ResumeTiming();
    }
    state.counters["bytes"] = double(bytes->size());
}

void BM_ImportRTF120Pages(benchmark::State& state)
{
    Run<SVRTFImportObject>(state, sv::exporttypes::kRichText, false);
}
BENCHMARK(BM_ImportRTF120Pages)->Unit(benchmark::kMillisecond);

void BM_ImportFileConverter120Pages(benchmark::State& state)
{
    Run<SVFileConverterImportObject>(state, sv::exporttypes::kFileConverter, true);
}
BENCHMARK(BM_ImportFileConverter120Pages)->Unit(benchmark::kMillisecond);

} // namespace

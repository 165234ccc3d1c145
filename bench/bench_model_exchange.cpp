// The exports of the 120-page screenplay of BenchScriptScreenplay.h (the built-in elements, page
// view on Letter paper, laid out through the engine's real font glue with the project's fonts,
// the scene headings numbered, checked before it is timed), with 5 dual dialogues spread over
// it and tags in every fifth scene, in a script document, headless, each into memory through
// the export-object factory (the memory road of the platform documents). Each output is checked
// once before the timing.
// - BM_ExportPlainText120Pages (target: 10 ms)
// - BM_ExportLayoutText120Pages, mode 1: page headers, form feeds, scene numbers (target: 50 ms)
// - BM_ExportHTML120Pages (target: 50 ms)
// - BM_ExportRTF120Pages (target: 50 ms)
// - BM_ExportTabDelimited120Pages (target: 15 ms)
// - BM_ExportScheduling120Pages (target: 20 ms)
#include "core/kernel/SVUUID.h"
#include "core/text/formats/SVFontDesc.h"
#include "core/text/formats/SVParagraphSpec.h"
#include "core/text/ranges/SVParagraphRangeSpec.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/documents/SVSPDocument.h"
#include "model/elements/SVElement.h"
#include "model/elements/SVElementList.h"
#include "model/elements/SVSceneNumberMgr.h"
#include "model/exchange/export/SVExchangeExports.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"
#include "model/tags/SVTagManager.h"

#include "BenchScriptDualDialogues.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

using BenchScript = bench_script::screenplay;

constexpr int kExchangeDualDialogues = 5;

[[noreturn]] void FailExchange(const char* why)
{
    std::fprintf(stderr, "The export benchmark cannot run: %s\n", why);
    std::abort();
}

std::size_t Count(const std::string& text, const std::string& what)
{
    std::size_t count = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size()))
        ++count;
    return count;
}

// The screenplay in a script document, with its dual dialogues and tags; the document goes
// before the screenplay's engine.
struct ExportBench {
    BenchScript bench;
    SVSPDocument document;
    int scenes = 0;

    ExportBench()
    {
        SVScript& script = *bench.script;
        SVSPText& text = bench.Text();
        if (!bench_script::MakeDualDialogues(bench, kExchangeDualDialogues))
            FailExchange("a dual dialogue was not made");
        text.GetSceneNumberMgr().SetShowNumbersOnLeft(true);
        text.GetSceneNumberMgr().SetShowNumbersOnRight(true);

        script.ForceBuildSceneList();
        scenes = script.GetSceneCount();
        SVTagManager& tags = *script.GetTagManager();
        const SVUUID props = SVUUID::Generate();
        const SVUUID cast = SVUUID::Generate();
        tags.AddTagCategory("Props", props, SVFontDesc(), 2);
        tags.AddTagCategory("Cast", cast, SVFontDesc(), 1);
        const SVUUID cup = SVUUID::Generate();
        const SVUUID margaret = SVUUID::Generate();
        tags.AddTagDefinition("Cup", cup, props, 1);
        tags.AddTagDefinition("Margaret", margaret, cast, 1);
        std::uint16_t number = 0;
        for (int scene = 0; scene < scenes; scene += 5) {
            const int start = script.GetSceneRange(scene).start;
            const SVGenericRange<int> heading = SVParagraphRangeSpec::ParagraphAt(&text, start, 1);
            tags.AddTagInstance(++number);
            tags.AddDefinitionToTagNumber(number, cup);
            tags.AddDefinitionToTagNumber(number, margaret);
            text.SetFontDesc(SVFontDesc::OnlyTagNumber(number), SVRangeSpec(heading.start, heading.start + 4), false);
        }
        document.SetScript(std::move(bench.script));
        document.GetScript()->ForceBuildSceneList();
        if (document.GetScript()->GetSceneCount() != scenes || scenes < 500)
            FailExchange("the scenes are not the screenplay's");
        sv::exchange::InstallExports();
    }

    std::string Export(const char* type)
    {
        const std::optional<std::string> bytes = sv::exchange::ExportToMemory(type, document, "Bench");
        if (!bytes)
            FailExchange("an export failed");
        return *bytes;
    }
};

void Run(benchmark::State& state, const char* type, void (*check)(const std::string&, const ExportBench&))
{
    ExportBench bench;
    check(bench.Export(type), bench);
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string out = bench.Export(type);
        bytes = out.size();
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["bytes"] = double(bytes);
}

void BM_ExportPlainText120Pages(benchmark::State& state)
{
    Run(state, "public.plain-text", [](const std::string& out, const ExportBench& bench) {
        // The headings made second speakers of the dual dialogues are there too.
        if (Count(out, "INT. KITCHEN - NIGHT") != static_cast<std::size_t>(bench.scenes) + kExchangeDualDialogues ||
            Count(out, "\r\n") + 1 < 2000)
            FailExchange("the plain text is not the screenplay's");
    });
}
BENCHMARK(BM_ExportPlainText120Pages)->Unit(benchmark::kMillisecond);

void BM_ExportLayoutText120Pages(benchmark::State& state)
{
    Run(state, "example.scrivora.asbe.txt", [](const std::string& out, const ExportBench&) {
        if (Count(out, "\f") < static_cast<std::size_t>(bench_script::pages) - 1 || Count(out, "     1     INT.") != 1)
            FailExchange("the layout text has not the screenplay's pages");
    });
}
BENCHMARK(BM_ExportLayoutText120Pages)->Unit(benchmark::kMillisecond);

void BM_ExportHTML120Pages(benchmark::State& state)
{
    Run(state, "public.html", [](const std::string& out, const ExportBench& bench) {
        if (out.rfind("<html>", 0) != 0 || out.find("</html>\r") != out.size() - 8 ||
            Count(out, "INT. KITCHEN - NIGHT") != static_cast<std::size_t>(bench.scenes) + kExchangeDualDialogues)
            FailExchange("the HTML page is not the screenplay's");
    });
}
BENCHMARK(BM_ExportHTML120Pages)->Unit(benchmark::kMillisecond);

void BM_ExportRTF120Pages(benchmark::State& state)
{
    Run(state, "public.rtf", [](const std::string& out, const ExportBench&) {
        if (out.rfind("{\\rtf1", 0) != 0 || Count(out, "\\par\n") + 1 < 2000 ||
            Count(out, "{\\*\\SVElementName:Scene Heading,") < 500)
            FailExchange("the RTF is not the screenplay's");
    });
}
BENCHMARK(BM_ExportRTF120Pages)->Unit(benchmark::kMillisecond);

void BM_ExportTabDelimited120Pages(benchmark::State& state)
{
    Run(state, "example.scrivora.tabdelimited.txt", [](const std::string& out, const ExportBench&) {
        if (Count(out, "\r\n") + 1 < 500 || Count(out, "\t") != 6 * (Count(out, "\r\n") + 1))
            FailExchange("the dialogue list is not the screenplay's");
    });
}
BENCHMARK(BM_ExportTabDelimited120Pages)->Unit(benchmark::kMillisecond);

void BM_ExportScheduling120Pages(benchmark::State& state)
{
    Run(state, "example.scrivora.scheduling.sex", [](const std::string& out, const ExportBench& bench) {
        if (out.rfind("SSI*", 0) != 0 || Count(out, "Margaret") != (static_cast<std::size_t>(bench.scenes) + 4) / 5 ||
            Count(out, "INT KITCHEN-NIGHT") != static_cast<std::size_t>(bench.scenes))
            FailExchange("the breakdown is not the screenplay's");
    });
}
BENCHMARK(BM_ExportScheduling120Pages)->Unit(benchmark::kMillisecond);

} // namespace

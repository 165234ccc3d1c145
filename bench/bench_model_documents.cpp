// Saving and loading a rich-text document of 120 Letter pages (1,505 paragraphs, 300,000
// characters: centred bold headings and body paragraphs) as XML: the whole save to text
// (SaveToString, target 15 ms) and the whole load from text, parse included (target 20 ms).
#include "core/text/formats/SVFontDesc.h"
#include "core/text/formats/SVFontSpec.h"
#include "core/text/formats/SVParagraphDesc.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "galley/fonts/gal_font_state.h"
#include "galley/fonts/gal_line_cache.h"
#include "model/documents/SVRTDocument.h"
#include "model/documents/SVTextXMLDocument.h"
#include "model/documents/SVXMLDocumentFactory.h"
#include "model/galleytext/pages/SVRTText.h"
#include "model/galleytext/startup/GalleyEngineStartUp.h"

#include <benchmark/benchmark.h>
#include <fontconfig/fontconfig.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int kDocumentBenchSections = 215;

const char* const kDocumentBenchBody[] = {
    "The harbour had been quiet since the storm, and the fishing boats sat high on the shingle with "
    "their nets folded over the gunwales like sleeping birds. Nobody in the village remembered a "
    "winter so long, nor a spring that came so late and so grudgingly.",
    "She walked the length of the sea wall every morning, counting the lamp posts and the gulls, and "
    "every morning the count came out a little different.",
    "\"You will catch your death out there,\" said the postmaster, who said it every day, and every "
    "day she smiled at him and said that death would have to run a good deal faster than it used "
    "to. He laughed, and handed her the letters, and watched her go.",
    "By the end of March the letters had stopped. By the middle of April she had stopped walking the "
    "wall, and the postmaster, who had never once been inside the house on the hill, found himself "
    "climbing the lane with a basket of eggs and no idea at all of what he meant to say.",
};

bool LoadDocumentBenchFonts() {
    const std::string path = std::string(SCRIVORA_SOURCE_RESOURCES) + "/fonts/scrivora-fonts.conf";
    FcConfig* config = FcConfigCreate();
    const bool loaded = config && FcConfigParseAndLoad(config, reinterpret_cast<const FcChar8*>(path.c_str()), FcTrue)
                        && FcConfigBuildFonts(config) && FcConfigSetCurrent(config);
    if (config)
        FcConfigDestroy(config);
    std::atexit([] { FcFini(); });
    return loaded;
}

// The engine, and the generated document.
struct RichDocumentBench {
    std::unique_ptr<SVRTDocument> document;

    RichDocumentBench() {
        static const bool fonts = LoadDocumentBenchFonts();
        (void)fonts;
        GalleyEngineStartUp();
        document = std::make_unique<SVRTDocument>();
        SVRTText& text = document->GetRichText();
        std::string chars;
        std::vector<std::pair<int, int>> headings;
        int length = 0;
        for (int section = 0; section < kDocumentBenchSections; ++section) {
            const std::string heading = "Chapter " + std::to_string(section + 1) + "\r";
            headings.emplace_back(length, length + static_cast<int>(heading.size()));
            chars += heading;
            length += static_cast<int>(heading.size());
            for (int paragraph = 0; paragraph < 6; ++paragraph) {
                const std::string body = std::string(kDocumentBenchBody[(section + paragraph) % 4]) + "\r";
                chars += body;
                length += static_cast<int>(body.size());
            }
        }
        text.BeginUpdate();
        text.SetText(chars, SVRangeSpec(0, 0), false, false);
        SVFontDesc body = SVFontDesc::OnlyName("DejaVu Serif");
        body.SetSize(12);
        text.SetFontDesc(body, SVRangeSpec(0, text.GetTextSize()), false);
        SVFontDesc bold = SVFontDesc::StylesOn(SVFontSpec::kBold);
        bold.SetSize(16);
        SVParagraphDesc spaced = SVParagraphDesc::OnlySpaceBefore(18);
        spaced.SetAlignment(1);
        for (const auto& [start, end] : headings) {
            text.SetFontDesc(bold, SVRangeSpec(start, end), false);
            text.SetParagraphDesc(spaced, SVRangeSpec(start, end));
        }
        text.EndUpdate(0);
    }
    ~RichDocumentBench() {
        document.reset();
        gal_flush_font_states();
        gal_flush_line_cache();
        gal_release_font_cache();
        GalleyEngineShutDown();
    }
    RichDocumentBench(const RichDocumentBench&) = delete;
    RichDocumentBench& operator=(const RichDocumentBench&) = delete;
};

void BM_SaveRichText120Pages(benchmark::State& state) {
    RichDocumentBench bench;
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
    const std::string saved = SVTextXMLDocument(*bench.document).SaveToString();
    int loaded = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto target = std::make_unique<SVRTDocument>();
        state.ResumeTiming();
        auto xml = SVXMLDocumentFactory::GetInstance()->CreateFromString(saved);
        target->LoadXMLDocument(*xml, "bench");
        state.PauseTiming();
        loaded = target->GetText().GetTextSize();
        target.reset();
        state.ResumeTiming();
    }
    state.counters["bytes"] = double(saved.size());
    // The loaded text's size against the saved one's.
    state.counters["chars"] = double(loaded);
    state.counters["savedChars"] = double(bench.document->GetText().GetTextSize());
}
BENCHMARK(BM_LoadRichText120Pages)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true)->Iterations(20);

} // namespace

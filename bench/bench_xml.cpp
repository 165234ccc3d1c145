// The XML layer of the document format on a generated 1 MB script tree (pretty-printed, about
// 3,300 paragraphs and 8,000 text runs, as a 120-page script). Targets (Release build):
//   BM_XmlParse1MB            parse of the 1 MB text, bounds and cleaning included   <= 3 ms
//   BM_XmlSerialize1MB        the tree written into a reserved buffer, then a stream  <= 12 ms
//   BM_XmlAttributeAbsent     an attribute a run does not carry                       <= 0.1 us
//   BM_XmlAttributePresent    an attribute a run carries, its value as a string       <= 0.3 us
//   BM_XmlFilterAsciiFastPath the character filter on 4 KB of ASCII (the fast test)   >= 5x
//   BM_XmlFilterSlowPath      the same text through the decoding filter               (the 1x)
#include "core/streams/objects/SVMemObject.h"
#include "core/streams/SVOStream.h"
#include "model/xml/SVXML.h"
#include "model/xml/SVXMLCharacterFilter.h"
#include "model/xml/SVXMLFactory.h"
#include "model/xml/SVXMLNewNode.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

std::unique_ptr<SVXML> NewBenchTree() { return SVAbstractSingleton<SVXMLFactory>::GetInstance()->CreateXML(); }

std::string BenchTreeText(SVXML& xml) {
    SVMemObject block;
    {
        SVOStream out(block);
        xml.WriteBuffered(out);
    }
    return std::string(reinterpret_cast<const char*>(block.GetData()), static_cast<std::size_t>(block.GetSize()));
}

// A script tree in the shape the document writer gives it: scene heading, action, character and
// dialogue paragraphs, each with its element, identifier and one to three styled runs, until the
// text passes 1 MB.
std::unique_ptr<SVXML> MakeBenchScript() {
    static const char* const kTypes[] = {"Scene Heading", "Action", "Character", "Dialogue"};
    static const char* const kTexts[] = {
        "INT. KITCHEN - NIGHT",
        "Rain hammers the window. MARGARET, sixties, sits at the table with a cold cup of tea and an unopened letter.",
        "MARGARET",
        "I told him the roof would never hold another winter, and he laughed, the way he always laughed."};
    auto xml = NewBenchTree();
    xml->NewDocument("Scrivora");
    xml->SetAttribute("DocumentType", "Script");
    xml->SetAttribute("Template", "No");
    xml->SetAttribute("Version", std::int32_t{6});
    SVXMLNewNode content(*xml, "Content");
    for (int i = 0;; ++i) {
        SVXMLNewNode paragraph(*xml, "Paragraph");
        paragraph.SetAttribute("Type", kTypes[i % 4]);
        paragraph.SetAttribute("id", "5f0c7e9a-3b1d-4c2e-9a8f-" + std::to_string(100000000000 + i));
        const int runs = 1 + i % 3;
        for (int r = 0; r < runs; ++r) {
            SVXMLNewNode text(*xml, "Text");
            if (r > 0) {
                text.SetAttribute("Font", "Courier Scrivora");
                text.SetAttribute("Size", std::int32_t{12});
                text.SetAttribute("Style", r == 1 ? "Bold" : "Italic+Underline");
                text.SetAttribute("RevisionID", std::int32_t{r});
            }
            text.AddText(kTexts[i % 4]);
        }
        if (i % 64 == 63 && BenchTreeText(*xml).size() >= (1u << 20))
            break;
    }
    return xml;
}

const std::string& BenchScriptText() {
    static const std::string text = [] {
        auto xml = MakeBenchScript();
        return BenchTreeText(*xml);
    }();
    return text;
}

void BM_XmlParse1MB(benchmark::State& state) {
    SVMemObject block;
    block.Write(BenchScriptText().data(), static_cast<int>(BenchScriptText().size()));
    auto xml = NewBenchTree();
    for (auto _ : state) {
        const bool parsed = xml->Parse(block);
        benchmark::DoNotOptimize(parsed);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * block.GetSize());
}
BENCHMARK(BM_XmlParse1MB)->Unit(benchmark::kMillisecond);

void BM_XmlSerialize1MB(benchmark::State& state) {
    SVMemObject source;
    source.Write(BenchScriptText().data(), static_cast<int>(BenchScriptText().size()));
    auto xml = NewBenchTree();
    xml->Parse(source);
    SVMemObject block(2 << 20);
    for (auto _ : state) {
        SVOStream out(block);
        xml->WriteBuffered(out);
        benchmark::DoNotOptimize(block.GetData());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * block.GetSize());
}
BENCHMARK(BM_XmlSerialize1MB)->Unit(benchmark::kMillisecond);

// The cursor on a styled run of the parsed script: "Font" first among five attributes.
std::unique_ptr<SVXML> BenchRunCursor() {
    SVMemObject source;
    source.Write(BenchScriptText().data(), static_cast<int>(BenchScriptText().size()));
    auto xml = NewBenchTree();
    xml->Parse(source);
    xml->MoveToChild("Content");
    xml->MoveToChild("Paragraph");
    xml->MoveToNextSibling("Paragraph");
    xml->MoveToChild("Text");
    xml->MoveToNextSibling("Text");
    return xml;
}

void BM_XmlAttributeAbsent(benchmark::State& state) {
    auto xml = BenchRunCursor();
    for (auto _ : state) {
        std::string value = xml->GetAttribute("TagNumber");
        benchmark::DoNotOptimize(value);
    }
}
BENCHMARK(BM_XmlAttributeAbsent);

void BM_XmlAttributePresent(benchmark::State& state) {
    auto xml = BenchRunCursor();
    for (auto _ : state) {
        std::string value = xml->GetAttribute("RevisionID");
        benchmark::DoNotOptimize(value);
    }
}
BENCHMARK(BM_XmlAttributePresent);

const std::string& BenchAsciiText() {
    static const std::string text = [] {
        std::string ascii;
        while (ascii.size() < 4096)
            ascii += "Rain hammers the window. MARGARET (60s) sits at the table; \"Tea?\" - no.\t";
        return ascii;
    }();
    return text;
}

void BM_XmlFilterAsciiFastPath(benchmark::State& state) {
    for (auto _ : state) {
        std::string clean = SVXMLSanitizeText(BenchAsciiText());
        benchmark::DoNotOptimize(clean);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * BenchAsciiText().size()));
}
BENCHMARK(BM_XmlFilterAsciiFastPath);

void BM_XmlFilterSlowPath(benchmark::State& state) {
    for (auto _ : state) {
        std::string clean = SVXMLFilterCharacters(BenchAsciiText());
        benchmark::DoNotOptimize(clean);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * BenchAsciiText().size()));
}
BENCHMARK(BM_XmlFilterSlowPath);

} // namespace

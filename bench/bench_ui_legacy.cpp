// Opening a legacy script of 120 pages (the bench screenplay's rows, its elements and a paragraph
// run for every paragraph, written by the engine's own writer with the legacy keys packed by the
// program's packers) through the document factory's way in, until the script is laid out (target
// 100 ms); and unpacking and converting 3,500 paragraph-data entries (target 5 ms).
#include "BenchScriptScreenplay.h"

#include "core/services/prefs/SVPreferences.h"
#include "model/app/SVImportFormatPromptFactory.h"
#include "model/documents/SVSPDocument.h"
#include "model/legacy/LegacyConversion.h"
#include "model/legacy/LegacyTestFile.h"
#include "model/legacy/S4PackObjects.h"
#include "model/legacy/SVFourFileReader.h"
#include "platform/documents/SCNSDocument.h"
#include "ui/app/SCLegacyWayIn.h"
#include "ui/app/SCSPDocument.h"
#include "ui/app/SCScrivoraDocumentFactory.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>

namespace {

// Both benchmarks share one LegacyBench, built on first use: it packs the screenplay's paragraphs
// and elements into keyed byte strings, writes them with the text into a file held in memory, and
// registers the factory and the legacy way in. Before anything is timed it opens that file once
// and compares it with the screenplay. The open benchmark then goes through the factory in each
// iteration, while the unpacking benchmark reads a separate packed key and converts it into the
// screenplay's own text. A failed check ends the process.
std::string ElementsKey(const SVElementList& elements)
{
    S4PackObjectArray array;
    for (int i = 0; i < elements.GetCount(); ++i) {
        const SVElement& element = *elements.GetElement(i);
        auto entry = std::make_unique<S4Element>();
        entry->SetName(element.GetName());
        entry->nextElement = element.GetReturnKey();
        const SVParagraphSpec& paragraph = *element.GetParagraphSpec();
        entry->styleID = static_cast<std::int16_t>(paragraph.GetStyleSheetID().GetStyleID());
        entry->paragraphStyleID = static_cast<std::int16_t>(paragraph.GetStyleSheetID().GetParagraphStyleID());
        entry->leftIndent = static_cast<std::int16_t>(paragraph.GetLeftIndent());
        entry->rightIndent = static_cast<std::int16_t>(paragraph.GetRightIndent());
        entry->spaceBefore = static_cast<std::int16_t>(paragraph.GetSpaceBefore());
        entry->font.fontName = element.GetFontSpec().GetName();
        entry->font.size = static_cast<std::int16_t>(element.GetFontSpec().GetSize());
        array.Append(std::move(entry));
    }
    return array.PackArrayToBytes();
}

// Entries of consecutive stretches of the text, numbered.
std::string ParagraphDataKey(const std::vector<int>& starts, int textSize)
{
    S4PackObjectArray array;
    for (std::size_t i = 0; i < starts.size(); ++i) {
        auto entry = std::make_unique<S4ParDataObject>();
        entry->first = starts[i];
        // An inner entry ends one before the next start, so the starts have to ascend; the last
        // entry ends at the given size itself. Starts 0, 40, 90 with size 120 give 0 to 39, 40 to
        // 89 and 90 to 120.
        entry->last = i + 1 < starts.size() ? starts[i + 1] - 1 : textSize;
        entry->number = std::to_string(i + 1);
        array.Append(std::move(entry));
    }
    return array.PackArrayToBytes();
}

// Aborts the whole run, as both timings rest on the same file. Because it does not return, callers
// may use a pointer right after testing it.
[[noreturn]] void FailLegacy(const char* why)
{
    std::fprintf(stderr, "The legacy benchmark is not sound: %s\n", why);
    std::abort();
}

struct LegacyBench {
    bench_script::screenplay play;
    std::string file;
    std::string paragraphData;
    int textSize = 0;
    int paragraphs = 0;

    LegacyBench()
    {
        SVSPText& text = play.Text();
        textSize = text.GetTextSize();
        paragraphs = static_cast<int>(play.paragraphStarts.size());
        // The text size and paragraph starts are read beforehand, and the file keeps its own
        // bytes, so later changes to the screenplay's text do not reach it.
        file = legacytest::LegacyFile(text, {{1797, ParagraphDataKey(play.paragraphStarts, textSize)},
                                             {1798, ElementsKey(play.script->GetElementList())}});
        std::vector<int> stretches;
        // With a text size of 7001 the starts are 0, 2, 4 and so on to 6998, and the last entry
        // runs to 7000. The text needs more than 3,500 characters, or starts would repeat and an
        // entry would end before it begins. The product is taken in long long because int would
        // overflow at roughly 614,000 characters.
        for (int i = 0; i < 3500; ++i)
            stretches.push_back(static_cast<int>(static_cast<long long>(i) * (textSize - 1) / 3500));
        paragraphData = ParagraphDataKey(stretches, textSize - 1);
        SVPreferences().SetBool(SVImportFormatPromptFactory::kShowImportToPrefix +
                                    SVImportFormatPromptFactory::GetImportPromptKind(),
                                false);
        // Has to come before the first call of Factory(), which casts the installed instance
        // without checking its type.
        SCDocumentFactory::GetInstance(std::make_unique<SCScrivoraDocumentFactory>());
        sv::ui::RegisterLegacyWaysIn(Factory());
        // The file opens whole: the same text, every paragraph's element, the 120 pages.
        SCNSDocument owner;
        // The owner is declared first, so it is destroyed after the document opened with it.
        const std::unique_ptr<SCDocument> opened = Factory().OpenDocument(&owner, file, "svr", "Bench.svr");
        auto* script = dynamic_cast<SCSPDocument*>(opened.get());
        if (!script)
            FailLegacy("the file does not open");
        SVSPText& read = *script->GetSPDocument()->GetScript()->GetText();
        if (read.GetTextSize() != textSize || read.CountPages(0) != bench_script::pages)
            FailLegacy("the file does not open as the screenplay");
        // Offsets of the written text are valid in the one read back because both sizes were found
        // equal just above.
        for (const int start : play.paragraphStarts)
            if (read.GetElementPtrAt(SVRangeSpec(start))->GetName() !=
                text.GetElementPtrAt(SVRangeSpec(start))->GetName())
                FailLegacy("a paragraph lost its element");
    }
    ~LegacyBench()
    {
        SVFourFileReader::Unregister();
        SCDocumentFactory::Reset();
    }
    // The destructor takes down process-wide registrations, so a copy going away would remove them
    // while the other is still in use.
    LegacyBench(const LegacyBench&) = delete;
    LegacyBench& operator=(const LegacyBench&) = delete;

    static SCScrivoraDocumentFactory& Factory()
    {
        return static_cast<SCScrivoraDocumentFactory&>(*SCDocumentFactory::GetInstance());
    }
};

LegacyBench& Bench()
{
    // Built once at the first call, which both benchmarks make ahead of their loops, so the setup
    // is not timed; destroyed at program exit.
    static LegacyBench bench;
    return bench;
}

void BM_LegacyOpen120Pages(benchmark::State& state)
{
    LegacyBench& bench = Bench();
    for (auto _ : state) {
        SCNSDocument owner;
        std::unique_ptr<SCDocument> opened = LegacyBench::Factory().OpenDocument(&owner, bench.file, "svr", "Bench.svr");
        // An unchecked cast is enough here: the constructor has already opened the same bytes and
        // proved the type.
        auto* script = static_cast<SCSPDocument*>(opened.get());
        benchmark::DoNotOptimize(script->GetSPDocument()->GetScript()->GetText()->CountPages(0));
        // Closing the script is left out of the time. The owner goes only at the end of the
        // iteration, after the clock has resumed.
        state.PauseTiming();
        opened.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LegacyOpen120Pages)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true)->Iterations(10);

void BM_UnpackParagraphData3500(benchmark::State& state)
{
    LegacyBench& bench = Bench();
    SVSPText& text = bench.play.Text();
    for (auto _ : state) {
        S4PackObjectArray array;
        array.UnpackArrayFromBytes(bench.paragraphData, S4ParDataObject());
        sv::legacy::ConvertParagraphData(text, array);
    }
    // Every iteration converts into the same text, so the count is 3500 only if each conversion
    // replaces the runs of the one before.
    if (text.GetScriptParagraphDataMgr()->GetRunCount() != 3500)
        FailLegacy("the paragraph data was not converted");
}
BENCHMARK(BM_UnpackParagraphData3500)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);

} // namespace

// The application's document road on a script document of 120 Letter pages (the screenplay of
// BenchScriptScreenplay.h, saved as XML and checked to read back whole before anything is
// timed), through the real document controller, document factory and platform documents, with
// no window and no dialogs. BM_ControllerOpen120Pages times opening the file through the
// controller (reading it, one parse, the load, the "document opened" notice) and closing it
// untimed; its target is BM_OpenScript120Pages + 5 ms and the parses counter must be 1.
// The saves time a document laid out as shown: an open leaves its layout to the first display.
// BM_SaveWithBackup120Pages times a Save of the modified document: serialising, the atomic write
// (fsync of the file and its folder included) and the backup made as a copy of the written file
// (target 30 ms); BM_AtomicWrite120Pages times that atomic write alone, so the sync's share is
// reported apart.
//
// Autosave: BM_AutosaveTickIdle times one tick of the autosave manager when no pass is due
// (target 1 µs). BM_AutosavePass5x120Pages times one autosave pass over five modified copies of
// the script opened through the controller: each saved by its Save command with its backup
// (target 150 ms); BM_AutosaveAtomicWrites5x120Pages times the five atomic writes alone, so that
// the sync's share of the pass is reported apart.
#include "BenchScriptScreenplay.h"

#include "core/services/app/SVAutoSaveDocuments.h"
#include "core/services/app/SVAutoSaveMgr.h"
#include "core/services/documents/SVOpenDocumentsAutoSave.h"

#include "core/files/SVAtomicFileWriter.h"
#include "core/text/formats/SVFontDesc.h"
#include "core/text/formats/SVFontSpec.h"
#include "core/files/SVDirectorySpec.h"
#include "core/services/documents/SVDocumentBackup.h"
#include "model/documents/SVSPDocument.h"
#include "model/documents/SVSPXMLDocument.h"
#include "model/documents/SVXMLDocument.h"
#include "model/documents/SVXMLDocumentFactory.h"
#include "platform/documents/SCDocument.h"
#include "platform/documents/SCDocumentFactory.h"
#include "platform/documents/SCNSDocument.h"
#include "ui/app/SCDocumentController.h"
#include "ui/app/SCScrivoraDocumentFactory.h"

#include <benchmark/benchmark.h>

#include <dirent.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// Counts the parses of the XML document factory.
class CountingXMLFactory : public SVXMLDocumentFactory {
public:
    std::unique_ptr<SVXMLDocument> CreateFromString(std::string_view text) override {
        ++parses;
        return SVXMLDocumentFactory::CreateFromString(text);
    }
    std::unique_ptr<SVXMLDocument> CreateFromFile(const std::string& path) override {
        ++parses;
        return SVXMLDocumentFactory::CreateFromFile(path);
    }
    int parses = 0;
};

// A private home for the run (the backups go into its data folder), removed at the end.
struct BenchHome {
    BenchHome() {
        char pattern[] = "/tmp/svbench-XXXXXX";
        root = ::mkdtemp(pattern) ? pattern : "";
        ::setenv("HOME", root.c_str(), 1);
        ::setenv("XDG_DATA_HOME", (root + "/data").c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", (root + "/config").c_str(), 1);
    }
    ~BenchHome() {
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }
    std::string root;
};

struct DocumentRoadBench {
    BenchHome home;
    bench_script::screenplay play;
    std::string path;
    std::string saved;
    CountingXMLFactory* xml = nullptr;
    bool sound = false;

    DocumentRoadBench() {
        // Styled words as in the format's own benchmarks: two in the long paragraphs, one in the
        // short ones.
        SVSPText& text = play.Text();
        const int wordStyles[3] = {SVFontSpec::kBold, SVFontSpec::kItalic, SVFontSpec::kUnderline};
        text.BeginUpdate();
        for (std::size_t i = 0; i < play.paragraphStarts.size(); ++i) {
            const SVGenericRange<int> paragraph = SVParagraphRangeSpec::ParagraphAt(&text, play.paragraphStarts[i], 0);
            const int length = paragraph.end - paragraph.start;
            if (length > 40) {
                text.SetFontDesc(SVFontDesc::StylesOn(wordStyles[i % 3]), SVRangeSpec(paragraph.start + 5, paragraph.start + 10), false);
                text.SetFontDesc(SVFontDesc::StylesOn(wordStyles[(i + 1) % 3]), SVRangeSpec(paragraph.start + 20, paragraph.start + 26), false);
            } else if (length > 6) {
                text.SetFontDesc(SVFontDesc::StylesOn(SVFontSpec::kUnderline), SVRangeSpec(paragraph.start, paragraph.start + 3), false);
            }
        }
        text.EndUpdate(0);
        bench_check_document(text.GetGalleyRef());
        auto document = std::make_unique<SVSPDocument>();
        document->SetScript(std::move(play.script));
        saved = SVSPXMLDocument(*document).SaveToString();
        path = home.root + "/Screenplay.svx";
        sv::WriteFileAtomically(path, saved);
        auto counting = std::make_unique<CountingXMLFactory>();
        xml = counting.get();
        SVXMLDocumentFactory::GetInstance(std::move(counting));
        SCDocumentFactory::GetInstance(std::make_unique<SCScrivoraDocumentFactory>());
        // The file reads back whole through the road itself.
        SCDocumentController controller;
        if (SCNSDocument* opened = controller.OpenDocumentWithContentsOfURL(path, false)) {
            const auto* core = dynamic_cast<const SVSPDocument*>(opened->GetSCDocument()->GetDocument());
            sound = core && core->GetScriptText()->GetTextSize() == document->GetScriptText()->GetTextSize() &&
                    !opened->IsDocumentEdited();
        }
    }
    ~DocumentRoadBench() {
        SCDocumentFactory::Reset();
        SVXMLDocumentFactory::GetInstance(SVXMLDocumentFactory::CreateInstance());
    }
    DocumentRoadBench(const DocumentRoadBench&) = delete;
    DocumentRoadBench& operator=(const DocumentRoadBench&) = delete;
};

// Lays the opened script out as showing it would (an open leaves its layout for the first
// display), so that the timed saves see the laid-out document a writer saves; answers whether it
// has the screenplay's pages.
bool LayOutAsShown(SCNSDocument* document) {
    const auto* core = document ? dynamic_cast<const SVSPDocument*>(document->GetSCDocument()->GetDocument()) : nullptr;
    if (!core)
        return false;
    core->GetScriptText()->CompleteDeferredLayout();
    return core->GetScriptText()->CountPages(0) == bench_script::pages;
}

int CountEntries(const std::string& folder) {
    int count = 0;
    if (DIR* dir = ::opendir(folder.c_str())) {
        while (const dirent* entry = ::readdir(dir))
            count += entry->d_name[0] != '.';
        ::closedir(dir);
    }
    return count;
}

void BM_ControllerOpen120Pages(benchmark::State& state) {
    DocumentRoadBench bench;
    if (!bench.sound) {
        state.SkipWithError("the script does not read back through the controller");
        return;
    }
    SCDocumentController controller;
    int parses = 0;
    for (auto _ : state) {
        bench.xml->parses = 0;
        SCNSDocument* document = controller.OpenDocumentWithContentsOfURL(bench.path, false);
        state.PauseTiming();
        parses = bench.xml->parses;
        if (!document || parses != 1) {
            state.SkipWithError("the open failed or parsed more than once");
            break;
        }
        controller.CloseDocument(*document);
        state.ResumeTiming();
    }
    state.counters["parses"] = double(parses);
    state.counters["bytes"] = double(bench.saved.size());
}
BENCHMARK(BM_ControllerOpen120Pages)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true)->Iterations(20);

// The comparison for BM_ControllerOpen120Pages on the same file: the parse and the load into a
// new script document alone, as BM_OpenScript120Pages times them.
void BM_ParseAndLoad120PagesBaseline(benchmark::State& state) {
    DocumentRoadBench bench;
    for (auto _ : state) {
        state.PauseTiming();
        auto target = std::make_unique<SVSPDocument>();
        state.ResumeTiming();
        auto xml = SVXMLDocumentFactory::GetInstance()->CreateFromString(bench.saved);
        target->LoadXMLDocument(*xml, "bench");
        state.PauseTiming();
        target.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ParseAndLoad120PagesBaseline)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true)->Iterations(20);

// The serialisation alone, for the share of BM_SaveWithBackup120Pages.
void BM_Serialise120Pages(benchmark::State& state) {
    DocumentRoadBench bench;
    SCDocumentController controller;
    SCNSDocument* document = controller.OpenDocumentWithContentsOfURL(bench.path, false);
    if (!LayOutAsShown(document)) {
        state.SkipWithError("the opened script does not lay out to its pages");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(document->GetSCDocument()->WriteDocumentText(false).size());
}
BENCHMARK(BM_Serialise120Pages)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true)->Iterations(30);

void BM_SaveWithBackup120Pages(benchmark::State& state) {
    DocumentRoadBench bench;
    if (!bench.sound) {
        state.SkipWithError("the script does not read back through the controller");
        return;
    }
    SCDocumentController controller;
    SCNSDocument* document = controller.OpenDocumentWithContentsOfURL(bench.path, false);
    if (!LayOutAsShown(document)) {
        state.SkipWithError("the opened script does not lay out to its pages");
        return;
    }
    const std::string backups = sv::backup::GetBackupFolder().GetPath();
    const int before = CountEntries(backups);
    int saves = 0;
    for (auto _ : state) {
        document->GetSCDocument()->SetModified(true);
        if (!document->SaveDocument()) {
            state.SkipWithError("the save failed");
            break;
        }
        ++saves;
    }
    // Every save left its backup (none pruned at these numbers).
    if (CountEntries(backups) - before != saves)
        state.SkipWithError("a save made no backup");
    state.counters["bytes"] = double(bench.saved.size());
}
BENCHMARK(BM_SaveWithBackup120Pages)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true)->Iterations(30);

void BM_AtomicWrite120Pages(benchmark::State& state) {
    DocumentRoadBench bench;
    const std::string target = bench.home.root + "/Written.svx";
    for (auto _ : state)
        sv::WriteFileAtomically(target, bench.saved, 0644);
    state.counters["bytes"] = double(bench.saved.size());
}
BENCHMARK(BM_AtomicWrite120Pages)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true)->Iterations(30);

void BM_AutosaveTickIdle(benchmark::State& state) {
    SVAutoSaveMgr manager;
    manager.SetEnabled(true);
    manager.SetInterval(60);
    for (auto _ : state) {
        manager.TakeAction();
        // Never due: the count starts again long before the hour.
        if (manager.GetSecondCounter() > 3000) {
            manager.SetEnabled(false);
            manager.SetEnabled(true);
        }
    }
    if (manager.GetSecondCounter() == 0)
        state.SkipWithError("the tick did not count");
}
BENCHMARK(BM_AutosaveTickIdle)->Unit(benchmark::kNanosecond)->Repetitions(3)->ReportAggregatesOnly(true);

// Five copies of the script, opened through the controller.
struct FiveDocuments {
    DocumentRoadBench bench;
    SCDocumentController controller;
    std::vector<SCNSDocument*> documents;
    std::vector<std::string> paths;
    bool sound = false;

    FiveDocuments() {
        if (!bench.sound)
            return;
        for (int i = 0; i < 5; ++i) {
            paths.push_back(bench.home.root + "/Copy " + std::to_string(i + 1) + ".svx");
            sv::WriteFileAtomically(paths.back(), bench.saved);
            if (SCNSDocument* opened = controller.OpenDocumentWithContentsOfURL(paths.back(), false);
                LayOutAsShown(opened))
                documents.push_back(opened);
        }
        sound = documents.size() == 5;
    }
    void MarkModified() {
        for (SCNSDocument* document : documents)
            document->GetSCDocument()->SetModified(true);
    }
    bool AllSaved() const {
        for (SCNSDocument* document : documents)
            if (document->IsDocumentEdited())
                return false;
        return true;
    }
};

void BM_AutosavePass5x120Pages(benchmark::State& state) {
    FiveDocuments five;
    if (!five.sound) {
        state.SkipWithError("the copies do not open through the controller");
        return;
    }
    SVAutoSaveDocuments::GetInstance(std::make_unique<SVOpenDocumentsAutoSave>());
    SVAutoSaveMgr manager;
    for (auto _ : state) {
        state.PauseTiming();
        five.MarkModified();
        state.ResumeTiming();
        if (!manager.DoAutosave() || !five.AllSaved()) {
            state.SkipWithError("the pass did not save every document");
            break;
        }
    }
    // Every saved file is a document of the format again.
    for (const std::string& path : five.paths)
        if (!SVXMLDocumentFactory::GetInstance()->CreateFromFile(path))
            state.SkipWithError("a saved copy does not read back");
}
BENCHMARK(BM_AutosavePass5x120Pages)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true)->Iterations(8);

void BM_AutosaveAtomicWrites5x120Pages(benchmark::State& state) {
    DocumentRoadBench bench;
    for (auto _ : state)
        for (int i = 0; i < 5; ++i)
            sv::WriteFileAtomically(bench.home.root + "/Written " + std::to_string(i) + ".svx", bench.saved, 0644);
}
BENCHMARK(BM_AutosaveAtomicWrites5x120Pages)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true)->Iterations(8);

} // namespace

// The navigator's tables written out and filtered on their real paths, headless (the view's half
// answered by a list of columns):
// - BM_ExportScenesCSV200: the scenes table's CSV export of 200 scenes in its 10 default columns:
//   the rows built anew in export form, the file written through the atomic writer into a folder
//   on tmpfs, the save panel answering at once (target: 5 ms);
// - BM_NotesTableFilter1000: two filter words refiltered from the notes table's row cache over
//   1,000 notes of three writers on the 120-page generated script (target: 10 ms).
#include "BenchDynamicTable.h"
#include "BenchGeneratedScript.h"
#include "BenchSceneScript.h"

#include "core/files/SVFileSpec.h"
#include "core/services/dialogs/SVCommonDialogFactory.h"
#include "core/services/dialogs/SVGenericSaveAsDialog.h"
#include "core/services/display/SVDisplayMgr.h"
#include "core/services/documents/SVDocument.h"
#include "core/text/colors/SVColor.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/notes/SVScriptNote.h"
#include "model/notes/SVScriptNoteMgr.h"
#include "model/script/SVScript.h"
#include "model/script/scenes/SVScene.h"
#include "model/scripttext/SVSPText.h"
#include "model/tables/SVDynamicTable.h"
#include "model/tables/SVTableFilterText.h"
#include "model/tables/delegates/SVSceneDynamicTableDelegate.h"
#include "model/tables/delegates/SVScriptNoteDynamicTableDelegate.h"

#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

// A document with nothing to read or write: the front document the export names its file after.
class ExportDocument : public SVDocument {
public:
    ExportDocument() : SVDocument(nullptr) {}
    void Read(SVIStream&) override {}
    void Write(SVOStream&) const override {}
    int CountPages() override { return 1; }
    SVTextInterface* GetTextInterface() override { return nullptr; }
    std::shared_ptr<SVTextInterface> GetSharedTextInterface() override { return nullptr; }
};

// The front window: its script and document.
class ExportFront : public SVDisplayMgr {
public:
    SVScriptInterface* GetCurrentScript() override { return nullptr; }
    SVScript* GetFrontScript() override { return script; }
    SVDocument* GetFrontDocument() override { return document; }
    SVScript* script = nullptr;
    SVDocument* document = nullptr;
};

void MakeFront(SVScript* script, SVDocument* document)
{
    auto display = std::make_unique<ExportFront>();
    display->script = script;
    display->document = document;
    SVDisplayMgr::GetInstance(std::move(display));
}

// A save panel that chooses its path at once.
class ChosenPanel : public SVGenericSaveAsDialog {
public:
    explicit ChosenPanel(std::string path) : mPath(std::move(path)) {}
    bool Run() override { return true; }
    SVFileSpec GetFileSpec() const override { return SVFileSpec(mPath); }
    SVFileSpec GetFileSpec(const std::string& extension) const override
    {
        return SVFileSpec(PathWithExtension(mPath, extension));
    }

private:
    std::string mPath;
};

class ChosenPanelFactory : public SVCommonDialogFactory {
public:
    explicit ChosenPanelFactory(std::string path) : mPath(std::move(path)) {}
    int RunScriptFontDialog() override { return 0; }
    std::unique_ptr<SVGenericSaveAsDialog> NewGenericSaveAsDialog(const std::string&) override
    {
        return std::make_unique<ChosenPanel>(mPath);
    }
    std::unique_ptr<SVGenericSaveAsDialog> NewGenericSaveAsDialog(const std::string&, const std::string&) override
    {
        return std::make_unique<ChosenPanel>(mPath);
    }

private:
    std::string mPath;
};

using ExportTable = BenchDynamicTable;

std::unique_ptr<ExportTable> MakeTable(const std::string& kind, SVDynamicTableDelegate* delegate)
{
    auto table = std::make_unique<ExportTable>(kind, delegate);
    table->ApplyColumns();
    table->Update();
    return table;
}

// A fresh folder on tmpfs where there is one (else in the temporary folder), removed at the end.
class ExportFolder {
public:
    ExportFolder()
    {
        std::error_code error;
        const std::filesystem::path base = std::filesystem::is_directory("/dev/shm", error)
                                               ? std::filesystem::path("/dev/shm")
                                               : std::filesystem::temp_directory_path();
        std::string pattern = (base / "scrivora-bench-csv-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr)
            std::abort();
        mPath = pattern;
    }
    ~ExportFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(mPath, ignored);
    }
    ExportFolder(const ExportFolder&) = delete;
    ExportFolder& operator=(const ExportFolder&) = delete;
    std::string PathOf(const std::string& name) const { return (mPath / name).string(); }

private:
    std::filesystem::path mPath;
};

void BM_ExportScenesCSV200(benchmark::State& state)
{
    // Kept for the process's life: a script destroyed among the statics at exit would outlive the
    // services its text releases itself from.
    static SVScript* const script = [] {
        std::unique_ptr<SVScript> made = MakeBenchScenes(200);
        const SVColor colors[] = {SVColor::Red(), SVColor::Blue(), SVColor::Green()};
        for (int i = 0; i < made->GetSceneCount(); ++i) {
            const SVScene scene = made->GetScene(i);
            scene.SetTitle("Scene " + std::to_string(i) + ", the \"lamp\" one");
            scene.SetColor(SVNamedColor(colors[i % 3], std::string()));
        }
        return made.release();
    }();
    ExportDocument document;
    MakeFront(script, &document);
    const ExportFolder folder;
    SVCommonDialogFactory::GetInstance(std::make_unique<ChosenPanelFactory>(folder.PathOf("scenes")));
    std::unique_ptr<ExportTable> table = MakeTable("Sc", new SVSceneDynamicTableDelegate());
    for (auto _ : state) {
        const SVDynamicTableExportResult result = table->Export(std::string());
        if (!result.ok)
            state.SkipWithError(result.message.c_str());
        benchmark::DoNotOptimize(result.ok);
    }
    state.counters["rows"] = table->GetRowCountShown();
    state.counters["columns"] = table->GetColumnCount();
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(folder.PathOf("scenes.csv")));
    table.reset();
    SVCommonDialogFactory::Reset();
    SVDisplayMgr::Reset();
}
BENCHMARK(BM_ExportScenesCSV200)->Unit(benchmark::kMillisecond);

const char* const kWords[] = {"storm", "lamp", "door", "rain", "window", "coffee", "letter", "night"};

// The generated script's text with 1,000 notes spread over it, three writers, some types, about
// one in five without dates.
SVScript* NotedScript()
{
    static SVScript* const noted = []() -> SVScript* {
        SVSPDocument* document = bench_generated::Script120Pages();
        SVScript* script = document ? document->GetScript() : nullptr;
        if (!script)
            return nullptr;
        SVSPText& text = *script->GetText();
        SVScriptNoteMgr& notes = *text.GetScriptNoteMgr();
        const SVWriter writers[] = {SVWriter("Kim", SVColor::Red(), "k1"), SVWriter("Lee", SVColor::Blue(), "l2"),
                                    SVWriter("Max", SVColor::Green(), "m3")};
        const char* const types[] = {"", "Idea", "Question", "Fix"};
        const int size = text.GetTextSize();
        const SVScriptNote::Time now = SVScriptNote::Now();
        for (int i = 0; i < 1000; ++i) {
            auto note = std::make_shared<SVScriptNote>(i + 1);
            const int start = static_cast<int>(static_cast<long long>(size - 4) * i / 1000);
            const SVScriptNote::Time time = i % 5 == 0 ? SVScriptNote::Time() : now;
            notes.RegisterScriptNote(note, {start, start + 3, false}, note->GetRefID(),
                                     std::string("Note ") + kWords[i % 8] + " " + std::to_string(i), SVColor::Red(),
                                     types[i % 4], writers[i % 3], time, time, true, SVUUID::Nil());
            note->GetBody()->InsertText(std::string("The ") + kWords[(i * 3) % 8] + " and the " + kWords[(i * 5) % 8] +
                                            " need another look before the table read.",
                                        SVRangeSpec(0), false, false);
        }
        notes.RenumberNotes();
        return script;
    }();
    return noted;
}

void BM_NotesTableFilter1000(benchmark::State& state)
{
    SVScript* script = NotedScript();
    if (!script) {
        state.SkipWithError("the generated script could not be made");
        return;
    }
    ExportDocument document;
    MakeFront(script, &document);
    std::unique_ptr<ExportTable> table = MakeTable("SN", new SVScriptNoteDynamicTableDelegate());
    const std::vector<std::string> words = {sv::tables::EscapeFilterText("storm"),
                                            sv::tables::EscapeFilterText("LOOK")};
    for (auto _ : state) {
        if (!table->SetFilter(words))
            state.SkipWithError("the rows were not refiltered from the cache");
        benchmark::DoNotOptimize(table->GetRowCountShown());
        state.PauseTiming();
        table->SetFilter({});
        state.ResumeTiming();
    }
    state.counters["notes"] = script->GetText()->GetScriptNoteMgr()->GetNoteCount();
    table->SetFilter(words);
    state.counters["shown"] = table->GetRowCountShown();
    table.reset();
    SVDisplayMgr::Reset();
}
BENCHMARK(BM_NotesTableFilter1000)->Unit(benchmark::kMillisecond);

} // namespace

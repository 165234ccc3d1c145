// The script's pane of the print dialog:
// - BM_PrintAccessoryLoad: the pane made for the generated 120-page script with 60 characters and
//   10 revision sets, as File → Print makes it before the dialog opens: the names gathered and
//   upper-cased, the preselected set found, the controls built and loaded from the print options
//   (reloaded from and written back to a real settings file). Checked before timing: 61
//   character items, 10 revision items. Target 2 ms.
#include "BenchCommandApp.h"
#include "BenchPlatformScript.h"
#include "BenchTempFolder.h"

#include "model/cast/SVCharacter.h"
#include "model/cuewise/base/SVCuewiseLists.h"
#include "model/revisions/SVRevisionMgr.h"
#include "model/scripttext/SVSPText.h"
#include "platform/prefs/SCPreferencesFactory.h"
#include "ui/app/SCSPDocument.h"
#include "ui/printing/SCScreenplayPrintAccessory.h"
#include "ui/printing/SCSPPrintDialog.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

void BM_PrintAccessoryLoad(benchmark::State& state) {
    BenchQtApplication();
    static const BenchTempFolder folder("bench-print");
    sv::platform::InstallPreferences(folder.PathOf("Scrivora.conf"));
    SCSPDocument* platform = bench_generated::PlatformScript120Pages();
    if (!platform) {
        state.SkipWithError("the generated script did not load");
        return;
    }
    SVSPDocument& document = *platform->GetSPDocument();
    SVSPText& text = *document.GetScriptText();
    std::vector<SVCharacter> characters;
    for (int i = 0; i < 60; ++i)
        characters.emplace_back("Character " + std::to_string(i + 1));
    text.GetCuewiseLists().Characters() = characters;
    SVRevisionMgr& revisions = text.GetRevisionMgr();
    revisions.EnsureDefaultRevision();
    while (revisions.GetRevisionCount() < 10)
        revisions.AddDefaultRevision();
    {
        const std::unique_ptr<SCScreenplayPrintAccessory> pane = SCSPPrintDialog::NewAccessory(document);
        if (pane->getCharacterAtIndex(60) != "CHARACTER 60" || !pane->getCharacterAtIndex(61).empty() ||
            pane->getRevisionAtIndex(9).empty() || !pane->getRevisionAtIndex(10).empty() ||
            pane->selectedRevisionName().empty()) {
            state.SkipWithError("the pane does not list the script's 60 characters and 10 revision sets");
            return;
        }
    }
    for (auto _ : state) {
        std::unique_ptr<SCScreenplayPrintAccessory> pane = SCSPPrintDialog::NewAccessory(document);
        benchmark::DoNotOptimize(pane.get());
    }
}
BENCHMARK(BM_PrintAccessoryLoad)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

// The page dialogs' cores over the 120-page script bench/gen_svx writes, read through the
// document format into a script document in page view and checked before anything is timed:
// - BM_MoresContinuedsApply120Pages: OK of the MORE and CONT'D dialog with changed mark texts
//   (two sets in turn, so every run changes them): the copy back into the script, the whole
//   re-layout with its page count and "Script Changed" (target: median ≤ 30 ms). The stored
//   texts and the page count are checked after every run, outside the time.
#include "BenchGeneratedScript.h"

#include "core/services/notify/SVNotificationCenter.h"
#include "model/pagination/continueds/SVMoreContinued.h"
#include "model/pagination/dialogs/SVMoreContinuedDialog.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// The dialog's core without a window: nothing to show.
class HeadlessMoreContinuedDialog : public SVMoreContinuedDialog {
public:
    using SVMoreContinuedDialog::SVMoreContinuedDialog;
    void Run() override {}
};

// Counts "Script Changed".
class ScriptChangedCounter : public SVObserver {
public:
    void Notify(const SVNotification&) override { ++count; }
    int count = 0;
};

void BM_MoresContinuedsApply120Pages(benchmark::State& state)
{
    SVSPDocument* document = bench_generated::Script120Pages();
    SVSPText* text = document ? document->GetScriptText().get() : nullptr;
    const int pages = text ? text->CountPages(0) : 0;
    if (!text || pages < 110 || !document->GetScript()->GetMoreContinued()) {
        state.SkipWithError("the generated script did not open as described");
        return;
    }
    ScriptChangedCounter changed;
    SVNotificationCenter::GetInstance().AddObserver(&changed, SVSPDocument::kScriptChanged);
    const std::string sets[2][2] = {{"(MORE TO COME)", "(GOING ON)"}, {"(MORE)", "(CONT'D)"}};
    int run = 0;
    for (auto _ : state) {
        const std::string* set = sets[run % 2];
        HeadlessMoreContinuedDialog dialog(*document->GetScript());
        dialog.GetSettings().SetDialogueBottomText(set[0]);
        dialog.GetSettings().SetDialogueTopText(set[1]);
        dialog.Apply();
        benchmark::DoNotOptimize(text->CountPages(0));
        state.PauseTiming();
        const SVMoreContinued& stored = *document->GetScript()->GetMoreContinued();
        if (stored.GetDialogueBottomText() != set[0] || stored.GetDialogueTopText() != set[1] ||
            text->CountPages(0) < 110 || changed.count != run + 1) {
            state.SkipWithError("the settings were not applied");
            break;
        }
        ++run;
        state.ResumeTiming();
    }
    SVNotificationCenter::GetInstance().RemoveObserver(&changed, std::string());
    state.counters["pages"] = pages;
}
BENCHMARK(BM_MoresContinuedsApply120Pages)->Unit(benchmark::kMillisecond);

} // namespace

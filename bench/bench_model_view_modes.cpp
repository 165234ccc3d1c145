// The script pane over the 120-page script bench/gen_svx writes (BenchGeneratedScript.h), checked
// to reach its page count before anything is timed, in a view of 800 by 600:
// - BM_ViewModeSwitch120Pages: the script pane's view-mode command from page view to speed view
//   or back (the iterations alternate), with the relayout for the mode and the scroll that keeps
//   the selection on page 60 at its distance from the top of the view (target 30 ms). Each switch
//   is checked to show its mode with the selection back in its place.
#include "core/text/ranges/SVRangeConstants.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/galleytext/text/SVGalleyTextScroller.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"
#include "model/textcommands/SVChangeDisplayModeCommand.h"
#include "model/textpanes/SCScriptDisplay.h"

#include "BenchGeneratedScript.h"
#include "model/textpanes/RecordingViewHost.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

void BM_ViewModeSwitch120Pages(benchmark::State& state)
{
    SVSPDocument* document = bench_generated::Script120Pages();
    if (!document || document->GetScriptText()->CountPages(0) < 120) {
        state.SkipWithError("the generated script did not open with its 120 pages");
        return;
    }
    SVScript* script = document->GetScript();
    SVSPText* text = document->GetScriptText().get();
    script->SetScriptLoaded();
    RecordingViewHost view;
    SCScriptDisplay pane(&view);
    pane.Connect(script->GetSharedText());
    pane.UpdateViewRect();
    pane.SetDisplayMode(0);
    const int at = text->GetRange(SVPageRangeSpec(59)).start;
    pane.SetSelection(SVRangeSpec(at, at), false);
    pane.GetScroller()->ScrollRangeIntoView(4, sv::textinterface::range::SELECTION);
    pane.GetScroller()->ScrollByAmount(0, -200);
    const int offset = pane.GetCaretOffsetFromTop();
    int mode = 1;
    for (auto _ : state) {
        SVChangeDisplayModeCommand(&pane, mode).Execute();
        state.PauseTiming();
        if (pane.GetDisplayMode() != mode || std::abs(pane.GetCaretOffsetFromTop() - offset) > 1)
            state.SkipWithError("the switch lost the mode or the selection's place");
        mode = 1 - mode;
        state.ResumeTiming();
    }
    pane.SetDisplayMode(0);
    state.counters["pages"] = double(text->CountPages(0));
}
BENCHMARK(BM_ViewModeSwitch120Pages)->Unit(benchmark::kMillisecond);

} // namespace

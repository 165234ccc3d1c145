// The speech control panel over the script window of the 120-page script bench/gen_svx writes,
// checked to reach its page count and shown offscreen at 1200 × 900 before anything is timed:
// - BM_SpeechPanelUpdateButtons/0: the panel's refresh of its reading controls (the front
//   window's script display found, the player's state read, the status looked up in the
//   program's string table, the controls set) while the player reads the script, as on every
//   "Finished Speaking" (target: median ≤ 50 µs);
// - BM_SpeechPanelUpdateButtons/1: the same with the player paused or resumed before each
//   refresh (not timed), so that the play button's icon, tool tip and the status change each time.
// The player speaks through a speech engine that records what it is asked and never sounds.
#include "BenchCommandApp.h"
#include "BenchScriptWindow.h"

#include "core/services/display/SVDisplayMgr.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/cast/SVCharacter.h"
#include "model/scripttext/streamdata/SVSPTextData.h"
#include "model/speech/SVActor.h"
#include "model/speech/SVVoicePrefs.h"
#include "model/speech/tableread/SVTextToSpeechPlayer.h"
#include "platform/graphics/SCGraphicsFactory.h"
#include "support/fakes/SVActivePaneDisplay.h"
#include "support/fakes/SVFakeSpeechEngine.h"
#include "support/scoped/SVScopedProgramStrings.h"
#include "ui/speech/panel/SCSpeechControlDialog.h"
#include "ui/speech/panel/SCSpeechControlDialogController.h"

#include <QLabel>
#include <QToolButton>
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using bench_window::OpenWindow;
using bench_window::PlatformScript120Pages;
using bench_window::Settle;

void BM_SpeechPanelUpdateButtons(benchmark::State& state) {
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    BenchQtApplication();
    sv::platform::InstallGraphics();
    BenchCommandApp app;
    const SVScopedProgramStrings strings;
    SVScopedSpeechEngine<> engine(std::vector<SVTextToSpeechEngine::Voice>{{"reader01", "Reader", 1, 0}});
    SCSPDocument* document = PlatformScript120Pages();
    std::unique_ptr<SCWindow> window = document ? OpenWindow(*document) : nullptr;
    auto* script = dynamic_cast<SCSPWindow*>(window.get());
    if (!script || !script->GetTextDisplay()) {
        state.SkipWithError("the generated script's window did not open with its script panel");
        return;
    }
    // Everything read by the narrator's actor.
    SVSPTextData& data = script->GetSPText()->GetTextData();
    data.GetActors() = {SVActor("Narrator", SVVoiceSpec("reader01", 2, 2, 0, 2))};
    SVCharacter narrator;
    narrator.SetActor("Narrator");
    data.GetVoicePrefs().SetNarrator(narrator);
    SVDisplayMgr::GetInstance(std::make_unique<SVActivePaneDisplay>(script->GetTextDisplay()));
    SCSpeechControlDialog::Show();
    Settle();
    SCSpeechControlDialog* panel = SCSpeechControlDialog::GetExisting();
    SCSpeechControlDialogController& controller = panel->GetController();
    SVTextToSpeechPlayer& player = *panel->GetPlayer();
    script->GetSPText()->SetSelection(SVRangeSpec(0), false); // read from the start
    controller.DoPlaySpeech();
    controller.UpdateButtons();
    const bool sound = player.GetState() == SVTextToSpeechPlayer::kPlaying && !engine->steps.empty() &&
                       controller.GetFFButton()->isEnabled() &&
                       controller.GetStatusLabel()->text() == QStringLiteral("Status: Playing");
    if (!sound) {
        state.SkipWithError("the panel's player did not read the script");
    } else {
        const bool change = state.range(0) == 1;
        for (auto _ : state) {
            if (change) {
                state.PauseTiming();
                if (player.GetState() == SVTextToSpeechPlayer::kPlaying)
                    player.Pause();
                else
                    player.Resume();
                state.ResumeTiming();
            }
            controller.UpdateButtons();
        }
    }
    SCSpeechControlDialog::DestroyIfPresent();
    SVDisplayMgr::Reset();
    window.reset();
    Settle();
}
BENCHMARK(BM_SpeechPanelUpdateButtons)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

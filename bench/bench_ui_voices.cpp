// The voices dialog over the 120-page script bench/gen_svx writes, cast with eighty characters
// and ten actors on espeak-ng's voices, on a shown window of the offscreen platform:
// - BM_AssignVoicesDialogOpen: from the call that opens the dialog to the dialog shown, its five
//   tables and the voice pop-up filled: the copies of the actors, characters and settings made,
//   "Editing Voices" posted, the element rows built (target: median ≤ 100 ms). Checked before
//   timing: the tables show the eighty characters and ten actors and the pop-up every voice. The
//   dialog is cancelled and let go after each measure.
#include "BenchCommandApp.h"
#include "BenchGeneratedScript.h"

#include "model/cast/SVCharacter.h"
#include "model/cuewise/base/SVCuewiseLists.h"
#include "model/scripttext/SVSPText.h"
#include "model/scripttext/streamdata/SVSPTextData.h"
#include "model/speech/SVActor.h"
#include "platform/speech/SCAudioSink.h"
#include "ui/speech/SCAssignVoicesDialog.h"
#include "ui/speech/SCAssignVoicesDialogController.h"
#include "ui/speech/SCSpeechEngine.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QTableWidget>
#include <QWidget>
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kCharacters = 80;
constexpr int kActors = 10;

// A sink that keeps nothing: the dialog is opened, never heard.
class SilentSink : public SCAudioSink {
public:
    void Begin(int, int) override {}
    void Append(const std::int16_t*, std::size_t) override {}
    void End() override { ReportEnd(true); }
    void Stop() override {}
    void Pause() override {}
    void Resume() override {}
};

void SettleDialog()
{
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

void BM_AssignVoicesDialogOpen(benchmark::State& state)
{
    BenchQtApplication();
    SVTextToSpeechEngine::SetInstance(nullptr);
    SVTextToSpeechEngine::SetInstance(std::make_unique<SCSpeechEngine>(std::make_unique<SilentSink>()));
    const std::vector<std::string> voices = SVTextToSpeechEngine::GetInstance().GetVoices(3, 4);
    SVSPDocument* document = bench_generated::Script120Pages();
    if (!document || voices.empty()) {
        state.SkipWithError("the generated script or espeak-ng's voices are missing");
        return;
    }
    const std::shared_ptr<SVSPText> text = document->GetScriptText();
    std::vector<SVActor>& actors = text->GetTextData().GetActors();
    actors.clear();
    for (int i = 0; i < kActors; ++i)
        actors.emplace_back("Actor " + std::to_string(i + 1),
                            SVVoiceSpec(voices[static_cast<std::size_t>(i) % voices.size()], i % 5, 4 - i % 5, 0, 2));
    std::vector<SVCharacter>& characters = text->GetCuewiseLists().Characters();
    characters.clear();
    for (int i = 0; i < kCharacters; ++i) {
        SVCharacter character("CHARACTER " + std::to_string(i + 1));
        character.SetActor(actors[static_cast<std::size_t>(i % kActors)].GetName());
        characters.push_back(character);
    }
    QWidget window;
    window.resize(1200, 900);
    if (!BenchShowActive(window)) {
        state.SkipWithError("the window did not become active");
        return;
    }
    {
        const std::shared_ptr<SCAssignVoicesDialog> dialog = SCAssignVoicesDialog::Open(window, text);
        QApplication::processEvents();
        SCAssignVoicesDialogController& sheet = dialog->GetController();
        const bool filled = sheet.GetDialog()->isVisible() && sheet.GetCharacterTable()->rowCount() == kCharacters &&
                            sheet.GetActorsTable()->rowCount() == kActors &&
                            sheet.GetNarratorVoiceTable()->rowCount() == kActors &&
                            sheet.GetVoiceList()->count() == static_cast<int>(voices.size());
        sheet.CancelDialog();
        if (!filled) {
            state.SkipWithError("the dialog did not show the cast");
            return;
        }
    }
    SettleDialog();
    for (auto _ : state) {
        std::shared_ptr<SCAssignVoicesDialog> dialog = SCAssignVoicesDialog::Open(window, text);
        QApplication::processEvents();
        state.PauseTiming();
        dialog->GetController().CancelDialog();
        dialog.reset();
        SettleDialog();
        state.ResumeTiming();
    }
    SVTextToSpeechEngine::SetInstance(nullptr);
}
BENCHMARK(BM_AssignVoicesDialogOpen)->Unit(benchmark::kMillisecond)->Iterations(10)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

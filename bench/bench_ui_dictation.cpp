// The spoken-command vocabulary on the 120-page screenplay of BenchScriptScreenplay.h, whose
// Cuewise lists hold 50 transitions and 12 times of day:
// - BM_DictationCreateCommand50Transitions/0: the command of a phrase that names the last
//   transition, after the scene, cue and element parses have looked at it;
// - BM_DictationCreateCommand50Transitions/1: a phrase that starts like a scene heading, is
//   tested against every time of day and names nothing (the null command).
// Target: median ≤ 1 ms each. The lists' names are prepared once per change of a list, never per
// phrase; each command is checked before the timing starts.
#include "BenchScriptScreenplay.h"

#include "core/streams/objects/SVNameObject.h"
#include "model/cuewise/base/SVCuewiseLists.h"
#include "model/speech/SVDictationTarget.h"
#include "ui/speech/dictation/SCSpeechToTextCommandFactory.h"
#include "ui/speech/dictation/SCSpeechToTextNullCommand.h"
#include "ui/speech/dictation/SCSpeechToTextTransitionCommand.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

// A view that is never pressed: the commands are made, not executed.
class IdleTarget : public SVDictationTarget {
public:
    void InsertNewline() override {}
    void InsertTab() override {}
};

void FillLists(SVCuewiseLists& lists)
{
    std::vector<SVNameObject>& transitions = lists.Names(SVCuewiseListIndex::kTransitions);
    transitions.clear();
    for (int i = 1; i < 50; ++i)
        transitions.emplace_back("WIPE NUMBER " + std::to_string(i) + " TO:");
    transitions.emplace_back("SMASH CUT TO BLACK.");
    std::vector<SVNameObject>& times = lists.Names(SVCuewiseListIndex::kTimesOfDay);
    times.clear();
    for (const char* time : {"DAY", "NIGHT", "MORNING", "AFTERNOON", "EVENING", "DAWN", "DUSK", "LATER", "MOMENTS LATER",
                             "CONTINUOUS", "SAME TIME", "LATER DAY"})
        times.emplace_back(time);
}

void BM_DictationCreateCommand50Transitions(benchmark::State& state)
{
    static bench_script::screenplay screenplay;
    FillLists(screenplay.Text().GetCuewiseLists());
    const int end = screenplay.Text().GetTextSize();
    screenplay.Text().SetSelection(SVRangeSpec(end, end), false);
    IdleTarget target;
    const SCSpeechToTextCommandFactory factory;
    const std::string phrase = state.range(0) == 0 ? "smash cut to black" : "interior harbour at the turn of the tide";
    {
        const std::unique_ptr<SCSpeechToTextCommand> command =
            factory.CreateCommand(phrase, screenplay.script.get(), &target);
        const auto* transition = dynamic_cast<const SCSpeechToTextTransitionCommand*>(command.get());
        const bool sound = state.range(0) == 0
                               ? transition && transition->GetTransitionName() == "SMASH CUT TO BLACK."
                               : dynamic_cast<const SCSpeechToTextNullCommand*>(command.get()) != nullptr;
        if (!sound) {
            std::fprintf(stderr, "The phrase \"%s\" made the wrong command\n", phrase.c_str());
            std::abort();
        }
    }
    for (auto _ : state) {
        std::unique_ptr<SCSpeechToTextCommand> command = factory.CreateCommand(phrase, screenplay.script.get(), &target);
        benchmark::DoNotOptimize(command.get());
    }
}
BENCHMARK(BM_DictationCreateCommand50Transitions)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace

// The script's background processors on the shared 120-page screenplay (BenchScriptScreenplay.h),
// loaded as an opened script is, with its two processors made by the makers the engine start-up
// enters:
// - BM_AutoContinuedsVisible: one CONT'D pass over the range one screen shows (the text of page
//   120 once every scene has a second cue), as each periodic step makes over the visible text
//   (target 0.2 ms);
// - BM_AutoContinuedsWholeScript: the CONT'D pass over the whole script made on opening and
//   before printing (target 3 ms);
// - BM_RemoveTypedContinueds120Pages: the removal of typed CONT'Ds on opening when the cues hold
//   none, one collation search per cue (target 2 ms);
// - BM_CastListProcessorPending: the cast-list processor's pending query with a queued scene and
//   the script's only Cast List paragraph in its last scene (target 0.1 ms);
// - BM_TypeCharPage120AllProcessors: one character typed into a Dialogue paragraph on page 120
//   with the page-break rules, both processors and script notes installed, relayout and one tick
//   of each processor included (target 0.5 ms median).
#include "core/services/events/SVEvent.h"
#include "core/text/formats/SVParagraphSpec.h"
#include "core/text/formats/SVStyleSheetID.h"
#include "core/text/ranges/SVParagraphRangeSpec.h"
#include "core/text/ranges/SVRangeConstants.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "core/text/colors/SVColor.h"
#include "model/elements/SVElement.h"
#include "model/elements/SVElementList.h"
#include "model/notes/SVScriptNote.h"
#include "model/pagination/continueds/SVMoreContinued.h"
#include "model/notes/SVScriptNoteMgr.h"
#include "model/processors/SVAutoCastListProcessor.h"
#include "model/processors/SVAutoContinuedsProcessor.h"
#include "model/runs/SVSPParagraphDataMgr.h"
#include "model/runs/SVSPParagraphRun.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"

#include "BenchScriptScreenplay.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

namespace range = sv::textinterface::range;

[[noreturn]] void ProcessorsBenchFail(const char* why)
{
    std::fprintf(stderr, "The processors' screenplay is not sound: %s\n", why);
    std::abort();
}

struct ProcessorsScript : bench_script::screenplay {
    ProcessorsScript()
    {
        // The MORE and CONT'D settings a new document starts with ("(CONT'D)", automatic on).
        script->SetMoreContinued(SVMoreContinued::DocumentDefaults());
        script->SetScriptLoaded();
        script->BuildSceneList();
        if (script->GetSceneCount() < 500)
            ProcessorsBenchFail("too few scenes");
    }
    SVAutoContinuedsProcessor& Continueds() const
    {
        auto* processor = dynamic_cast<SVAutoContinuedsProcessor*>(script->GetAutoContinuedsProcessor());
        if (!processor)
            ProcessorsBenchFail("no CONT'D processor");
        return *processor;
    }
    SVAutoCastListProcessor& CastLists() const
    {
        auto* processor = dynamic_cast<SVAutoCastListProcessor*>(script->GetAutoCastListProcessor());
        if (!processor)
            ProcessorsBenchFail("no cast-list processor");
        return *processor;
    }
    // A second cue of the scene's speaker after its dialogue in every scene, so that half the
    // cues are continued.
    void RepeatSpeakers()
    {
        SVSPText& text = Text();
        const SVStyleSheetID character =
            script->GetElementList().GetCharacterElement()->GetParagraphSpec()->GetStyleSheetID();
        for (int i = static_cast<int>(paragraphStarts.size()) - 1; i >= 0; --i) {
            const int at = paragraphStarts[static_cast<std::size_t>(i)];
            if (script->GetElementTypeAt(SVRangeSpec(at)) != SVElement::kDialogue)
                continue;
            const SVGenericRange<int> dialogue = SVParagraphRangeSpec::ParagraphAt(&text, at, 1);
            text.SetText("\rMARGARET", SVRangeSpec(dialogue.end, dialogue.end), false, false);
            text.SetStyleSheetID(character, SVRangeSpec(dialogue.end + 1, dialogue.end + 2));
        }
        script->BuildSceneList();
    }
};

void BM_AutoContinuedsVisible(benchmark::State& state)
{
    ProcessorsScript bench;
    bench.RepeatSpeakers();
    SVAutoContinuedsProcessor& processor = bench.Continueds();
    // The repeated cues make the script longer than 120 pages: the screen is page 120 alone.
    const int from = bench.Text().GetRange(SVPageRangeSpec(bench_script::pages - 1)).start;
    const int to = bench.Text().GetRange(SVPageRangeSpec(bench_script::pages)).start;
    if (from <= 0 || to <= from)
        ProcessorsBenchFail("page 120 has no text");
    const SVGenericRange<int> screen{from, to, false};
    state.counters["chars"] = screen.GetLength();
    bench.Text().SetSelection(SVRangeSpec(0, 0), false);
    processor.ProcessRange(screen, nullptr);
    if (!processor.HasChangedFlags())
        ProcessorsBenchFail("no cue on the last page is continued");
    for (auto _ : state)
        processor.ProcessRange(screen, nullptr);
}
BENCHMARK(BM_AutoContinuedsVisible)->Unit(benchmark::kMicrosecond);

void BM_AutoContinuedsWholeScript(benchmark::State& state)
{
    ProcessorsScript bench;
    bench.RepeatSpeakers();
    SVAutoContinuedsProcessor& processor = bench.Continueds();
    bench.Text().SetSelection(SVRangeSpec(0, 0), false);
    processor.ProcessWholeScript();
    int continued = 0;
    for (const SVSPParagraphRun& run : bench.Text().GetScriptParagraphDataMgr()->GetRuns())
        continued += run.IsContinued() ? 1 : 0;
    if (continued < bench.script->GetSceneCount() - 1)
        ProcessorsBenchFail("the whole-script pass missed continued cues");
    for (auto _ : state)
        processor.ProcessWholeScript();
    state.counters["continued"] = continued;
}
BENCHMARK(BM_AutoContinuedsWholeScript)->Unit(benchmark::kMillisecond);

void BM_RemoveTypedContinueds120Pages(benchmark::State& state)
{
    ProcessorsScript bench;
    SVAutoContinuedsProcessor& processor = bench.Continueds();
    const int size = bench.Text().GetTextSize();
    if (!processor.IsSwitchOn())
        ProcessorsBenchFail("automatic CONT'D is off");
    for (auto _ : state)
        processor.RemoveTypedContinueds();
    if (bench.Text().GetTextSize() != size)
        ProcessorsBenchFail("a cue lost text");
}
BENCHMARK(BM_RemoveTypedContinueds120Pages)->Unit(benchmark::kMillisecond);

void BM_CastListProcessorPending(benchmark::State& state)
{
    ProcessorsScript bench;
    SVSPText& text = bench.Text();
    // The last scene gets the script's only Cast List paragraph, after its heading.
    const SVStyleSheetID castList = bench.script->GetElementList()
                                        .FindElement(std::string(SVAutoCastListProcessor::kCastListElement))
                                        ->GetParagraphSpec()
                                        ->GetStyleSheetID();
    const int heading = (bench.script->ScenesEnd() - 1)->GetOffset();
    const SVGenericRange<int> line = SVParagraphRangeSpec::ParagraphAt(&text, heading, 1);
    text.SetText("\r", SVRangeSpec(line.end, line.end), false, false);
    text.SetStyleSheetID(castList, SVRangeSpec(line.end + 1, line.end + 1));
    bench.script->BuildSceneList();
    SVAutoCastListProcessor& processor = bench.CastLists();
    processor.AddDirtyRange({line.end + 1, line.end + 1, false}, false);
    if (!processor.HasPendingWork())
        ProcessorsBenchFail("no pending cast-list work");
    for (auto _ : state)
        benchmark::DoNotOptimize(processor.HasPendingWork());
}
BENCHMARK(BM_CastListProcessorPending)->Unit(benchmark::kMicrosecond);

void BM_TypeCharPage120AllProcessors(benchmark::State& state)
{
    ProcessorsScript bench;
    SVSPText& text = bench.Text();
    text.SetApplyPageBreakRules(true);
    SVScriptNoteMgr& notes = *text.GetScriptNoteMgr();
    const int page = text.GetRange(SVPageRangeSpec(bench_script::pages - 1)).start;
    for (int i = 0; i < 20; ++i) {
        const int at = page + 40 * i;
        auto note = std::make_shared<SVScriptNote>();
        const SVScriptNote::Time now = SVScriptNote::Now();
        notes.RegisterScriptNote(note, {at, at + 3, false}, note->GetRefID(), "Note " + std::to_string(i), SVColor(), "",
                                 SVWriter(), now, now, false, SVUUID::Nil());
    }
    notes.DoPeriodicAction();
    text.SetActive(true);
    const int dialogue = bench.ParagraphOnPage(bench_script::pages, SVElement::kDialogue);
    const int at = dialogue + 10;
    const SVKeyEvent typed(false, false, false, 0, "x", false, SVKey(std::string("x")));
    SVAutoContinuedsProcessor& continueds = bench.Continueds();
    SVAutoCastListProcessor& castLists = bench.CastLists();
    for (auto _ : state) {
        text.SetSelection(SVRangeSpec(at, at), false);
        text.CharTyped(typed);
        continueds.TakeAction();
        castLists.TakeAction();
        state.PauseTiming();
        text.SetText(std::string(), SVRangeSpec(at, at + 1), false, false);
        bench.script->BuildSceneList();
        state.ResumeTiming();
    }
    if (text.CountPages(0) != bench_script::pages)
        ProcessorsBenchFail("typing changed the page count");
}
BENCHMARK(BM_TypeCharPage120AllProcessors)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

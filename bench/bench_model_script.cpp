// The script's side of a keystroke and of an element change on the 120-page screenplay of
// BenchScriptScreenplay.h (a script with the built-in elements, the paragraph cycle of
// BenchScreenplay.h, in page view on Letter paper, laid out through the engine's real font glue
// with the project's fonts, checked before it is timed):
// - BM_ScriptTextChanged/page: the "Text Changed" a keystroke at that page posts, delivered to
//   the script through the notification centre (the scene list marked stale, the idle rebuild
//   queued again after each post; target: 2 µs at pages 1 and 120);
// - BM_ApplyElementOneParagraph/page: one action paragraph of that page given Character and Action
//   in turn through the script, relayout included (target: 30 µs). Each change alters the
//   paragraph's height, so every later page is paginated again: page 60 re-paginates half the
//   script, page 120 only its last page.
// - BM_EngineTypeCharPage120: the engine's share of a keystroke: one character typed into an
//   action paragraph on page 120 of the script's text and the text laid out again, with the
//   script text's page hooks, no script notifications (taking the character away is not timed).
// - BM_ScheduleOutlineUpdatesPage120/syncer: the outline updates an edit at page 120 of the
//   loaded script asks for, every paragraph with a run and none linked: without a list-item
//   syncer (0) nothing is walked, with one (1) the runs before the edit are looked at (target:
//   20 µs).
// - BM_UndoStepCreate120Pages: the undo step every edit of the loaded script's text makes, with
//   a paragraph run on every paragraph (numbered scene headings), all 120 pages locked, 300
//   tracked-deletion points and the registered snapshot parts; made through the text's undo
//   table and destroyed (target: 1 ms a step).
#include "core/services/notify/SVNotificationCenter.h"
#include "core/text/ranges/SVParagraphRangeSpec.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "galley/fonts/gal_font_state.h"
#include "galley/fonts/gal_line_cache.h"
#include "galley/memory/gal_frame.h"
#include "model/elements/SVElement.h"
#include "model/elements/SVElementList.h"
#include "model/runs/SVSPParagraphDataMgr.h"
#include "model/runs/SVSPParagraphRun.h"
#include "model/script/SVScript.h"
#include "model/pagination/locks/SVLockedPageMgr.h"
#include "model/pagination/locks/SVPageRun.h"
#include "model/revisions/SVDeletionMgr.h"
#include "model/scripttext/SVSPText.h"
#include "model/scripttext/undo/SVScrivoraGalleyUndo.h"

#include "BenchScriptScreenplay.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

constexpr int kScriptPages = bench_script::pages;
using BenchScript = bench_script::screenplay;

void BM_ScriptTextChanged(benchmark::State& state)
{
    BenchScript bench;
    SVScript& script = *bench.script;
    SVSPText& text = *script.GetText();
    const int page = static_cast<int>(state.range(0));
    text.SetSelection(SVRangeSpec(bench.pageStarts[static_cast<std::size_t>(page - 1)] + 5), false);
    SVNotificationCenter& centre = SVNotificationCenter::GetInstance();
    for (auto _ : state) {
        centre.PostNotification("Text Changed", &text);
        centre.RemoveIdleNotification("build scene list at idle", &script);
    }
    state.counters["pages"] = double(text.CountPages(0));
}
BENCHMARK(BM_ScriptTextChanged)->Arg(1)->Arg(kScriptPages)->Unit(benchmark::kMicrosecond);

void BM_ApplyElementOneParagraph(benchmark::State& state)
{
    BenchScript bench;
    SVScript& script = *bench.script;
    const SVElement* character = script.GetElementList().FindElement(SVElement::kCharacter);
    const SVElement* action = script.GetElementList().FindElement(SVElement::kAction);
    SVSPText& text = *script.GetText();
    const int at = bench.ParagraphOnPage(static_cast<int>(state.range(0)), SVElement::kAction);
    bool flip = false;
    for (auto _ : state) {
        script.ApplyElement(flip ? action : character, SVRangeSpec(at), false, true, false, false);
        flip = !flip;
    }
    state.counters["pages"] = double(text.CountPages(0));
    state.counters["formats"] = double(gal_get_memory_size(gal_locked<galley_rec>(text.GetGalleyRef())->pars));
}
BENCHMARK(BM_ApplyElementOneParagraph)->Arg(60)->Arg(kScriptPages)->Unit(benchmark::kMicrosecond);

void BM_EngineTypeCharPage120(benchmark::State& state)
{
    BenchScript bench;
    SVScript& script = *bench.script;
    SVSPText& text = *script.GetText();
    const int at = bench.ParagraphOnPage(kScriptPages, SVElement::kAction) + 10;
    gal_locked<galley_rec> doc(text.GetGalleyRef());
    gal_build_all_lines(doc.get());
    const char16_t typed = u'x';
    for (auto _ : state) {
        gal_insert_raw(doc.get(), &typed, 1, at, nullptr, 0);
        gal_build_all_lines(doc.get());
        state.PauseTiming();
        int64_t end = at + 1;
        gal_delete_raw(doc.get(), at, &end, 0, nullptr);
        gal_build_all_lines(doc.get());
        state.ResumeTiming();
    }
    state.counters["pages"] = double(text.CountPages(0));
}
BENCHMARK(BM_EngineTypeCharPage120)->Unit(benchmark::kMicrosecond);

void BM_ScheduleOutlineUpdatesPage120(benchmark::State& state)
{
    BenchScript bench;
    SVScript& script = *bench.script;
    script.SetScriptLoaded();
    SVSPText& text = *script.GetText();
    SVSPParagraphDataMgr& runs = *text.GetScriptParagraphDataMgr();
    std::size_t queued = 0;
    if (state.range(0) != 0)
        text.SetListItemSync([&queued](const SVUUID&) { ++queued; });
    const int offset = bench.pageStarts[kScriptPages - 1] + 5;
    for (auto _ : state)
        text.ScheduleOutlineUpdates(offset);
    state.counters["runs"] = double(runs.GetRunCount());
    state.counters["queued"] = double(queued);
}
BENCHMARK(BM_ScheduleOutlineUpdatesPage120)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_UndoStepCreate120Pages(benchmark::State& state)
{
    BenchScript bench;
    SVScript& script = *bench.script;
    script.SetScriptLoaded();
    SVSPText& text = *script.GetText();
    // The screenplay has its run on every paragraph, the headings numbered.
    const SVSPParagraphDataMgr& runs = *text.GetScriptParagraphDataMgr();
    const int paragraphs = static_cast<int>(bench.paragraphStarts.size());
    int scene = 0;
    for (const SVSPParagraphRun& run : runs.GetRuns())
        scene += run.GetNumber().empty() ? 0 : 1;
    std::vector<SVPageRun> locked;
    for (int page = 0; page < kScriptPages; ++page)
        locked.emplace_back(bench.pageStarts[page], page, 0, std::to_string(page + 1));
    text.GetLockedPageMgr().SetLockedPages(locked);
    SVDeletionMgr& deletions = *script.GetDeletionMgr();
    for (int i = 0; i < 300; ++i)
        deletions.AddDeletion(1, i * (text.GetTextSize() / 300));
    // The real script is what is timed: every part of the snapshot is there.
    if (scene == 0 || runs.GetRunCount() != paragraphs || text.GetLockedPageMgr().GetRunCount() != kScriptPages ||
        deletions.GetRuns().size() != 300) {
        const std::string found = "scenes " + std::to_string(scene) + ", runs " + std::to_string(runs.GetRunCount()) +
                                  ", locked pages " + std::to_string(text.GetLockedPageMgr().GetRunCount()) +
                                  ", deletions " + std::to_string(deletions.GetRuns().size());
        state.SkipWithError(("the screenplay is not what the benchmark times: " + found).c_str());
        return;
    }
    text.SetSelection(SVRangeSpec(bench.pageStarts[60] + 3, bench.pageStarts[60] + 3), false);
    for (auto _ : state) {
        std::unique_ptr<SVGalleyUndo> step = text.CreateUndo(1);
        benchmark::DoNotOptimize(step.get());
    }
    state.counters["runs"] = double(runs.GetRunCount());
    state.counters["parts"] = double(text.GetSnapshotParts().size());
}
BENCHMARK(BM_UndoStepCreate120Pages)->Unit(benchmark::kMicrosecond);

} // namespace

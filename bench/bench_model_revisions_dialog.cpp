// The revisions dialog on the 120-page screenplay of BenchScriptScreenplay.h with ten revision
// sets, 300 revised stretches spread over the sets and a deletion point in each:
// - BM_RevisionsDialogApply: a dialog opened on the script, the first set moved to the end and
//   the set now first activated, and the copy applied with its undo step (which also scans the
//   text for marks of sets that no longer exist); the step is undone outside the timing, so every
//   round starts from the same script (target: 20 ms).
// The set-up checks that the marks are in the text and that one apply reorders the sets and is
// one undo step that brings them back.
#include "BenchScriptScreenplay.h"

#include "core/services/undo/SVUndoMgr.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/revisions/SVDeletionMgr.h"
#include "model/revisions/SVRevisionMgr.h"
#include "model/revisions/SVRevisionObject.h"
#include "model/revisions/dialog/SVRevisionsDialog.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using BenchScript = bench_script::screenplay;

constexpr int kSets = 10;
constexpr int kRevisedStretches = 300;

void AddSetsAndMarks(SVSPText& text, SVScript& script)
{
    SVRevisionMgr& revisions = text.GetRevisionMgr();
    revisions.GetRevisions().clear();
    for (int id = 1; id <= kSets; ++id) {
        SVRevisionObject set;
        set.SetName("Set " + std::to_string(id));
        set.SetID(id);
        revisions.GetRevisions().push_back(set);
    }
    revisions.SetActiveRevisionIndex(0);
    const int size = text.GetTextSize();
    const int step = size / kRevisedStretches;
    for (int i = 0; i < kRevisedStretches; ++i) {
        const int start = i * step;
        text.SetRevision(1 + i % kSets, SVRangeSpec(start, start + step / 2));
        script.GetDeletionMgr()->AddDeletion(1 + i % kSets, start + step / 2 + 1);
    }
}

int RevisedStretches(const SVSPText& text)
{
    int count = 0;
    for (int index = 0; index < kSets; ++index)
        count += text.IsRevisionUsed(index) ? 1 : 0;
    return count;
}

void ReorderActivateAndApply(SVSPText& text)
{
    SVRevisionsDialog dialog(text);
    dialog.MoveRevision(0, dialog.GetRevisionCount());
    dialog.ActivateRevision(0);
    dialog.ApplyChanges();
}

void BM_RevisionsDialogApply(benchmark::State& state)
{
    SVUndoMgr undo; // outlives the script, whose text records into it
    BenchScript bench;
    SVSPText& text = bench.Text();
    AddSetsAndMarks(text, *bench.script);
    text.SetOwnerUndoMgr(&undo);
    if (RevisedStretches(text) != kSets) {
        state.SkipWithError("the revised stretches are not in the text");
        return;
    }
    ReorderActivateAndApply(text);
    const bool reordered = text.GetRevisionMgr().GetRevisions().front().GetID() == 2 &&
                           text.GetRevisionMgr().GetActiveRevisionIndex() == 0;
    undo.Undo();
    if (!reordered || undo.CanUndo() || text.GetRevisionMgr().GetRevisions().front().GetID() != 1) {
        state.SkipWithError("the apply is not one undo step that reorders the sets");
        return;
    }
    for (auto _ : state) {
        ReorderActivateAndApply(text);
        state.PauseTiming();
        undo.Undo();
        state.ResumeTiming();
    }
    state.counters["sets"] = double(text.GetRevisionMgr().GetRevisionCount());
    state.counters["pages"] = double(text.CountPages(0));
}
BENCHMARK(BM_RevisionsDialogApply)->Unit(benchmark::kMillisecond);

} // namespace
